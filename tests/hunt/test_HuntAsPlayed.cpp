// Faults a player met in the hunt, each played the way it was met.
#include "HuntFixture.h"
#include "RunGame.h"

#include "content/Game.h"
#include "menus/Loading.h"
#include "services/LocalMediation.h"

#include "platform/Scenes.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

using namespace game::data;
using namespace game::services;
using namespace game::hunt;
using namespace game::menus;
using namespace platform;
using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// A returning player on rifle level 1 with the starting rifle.
const std::string kRiflePlayer = std::string(testing_support::kReturningWithStartingRifle) +
                                 "set pref string CurrentSeries rifle\n"
                                 "set pref int CurrentRifleLevel 1\n";

}  // namespace

// ------------------------------------------------------------------------- adverts and the clock

struct AdvertClockTest : HuntTest {
    // The cast gives null when the mediation is of another kind, so the tests that call this check
    // the result first and only then use it.
    LocalMediation* local() { return dynamic_cast<LocalMediation*>(ads->mediation.get()); }
};

// The last number of the level record is its clock in seconds. With 90 the clock cannot run out
// during the few seconds stepped here, so a clock that stops can only have been held by the
// advert.
TEST_F(AdvertClockTest, the_level_clock_stands_still_while_an_interstitial_or_a_video_covers_the_hunt) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    ASSERT_NE(local(), nullptr);
    StepSeconds(1.5);  // the first adverts are loaded
    ads->ShowInterstitial(false);
    ASSERT_TRUE(local()->interstitialShowing());
    // Read once the advert is up, with no step in between, so the comparison after five seconds
    // can be exact rather than within a tolerance.
    float before = c->hud.time;
    StepSeconds(5);
    EXPECT_EQ(c->hud.time, before) << "the clock ran under the advert";
    local()->CloseInterstitial();
    StepSeconds(1);
    // One simulated second must cost about one second of clock. The tolerance allows for the
    // frames in which the advert goes away.
    EXPECT_NEAR(c->hud.time, before - 1, 0.05f);

    // A rewarded video has to hold the clock in the same way. The clock is read again because a
    // second of play has passed since the first reading.
    ads->ShowRewardedAd();
    before = c->hud.time;
    StepSeconds(1);
    EXPECT_EQ(c->hud.time, before) << "the clock ran under the video";
}

// Three things follow one another here: the clock runs out, the advert covers the screen, and the
// offer of more time appears beneath it. The offer's ten seconds may only be spent while the
// player can see it.
TEST_F(AdvertClockTest, the_more_time_countdown_starts_only_when_the_game_over_advert_has_closed) {
    // Out of time after about a second; the advert comes a second later, the offer a second after that.
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 2}}));
    ASSERT_NE(local(), nullptr);
    StepSeconds(3.5);
    ASSERT_TRUE(local()->interstitialShowing());
    // The timer flag is already set while the advert covers the offer, so the flag alone does not
    // show that the countdown is moving. Only timeRemaining does.
    ASSERT_TRUE(c->outcomes.isTimer);
    // Twelve seconds is longer than the whole offer. A countdown running behind the advert would
    // have used up its ten seconds and opened the loading screen, and the next two checks rule out
    // both.
    StepSeconds(12);
    EXPECT_EQ(c->outcomes.timeRemaining, 10) << "the offer ran out unseen behind the advert";
    EXPECT_TRUE(engine.FindObjectsOfType<Loading>().empty());
    local()->CloseInterstitial();
    StepSeconds(3);
    // Three seconds after the advert closes, the countdown stands at 10 - 3 = 7, and the text on
    // the panel must agree with the number.
    EXPECT_NEAR(c->outcomes.timeRemaining, 7, 0.05f);
    EXPECT_EQ(countdown->text, "7 SEC");
}

