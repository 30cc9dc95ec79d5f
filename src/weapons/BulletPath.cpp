/*
 * Evaluates a bullet's flight directly from the time since launch, without stepping, so callers
 * may ask for moments in any order. The inverse questions, when it reaches a distance and what
 * launch angle brings it back to the sight line, are answered by repeated evaluation of that same
 * formula.
 */
#include "weapons/BulletPath.h"

#include <cmath>

namespace game::weapons {

using namespace platform;

namespace {

constexpr float kNoDrag = 1e-6f;
constexpr int kAbreastSteps = 40;
constexpr int kZeroSteps = 6;

/// Longest flight the zeroing looks at, seconds.
constexpr float kZeroFlight = 30;

/// Height over the line of a level launch of `speed` at `elevation` radians, `range` metres out;
/// NaN when the bullet never gets that far.
float HeightAt(float speed, float gravity, float elevation, float range) {
    BulletPath p;
    p.velocity = {0, speed * std::sin(elevation), speed * std::cos(elevation)};
    p.gravity = {0, -gravity, 0};
    float lo = 0, hi = kZeroFlight;
    // Drag caps the reach near speed / drag: at 790 and 0.7 that is about 1128 m, so a range of
    // 1200 gives NaN.
    if (p.At(hi).z < range) return NAN;
    for (int i = 0; i < kAbreastSteps; ++i) {
        float mid = 0.5f * (lo + hi);
        (p.At(mid).z < range ? lo : hi) = mid;
    }
    return p.At(0.5f * (lo + hi)).y;
}

}  // namespace

Vec3 BulletPath::At(float t) const {
    // Near-zero drag takes the plain parabola, because the formula below divides by drag.
    if (drag < kNoDrag) return origin + velocity * t + gravity * (0.5f * t * t);
    // v' = gravity - drag (v - wind): the velocity relaxes toward wind + gravity / drag.
    Vec3 terminal = wind + gravity / drag;
    // Seconds of launch speed the bullet has effectively used: at drag 0.7 and t = 1 this is about
    // 0.72, so a 10 m/s crosswind shifts it by 0.28 * 10 = 2.8 m.
    float spent = (1 - std::exp(-drag * t)) / drag;
    return origin + terminal * t + (velocity - terminal) * spent;
}

Vec3 BulletPath::VelocityAt(float t) const {
    if (drag < kNoDrag) return velocity + gravity * t;
    Vec3 terminal = wind + gravity / drag;
    return terminal + (velocity - terminal) * std::exp(-drag * t);
}

float BulletPath::TimeAbreast(Vec3 point, float limit) const {
    float speed = glm::length(velocity);
    if (speed <= 0 || limit <= 0) return -1;
    Vec3 d = velocity / speed;
    auto along = [&](float t) { return glm::dot(At(t) - origin, d); };
    float want = glm::dot(point - origin, d);
    if (want <= 0) return 0;
    if (along(limit) < want) return -1;
    // Halving the interval relies on the distance along the launch direction growing up to limit.
    float lo = 0, hi = limit;
    for (int i = 0; i < kAbreastSteps; ++i) {
        float mid = 0.5f * (lo + hi);
        (along(mid) < want ? lo : hi) = mid;
    }
    return 0.5f * (lo + hi);
}

float BulletPath::ZeroElevation(float speed, float gravity, float range) {
    if (speed <= 0 || range <= 0) return 0;
    float elevation = 0;
    for (int i = 0; i < kZeroSteps; ++i) {
        float height = HeightAt(speed, gravity, elevation, range);
        if (std::isnan(height)) return 0;
        // A low pass has negative height, so subtracting raises the aim: 1 m low at 100 m adds
        // about 0.01 rad. Later passes correct what remains.
        elevation -= std::atan(height / range);
    }
    return elevation * kRad2Deg;
}

float BulletPath::DropBelowSight(float speed, float gravity, float zeroRange, float range) {
    float height = HeightAt(speed, gravity, ZeroElevation(speed, gravity, zeroRange) * kDeg2Rad, range);
    // Negative where the bullet is still above the sight line; 0 when it never gets that far.
    return std::isnan(height) ? 0 : -height;
}

}  // namespace game::weapons
