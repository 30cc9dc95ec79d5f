// Build-time tool: paints the game's icon procedurally at any size and writes it as an RGBA PNG.
// usage: hunt_icon SIZE OUT.png
// The picture is a scope's view at dusk: a sky fading to a low sun, dark hills with a stag's outline,
// the round lens with its reticle. Every pixel is the average of 4 x 4 samples, so small sizes stay smooth.
// The library's own code is not ours to keep warning-free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

float Smooth(float edge0, float edge1, float x) {
    float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

/// Distance from p to the segment a-b.
float Segment(float px, float py, float ax, float ay, float bx, float by) {
    float dx = bx - ax, dy = by - ay;
    float t = std::clamp(((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
    return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

/// Whether (x, y), in units of the icon (0..1, y down), is on the stag standing on the ridge.
bool Stag(float x, float y) {
    // Body, neck, head as ellipses and strokes; legs and antlers as strokes.
    auto ellipse = [&](float cx, float cy, float rx, float ry) {
        float u = (x - cx) / rx, v = (y - cy) / ry;
        return u * u + v * v <= 1;
    };
    if (ellipse(0.52f, 0.64f, 0.11f, 0.045f)) return true;
    if (Segment(x, y, 0.61f, 0.63f, 0.655f, 0.545f) < 0.022f) return true;
    if (ellipse(0.672f, 0.535f, 0.032f, 0.018f)) return true;
    const float legs[][4] = {{0.44f, 0.66f, 0.43f, 0.75f},
                             {0.47f, 0.66f, 0.475f, 0.75f},
                             {0.58f, 0.66f, 0.575f, 0.75f},
                             {0.60f, 0.66f, 0.615f, 0.75f}};
    for (auto& l : legs)
        if (Segment(x, y, l[0], l[1], l[2], l[3]) < 0.011f) return true;
    const float antlers[][4] = {{0.655f, 0.525f, 0.62f, 0.44f},   {0.62f, 0.44f, 0.585f, 0.40f},
                                {0.635f, 0.475f, 0.595f, 0.465f}, {0.625f, 0.45f, 0.64f, 0.405f},
                                {0.665f, 0.52f, 0.69f, 0.44f},    {0.69f, 0.44f, 0.72f, 0.405f},
                                {0.68f, 0.47f, 0.715f, 0.46f}};
    for (auto& a : antlers)
        if (Segment(x, y, a[0], a[1], a[2], a[3]) < 0.008f) return true;
    return false;
}

/// The icon's colour at (x, y) in units of the icon (0..1, y down).
Rgba Paint(float x, float y) {
    const float cx = 0.5f, cy = 0.5f;
    float r = std::hypot(x - cx, y - cy);
    // Outside the rounded square plate: transparent.
    float qx = std::max(std::abs(x - cx) - 0.5f + 0.1f, 0.0f), qy = std::max(std::abs(y - cy) - 0.5f + 0.1f, 0.0f);
    if (std::hypot(qx, qy) > 0.1f) return {0, 0, 0, 0};
    Rgba plate = Mix({0.16f, 0.20f, 0.14f, 1}, {0.08f, 0.10f, 0.07f, 1}, y);
    const float lens = 0.42f, rim = 0.035f;
    if (r > lens + rim) return plate;
    if (r > lens) return Mix({0.05f, 0.05f, 0.05f, 1}, {0.22f, 0.22f, 0.2f, 1}, Smooth(lens, lens + rim, r));
    // Inside the lens: sky, sun, hills, the stag, then the reticle.
    Rgba c = Mix({0.98f, 0.62f, 0.28f, 1}, {0.20f, 0.28f, 0.52f, 1}, Smooth(0.62f, 0.12f, y));
    float sun = std::hypot(x - 0.36f, y - 0.60f);
    if (sun < 0.10f) c = Mix(c, {1.0f, 0.88f, 0.55f, 1}, 1 - Smooth(0.08f, 0.10f, sun));
    float far = 0.66f + 0.03f * std::sin(x * 11.0f + 1.3f);
    if (y > far) c = {0.24f, 0.20f, 0.24f, 1};
    float near = 0.75f + 0.025f * std::sin(x * 7.0f);
    if (y > near) c = {0.10f, 0.12f, 0.09f, 1};
    if (Stag(x, y)) c = {0.06f, 0.06f, 0.06f, 1};
    // Reticle: a thin cross with thick outer posts and a centre gap, and a faint vignette.
    float dx = std::abs(x - cx), dy = std::abs(y - cy);
    bool thin = (dx < 0.006f && dy > 0.03f) || (dy < 0.006f && dx > 0.03f);
    bool post = (dx < 0.018f && dy > 0.24f) || (dy < 0.018f && dx > 0.24f);
    if (thin || post) c = Mix(c, {0.02f, 0.02f, 0.02f, 1}, 0.9f);
    c = Mix(c, {0, 0, 0, 1}, 0.45f * Smooth(lens * 0.7f, lens, r));
    return c;
}

}  // namespace

int main(int argc, char** argv) {
    int size = argc == 3 ? std::atoi(argv[1]) : 0;
    if (size < 16 || size > 4096) {
        std::fprintf(stderr, "usage: %s SIZE OUT.png  (SIZE from 16 to 4096 pixels)\n", argv[0]);
        return 2;
    }
    constexpr int kSamples = 4;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    Rgba s = Paint((px + (sx + 0.5f) / kSamples) / size, (py + (sy + 0.5f) / kSamples) / size);
                    // Premultiplied, so transparent samples do not darken the edge.
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            }
            std::uint8_t* out = &pixels[(static_cast<std::size_t>(py) * size + px) * 4];
            float a = sum.a / (kSamples * kSamples);
            auto channel = [&](float premultiplied) {
                float v = sum.a > 0 ? premultiplied / sum.a : 0;
                return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
            };
            out[0] = channel(sum.r);
            out[1] = channel(sum.g);
            out[2] = channel(sum.b);
            out[3] = static_cast<std::uint8_t>(std::lround(a * 255));
        }
    }
    if (!stbi_write_png(argv[2], size, size, 4, pixels.data(), size * 4)) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