// Runs the game binary with a script, in a directory made for the test. Runs given the same
// directory share their stored prefs, so a second run within a test starts from what the first one
// left behind.
struct PlayedHunt : ::testing::Test {
    std::string dir = FreshDir("hunt-played");
    ~PlayedHunt() override { std::filesystem::remove_all(dir); }
    // The set-up lines go in front of the script, so a script's own lines can still override a
    // pref. The extra arguments are appended to the fixed scene and seed.
    testing_support::GameRun Hunt(const std::string& script, const std::string& extra = "") {
        return RunGame(dir, kRiflePlayer + script, "--scene GamePlay --seed 3 " + extra);
    }
};

// Two adverts come up in this script, one with the pause menu and one with the replay, and each
// needs its own tap on interstitialClose. The clock is printed twice under the second advert,
// three seconds apart, and once more after it has closed.
TEST_F(PlayedHunt, after_replay_the_new_hunt_clock_waits_for_the_advert_to_close) {
    auto run = Hunt(
        "wait 3\n"
        "tap Pause\n"
        "frames 2\n"
        "tap interstitialClose\n"
        "wait 2\n"
        "tap replay\n"
        "wait 3\n"  // the loading screen, then the new hunt under the replay advert
        "print text GameTimerTxt\n"
        "wait 3\n"
        "print text GameTimerTxt\n"
        "tap interstitialClose\n"
        "wait 2.5\n"
        "print text GameTimerTxt\n",
        "--setting ads.interstitial_min_seconds=0");
    EXPECT_EQ(run.status, 0) << run.out;
    // The key is printed three times, so the lines are found by position. Each search starts one
    // character after the previous match, which keeps it from finding the same line again.
    auto first = run.out.find("GameTimerTxt=");
    ASSERT_NE(first, std::string::npos) << run.out;
    auto second = run.out.find("GameTimerTxt=", first + 1);
    auto third = run.out.find("GameTimerTxt=", second + 1);
    ASSERT_NE(third, std::string::npos) << run.out;
    // Seventeen characters are the 13 of "GameTimerTxt=" and the 4 of a time such as 2:30. The
    // level's full 150 s are still there under the advert.
    EXPECT_EQ(run.out.substr(first, 17), "GameTimerTxt=2:30") << run.out;
    EXPECT_EQ(run.out.substr(second, 17), "GameTimerTxt=2:30") << "the clock ran under the advert\n" << run.out;
    // After 2.5 s of play about 147.5 s are left, which the text shows rounded down as 2:27.
    EXPECT_EQ(run.out.substr(third, 17), "GameTimerTxt=2:27") << run.out;
}

// ------------------------------------------------------------------------------- a lost hunt

