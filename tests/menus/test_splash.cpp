/*
 * Drives a splash scene forward in simulated time and checks when the cover fades out, when the
 * closing picture fades in and when the next scene takes over. The fixture's scene builder creates
 * the pictures and fades and wires them into the splash component. It keeps raw pointers to them,
 * which the test reads between steps. Time adds up over the StepSeconds calls, so each check
 * depends on the steps before it.
 */
#include "EngineFixture.h"

#include "menus/FadeInController.h"
#include "menus/FadeOutController.h"
#include "menus/splash.h"

#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

using namespace game::menus;
using namespace platform;
using testing_support::EngineTest;

struct SplashTest : EngineTest {
    FadeOutController* out = nullptr;
    FadeInController* in = nullptr;
    Image *cover = nullptr, *closing = nullptr;
    Component* scaler = nullptr;

    SplashTest() {
        // The builder fills the fixture's pointers, so they stay null until the scene is loaded.
        engine.scenes().Add("splash", [this](Engine& e) {
            GameObject& a = e.CreateObject("cover");
            cover = a.AddComponent<Image>();
            out = a.AddComponent<FadeOutController>();
            out->SetEnabled(false);
            GameObject& b = e.CreateObject("closing");
            closing = b.AddComponent<Image>();
            closing->color = {0, 0, 0, 0};
            in = b.AddComponent<FadeInController>();
            in->SetEnabled(false);
            scaler = e.CreateObject("logo").AddComponent<Image>();
            scaler->SetEnabled(false);
            auto* s = e.CreateObject("splash").AddComponent<splash>();
            s->fadeOut = out;
            s->fadeIn = in;
            s->scaler = scaler;
            s->nextScene = "Updater";
        });
        // An empty scene under the name given as nextScene, so that the change of scene can be
        // seen.
        engine.scenes().Add("Updater", [](Engine&) {});
        engine.scenes().LoadImmediately("splash");
    }
};

TEST_F(SplashTest, fades_the_cover_away_after_one_second_back_in_after_four_and_moves_on_after_six) {
    StepSeconds(0.95);
    EXPECT_FALSE(out->enabled());
    EXPECT_FALSE(scaler->enabled());
    StepSeconds(0.1);
    EXPECT_TRUE(scaler->enabled());
    EXPECT_TRUE(out->enabled());
    EXPECT_NEAR(cover->color.a, 1, 0.05f);  // opaque black, then fading
    StepSeconds(1);
    // Now at 2.05 s. The fade began at about 1 s, and half of the opacity is gone, so a full fade
    // out takes about 2 s.
    EXPECT_NEAR(cover->color.a, 0.5f, 0.05f);
    StepSeconds(1.1);
    EXPECT_EQ(cover->color.a, 0);
    EXPECT_FALSE(out->enabled());
    StepSeconds(0.8);  // 3.95 s
    EXPECT_FALSE(in->enabled());
    StepSeconds(0.2);
    EXPECT_TRUE(in->enabled());
    StepSeconds(0.8);  // a full fade in takes 2/3 s
    EXPECT_EQ(closing->color.a, 1);
    EXPECT_FALSE(in->enabled());
    StepSeconds(0.9);  // 5.85 s
    EXPECT_EQ(engine.scenes().activeName(), "splash");
    StepSeconds(0.2);
    EXPECT_EQ(engine.scenes().activeName(), "Updater");
}
