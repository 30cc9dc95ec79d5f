#pragma once
// The wind of one hunt: it drifts every bullet and carries the hunter's scent downwind. Horizontal
// only; "toward" is the compass bearing the air moves to (0 = +z, 90 = +x).
#include "platform/Math.h"

#include <cmath>

namespace game::data {

struct HuntWind {
    float towardDegrees = 0;
    float speed = 0;  ///< metres a second; 0 is still air

    /// The unit horizontal direction the air moves in.
    platform::Vec3 Toward() const {
        const float r = towardDegrees * platform::kDeg2Rad;
        return {std::sin(r), 0, std::cos(r)};
    }
    /// The air's velocity, metres a second.
    platform::Vec3 Velocity() const { return Toward() * speed; }
};

}  // namespace game::data
