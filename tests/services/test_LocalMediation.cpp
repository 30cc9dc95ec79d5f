/*
 * Runs the facade with its built-in mediation, which draws its own adverts as panels in the scene.
 * The setting "ads.rewarded_seconds" fixes the length of a video, and the facade picks its
 * mediation as it is created, so settings are written first. Tests ask through the facade, step
 * real time, and then look at both the panels and what the handlers were paid. Closing an advert
 * goes straight to the mediation, as a player's tap would.
 */
#include "EngineFixture.h"

#include "services/AdsManager.h"
#include "services/LocalMediation.h"

#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using namespace game::services;
using namespace platform;
using testing_support::EngineTest;

struct LocalMediationTest : EngineTest {
    AdsManager* ads = nullptr;
    // Owned by the facade; valid only as long as `ads` is.
    LocalMediation* local = nullptr;
    struct Asker : Component {
        int paid = 0;
    };

    void Create(double videoSeconds = 3) {
        engine.settings().Set("ads.rewarded_seconds", std::to_string(videoSeconds));
        ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        local = dynamic_cast<LocalMediation*>(ads->mediation.get());
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_NE(local, nullptr);
        // Goes past the one-second delay after which adverts load.
        StepSeconds(1.05);
    }
    Asker& Ask() {
        auto* a = engine.CreateObject("asker").AddComponent<Asker>();
        ads->onRewardedVideoCallBack.Subscribe(*a, "reward", [a](const Placement&) { ++a->paid; });
        return *a;
    }
    // Panels stay in the scene while hidden and are switched by the alpha of their CanvasGroup, so
    // finding one is not enough. A panel that doesn't exist counts as hidden.
    bool Shown(const std::string& panel) {
        auto* o = engine.Find(panel);
        return o && o->GetComponent<CanvasGroup>()->alpha > 0.5f;
    }
};

// The countdown follows real time: with game time stopped, nothing is paid at 2.9 s and one reward
// at 3.1 s. Five more seconds must not pay again.
TEST_F(LocalMediationTest, a_rewarded_video_pays_when_its_countdown_runs_out_even_at_time_scale_zero) {
    Create(3);
    Asker& a = Ask();
    engine.time().timeScale = 0;
    ads->ShowRewardedAd();
    EXPECT_TRUE(Shown("RewardedVideo"));
    StepSeconds(2.9);
    EXPECT_EQ(a.paid, 0);
    StepSeconds(0.2);
    EXPECT_EQ(a.paid, 1);
    EXPECT_FALSE(Shown("RewardedVideo"));
    StepSeconds(5);
    EXPECT_EQ(a.paid, 1);
}

TEST_F(LocalMediationTest, closing_the_video_early_pays_nothing) {
    Create(3);
    Asker& a = Ask();
    ads->ShowRewardedAd();
    StepSeconds(1);
    local->CloseVideo();
    // Runs to six seconds in all, twice the video's length, so a countdown still alive after the
    // close would have paid by now.
    StepSeconds(5);
    EXPECT_EQ(a.paid, 0);
    EXPECT_FALSE(ads->rewardedVideoShowing());
    EXPECT_EQ(ads->onRewardedVideoCallBack.size(), 0);
}

// Builds the facade without Create(), which would already step past the load. The banner request
// made too early has to be remembered and honoured once the banner is loaded.
TEST_F(LocalMediationTest, the_house_interstitial_stays_until_closed_and_the_banner_shows_once_loaded) {
    engine.settings().Set("ads.rewarded_seconds", "3");
    ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    local = dynamic_cast<LocalMediation*>(ads->mediation.get());
    ads->ShowBanner();  // before the banner has loaded
    Step();
    EXPECT_FALSE(Shown("BannerStrip"));
    StepSeconds(1.05);
    EXPECT_TRUE(Shown("BannerStrip"));
    ads->ShowInterstitial(true);
    // No timer may close the interstitial; only CloseInterstitial() does.
    StepSeconds(10);
    EXPECT_TRUE(Shown("HouseInterstitial"));
    local->CloseInterstitial();
    EXPECT_FALSE(Shown("HouseInterstitial"));
    ads->HideBanner();
    EXPECT_FALSE(Shown("BannerStrip"));
}

TEST_F(LocalMediationTest, a_full_screen_advert_hides_what_is_under_it) {
    Create();
    for (const char* panel : {"HouseInterstitial", "RewardedVideo"}) {
        SCOPED_TRACE(panel);
        // Looks at the image's own colour, which is separate from the group alpha that Shown()
        // reads, so the panels needn't be open.
        auto* backing = engine.Find(panel)->GetComponent<Image>();
        ASSERT_NE(backing, nullptr);
        EXPECT_EQ(backing->color.a, 1) << "the paused hunt's menu would show through";
    }
}

// With no mediation the facade still exists and records events, and each request must cope with
// the null pointer. The reward request is dropped at once, since no video will ever end and clear
// it.
TEST_F(LocalMediationTest, adverts_are_off_when_the_setting_says_none) {
    engine.settings().Set("ads.mediation", "none");
    ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
    EXPECT_EQ(ads->mediation, nullptr);
    struct Asker2 : Component {};
    auto* a = engine.CreateObject("asker").AddComponent<Asker2>();
    ads->onRewardedVideoCallBack.Subscribe(*a, "reward", [](const Placement&) {});
    ads->ShowRewardedAd();
    ads->ShowInterstitial(false);
    ads->ShowBanner();
    EXPECT_EQ(ads->onRewardedVideoCallBack.size(), 0);
    EXPECT_EQ(ads->events().front(), "login");
}

TEST_F(LocalMediationTest, a_video_length_out_of_range_is_brought_into_range_with_a_log_line) {
    // Lengths are held to 0 to 300 seconds. 2147483648 is one more than a 32-bit int can hold, so
    // the value has to be limited before it is converted to a whole number for the countdown text.
    // The 5 passes unchanged and must log nothing.
    struct Case {
        const char* setting;
        const char* countdown;
        double lasts;
        bool logged;
    } cases[] = {
        {"3e9", "300", 300, true},
        {"2147483648", "300", 300, true},
        {"-5", "0", 0, true},
        {"5", "5", 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        engine.log().Clear();
        engine.settings().Set("ads.rewarded_seconds", c.setting);
        ads = engine.CreateObject("AdsManager").AddComponent<AdsManager>();
        StepSeconds(1.05);
        EXPECT_EQ(engine.log().Contains("ads.rewarded_seconds", LogLevel::Warning), c.logged);
        Asker& a = Ask();
        ads->ShowRewardedAd();
        EXPECT_EQ(engine.Find("rewardedCountdownTxt")->GetComponent<Text>()->text, c.countdown);
        // A video of length zero has no moment before its end to check, and the step would be
        // negative.
        if (c.lasts > 0) {
            StepSeconds(c.lasts - 0.1);
            EXPECT_EQ(a.paid, 0);
        }
        StepSeconds(0.2);
        EXPECT_EQ(a.paid, 1) << "the countdown ends";
        // Lets the next row build a facade that reads its own setting; a surviving one would make
        // the newcomer remove itself.
        engine.Destroy(&ads->gameObject());
        Step(1);
    }
}
