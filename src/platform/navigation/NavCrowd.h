#pragma once
// Agents that walk the navigation mesh, steered together by DetourCrowd so they avoid each other.
// Detour stays behind this header.
#include "platform/Math.h"
#include "platform/navigation/NavMesh.h"

#include <cstdint>
#include <memory>

namespace platform {

using NavAgentId = std::uint32_t;
inline constexpr NavAgentId kNoAgent = 0;

struct NavAgentParams {
    float radius = 0.5f;
    float height = 2.0f;
    float speed = 3.5f;          ///< top speed, m/s
    float acceleration = 8;      ///< m/s²; also how hard it brakes
    float angularSpeed = 120;    ///< degrees per second the facing turns by at most
    float stoppingDistance = 0;  ///< brakes once the remaining distance is this short
    bool autoRotate = true;      ///< face the way it moves
    /// Steer round the agents near it (Detour's obstacle avoidance). Without it an agent costs far
    /// less and walks through the others (only pushed apart, two meeting head-on would stall).
    bool obstacleAvoidance = true;
    int areaMask = kAllAreas;
    bool operator==(const NavAgentParams&) const = default;
};

struct NavAgentState {
    Vec3 position{0, 0, 0};  ///< on the mesh surface
    Quat rotation = Identity();
    Vec3 velocity{0, 0, 0};
    Vec3 destination{0, 0, 0};  ///< where the current destination was put on the mesh
    /// Along the path to the destination (or to the nearest reachable point of a partial path);
    /// straight-line while the path is still being planned; 0 without a destination.
    float remainingDistance = 0;
    bool hasPath = false;
    bool pathPending = false;
};

class NavCrowd {
public:
    explicit NavCrowd(std::shared_ptr<const NavMesh> mesh, int maxAgents = 256);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    const std::shared_ptr<const NavMesh>& mesh() const { return mesh_; }

    /// Places an agent on the mesh near `position`; kNoAgent when there is no mesh close by or the
    /// crowd is full.
    NavAgentId AddAgent(Vec3 position, Quat rotation, const NavAgentParams& params = {});
    void RemoveAgent(NavAgentId id);
    bool Contains(NavAgentId id) const;
    int agentCount() const;

    void SetParams(NavAgentId id, const NavAgentParams& params);
    const NavAgentParams& Params(NavAgentId id) const;
    /// Plans a path to the mesh point nearest `target` (within 20 m); false when there is none.
    bool SetDestination(NavAgentId id, Vec3 target);
    /// Drops the destination: the agent brakes and stands.
    void ResetPath(NavAgentId id);
    /// Moves the agent to the mesh point nearest `position` at once, without a path; false (and the
    /// agent left where it was) when the mesh is not close by.
    bool Warp(NavAgentId id, Vec3 position);
    /// Sets the facing (used when automatic rotation is off, or to start from a given heading).
    void SetRotation(NavAgentId id, Quat rotation);

    /// Leaves the agent out of the Updates while held: it stands where it is and the others neither
    /// see nor avoid it. The time of those Updates is kept for it, and the first Update after it is
    /// let go moves it by all of it at once.
    void Hold(NavAgentId id, bool held);

    /// Steers and moves every agent not held by `dt` seconds (and by the time owed to it).
    void Update(float dt);

    /// Snapshot of an agent; a default state for an unknown id.
    NavAgentState State(NavAgentId id) const;

private:
    struct Impl;
    std::shared_ptr<const NavMesh> mesh_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
