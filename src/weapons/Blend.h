#pragma once
// Blends shared by the gun sway and the camera bob.
#include "platform/Math.h"

namespace game::weapons {

/// Normalized linear blend from `a` toward `b` by `t` (clamped to 0..1), along the shorter arc.
inline platform::Quat Nlerp(platform::Quat a, platform::Quat b, float t) {
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(glm::lerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

}  // namespace game::weapons
