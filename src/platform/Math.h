#pragma once
// The one place that owns the world's conventions: metres, left-handed axes with y up, z forward and
// x right; Euler angles in degrees applied z, then x, then y. Everything else uses these helpers.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
};

inline constexpr float kDeg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float kRad2Deg = 180.0f / 3.14159265358979323846f;

inline Vec3 Forward() { return {0, 0, 1}; }
inline Vec3 Up() { return {0, 1, 0}; }
inline Vec3 Right() { return {1, 0, 0}; }

inline Quat Identity() { return Quat(1, 0, 0, 0); }

inline Quat AngleAxis(float degrees, Vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

/// Rotation from Euler degrees: z is applied first, then x, then y.
inline Quat Euler(Vec3 degrees) {
    return AngleAxis(degrees.y, Up()) * AngleAxis(degrees.x, Right()) * AngleAxis(degrees.z, Forward());
}
inline Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }

/// Euler degrees (each in [0, 360)) of a rotation, the inverse of Euler().
inline Vec3 EulerAngles(const Quat& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row]
    float sx = -m[2][1];
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {  // gimbal lock: put everything into y
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

inline Vec3 ForwardOf(const Quat& q) { return q * Forward(); }
inline Vec3 RightOf(const Quat& q) { return q * Right(); }
inline Vec3 UpOf(const Quat& q) { return q * Up(); }

/// Rotation whose forward is `forward` and whose up is as close to `up` as possible.
inline Quat LookRotation(Vec3 forward, Vec3 up = Up()) {
    if (glm::length(forward) < 1e-6f) return Identity();
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    if (glm::length(x) < 1e-6f) x = glm::cross(std::abs(z.y) < 0.9f ? Up() : Forward(), z);
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

/// Signed angle helpers in degrees.
inline float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}
inline float Angle(Vec3 a, Vec3 b) {
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-9f || lb < 1e-9f) return 0;
    return std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)) * kRad2Deg;
}
inline float Distance(Vec3 a, Vec3 b) { return glm::length(a - b); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }
inline Quat Slerp(Quat a, Quat b, float t) { return glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)); }
inline Color Lerp(Color a, Color b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    float angle = glm::degrees(glm::angle(glm::normalize(glm::inverse(from) * to)));
    if (angle > 180.0f) angle = 360.0f - angle;
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}
/// The shortest rotation that turns the direction `from` onto the direction `to` (half a turn about
/// some axis square to `from` when they are opposite).
inline Quat FromToRotation(Vec3 from, Vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    float d = glm::dot(from, to);
    if (d < -0.9999f) {
        Vec3 axis = glm::cross(Vec3(1, 0, 0), from);
        if (glm::length(axis) < 1e-3f) axis = glm::cross(Vec3(0, 1, 0), from);
        return glm::angleAxis(3.14159265f, glm::normalize(axis));
    }
    Vec3 c = glm::cross(from, to);
    return glm::normalize(Quat(1 + d, c.x, c.y, c.z));
}

/// Local-to-world matrix of a translation, rotation and scale.
inline Mat4 TRS(Vec3 t, Quat r, Vec3 s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(t, 1);
    return m;
}

}  // namespace platform
