#pragma once
// Where the hunt may place animals: the nearest walkable point to a candidate, and whether a point can
// be reached from another. The hunting ground's navigation mesh implements it; FlatGround stands in
// for a plain level field.
#include "platform/Math.h"

#include <optional>

namespace game::hunt {

enum class GroundPathStatus { Complete, Partial, Invalid };

class WalkableGround {
public:
    virtual ~WalkableGround() = default;
    /// The walkable point nearest to `point` within `maxDistance`, over all areas; none when there is none.
    virtual std::optional<platform::Vec3> SamplePosition(platform::Vec3 point, float maxDistance) const = 0;
    /// Status of a path over all areas from `from` to `to`.
    virtual GroundPathStatus CalculatePath(platform::Vec3 from, platform::Vec3 to) const = 0;
};

}  // namespace game::hunt
