/*
 * Supplies repeatable randomness: gradient noise over a shuffled table, the dice that shuffle it,
 * and a smooth step. A noise sample finds its lattice cell, takes a gradient value from each of
 * the four corners and blends them. The plain and the periodic form differ only in how cell
 * numbers wrap, and the Fbm sums stack either one at doubling frequencies.
 */
#include "content/world/Noise.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace content {

Noise2D::Noise2D(std::uint32_t seed) {
    std::array<std::uint8_t, 256> p{};
    std::iota(p.begin(), p.end(), 0);
    Dice dice(seed);
    // A Fisher-Yates shuffle: each entry swaps with one at or below it, so the table still holds
    // every value from 0 to 255 once.
    for (int i = 255; i > 0; --i) std::swap(p[i], p[dice.Range(0, i + 1)]);
    // Stored twice over, so a table value plus a cell number, up to 255 + 255 = 510, needs no
    // second wrap.
    for (int i = 0; i < 512; ++i) perm_[i] = p[i & 255];
}

float Noise2D::Gradient(int ix, int iy, float dx, float dy) const {
    // Eight directions are plenty for terrain and texture detail and keep the noise isotropic enough.
    static constexpr float kDirs[8][2] = {{1, 0},
                                          {-1, 0},
                                          {0, 1},
                                          {0, -1},
                                          {0.7071f, 0.7071f},
                                          {-0.7071f, 0.7071f},
                                          {0.7071f, -0.7071f},
                                          {-0.7071f, -0.7071f}};
    int h = perm_[(perm_[ix & 255] + iy) & 511] & 7;
    return kDirs[h][0] * dx + kDirs[h][1] * dy;
}

float Noise2D::Lattice(float x, float y, int period) const {
    float fx = std::floor(x), fy = std::floor(y);
    int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
    float dx = x - fx, dy = y - fy;
    auto wrap = [period](int v) {
        // The mask also works for negative cells: -1 becomes 255.
        if (period <= 0) return v & 255;
        int m = v % period;
        // The remainder of a negative number is negative in C++: with period 4, cell -1 gives -1
        // and is moved to 3.
        return m < 0 ? m + period : m;
    };
    int ax = wrap(x0), bx = wrap(x0 + 1), ay = wrap(y0), by = wrap(y0 + 1);
    float n00 = Gradient(ax, ay, dx, dy), n10 = Gradient(bx, ay, dx - 1, dy);
    float n01 = Gradient(ax, by, dx, dy - 1), n11 = Gradient(bx, by, dx - 1, dy - 1);
    // The curve is flat at 0 and 1, so no creases show along cell borders.
    auto fade = [](float t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    float u = fade(dx), v = fade(dy);
    float a = n00 + (n10 - n00) * u, b = n01 + (n11 - n01) * u;
    return (a + (b - a) * v) * 1.4142f;
}

float Noise2D::At(float x, float y) const { return Lattice(x, y, 0); }

float Noise2D::AtPeriodic(float x, float y, int period) const { return Lattice(x, y, std::max(1, period)); }

float Noise2D::Fbm(float x, float y, int octaves, float gain) const {
    float sum = 0, amp = 1, norm = 0, freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Offset each octave so their lattice points do not line up.
        sum += amp * At(x * freq + 17.3f * i, y * freq - 9.1f * i);
        norm += amp;
        amp *= gain;
        freq *= 2;
    }
    // Dividing by the summed weights keeps the range independent of the octave count: three
    // octaves at gain 0.5 divide by 1.75. No octaves give 0.
    return norm > 0 ? sum / norm : 0;
}

float Noise2D::FbmPeriodic(float x, float y, int period, int octaves, float gain) const {
    float sum = 0, amp = 1, norm = 0;
    // Whole numbers, so `period * freq` stays an exact count of cells.
    int freq = 1;
    for (int i = 0; i < octaves; ++i) {
        // Whole-cell offsets keep every octave periodic.
        sum += amp * AtPeriodic(x * freq + 7.0f * i, y * freq + 13.0f * i, period * freq);
        norm += amp;
        amp *= gain;
        freq *= 2;
    }
    return norm > 0 ? sum / norm : 0;
}

std::uint32_t Dice::Next() {
    // splitmix64: small, fast and the same on every platform, unlike the standard distributions.
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}

int Dice::Range(int lo, int hiExclusive) {
    // An empty range returns `lo` without using up a roll.
    if (hiExclusive <= lo) return lo;
    auto span = static_cast<std::uint32_t>(hiExclusive - lo);
    return lo + static_cast<int>(Next() % span);
}

float SmoothStep(float edge0, float edge1, float x) {
    // Equal edges would divide by zero, so they make a hard step.
    if (edge1 == edge0) return x < edge0 ? 0.0f : 1.0f;
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace content
