// The scale the world is drawn at: the one set, or automatically 1280 x 720 pixels at most.
#include "EngineFixture.h"

#include "platform/Render.h"

using namespace platform;
using testing_support::EngineTest;

struct WorldScaleTest : EngineTest {};

// The expected automatic scale is the smallest of 1, 1280 / longer side and 720 / shorter side,
// and no less than 0.25: 2400 x 1080 gives min(1, 0.533, 0.667) = 0.533, and 20000 x 20000 would
// give 0.036 and stops at 0.25. A set scale skips the fitting but keeps the same bounds, so 3
// becomes 1 and 0.1 becomes 0.25.
TEST_F(WorldScaleTest, the_automatic_scale_fits_the_world_in_1280_by_720_and_a_set_one_is_kept) {
    auto& rs = engine.Service<RenderSettings>();
    struct Row {
        float set;
        int width, height;
        float scale;
    } rows[] = {
        {RenderSettings::kAutomaticScale, 1280, 720, 1},
        {RenderSettings::kAutomaticScale, 800, 480, 1},
        {RenderSettings::kAutomaticScale, 2400, 1080, 1280.0f / 2400},  // the world at 1280 x 576
        {RenderSettings::kAutomaticScale, 1080, 2400, 1280.0f / 2400},  // held upright
        {RenderSettings::kAutomaticScale, 1920, 1080, 720.0f / 1080},   // 1280 x 720
        {RenderSettings::kAutomaticScale, 3840, 2160, 1.0f / 3},
        {RenderSettings::kAutomaticScale, 20000, 20000, 0.25f},
        {0.75f, 2400, 1080, 0.75f},
        {0.5f, 640, 360, 0.5f},
        {3, 2400, 1080, 1},
        {0.1f, 2400, 1080, 0.25f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.set) + " at " + std::to_string(row.width) + "x" + std::to_string(row.height));
        // The rows share one settings service, so each sets its scale before asking.
        rs.resolutionScale = row.set;
        EXPECT_FLOAT_EQ(rs.WorldScale(row.width, row.height), row.scale);
    }
}