TEST_F(PlayedHunt, a_lost_assault_hunt_pays_what_its_screen_shows_and_one_more_try_plays_it_again) {
    // A returning player with the assault series open, on its level 2, in snow, with the AK 47.
    auto run = RunGame(dir,
                       "set pref int PheliDafa 2\n"
                       "set pref int curr_xp 10\n"
                       "set pref int CurrentShotgunLevel 2\n"
                       "set pref string CurrentSeries shotgun\n"
                       "set pref string CurrentSeason snow\n"
                       "set pref string \"AK 47_status\" purchased\n"
                       "set pref string current_shotgun \"AK 47\"\n"
                       "frames 2\n"
                       "tap play_to_levels\n"
                       "tap snow\n"
                       "tap mission_btns\n"
                       "tap PlayGameBtn\n"
                       "print pref CashReward\n"
                       "wait 2.5\n"
                       "print scene\n"
                       "wait 121\n"  // level 2 lasts 120 s
                       "wait 1.5\n"  // the lost hunt's advert
                       "tap interstitialClose\n"
                       "wait 13.5\n"  // the offer's countdown, then the loading screen
                       "print scene\n"
                       "print text LevelRewardCash\n"
                       "print text LevelRewardGold\n"
                       "print text XPNeededTxt\n"
                       "print text xpText\n"
                       "tap DOUBLE\n"  // nothing was earned to double: not offered
                       "tap \"ONE MORE TRY\"\n"
                       "wait 1.5\n"  // the video
                       "wait 2.5\n"  // the loading screen
                       "print scene\n"
                       "print text progressTxt\n"
                       "print text GameTimerTxt\n"
                       "print pref CurrentSeries\n"
                       "print pref CurrentShotgunLevel\n"
                       "print pref CurrentSeason\n"
                       "print pref current_shotgun\n"
                       "print pref CashReward\n"
                       "print pref total_cash\n",
                       "--scene Main --seed 5 --setting ads.rewarded_seconds=1");
    // Nothing is printed between these two scene lines, so they must stand next to each other: the
    // hunt was entered, and losing it led back to Main.
    EXPECT_NE(run.out.find("scene=GamePlay\nscene=Main\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.Value("LevelRewardCash"), "0");
    EXPECT_EQ(run.Value("LevelRewardGold"), "0");
    // The player began with 10 experience points, so an unchanged 10/100 in both texts shows that
    // the lost hunt added none.
    EXPECT_EQ(run.Value("XPNeededTxt"), "10/100");
    EXPECT_EQ(run.Value("xpText"), "10/100");
    EXPECT_NE(run.out.find("error: line 25: tap"), std::string::npos) << "DOUBLE was offered\n" << run.out;
    EXPECT_EQ(run.Value("scene"), "GamePlay");
    // From here on the checks are about the second try: it must have the same series, level,
    // season and gun as the hunt that was lost.
    EXPECT_EQ(run.Value("progressTxt"), "Animal(s) Remaining");
    EXPECT_EQ(run.Value("CurrentSeries"), "shotgun");
    EXPECT_EQ(run.Value("CurrentShotgunLevel"), "2");
    EXPECT_EQ(run.Value("CurrentSeason"), "snow");
    EXPECT_EQ(run.Value("current_shotgun"), "AK 47");
    // This finds the first CashReward line, printed right after PlayGameBtn was tapped. It is the
    // reference for the value printed after the second try has begun.
    auto handedOver = run.out.find("CashReward=");
    ASSERT_NE(handedOver, std::string::npos);
    // Without this check, two absent values would compare as equal below and the test would pass
    // with no reward handed over at all.
    EXPECT_NE(run.Value("CashReward"), "<absent>");
    EXPECT_EQ(run.out.substr(handedOver, run.out.find('\n', handedOver) - handedOver),
              "CashReward=" + run.Value("CashReward"))
        << "the level's rewards are handed over again, as Play does";
    EXPECT_EQ(run.Value("total_cash"), "1500");
}

// ----------------------------------------------------------------------------- the back key

TEST_F(PlayedHunt, the_back_key_pauses_the_running_hunt_and_resumes_it_from_the_pause_menu) {
    // The frame between down and up lets the game see the key pressed before it is released. The
    // two frames after it give the menu time to open or close before the script goes on.
    const std::string back = "key down escape\nframes 1\nkey up escape\nframes 2\n";
    auto run = Hunt("wait 3\n" + back +  // pauses
                        "wait 2\n"
                        "print text GameTimerTxt\n"
                        "tap resume\n"  // the pause menu is there: tapping it works
                        "frames 2\n" +
                        back +  // pauses again
                        "wait 2\n"
                        "print text GameTimerTxt\n" +
                        back +  // resumes
                        "wait 2\n"
                        "print text GameTimerTxt\n",
                    "--setting ads.mediation=none");
    EXPECT_EQ(run.status, 0) << run.out;
    // The three printed times are turned into seconds so they can be compared by size: first
    // paused, then paused again, then resumed.
    std::vector<int> seconds;
    // The key and its equals sign take 13 characters, so the minute is at offset 13 and the
    // seconds at 15, after the colon. For 2:27 this gives 2 * 60 + 27 = 147. It relies on a minute
    // of one digit, which holds for a level that starts at 2:30.
    for (size_t at = run.out.find("GameTimerTxt="); at != std::string::npos; at = run.out.find("GameTimerTxt=", at + 1))
        seconds.push_back(std::stoi(run.out.substr(at + 13)) * 60 + std::stoi(run.out.substr(at + 15)));
    ASSERT_EQ(seconds.size(), 3u) << run.out;
    // The level starts with 150 s, so a smaller number shows that the hunt was running before the
    // first pause.
    EXPECT_LT(seconds[0], 150);
    // Only a few frames of play lie between the first two prints, enough to lose one shown second
    // at most: after 147 the second may be 146. The two seconds waited would take off more if the
    // key had not paused.
    EXPECT_GE(seconds[1], seconds[0] - 1) << "the back key did not pause\n" << run.out;
    // Two seconds of play after the resume must take at least one second off the shown time,
    // wherever within a second the pause fell.
    EXPECT_LE(seconds[2], seconds[1] - 1) << "the back key did not resume\n" << run.out;
}

// ------------------------------------------------------------------------------ fair adverts

namespace {

// Plays the real hunt scene in process as a returning rifle player. The parameter is the screen
// width in pixels; the height stays 720, so the two values test a wide and a wider screen.
struct HuntSceneScreen : testing_support::EngineTest, ::testing::WithParamInterface<int> {
    HuntSceneScreen() {
        // The flag is static and outlives a test in the same process. It is cleared before and
        // after, so that a hunt which ended elsewhere does not make this one start as over, and
        // this one leaves nothing behind.
        GamePlayController::isOver = false;
        engine.screen().width = GetParam();
        engine.screen().height = 720;
        content::RegisterScenes(engine);
        engine.settings().SetDefaults(content::DefaultSettings());
        auto& p = engine.prefs();
        p.SetInt(keys::kPheliDafa, 2);
        p.SetString(keys::kCurrentSeries, values::kRifle);
        p.SetInt(keys::kCurrentRifleLevel, 1);
        p.SetString("MK 11_status", values::kPurchased);
        p.SetString(keys::kCurrentRifle, "MK 11");
    }
    ~HuntSceneScreen() override { GamePlayController::isOver = false; }
    // Gives null both when there is no ads manager and when its mediation is of another kind, so
    // the test asserts on it once the scene is loaded and before it uses the banner.
    LocalMediation* local() {
        auto* ads = AdsManager::Instance(engine);
        return ads ? dynamic_cast<LocalMediation*>(ads->mediation.get()) : nullptr;
    }
};

}  // namespace

TEST_P(HuntSceneScreen, the_banner_sits_at_the_top_edge_clear_of_the_hud_and_hides_while_scoped) {
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    // The banner is shown only after the adverts have had time to load.
    StepSeconds(1.5);
    ASSERT_NE(local(), nullptr);
    ASSERT_TRUE(local()->bannerShowing());
    GameObject* strip = engine.Find("BannerStrip");
    ASSERT_NE(strip, nullptr);
    Rect banner = strip->GetComponent<RectTransform>()->ScreenRect();
    // Screen y grows upwards, so the top edge of the banner is y plus height, and that must equal
    // the screen's 720.
    EXPECT_NEAR(banner.y + banner.height, engine.screen().height, 0.5f) << "at the top edge";
    GameObject* hud = engine.Find("Canvas");
    ASSERT_NE(hud, nullptr);
    for (Graphic* g : hud->GetComponentsInChildren<Graphic>()) {
        // What the player cannot see cannot be covered: inactive objects and almost transparent
        // graphics are passed over, and so are texts with nothing in them.
        if (!g->gameObject().activeInHierarchy() || g->EffectiveAlpha() < 0.01f) continue;
        if (dynamic_cast<Text*>(g) && static_cast<Text*>(g)->text.empty()) continue;
        Rect r = g->rectTransform()->ScreenRect();
        // Two rectangles overlap only if they do so on both axes. The comparisons are strict, so
        // an element that ends exactly where the banner begins counts as clear of it.
        bool overlap = r.x < banner.x + banner.width && banner.x < r.x + r.width && r.y < banner.y + banner.height &&
                       banner.y < r.y + r.height;
        EXPECT_FALSE(overlap) << "the banner covers '" << g->gameObject().name << "'";
    }
    // The same button scopes in on the first click and out on the second. Two frames are stepped
    // after each so that the banner can follow.
    engine.Find("Scope")->GetComponent<Button>()->Click();
    Step(2);
    EXPECT_FALSE(local()->bannerShowing()) << "the banner shows over the scope";
    engine.Find("Scope")->GetComponent<Button>()->Click();
    Step(2);
    EXPECT_TRUE(local()->bannerShowing());
}

// The generator turns each width into a readable test name such as 1280x720. A test name may hold
// only letters, digits and underscores, which this form keeps to.
INSTANTIATE_TEST_SUITE_P(Screens, HuntSceneScreen, ::testing::Values(1280, 1560),
                         [](const auto& info) { return std::to_string(info.param) + "x720"; });

// ------------------------------------------------------------------------------- hit feedback

TEST_F(PlayedHunt, a_body_strike_names_its_zone_and_a_kill_pops_its_points) {
    // The AK 47's body strike (45) only wounds a deer (80 or, a stag, 100).
    auto wound = RunGame(dir,
                         "set pref int PheliDafa 2\n"
                         "set pref int curr_xp 10\n"
                         "set pref string CurrentSeries shotgun\n"
                         "set pref int CurrentShotgunLevel 1\n"
                         "set pref string \"AK 47_status\" purchased\n"
                         "set pref string current_shotgun \"AK 47\"\n"
                         "wait 2\n"
                         "aim Deer body\n"
                         "tap FIRE\n"
                         "frames 2\n"
                         "print text hitText\n"
                         "print count Deer\n",
                         "--scene GamePlay --seed 3 --setting ads.mediation=none");
    EXPECT_EQ(wound.status, 0) << wound.out;
    EXPECT_EQ(wound.Value("hitText"), "Body Shot");
    // The count is taken after the strike has landed. A kill would have left 2.
    EXPECT_EQ(wound.Value("Deer"), "3") << "the strike only wounds";
    // The MK 11's (100) kills one; on this seed the nearest deer stands side on, so the aim at its body
    // does not pass through its chest (that would be a heart or lung shot).
    auto kill = RunGame(dir,
                        kRiflePlayer +
                            "wait 2\n"
                            "aim Deer body\n"
                            "tap FIRE\n"
                            "frames 2\n"
                            "print text hitText\n"
                            "print text pointsTxt\n"
                            "print pref Game_Deer_kills\n",
                        "--scene GamePlay --seed 4 --setting ads.mediation=none");
    EXPECT_EQ(kill.status, 0) << kill.out;
    EXPECT_EQ(kill.Value("hitText"), "Body Shot");
    EXPECT_EQ(kill.Value("Game_Deer_kills"), "1") << kill.out;
    std::string points = kill.Value("pointsTxt");
    EXPECT_TRUE(points == "+10" || points == "+15") << "a deer's or a stag's points\n" << kill.out;
}

// The marker and the points text are made here and handed to the hud, and the controller's reports
// are called directly, so no gun or animal is needed.
TEST_F(AdvertClockTest, every_strike_flashes_the_hit_marker_and_a_kill_pops_its_points) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    Image& marker = ui::MakeImage(*c->CanvasObj, "hitMarker", {0.5f, 0.5f}, {0, 0}, {72, 72}, Color::White());
    // Both elements start fully faded, so any visibility measured later was caused by the report
    // and not by how they were built.
    marker.SetFadeAlpha(0);
    Text& points = ui::MakeText(*c->CanvasObj, "pointsTxt", "", {0.5f, 0.5f}, {0, 90}, {300, 70});
    points.SetFadeAlpha(0);
    c->hud.hitMarker = &marker;
    c->hud.pointsTxt = &points;
    c->getHitPoint("Body");
    Step(3);
    // The marker must be up within three frames and gone 0.6 s later, so that quick strikes each
    // show as a flash of their own.
    EXPECT_GT(marker.EffectiveAlpha(), 0.9f);
    EXPECT_EQ(hit->text, "Body Shot");
    StepSeconds(0.6);
    EXPECT_LT(marker.EffectiveAlpha(), 0.05f);
    c->getScore(50);
    Step(10);
    EXPECT_EQ(points.text, "+50");
    EXPECT_GT(points.EffectiveAlpha(), 0.9f);
    // The points may stay up longer than the marker, but two seconds later they too must have
    // faded.
    StepSeconds(2);
    EXPECT_LT(points.EffectiveAlpha(), 0.05f);
}
