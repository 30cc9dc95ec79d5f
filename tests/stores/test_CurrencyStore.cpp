// The currency store beside the main menu controller whose wallet it pays into and the advertising
// service whose rewarded videos earn the packs (the built-in videos, 1 s long). No scene.
#include "EngineFixture.h"

#include "menus/GameController.h"
#include "services/AdsManager.h"
#include "services/LocalMediation.h"
#include "stores/IAPs.h"
#include "stores/InappStore.h"

#include "platform/Settings.h"
#include "platform/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

#include <limits>

using namespace platform;
using testing_support::EngineTest;

namespace {

// The pointers are borrowed from the scene and stay null until Open() runs. `withAds` is read only
// there, so changing it later has no effect.
struct CurrencyTest : EngineTest {
    // Set before Open():
    bool withAds = true;  ///< the built-in mediation; off as the setting "ads.mediation" "none" turns it off

    game::menus::GameController* gc = nullptr;
    game::services::AdsManager* ads = nullptr;
    game::stores::InappStore* currency = nullptr;
    game::stores::IAPs* packs = nullptr;

    Prefs& prefs() { return engine.prefs(); }

    /// The store, the controller and the service made and started.
    void Open() {
        // Both settings come before the service is created, because it chooses its mediation at
        // that point.
        engine.settings().Set("ads.mediation", withAds ? "local" : "none");
        engine.settings().Set("ads.rewarded_seconds", "1");
        {
            // Keeps the components from starting until the tables, the label and the pages they
            // rely on are in place.
            Engine::BuildScope scope(engine);
            ads = engine.CreateObject("AdsManager").AddComponent<game::services::AdsManager>();
            ads->AdLoader = Template{"AdLoader", [](GameObject& root) { root.tag = "AdLoader"; }};
            GameObject& canvas = ui::MakeCanvas(engine, "MainMenuCanvas").gameObject();
            gc = canvas.AddComponent<game::menus::GameController>();
            gc->cashTxt = &ui::MakeText(canvas, "cashTxt", "", {0, 1}, {0, 0}, {200, 40});
            // The controller's start reads the player-level document into its tables.
            gc->xpNeed.assign(kPlayerLevels, 1000);
            gc->playerLevel.assign(kPlayerLevels, 1);
            GameObject& panel = ui::MakePanel(canvas, "GameStore").gameObject();
            currency = panel.AddComponent<game::stores::InappStore>();
            packs = panel.AddComponent<game::stores::IAPs>();
            // The same label the controller uses, so a purchase and the menu header show one
            // balance.
            packs->cashText = gc->cashTxt;
            for (const char* page : {"CashPacks", "GoldPacks"})
                currency->packs.push_back(&ui::MakePanel(panel, page).gameObject());
        }
        Step(1);
    }
    /// Lets a started video run to its end.
    void Watch() { StepSeconds(1.5); }
    // Null when there is no service and also when its mediation is off, since a dynamic_cast of a
    // null pointer gives null. Callers that dereference it need `withAds` left on.
    game::services::LocalMediation* Mediation() {
        return ads ? dynamic_cast<game::services::LocalMediation*>(ads->mediation.get()) : nullptr;
    }

    static constexpr int kPlayerLevels = 50;
};

}  // namespace

// The rows share one wallet that keeps growing, so each compares with the balance it started from.
// The last row is a pack that pays neither cash nor gold, yet its video still runs and the label
// is still refreshed.
TEST_F(CurrencyTest, a_watched_video_pays_its_pack_once) {
    struct Case {
        const char* pack;
        int cash, gold;
    } cases[] = {{"cashpack_1", 1000, 0}, {"cashpack_2", 5000, 0}, {"cashpack_3", 20000, 0}, {"goldpack_1", 0, 50},
                 {"goldpack_2", 0, 150},  {"goldpack_3", 0, 500},  {"gemspack_1", 0, 0}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
        // A wrong text put there on purpose: it can only match the balance afterwards if the
        // payment rewrote the label.
        gc->cashTxt->text = "stale";
        packs->PurchasePack(c.pack);
        EXPECT_EQ(prefs().GetInt("total_cash"), cash) << "nothing before the video ends";
        Watch();
        EXPECT_EQ(prefs().GetInt("total_cash") - cash, c.cash);
        EXPECT_EQ(prefs().GetInt("total_gold") - gold, c.gold);
        // The balance shown is the cash balance, also after a gold pack.
        EXPECT_EQ(gc->cashTxt->text, std::to_string(prefs().GetInt("total_cash")));
        EXPECT_EQ(ads->onRewardedVideoCallBack.size(), 0);
        // No video is running now; the extra time would expose a handler that was left behind and
        // paid again.
        Watch();
        EXPECT_EQ(prefs().GetInt("total_cash") - cash, c.cash) << "and never again";
    }
}

