/*
 * Exercises the loading screen, which waits two seconds, loads the scene it was given and
 * disappears with the old one. On its first frame it may also apply the first-run rule or show an
 * interstitial, depending on the tutorial stage and on whether a season panel exists. Tests about
 * timing alone set stage 2, where neither gets in the way.
 */
#include "EngineFixture.h"

#include "content/hunt/HuntTemplates.h"
#include "data/GameConstants.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "services/AdsManager.h"

#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

using namespace game::data;
using namespace game::services;
using namespace game::menus;
using namespace platform;
using testing_support::EngineTest;

struct LoadingTest : EngineTest {
    AdsManager* ads = nullptr;
    LoadingTest() {
        engine.scenes().Add("Menu", [](Engine&) {});
        // Leaves a root object behind, so a test can see that the scene was really built and not
        // just named active.
        engine.scenes().Add("Hunt", [](Engine& e) { e.CreateObject("HuntRoot"); });
        engine.scenes().LoadImmediately("Menu");
    }
    void WithAds() {
        ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        StepSeconds(1.05);  // the first interstitial is ready
    }
    // The target scene is set before any frame runs, so the screen knows it from its first update.
    // The returned reference is valid until the load removes the screen.
    Loading& Open(const std::string& scene) {
        GameObject& canvas = ui::MakeCanvas(engine, "Canvas").gameObject();
        GameObject& o = engine.Instantiate(content::hunt::LoadingScreenTemplate(), &canvas.transform());
        Loading* l = o.GetComponent<Loading>();
        l->levelName(scene);
        return *l;
    }
    // Existing is not enough: the advert counts as shown when its canvas group is more than half
    // opaque.
    bool InterstitialShown() {
        auto* o = engine.Find("HouseInterstitial");
        return o && o->GetComponent<CanvasGroup>()->alpha > 0.5f;
    }
};

TEST_F(LoadingTest, waits_two_seconds_of_real_time_even_at_time_scale_zero_then_loads_and_removes_itself) {
    engine.prefs().SetInt(keys::kPheliDafa, 2);
    // A wait on game time would never end here, so passing proves that the screen counts real
    // time.
    engine.time().timeScale = 0;
    Loading& l = Open("Hunt");
    Image* bar = l.bar.get();
    StepSeconds(1.95);
    EXPECT_FALSE(l.isLoaded);
    EXPECT_FALSE(engine.scenes().loading());
    // The two steps straddle the limit: 1.95 s is still too early, 2.05 s is past it.
    StepSeconds(0.1);
    EXPECT_TRUE(l.isLoaded);
    Step(2);
    EXPECT_GT(bar->fillAmount, 0);
    EXPECT_LT(bar->fillAmount, 1);
    StepSeconds(0.5);
    EXPECT_EQ(engine.scenes().activeName(), "Hunt");
    EXPECT_NE(engine.Find("HuntRoot"), nullptr);
    EXPECT_TRUE(engine.FindObjectsOfType<Loading>().empty());
}

TEST_F(LoadingTest, an_unknown_scene_leaves_the_screen_with_its_bar_unfilled) {
    engine.prefs().SetInt(keys::kPheliDafa, 2);
    // The wait runs out, but with no such scene the menu stays active and the screen stays up, its
    // bar at 0.
    Loading& l = Open("Nowhere");
    StepSeconds(3);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    ASSERT_EQ(engine.FindObjectsOfType<Loading>().size(), 1u);
    EXPECT_EQ(l.bar->fillAmount, 0);
}

TEST_F(LoadingTest, the_first_run_rule_gives_the_starting_rifle_and_autumn_in_a_scene_with_season_selection) {
    auto* seasons = engine.CreateObject("MissionSelection").AddComponent<LevelSelection>();
    Step();
    // Set after the panel has opened, because opening it picks autumn by itself. The autumn found
    // below must therefore come from the rule.
    engine.prefs().SetString(keys::kCurrentSeason, values::kSnow);
    (void)seasons;
    Open("Hunt");
    Step();
    auto& p = engine.prefs();
    EXPECT_EQ(p.GetString(keys::kCurrentSeason), values::kAutumn);
    EXPECT_EQ(p.GetString("MK 11_status"), values::kPurchased);
    EXPECT_EQ(p.GetString(keys::kCurrentSeries), values::kRifle);
    EXPECT_EQ(p.GetString(keys::kCurrentRifle), "MK 11");
    StepSeconds(2.3);
    EXPECT_EQ(engine.scenes().activeName(), "Hunt");
}

// The tutorial stage is as unset as in the test above; what differs is the absent panel, and
// nothing is given.
TEST_F(LoadingTest, the_first_run_rule_needs_a_season_selection_panel) {
    Open("Hunt");
    Step();
    EXPECT_FALSE(engine.prefs().HasKey("MK 11_status"));
    EXPECT_FALSE(engine.prefs().HasKey(keys::kCurrentSeries));
}

TEST_F(LoadingTest, an_interstitial_shows_only_between_the_tutorial_and_its_reward) {
    struct Case {
        int stage;
        bool advert;
    };
    WithAds();
    // The case without an advert goes first, so one shown for the other stage cannot be mistaken
    // for its own.
    for (Case k : {Case{2, false}, Case{1, true}}) {
        engine.prefs().SetInt(keys::kPheliDafa, k.stage);
        Open("Hunt");
        Step();
        EXPECT_EQ(InterstitialShown(), k.advert) << k.stage;
    }
}

TEST_F(LoadingTest, the_first_run_rule_stores_its_four_keys_in_one_commit) {
    engine.CreateObject("MissionSelection").AddComponent<LevelSelection>();
    Step();
    Open("Hunt");
    // Open stays outside the count: the rule runs on the first frame, and its season, rifle
    // status, series and current rifle must land together.
    EXPECT_EQ(CommitsDuring([&] { Step(); }), 1);
    EXPECT_EQ(engine.prefs().GetString(keys::kCurrentRifle), "MK 11");
}
