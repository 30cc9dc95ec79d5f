/*
 * Answers ground queries by arithmetic on one rectangle: clamping finds the nearest point, and a
 * bounds test on both ends decides a path.
 */
#include "hunt/FlatGround.h"

#include <algorithm>
#include <cmath>

namespace game::hunt {

using platform::Vec3;

std::optional<Vec3> FlatGround::SamplePosition(Vec3 point, float maxDistance) const {
    Vec3 nearest{std::clamp(point.x, centre_.x - halfX_, centre_.x + halfX_), centre_.y,
                 std::clamp(point.z, centre_.z - halfZ_, centre_.z + halfZ_)};
    // Height counts in this distance: directly above the rectangle by 3 with a `maxDistance` of 2,
    // nothing is returned.
    if (glm::length(nearest - point) > maxDistance) return std::nullopt;
    return nearest;
}

bool FlatGround::OnGround(Vec3 p) const {
    constexpr float kSnap = 2.0f;  // as far above or below the ground as a path end may be
    return std::abs(p.x - centre_.x) <= halfX_ && std::abs(p.z - centre_.z) <= halfZ_ &&
           std::abs(p.y - centre_.y) <= kSnap;
}

GroundPathStatus FlatGround::CalculatePath(Vec3 from, Vec3 to) const {
    return OnGround(from) && OnGround(to) ? GroundPathStatus::Complete : GroundPathStatus::Invalid;
}

}  // namespace game::hunt
