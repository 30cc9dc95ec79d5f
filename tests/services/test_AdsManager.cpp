/*
 * Checks the advertising facade against a mediation the test drives by hand, so the test decides
 * when an advert opens, pays or closes. The fixture plugs that mediation into the facade before it
 * starts, then steps engine time past the one-second load delay. Requests go from the facade to
 * the fake, which counts them; reports come back through the listener the fake received in Init.
 * Reward handlers wait in onRewardedVideoCallBack between the request and the end of the video.
 * The later tests read the analytics file back from disk to check its contents, rotation and
 * on/off preference.
 */
#include "EngineFixture.h"
#include "FakeMediation.h"

#include "data/GameConstants.h"
#include "services/AdsManager.h"

#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

#include <fstream>
#include <sstream>

using namespace game::data;
using namespace game::services;
using namespace platform;
using testing_support::EngineTest;

// Levels below ten get a leading zero: "Fail" with 7 gives "Fail_Level_07", while 12 stays
// "Fail_Level_12".
TEST(AdsManagerNames, level_events_carry_a_two_digit_player_level) {
    struct Case {
        const char* word;
        int level;
        const char* name;
    };
    for (Case c :
         {Case{"Fail", 7, "Fail_Level_07"}, Case{"Fail", 12, "Fail_Level_12"}, Case{"Start", 1, "Start_Level_01"},
          Case{"Complete", 10, "Complete_Level_10"}, Case{"Home", 9, "Home_Level_09"}}) {
        EXPECT_EQ(AdsManager::LevelEventName(c.word, c.level), c.name);
    }
}

struct AdsTest : EngineTest {
    // Borrowed: the facade owns the mediation through its unique_ptr, so this pointer dangles once
    // the facade is destroyed, until the next Create().
    FakeMediation* fake = nullptr;
    AdsManager* ads = nullptr;