// The payment has a second route for scenes without a controller, which writes the wallet
// preferences itself. The amounts must be the same as through the controller.
TEST_F(CurrencyTest, a_pack_watched_with_no_menu_controller_pays_straight_into_the_wallet) {
    struct Case {
        const char* pack;
        int cash, gold;
    } cases[] = {{"cashpack_2", 5000, 0}, {"goldpack_3", 0, 500}};
    Open();
    // Only the component is destroyed. Its canvas and the cash label remain, so packs->cashText
    // still points to a live object.
    engine.Destroy(gc);  // as in a scene without the main menu's header
    gc = nullptr;
    Step(1);
    // Makes sure the controller is really gone; otherwise the rows below would quietly test the
    // usual route.
    ASSERT_EQ(engine.FindObjectOfType<game::menus::GameController>(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pack);
        int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
        packs->PurchasePack(c.pack);
        Watch();
        EXPECT_EQ(prefs().GetInt("total_cash") - cash, c.cash);
        EXPECT_EQ(prefs().GetInt("total_gold") - gold, c.gold);
    }
}

TEST_F(CurrencyTest, a_video_closed_early_pays_nothing_and_the_next_watched_one_pays_once) {
    Open();
    int gold = prefs().GetInt("total_gold");
    packs->PurchasePack("goldpack_1");
    // Halfway through the one-second video, so the close comes before the reward.
    StepSeconds(0.5);
    Mediation()->CloseVideo();
    Step(2);
    EXPECT_EQ(prefs().GetInt("total_gold"), gold);
    packs->PurchasePack("goldpack_1");
    Watch();
    // Exactly 50 more: a request left over from the closed video would have made it 100.
    EXPECT_EQ(prefs().GetInt("total_gold"), gold + 50);
}

// Each purchase replaces the request before it while the same video keeps running. The gold pack
// asked for first is forgotten, and the two taps on the cash pack pay 1000, not 2000.
TEST_F(CurrencyTest, taps_during_a_video_credit_only_the_pack_asked_for_last_and_only_once) {
    Open();
    int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
    packs->PurchasePack("goldpack_3");
    StepSeconds(0.3);
    packs->PurchasePack("cashpack_1");
    packs->PurchasePack("cashpack_1");
    Watch();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash + 1000);
    EXPECT_EQ(prefs().GetInt("total_gold"), gold);
}

TEST_F(CurrencyTest, the_store_opens_on_the_cash_packs) {
    Open();
    ASSERT_NE(currency->ShownPack(), nullptr);
    EXPECT_EQ(currency->ShownPack()->name, "CashPacks");
    currency->showPack("GoldPacks");
    EXPECT_EQ(currency->ShownPack()->name, "GoldPacks");
    // An unknown page name is no error: it leaves no page shown, rather than keeping the previous
    // one.
    currency->showPack("nothing");
    EXPECT_EQ(currency->ShownPack(), nullptr);
}

struct CurrencyWithoutAdsTest : CurrencyTest {
    // Set in the constructor, so it is in place before the test body calls Open().
    CurrencyWithoutAdsTest() { withAds = false; }
};

TEST_F(CurrencyWithoutAdsTest, without_the_advertising_service_pack_buttons_do_nothing) {
    Open();
    // The service itself is present; only its mediation is missing. That is the state the purchase
    // has to cope with.
    ASSERT_EQ(ads->mediation, nullptr);
    int cash = prefs().GetInt("total_cash");
    packs->PurchasePack("cashpack_3");  // what the pack's WATCH VIDEO button does
    // Twice the length of a video, so a payment that was merely delayed would show up.
    StepSeconds(2);
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    EXPECT_FALSE(ads->rewardedVideoShowing());
}

// The sum must stop at the limit instead of wrapping round to a negative balance. Cash starts 647
// below the limit and the pack adds 20000; gold starts 1 below it and the pack adds 500.
TEST_F(CurrencyTest, a_pack_at_the_int_limit_holds_the_wallet_there) {
    const int max = std::numeric_limits<int>::max();
    Open();
    for (const char* pack : {"cashpack_3", "goldpack_3"}) {
        SCOPED_TRACE(pack);
        prefs().SetInt("total_cash", 2147483000);
        prefs().SetInt("total_gold", max - 1);
        packs->PurchasePack(pack);
        Watch();
        // The first letter of the pack's name tells which balance it pays into: 'c' for cash,
        // otherwise gold.
        EXPECT_EQ(prefs().GetInt(pack[0] == 'c' ? "total_cash" : "total_gold"), max);
    }
}
