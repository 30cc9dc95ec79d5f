#pragma once
// A level rectangle of walkable ground, every point of which reaches every other.
#include "hunt/WalkableGround.h"

namespace game::hunt {

class FlatGround : public WalkableGround {
public:
    /// Centred on `centre` (its y is the ground height), `halfX` by `halfZ` metres either way.
    FlatGround(platform::Vec3 centre, float halfX, float halfZ) : centre_(centre), halfX_(halfX), halfZ_(halfZ) {}

    std::optional<platform::Vec3> SamplePosition(platform::Vec3 point, float maxDistance) const override;
    GroundPathStatus CalculatePath(platform::Vec3 from, platform::Vec3 to) const override;

private:
    bool OnGround(platform::Vec3 p) const;
    platform::Vec3 centre_;
    float halfX_, halfZ_;
};

}  // namespace game::hunt
