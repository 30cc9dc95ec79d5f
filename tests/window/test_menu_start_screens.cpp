// The main menu's first frame in a window, with the pictures painted as they are first drawn, is the
// frame drawn with every picture painted beforehand.
#include "WindowFixture.h"

#include "content/Game.h"
#include "content/menu/MenuArt.h"

#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"

using namespace platform;
using testing_support::Frame;

namespace {

struct MenuStartScreensTest : testing_support::WindowTest {
    Frame FirstFrame(bool paintEverythingFirst) {
        EXPECT_TRUE(engine.scenes().LoadImmediately("Main"));
        if (paintEverythingFirst) {
            auto* warmUp = engine.FindObjectOfType<content::menu::MenuArtWarmUp>();
            EXPECT_NE(warmUp, nullptr);
            if (warmUp)
                while (warmUp->art->PaintNext()) {}
        }
        RunFrames(1);
        return Capture();
    }
};

}  // namespace

TEST_F(MenuStartScreensTest, the_first_frame_is_the_same_with_pictures_painted_when_first_drawn) {
    engine.prefs().SetInt("PheliDafa", 2);  // a returning player opens the menu
    content::RegisterScenes(engine);
    Frame lazily = FirstFrame(false);
    Frame before = FirstFrame(true);
    SaveIfAsked(lazily, "menu-first-frame");
    ASSERT_EQ(lazily.width, before.width);
    ASSERT_EQ(lazily.height, before.height);
    int differing = 0;
    for (std::size_t i = 0; i < lazily.rgba.size(); ++i) differing += lazily.rgba[i] != before.rgba[i];
    EXPECT_EQ(differing, 0);
    EXPECT_GT(lazily.CountBright(0, 0, lazily.width, lazily.height, 150), 1000) << "the menu is drawn, not a blank";
}
