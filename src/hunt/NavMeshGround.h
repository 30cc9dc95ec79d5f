/*
 * Answers WalkableGround's two questions by passing them to a shared, read-only mesh, over all
 * areas, and translating the path status. A null mesh is allowed: no point is then found and paths
 * are Invalid.
 */
#pragma once
// Walkable ground backed by the hunting ground's navigation mesh.
#include "hunt/WalkableGround.h"

#include "platform/navigation/NavMesh.h"

#include <memory>

namespace game::hunt {

class NavMeshGround : public WalkableGround {
public:
    explicit NavMeshGround(std::shared_ptr<const platform::NavMesh> mesh) : mesh_(std::move(mesh)) {}

    std::optional<platform::Vec3> SamplePosition(platform::Vec3 point, float maxDistance) const override {
        return mesh_ ? mesh_->SamplePosition(point, maxDistance, platform::kAllAreas) : std::nullopt;
    }
    GroundPathStatus CalculatePath(platform::Vec3 from, platform::Vec3 to) const override {
        if (!mesh_) return GroundPathStatus::Invalid;
        switch (mesh_->CalculatePath(from, to, platform::kAllAreas).status) {
            case platform::NavPathStatus::Complete: return GroundPathStatus::Complete;
            case platform::NavPathStatus::Partial: return GroundPathStatus::Partial;
            // Leaves the switch for the shared return below, so a status outside the three cases
            // also comes out as Invalid.
            case platform::NavPathStatus::Invalid: break;
        }
        return GroundPathStatus::Invalid;
    }

private:
    std::shared_ptr<const platform::NavMesh> mesh_;
};

}  // namespace game::hunt