    void Create(const std::string& appKey = "") {
        // The scope stays open while the fields below are filled in, so start-up sees the fake,
        // the key and the loader template. Tests read fake->appKey and the login event straight
        // after Create() without a step, so this order matters.
        Engine::BuildScope scope(engine);
        auto m = std::make_unique<FakeMediation>();
        // Taken before the move further down, which leaves m empty.
        fake = m.get();
        ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        ads->mediation = std::move(m);
        ads->AppKey = appKey;
        // The tag is how the overlay test counts the loaders alive in the scene.
        ads->AdLoader = Template{"AdLoader", [](GameObject& r) { r.tag = "AdLoader"; }};
    }
    // A component that asks for rewards, with a counter of what it was paid.
    struct Asker : Component {
        int paid = 0;
    };
    Asker& MakeAsker(const std::string& name) { return *engine.CreateObject(name).AddComponent<Asker>(); }
    // A subscription is identified by its owner and handler name, so asking twice with the same
    // pair keeps one entry. The lambda holds a raw pointer to the asker, which is sound only
    // because the list must stop calling a handler whose owner is destroyed.
    void Ask(Asker& a, const std::string& handler = "reward") {
        Asker* p = &a;
        ads->onRewardedVideoCallBack.Subscribe(a, handler, [p](const Placement&) { ++p->paid; });
    }
    // A file that can't be opened reads as an empty string, so a check that some text is absent
    // passes on a missing file too; pair it with one that finds text.
    std::string Analytics() {
        std::ifstream in(ads->AnalyticsPath());
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
};

// Scene B builds a second AdsManager of its own. After the load and one step, a single instance
// must remain, and it must be the one Create() made, not the newcomer.
TEST_F(AdsTest, the_first_facade_survives_scene_loads_and_later_copies_remove_themselves) {
    engine.scenes().Add("A", [](Engine&) {});
    engine.scenes().Add("B", [](Engine& e) { e.CreateObject("AdsManager").AddComponent<AdsManager>(); });
    Create();
    engine.CreateObject("AllAds").AddComponent<AllAds>();
    engine.scenes().LoadImmediately("B");
    Step();
    EXPECT_EQ(AdsManager::Instance(engine), ads);
    EXPECT_EQ(engine.FindObjectsOfType<AdsManager>().size(), 1u);
    EXPECT_TRUE(AllAds::isLoaded(engine));
}

TEST_F(AdsTest, ads_load_a_second_after_start_and_each_shown_interstitial_brings_another) {
    Create();
    Step();
    EXPECT_EQ(fake->interstitialLoads, 0);
    // The extra 0.05 s carries the clock past the one-second delay whatever the rounding of the
    // frames.
    StepSeconds(1.05);
    EXPECT_EQ(fake->interstitialLoads, 1);
    EXPECT_TRUE(fake->bannerLoaded);
    // The fake reports this advert shown at once and clears its ready flag, so the report
    // schedules the next load and the second call finds nothing to show.
    ads->ShowInterstitial(true);
    ads->ShowInterstitial(true);  // none ready: nothing
    EXPECT_EQ(fake->interstitialShows, 1);
    StepSeconds(1.05);
    EXPECT_EQ(fake->interstitialLoads, 2);
    EXPECT_TRUE(fake->interstitialReady);
}

// Each row shows one interstitial, waits `gap` and asks again. With the default of 120 s, a gap of
// 60 leaves the count at 1 and a gap of 121 raises it to 2. A negative setting acts like zero. The
// gaps of 1.5 s are still longer than the one-second reload.
TEST_F(AdsTest, interstitials_are_paced_by_the_setting_and_zero_shows_one_at_every_call) {
    struct Case {
        const char* setting;  ///< null: the default
        double gap;           ///< real seconds between the two calls
        int shown;
    };
    EXPECT_EQ(AdsDefaultSettings().at("ads.interstitial_min_seconds"), "120");
    for (Case k : {Case{nullptr, 60, 1}, Case{nullptr, 121, 2}, Case{"30", 29, 1}, Case{"30", 31, 2}, Case{"0", 1.5, 2},
                   Case{"-5", 1.5, 2}}) {
        SCOPED_TRACE(std::string(k.setting ? k.setting : "default") + ", " + std::to_string(k.gap) + " s");
        // The facade of the previous row has to go first: with it alive, the new one would count
        // as a later copy and remove itself.
        for (auto* old : engine.FindObjectsOfType<AdsManager>()) engine.Destroy(&old->gameObject());
        Step();
        if (k.setting) engine.settings().Set("ads.interstitial_min_seconds", k.setting);
        else
            engine.settings().Set("ads.interstitial_min_seconds",
                                  AdsDefaultSettings().at("ads.interstitial_min_seconds"));
        Create();
        StepSeconds(1.05);
        ads->ShowInterstitial(true);
        ASSERT_EQ(fake->interstitialShows, 1);
        StepSeconds(k.gap);  // the next one is loaded a second after the first showed
        // With an advert known to be ready, a count that stays at 1 can only come from the pacing.
        ASSERT_TRUE(fake->interstitialReady);
        ads->ShowInterstitial(false);
        EXPECT_EQ(fake->interstitialShows, k.shown);
    }
}

// The overlay has two ways to end: the advert reports itself shown, or two real seconds pass. The
// first row checks the limit from both sides, present at 1.9 s and gone at 2.1 s. The second opens
// at 0.5 s and expects the overlay gone by 0.7 s, long before the limit could explain it.
TEST_F(AdsTest, the_loader_overlay_bridges_the_wait_for_an_interstitial_and_never_outlives_it) {
    // Without pacing, the three shows can follow each other within seconds.
    engine.settings().Set("ads.interstitial_min_seconds", "0");
    Create();
    GameObject& canvas = ui::MakeCanvas(engine, "Canvas").gameObject();
    ads->SetCanvas(&canvas);
    StepSeconds(1.05);
    engine.time().timeScale = 0;  // a paused hunt still clears the overlay
    auto loaders = [&] { return engine.FindGameObjectsWithTag("AdLoader").size(); };
    fake->opensLate = true;
    struct Case {
        const char* name;
        double opensAfter;  ///< real seconds; < 0 never
        double goneAfter;
    } cases[] = {{"never opens", -1, 2}, {"opens late", 0.5, 0.5}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Set by hand because an advert that never opens sends no shown report, and that report is
        // what brings the next load.
        fake->interstitialReady = true;
        ads->ShowInterstitial(false);
        ASSERT_NE(ads->LoaderObj(), nullptr);
        EXPECT_EQ(ads->LoaderObj()->transform().parent(), &canvas.transform());
        if (k.opensAfter >= 0) {
            StepSeconds(k.opensAfter);
            EXPECT_EQ(loaders(), 1u) << "it shows while the advert opens";
            fake->OpenLate();
        } else {
            StepSeconds(k.goneAfter - 0.1);
            EXPECT_EQ(loaders(), 1u);
        }
        StepSeconds(0.2);
        EXPECT_EQ(loaders(), 0u);
        if (k.opensAfter >= 0) fake->listener.interstitialClosed();
    }
    // An advert that opens at once leaves no loader behind it.
    fake->opensLate = false;
    fake->interstitialReady = true;
    ads->ShowInterstitial(false);
    Step();
    EXPECT_EQ(loaders(), 0u);
    // One show for each of the two rows and one for the advert that opened at once.
    EXPECT_EQ(fake->interstitialShows, 3);
}

TEST_F(AdsTest, a_watched_video_pays_each_handler_once_even_if_subscribed_twice) {
    Create();
    Step();
    Asker& a = MakeAsker("a");
    Ask(a);
    Ask(a);  // a second tap on the same button
    EXPECT_EQ(ads->onRewardedVideoCallBack.size(), 1);
    ads->ShowRewardedAd();
    ads->ShowRewardedAd();  // the video is on screen: no second video
    EXPECT_EQ(fake->videoShows, 1);
    // Sends the reward and then the close, after which the handler list is empty; that is why the
    // extra report below finds nobody to pay.
    fake->WatchToTheEnd();
    fake->listener.rewarded(Placement{});  // a late duplicate report pays nothing more
    EXPECT_EQ(a.paid, 1);
    EXPECT_EQ(ads->onRewardedVideoCallBack.size(), 0);
}

// Handlers of different requests share one list. If the early close left its entry there, the
// second video would pay both askers.
TEST_F(AdsTest, a_video_closed_early_drops_its_handlers_so_a_later_video_pays_only_the_new_request) {
    Create();
    Step();
    Asker& early = MakeAsker("early");
    Ask(early);
    ads->ShowRewardedAd();
    fake->CloseEarly();
    EXPECT_EQ(early.paid, 0);
    EXPECT_FALSE(ads->onRewardedVideoCallBack.IsSubscribed(early, "reward"));

    Asker& later = MakeAsker("later");
    Ask(later);
    ads->ShowRewardedAd();
    fake->WatchToTheEnd();
    EXPECT_EQ(early.paid, 0);
    EXPECT_EQ(later.paid, 1);
}

TEST_F(AdsTest, a_request_with_no_video_available_is_dropped_unpaid) {
    Create();
    Step();
    fake->videoAvailable = false;
    Asker& a = MakeAsker("a");
    Ask(a);
    // The refused call itself must discard the waiting handler. Were it kept for later, the video
    // shown for b would also pay a.
    ads->ShowRewardedAd();
    EXPECT_EQ(fake->videoShows, 0);
    fake->videoAvailable = true;
    Asker& b = MakeAsker("b");
    Ask(b);
    ads->ShowRewardedAd();
    fake->WatchToTheEnd();
    EXPECT_EQ(a.paid, 0);
    EXPECT_EQ(b.paid, 1);
}

// An exception from a handler must not escape the facade: it becomes an error line carrying the
// exception's text. A video that ends with no handler left gives a warning instead.
TEST_F(AdsTest, a_failing_or_missing_handler_logs_reward_not_given_and_a_destroyed_owner_is_never_called) {
    Create();
    Step();
    Asker& thrower = MakeAsker("thrower");
    ads->onRewardedVideoCallBack.Subscribe(thrower, "reward",
                                           [](const Placement&) { throw std::runtime_error("wallet gone"); });
    Asker& gone = MakeAsker("gone");
    Ask(gone);
    engine.Destroy(&gone.gameObject());
    Step();  // reaped: calling its handler now would touch freed memory
    ads->ShowRewardedAd();
    fake->WatchToTheEnd();
    EXPECT_TRUE(engine.log().Contains("Reward not given: wallet gone", LogLevel::Error));

    // Cleared so that the warning can't be confused with the first round's error. That round also
    // emptied the handler list, so the next video has nobody to pay.
    engine.log().Clear();
    ads->ShowRewardedAd();
    fake->WatchToTheEnd();
    EXPECT_TRUE(engine.log().Contains("Reward not given", LogLevel::Warning));
}

TEST_F(AdsTest, events_go_to_memory_and_to_a_json_lines_file_and_the_app_key_is_never_written) {
    // SetEventPair takes the level from this preference: "Fail" is recorded as the plain word and
    // then as "Fail_Level_07".
    engine.prefs().SetInt(keys::kCurrLvl, 7);
    Create("secret-app-key-123");
    EXPECT_EQ(fake->appKey, "secret-app-key-123");
    ads->SetEventPair("Fail");
    ads->SetEvent("quote\"d");
    // Guards the indexing below; login comes first, recorded during Create().
    ASSERT_GE(ads->events().size(), 3u);
    EXPECT_EQ(ads->events().front(), "login");
    EXPECT_EQ(ads->events()[1], "Fail");
    EXPECT_EQ(ads->events()[2], "Fail_Level_07");
    std::string file = Analytics();
    EXPECT_NE(file.find("\"event\":\"Fail_Level_07\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"event\":\"quote\\\"d\""), std::string::npos) << file;
    EXPECT_NE(file.find("\"sign_up_method\""), std::string::npos);
    EXPECT_EQ(file.find("secret-app-key-123"), std::string::npos);
    // One record per line, each a whole JSON object, so a reader can parse the file line by line.
    std::istringstream lines(file);
    for (std::string line; std::getline(lines, line);) {
        EXPECT_EQ(line.front(), '{') << line;
        EXPECT_EQ(line.back(), '}') << line;
    }
    for (auto& e : engine.log().entries()) EXPECT_EQ(e.text.find("secret-app-key-123"), std::string::npos) << e.text;
}

// Create() without an argument leaves AppKey empty, which is what makes the facade turn to the
// setting.
TEST_F(AdsTest, the_app_key_comes_from_the_settings_when_the_scene_sets_none) {
    engine.settings().Set("ads.app_key", "from-settings");
    Create();
    EXPECT_EQ(fake->appKey, "from-settings");
}

TEST_F(AdsTest, the_analytics_file_is_rotated_at_one_megabyte_keeping_one_older_file) {
    const std::string path = engine.files().PathOf("analytics.jsonl");
    const std::string older = path + ".1";
    std::string line = "{\"t\":0,\"event\":\"" + std::string(100, 'x') + "\"}\n";
    // Filled until one more 119-byte record would pass the limit, so fewer than 119 bytes stay
    // free. The twenty events below need 300 bytes for their names alone, so the file has to
    // rotate.
    std::string full;
    while (full.size() + line.size() <= AdsManager::kAnalyticsFileLimit) full += line;
    ASSERT_TRUE(engine.files().WriteAllText(path, full));
    // An older file already in place must be replaced, not appended to or allowed to block the
    // move.
    ASSERT_TRUE(engine.files().WriteAllText(older, "from long ago\n"));
    Create();
    for (int i = 0; i < 20; ++i) ads->SetEvent("after_the_limit");
    EXPECT_LE(std::filesystem::file_size(path), AdsManager::kAnalyticsFileLimit);
    EXPECT_EQ(engine.files().ReadAllText(older).value_or(""), full) << "the full file moved aside whole";
    std::string fresh = Analytics();
    EXPECT_EQ(fresh.rfind("{\"t\":", 0), 0u) << "the new file starts with a whole record";
    EXPECT_NE(fresh.find("after_the_limit"), std::string::npos);
}

TEST_F(AdsTest, with_analytics_switched_off_nothing_is_written_and_switching_it_on_again_writes_at_once) {
    // Stored before Create(), because the login event is recorded at start and would otherwise
    // create the file. The preference is consulted again at each event, so the later change needs
    // no restart.
    engine.prefs().SetString(keys::kAnalytics, values::kFalse);
    Create();
    ads->SetEvent("while_off");
    EXPECT_FALSE(engine.files().Exists(ads->AnalyticsPath()));
    engine.prefs().SetString(keys::kAnalytics, values::kTrue);
    ads->SetEvent("while_on");
    std::string file = Analytics();
    EXPECT_EQ(file.find("while_off"), std::string::npos);
    EXPECT_NE(file.find("while_on"), std::string::npos);
}

TEST_F(AdsTest, analytics_is_on_for_a_player_who_never_chose) {
    Create();
    EXPECT_NE(Analytics().find("\"event\":\"login\""), std::string::npos);
}
