#pragma once
// The navigation mesh: built with Recast from the scene's ground triangles, queried with Detour for
// the nearest walkable point and for paths. Recast and Detour stay behind this header.
#include "platform/Math.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Area masks: bit i selects area i. Everything the builder marks walkable is area 0 ("walkable",
/// mask 1).
inline constexpr int kWalkableArea = 0;
inline constexpr int kWalkableAreaMask = 1 << kWalkableArea;
inline constexpr int kAllAreas = -1;

/// What the mesh is built for. The defaults suit the hunt's animals, about a deer's size:
///  - agentRadius 0.5 m: the mesh keeps this far from walls and drops, so an agent's centre on the
///    mesh means its body is clear;
///  - agentHeight 2 m: headroom needed under overhangs;
///  - maxClimb 0.4 m: the highest ledge walked up or down without a slope;
///  - maxSlope 45 degrees: steeper ground is not walkable.
/// Triangles count as ground by slope alone, whichever way they are wound.
struct NavMeshBuildSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;
    float maxSlope = 45.0f;
    float cellSize = 0.25f;          ///< horizontal voxel size, m: finer is more exact and slower to build
    float cellHeight = 0.1f;         ///< vertical voxel size, m: the mesh lies within half of it of the ground
    int tileSize = 64;               ///< cells along a tile's side
    float minRegionArea = 2;         ///< m²: smaller islands are dropped
    float mergeRegionArea = 20;      ///< m²: smaller regions merge into neighbours
    float maxEdgeLength = 12;        ///< m
    float maxEdgeError = 1.3f;       ///< cells: how far a contour may stray from the voxel outline
    float detailSampleDistance = 6;  ///< cells
    float detailMaxError = 1;        ///< cell heights
};

enum class NavPathStatus { Complete, Partial, Invalid };

struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;  ///< from the start to the end (the nearest reachable point if partial)
    float Length() const;
};

class NavCrowd;

class NavMesh {
public:
    /// Builds from world-space triangles (three indices per triangle). Returns null, with `error`
    /// filled, when the input is unusable; ground with nothing walkable gives an empty mesh.
    static std::shared_ptr<NavMesh> Build(const std::vector<Vec3>& vertices, const std::vector<std::uint32_t>& indices,
                                          const NavMeshBuildSettings& settings = {}, std::string* error = nullptr);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    /// The walkable point nearest to `point` within `maxDistance`; none when there is none.
    std::optional<Vec3> SamplePosition(Vec3 point, float maxDistance, int areaMask = kAllAreas) const;
    /// A path over the given areas. Start and end are snapped to the mesh within (2 · radius, height,
    /// 2 · radius) of the build settings; if either has no mesh there the path is invalid. An end the
    /// start cannot reach gives a partial path to the nearest point that can be reached.
    NavPath CalculatePath(Vec3 from, Vec3 to, int areaMask = kAllAreas) const;

    const NavMeshBuildSettings& settings() const;
    int tileCount() const;
    int polygonCount() const;
    /// Tiles whose build failed (their ground is missing from the mesh); 0 normally.
    int failedTiles() const;

private:
    NavMesh();
    friend class NavCrowd;
    friend struct NavMeshAccess;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
