// The noise behind the landscape: textures tile only if their noise repeats exactly.
#include "content/world/Noise.h"

#include <gtest/gtest.h>

using content::Dice;
using content::Noise2D;

// The grid has 8 x values and 8 y values for each of 4 periods, 256 points in all, and the plain
// noise must move by more than 1e-3 at over 100 of them.
TEST(WorldNoiseTest, periodic_noise_repeats_exactly_and_plain_noise_does_not) {
    Noise2D n(42);
    int differs = 0;
    for (int period : {1, 4, 8, 32})
        for (float x = 0.05f; x < 3; x += 0.37f)
            for (float y = 0.11f; y < 3; y += 0.41f) {
                float p = float(period);
                EXPECT_NEAR(n.AtPeriodic(x, y, period), n.AtPeriodic(x + p, y, period), 1e-5f);
                // For period 4 the first y becomes 0.11 - 4 = -3.89, so the repeat must also hold
                // across zero into negative coordinates.
                EXPECT_NEAR(n.AtPeriodic(x, y, period), n.AtPeriodic(x, y - p, period), 1e-5f);
                // The fractal sum repeats with its first octave's period.
                EXPECT_NEAR(n.FbmPeriodic(x, y, period, 4), n.FbmPeriodic(x + p, y + p, period, 4), 1e-5f);
                if (std::abs(n.Fbm(x, y, 4) - n.Fbm(x + p, y, 4)) > 1e-3f) ++differs;
            }
    EXPECT_GT(differs, 100) << "the plain noise has no period to hide a mistake behind";
}

TEST(WorldNoiseTest, noise_stays_in_range_and_depends_on_its_seed) {
    Noise2D a(1), b(2);
    int same = 0;
    for (float x = -20; x < 20; x += 0.73f)
        for (float y = -20; y < 20; y += 0.61f) {
            float v = a.Fbm(x, y, 5);
            EXPECT_GE(v, -1.0f);
            EXPECT_LE(v, 1.0f);
            if (std::abs(v - b.Fbm(x, y, 5)) < 1e-6f) ++same;
        }
    // Out of 55 * 66 = 3630 samples, at most 19 may agree by chance between the two seeds.
    EXPECT_LT(same, 20);
}

TEST(WorldNoiseTest, dice_repeat_for_a_seed_and_keep_to_their_range) {
    Dice a(9), b(9), c(10);
    int differ = 0;
    for (int i = 0; i < 1000; ++i) {
        float u = a.Unit();
        EXPECT_EQ(u, b.Unit());
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
        if (u != c.Unit()) ++differ;
        int r = a.Range(-3, 4);
        // The result is dropped on purpose: b has to make the same calls as a, or the next Unit()
        // comparison could be out of step.
        b.Range(-3, 4);
        EXPECT_GE(r, -3);
        EXPECT_LT(r, 4);
    }
    EXPECT_GT(differ, 990);
    // An empty range gives back its lower bound.
    EXPECT_EQ(a.Range(5, 5), 5);
}
