#pragma once
// A bullet's flight in closed form. Gravity pulls it down and the air holds it back in proportion to
// its speed through the air, so a wind carries it along: it drifts by the wind times the time it lags
// behind a flight at muzzle speed, and drops by gravity over the drag times that same lag. The
// bullet, its holdover marks, the bullet camera and the scripted aim all read this one path.
#include "platform/Math.h"

namespace game::weapons {

struct BulletPath {
    /// Per second: how fast the air takes away the bullet's speed through it (a rifle bullet keeps
    /// about two thirds of its speed over 400 m).
    static constexpr float kAirDrag = 0.7f;

    platform::Vec3 origin{0, 0, 0};
    platform::Vec3 velocity{0, 0, 0};  ///< at launch
    platform::Vec3 gravity{0, 0, 0};
    platform::Vec3 wind{0, 0, 0};
    float drag = kAirDrag;

    /// Where the bullet is `t` seconds after launch.
    platform::Vec3 At(float t) const;
    /// Its velocity then.
    platform::Vec3 VelocityAt(float t) const;
    /// The time at which the bullet has come as far along its launch direction as `point`; negative
    /// when it does not within `limit` seconds.
    float TimeAbreast(platform::Vec3 point, float limit) const;

    /// Degrees above the sight line that bring a bullet launched at `speed` back onto it `range`
    /// metres out, shot level in still air under `gravity` (metres a second squared, downward).
    static float ZeroElevation(float speed, float gravity, float range);
    /// How far below the sight line (metres) the bullet of that zeroed launch is `range` metres out.
    static float DropBelowSight(float speed, float gravity, float zeroRange, float range);
};

}  // namespace game::weapons
