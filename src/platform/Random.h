#pragma once
// Seedable random source; every draw of the game goes through the engine's instance.
#include "platform/Math.h"

#include <random>

namespace platform {

class Random {
public:
    explicit Random(unsigned seed = 1) : gen_(seed) {}
    void Seed(unsigned seed) { gen_.seed(seed); }

    /// Integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(gen_);
    }
    /// Float in [min, max].
    float Range(float min, float max) {
        if (max <= min) return min;
        return std::uniform_real_distribution<float>(min, max)(gen_);
    }
    float value() { return Range(0.0f, 1.0f); }
    Vec3 insideUnitSphere() {
        for (;;) {
            Vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (glm::dot(p, p) <= 1.0f) return p;
        }
    }
    Vec2 insideUnitCircle() {
        for (;;) {
            Vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (glm::dot(p, p) <= 1.0f) return p;
        }
    }
    Quat rotation() {
        // uniform on the sphere of unit quaternions
        std::normal_distribution<float> n(0, 1);
        Quat q(n(gen_), n(gen_), n(gen_), n(gen_));
        return glm::length(q) < 1e-6f ? Identity() : glm::normalize(q);
    }

private:
    std::mt19937 gen_;
};

}  // namespace platform
