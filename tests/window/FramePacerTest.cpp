// The frame-rate cap on a made-up clock: how long each frame waits.
#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

#include <vector>

using platform::FramePacer;

TEST(FramePacer, frames_start_at_the_capped_rate_without_bursts_after_a_stall) {
    struct Step {
        double frameEnd;  ///< when the frame's work ended
        double wait;      ///< expected wait before the next frame
    };
    struct Case {
        const char* what;
        int fps;
        std::vector<Step> steps;
    } cases[] = {
        {"no cap", 0, {{0.0, 0}, {0.001, 0}, {0.002, 0}}},
        // Frames start at 0, 1/30, 2/30...: a frame that took 10 ms waits out the rest of its period.
        {"30 a second", 30, {{0.0, 0}, {0.010, 1.0 / 30 - 0.010}, {1.0 / 30 + 0.005, 1.0 / 30 - 0.005}}},
        // A slow frame (25 ms at 60) is not followed by a wait, and the next makes up the lost time.
        {"an overrun is caught up once", 60, {{0.0, 0}, {0.025, 0}, {0.030, 2.0 / 60 - 0.030}}},
        // After a long stall the schedule starts again from now instead of racing.
        {"a stall resets the schedule", 60, {{0.0, 0}, {1.0, 0}, {1.005, 1.0 / 60 - 0.005}}},
    };
    for (const auto& c : cases) {
        FramePacer pacer;
        for (size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_NEAR(pacer.WaitAfterFrame(c.steps[i].frameEnd, c.fps), c.steps[i].wait, 1e-9)
                << c.what << ", step " << i;
    }
}
