// The hunting ground drawn from the stand in each of the six sceneries: a landscape (sky above, terrain
// below, many colours), and a different look per season and per time of day.
#include "WindowFixture.h"

#include "content/world/GroundPreviewScene.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"

#include <map>
#include <set>
#include <string>

using testing_support::Frame;
using testing_support::WindowTest;

namespace {

// Loads the preview scene once per scenery and reduces each captured frame to a mean sky colour, a
// mean ground colour and a count of distinct colours. The fixture does this for all six before
// each test, and the tests only compare the stored results. Thresholds are margins between
// averages, so small changes in the art do not fail them.
struct Look {
    Frame::Rgb sky, ground;
    int colours = 0;
};

// Mean colour of a band of rows given as fractions of the height (from the top).
Frame::Rgb Band(const Frame& f, float top, float bottom) {
    long r = 0, g = 0, b = 0, n = 0;
    // Every second row and fourth column is sampled: the top tenth of a 360-row frame gives 18 x
    // 160 samples. The band must hold at least one row, since the sums are divided by the count.
    for (int y = int(top * float(f.height)); y < int(bottom * float(f.height)); y += 2)
        for (int x = 0; x < f.width; x += 4) {
            auto c = f.At(x, y);
            r += c.r, g += c.g, b += c.b, ++n;
        }
    return {int(r / n), int(g / n), int(b / n)};
}

int Distinct(const Frame& f) {
    std::set<int> seen;
    for (int y = 0; y < f.height; y += 3)
        for (int x = 0; x < f.width; x += 3) {
            auto c = f.At(x, y);
            // Each channel is cut to 32 steps and packed into 5 bits, so shades within one step
            // count once: (200, 100, 50) becomes 25, 12, 6.
            seen.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
        }
    return static_cast<int>(seen.size());
}

int Distance(Frame::Rgb a, Frame::Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

}  // namespace

struct GroundScreensTest : WindowTest {
    std::map<std::string, Look> looks;

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        engine.scenes().Add("GroundPreview", content::BuildGroundPreviewScene);
        for (const char* scenery : {"spring", "spring_dusk", "snow", "snow_dusk", "autumn", "autumn_dusk"}) {
            // Set before the load, so that the scene is built with this scenery.
            engine.settings().Set("preview.scenery", scenery);
            ASSERT_TRUE(engine.scenes().LoadImmediately("GroundPreview"));
            RunFrames(3);
            Frame f = Capture();
            // The bands leave out the middle of the picture, where sky and terrain meet.
            looks[scenery] = {Band(f, 0.0f, 0.1f), Band(f, 0.75f, 0.95f), Distinct(f)};
        }
    }
};

TEST_F(GroundScreensTest, each_scenery_is_a_landscape_with_sky_above_terrain) {
    for (auto& [name, look] : looks) {
        EXPECT_GT(look.colours, 60) << name << ": a landscape has many colours";
        EXPECT_GT(Distance(look.sky, look.ground), 30) << name << ": sky " << look.sky << ", ground " << look.ground;
        // The ground may be up to 10 bluer, as white snow is high in blue too.
        EXPECT_GT(look.sky.b, look.ground.b - 10) << name << ": the sky is the bluer part";
    }
}

TEST_F(GroundScreensTest, seasons_and_times_of_day_look_different) {
    auto brightness = [](Frame::Rgb c) { return Frame::Brightness(c); };
    EXPECT_GT(brightness(looks["snow"].ground), brightness(looks["spring"].ground) + 30) << "snow lies white";
    EXPECT_GT(looks["spring"].ground.g, looks["spring"].ground.r) << "spring grass is green";
    EXPECT_GT(looks["autumn"].ground.r, looks["autumn"].ground.b) << "autumn ground is warm";
    for (const char* day : {"spring", "snow", "autumn"}) {
        // The name must match a key filled in SetUp; operator[] would add an all-zero Look for an
        // unknown one.
        std::string dusk = std::string(day) + "_dusk";
        EXPECT_LT(brightness(looks[dusk].ground), brightness(looks[day].ground)) << dusk << " is darker";
        EXPECT_GT(Distance(looks[dusk].sky, looks[day].sky), 40) << dusk << " has its own sky";
    }
    EXPECT_GT(Distance(looks["spring"].ground, looks["autumn"].ground), 40);
}
