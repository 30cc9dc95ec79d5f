#pragma once
// Seeded gradient noise for the procedural landscape and its textures. Deterministic for a seed, so
// the same ground is built on every device and every load.
#include <array>
#include <cstdint>

namespace content {

class Noise2D {
public:
    explicit Noise2D(std::uint32_t seed);

    /// Gradient noise in about [-1, 1]; 0 on every lattice point.
    float At(float x, float y) const;
    /// Same, repeating every `period` lattice cells along both axes (for tiling textures).
    float AtPeriodic(float x, float y, int period) const;
    /// Fractal sum of `octaves` layers, each of twice the frequency and `gain` times the amplitude;
    /// normalised to about [-1, 1].
    float Fbm(float x, float y, int octaves, float gain = 0.5f) const;
    /// Tiling fractal sum: the first octave repeats every `period` cells, later ones every 2^i · period.
    float FbmPeriodic(float x, float y, int period, int octaves, float gain = 0.5f) const;

private:
    float Gradient(int ix, int iy, float dx, float dy) const;
    float Lattice(float x, float y, int period) const;
    std::array<std::uint8_t, 512> perm_{};
};

/// A repeatable stream of numbers from a seed (placement of trees, rocks, flowers).
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 0x9E3779B9u) {}
    std::uint32_t Next();
    /// In [0, 1).
    float Unit() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
    /// In [lo, hiExclusive); lo when the range is empty.
    int Range(int lo, int hiExclusive);

private:
    std::uint64_t state_;
};

/// Hermite step from 0 at `edge0` to 1 at `edge1`.
float SmoothStep(float edge0, float edge1, float x);

}  // namespace content
