#pragma once
// Walks its object over the navigation mesh toward a destination: the object's position follows
// the agent every frame and, with updateRotation, so does its facing. Fields are read every frame.
#include "platform/Component.h"
#include "platform/StepCadence.h"
#include "platform/navigation/NavCrowd.h"

#include <optional>

namespace platform {

class NavMeshAgent : public Component {
public:
    float speed = 3.5f;        ///< top speed, m/s
    float acceleration = 8;    ///< m/s²
    float angularSpeed = 120;  ///< degrees per second
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    bool updateRotation = true;  ///< turn the object to face the way it walks
    int areaMask = kAllAreas;
    /// Steer round other agents; without it the agent walks through them.
    bool obstacleAvoidance = true;
    /// How often it moves. Between its turns the agent and its object stand still, and the others
    /// neither see nor avoid it; at its turn it moves by all the time since its last move.
    StepCadence cadence;

    /// Plans a path to the mesh point nearest `target`. False when the agent is not on a mesh or
    /// there is no mesh near the target. Before the agent is on the mesh (its object just made),
    /// the destination waits until it is.
    bool SetDestination(Vec3 target);
    void ResetPath();
    /// Moves the object to the mesh point nearest `position` at once; drops the path.
    bool Warp(Vec3 position);
    /// A path from the agent to `target` over its areas, without following it.
    NavPath CalculatePath(Vec3 target) const;

    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    bool isOnNavMesh() const { return id_ != kNoAgent; }
    Vec3 velocity() const;
    Vec3 destination() const;

    void OnEnable() override;
    void OnDisable() override;

    NavAgentParams Params() const;

private:
    friend class NavigationSystem;
    NavCrowd* Crowd() const;
    NavAgentId id_ = kNoAgent;
    std::optional<Vec3> pendingDestination_;
    Vec3 writtenPosition_{0, 0, 0};
    bool held_ = false;  ///< left out of the crowd's update this frame
    bool warnedOffMesh_ = false;
};

}  // namespace platform
