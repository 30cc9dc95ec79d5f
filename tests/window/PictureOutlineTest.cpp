// The outline a billboard's picture is drawn on: it holds every place where a bilinear sample of
// the mipmap levels it is made for shows the picture, and cuts away the empty corners of a tree.
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/PictureOutline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>

using namespace platform;

namespace {

// A picture built in memory with its chain of smaller levels. `levels` holds bare pointers into
// the buffers that `pixels` owns, so a level must not be used after its Picture is gone, and a
// copy's levels would still point into the original.
struct Picture {
    int width, height;
    std::vector<std::vector<std::uint8_t>> pixels;  ///< level 0, then halves
    std::vector<PictureLevel> levels;

    // Paints level 0 by asking `coverage` at each texel's centre, then halves it `smaller` times,
    // so 2 gives three levels. Coverage may stray outside 0 to 1; it is clamped.
    Picture(int w, int h, const std::function<float(float, float)>& coverage, int smaller) : width(w), height(h) {
        pixels.emplace_back(size_t(w) * size_t(h) * 4, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float a = std::clamp(coverage(float(x) + 0.5f, float(y) + 0.5f), 0.0f, 1.0f);
                auto* p = &pixels[0][(size_t(y) * size_t(w) + size_t(x)) * 4];
                p[0] = p[1] = p[2] = p[3] = std::uint8_t(std::lround(a * 255));
            }
        levels.push_back({w, h, nullptr});
        for (int i = 0; i < smaller; ++i) {
            PictureLevel next;
            // The halved size comes back through the last two arguments, and the next round halves
            // from it.
            pixels.push_back(GpuCache::HalfSize(pixels.back().data(), levels.back().width, levels.back().height,
                                                next.width, next.height));
            levels.push_back(next);
        }
        // Pointers are filled in last, once `pixels` has stopped growing.
        for (size_t i = 0; i < levels.size(); ++i) levels[i].rgba = pixels[i].data();
    }

    /// Alpha of a bilinear sample of `level` at (u, v), clamped to the edge as the pictures are.
    static float Sample(const PictureLevel& l, float u, float v) {
        auto at = [&](int x, int y) {
            x = std::clamp(x, 0, l.width - 1), y = std::clamp(y, 0, l.height - 1);
            return float(l.rgba[(size_t(y) * size_t(l.width) + size_t(x)) * 4 + 3]) / 255.0f;
        };
        // Texel centres lie at half positions: on a 64 wide level u = 0.5 gives x = 31.5, an equal
        // mix of texels 31 and 32.
        float x = u * float(l.width) - 0.5f, y = v * float(l.height) - 0.5f;
        // Floor matters left of the first centre: x = -0.25 must give x0 = -1 and fx = 0.75, where
        // a plain cast would give 0 and a negative weight.
        int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        float fx = x - float(x0), fy = y - float(y0);
        float bottom = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx,
              top = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
        return bottom * (1 - fy) + top * fy;
    }
};

// Holds for convex, anticlockwise polygons only: the point must be on the left of each edge. The
// cross product is the distance from the edge times its length, so scaling the tolerance by the
// length allows a point to be 0.001 texel outside whatever the edge's size.
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    for (size_t i = 0; i < polygon.size(); ++i) {
        Vec2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < -1e-3f * glm::length(b - a)) return false;
    }
    return true;
}

}  // namespace

TEST(PictureOutline, holds_every_sample_that_shows_and_cuts_the_empty_corners) {
    // A fixed seed, so that a failure with the scattered blobs can be repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0, 1);
    struct Blob {
        float x, y, r;
    };
    std::vector<Blob> blobs;
    for (int i = 0; i < 6; ++i) blobs.push_back({10 + unit(random) * 40, 10 + unit(random) * 60, 3 + unit(random) * 8});
    auto trunk = [](float x, float y, float centre) { return std::abs(x - centre) < 3 && y > 2 && y < 40; };
    struct Case {
        std::string what;
        int width, height;
        std::function<float(float, float)> coverage;
        float atMost;  ///< of the rectangle's area
    } cases[] = {
        {"a cone on a trunk", 66, 128,
         [&](float x, float y) {
             // The half width shrinks linearly from 31 at y = 30 to nothing at y = 125.
             return trunk(x, y, 33) || (y > 30 && y < 125 && std::abs(x - 33) < 31 * (125 - y) / 95);
         },
         0.68f},
        {"a round crown on a trunk", 100, 128,
         [&](float x, float y) { return trunk(x, y, 50) || std::hypot(x - 50, y - 80) < 46; }, 0.85f},
        {"soft edges, odd sides", 37, 101,
         [](float x, float y) { return 1.2f - std::hypot((x - 18.5f) / 16, (y - 50.5f) / 48) * 1.2f; }, 0.9f},
        {"scattered blobs", 61, 83,
         [&](float x, float y) {
             for (const auto& b : blobs)
                 if (std::hypot(x - b.x, y - b.y) < b.r) return 1.0f;
             return 0.0f;
         },
         1.0f},
        {"a lone texel in a corner", 64, 64, [](float x, float y) { return x < 1 && y > 63; }, 0.1f},
        {"the whole picture", 40, 50, [](float, float) { return 1.0f; }, 1.0f},
    };
    for (const auto& c : cases) {
        Picture picture(c.width, c.height, c.coverage, 2);
        std::vector<Vec2> outline = PictureOutline(picture.levels, 8);
        ASSERT_GE(outline.size(), 3u) << c.what;
        EXPECT_LE(outline.size(), 8u) << c.what;
        float area = 0.5f * TwiceArea(outline), whole = float(c.width * c.height);
        EXPECT_GT(area, 0) << c.what << ": anticlockwise";
        EXPECT_LE(area, c.atMost * whole + 1e-3f) << c.what;
        for (size_t i = 0; i < outline.size(); ++i) {
            Vec2 p = outline[i], a = outline[(i + outline.size() - 1) % outline.size()],
                 b = outline[(i + 1) % outline.size()];
            // Cross product of the edges into and out of the corner: a left turn is positive, and
            // zero lets a corner lie on a straight line.
            EXPECT_GE((p.x - a.x) * (b.y - p.y) - (p.y - a.y) * (b.x - p.x), 0) << c.what << ": convex at " << i;
            EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= float(c.width) && p.y <= float(c.height))
                << c.what << ": corner " << i << " within the picture";
        }
        int missed = 0;
        // The outline is in level 0 texels, so every level is sampled over that same grid, four
        // steps to a texel each way, and divided by the full size to get u and v.
        for (const auto& level : picture.levels)
            for (float y = 0.125f; y < float(c.height); y += 0.25f)
                for (float x = 0.125f; x < float(c.width); x += 0.25f)
                    if (Picture::Sample(level, x / float(c.width), y / float(c.height)) >= 0.49f &&
                        !Inside(outline, {x, y}))
                        ++missed;
        EXPECT_EQ(missed, 0) << c.what << ": samples that show outside the outline";
    }
}

TEST(PictureOutline, an_empty_picture_has_none) {
    // Every texel has alpha 102 of 255: not zero, yet too faint to count as showing, so no outline
    // may come back.
    Picture picture(
        32, 32, [](float, float) { return 0.4f; }, 2);
    EXPECT_TRUE(PictureOutline(picture.levels, 8).empty());
}
