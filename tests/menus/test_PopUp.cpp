/*
 * Raises dialogs by action word and checks what pressing their button does to the stored money and
 * seasons, the shown panel, the sounds and the application. Raise creates the dialog on gc,
 * PopUpAction carries out the word's effect at once, and the dialog object follows 0.2 seconds
 * later, so the tests step 0.3 seconds before they expect it gone. A dialog that stays open is
 * destroyed by hand, so that the next round does not find it by name.
 */
#include "menus/MenuFixture.h"

#include "hunt/GamePlayController.h"

#include "platform/App.h"
#include "platform/Clock.h"

#include <chrono>

using namespace platform;
using menu_testing::MenuTest;

namespace {

struct PopUpTest : MenuTest {
    // Dereferences gc, so the menu must be open first. The default name is the one most tests
    // later pass to Count; a test that has to tell dialogs apart gives its own.
    game::menus::PopUp* Raise(const std::string& act, const std::string& name = "Dialog") {
        return game::menus::PopUp::Create(*gc, name, "Title", "Message", "Button", act);
    }
    /// Presses the action button and lets the dialog's removal run out.
    void Press(game::menus::PopUp* p) {
        p->PopUpAction();
        StepSeconds(0.3);
    }
};

}  // namespace

TEST_F(PopUpTest, every_closing_action_closes_and_changes_only_its_own_keys) {
    struct Case {
        const char* action;
        int cash;           // change of total_cash
        const char* shown;  // panel shown after, or null for unchanged
        const char* page;   // currency page shown after, or null
    } cases[] = {
        {"RewardedVideo", 0, nullptr, nullptr},  {"energyLowForPlay", 0, nullptr, nullptr},
        {"hint", 0, nullptr, nullptr},           {"ok", 0, nullptr, nullptr},
        {"addreward", 100, nullptr, nullptr},    {"nogold", 0, "GameStore", "GoldPacks"},
        {"nocash", 0, "GameStore", "CashPacks"}, {"addcash200", 200, nullptr, nullptr},
        {"addcash400", 400, nullptr, nullptr},   {"addcash600", 600, nullptr, nullptr},
        {"addcash800", 800, nullptr, nullptr},   {"addcash1000", 1000, nullptr, nullptr},
        {"addcash1200", 1200, nullptr, nullptr}, {"addcash1400", 1400, nullptr, nullptr},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // Settings and the offer page are shown again before each case, so a panel or page left by
        // the previous word cannot pass for the effect of this one.
        gc->OpenMenu("Settings");
        currency->showPack("OfferPacks");
        int cash = prefs().GetInt("total_cash");
        int gold = prefs().GetInt("total_gold");
        Press(Raise(c.action));
        EXPECT_EQ(Count("Dialog"), 0) << "the dialog should be gone";
        // Cash adds up over the cases, so the change is compared rather than the total.
        EXPECT_EQ(prefs().GetInt("total_cash") - cash, c.cash);
        EXPECT_EQ(prefs().GetInt("total_gold"), gold);
        // The message is checked just for words that add cash.
        if (c.cash) {
            EXPECT_EQ(gc->callback->text, "Cash " + std::to_string(c.cash) + " Added");
        }
        EXPECT_EQ(Shown(), c.shown ? c.shown : "Settings");
        if (c.page) {
            ASSERT_NE(currency->ShownPack(), nullptr);
            EXPECT_EQ(currency->ShownPack()->name, c.page);
            int visible = 0;
            // The offer page was showing before, so a count of one also proves that it was hidden
            // when the new page appeared.
            for (auto& page : currency->packs) visible += page->GetComponent<CanvasGroup>()->alpha == 1.0f;
            EXPECT_EQ(visible, 1);
        }
    }
}

TEST_F(PopUpTest, an_action_word_outside_the_table_leaves_the_dialog_open_and_changes_nothing) {
    Open();
    // Near misses: addcash1500 goes past the table's last amount, Quit differs from quit in its
    // capital, and addcash lacks the amount. The word has to match as a whole, not by its
    // beginning or regardless of case.
    for (const char* word : {"addcash1500", "Quit", "", "addcash"}) {
        SCOPED_TRACE(word);
        int cash = prefs().GetInt("total_cash");
        game::menus::PopUp* p = Raise(word, "Stays");
        Press(p);
        EXPECT_EQ(Count("Stays"), 1);
        EXPECT_FALSE(p->closing());
        EXPECT_EQ(prefs().GetInt("total_cash"), cash);
        engine.Destroy(&p->gameObject());
        Step(1);
    }
}

TEST_F(PopUpTest, quit_stores_the_moment_then_closes_the_application) {
    Open();
    engine.clock().Set(*Clock::ParseIso8601("2026-12-24T23:59:50Z"));  // the moment comes from the engine's clock
    // Press lets 0.3 seconds pass, so the stored moment is held between two readings of the clock
    // instead of being compared with one.
    auto before = engine.clock().Now();
    Press(Raise("quit"));
    auto after = engine.clock().Now();
    EXPECT_TRUE(engine.quitRequested());
    ASSERT_TRUE(prefs().HasKey("NowDate"));
    auto stored = std::stoll(prefs().GetString("NowDate"));
    EXPECT_LT(stored, 0) << "the local-time mark is the top bit";
    auto moment = game::menus::PopUp::DecodeStoredDate(stored);
    // The stored form counts ticks of 100 nanoseconds, so the decoded moment can differ slightly
    // from a clock with finer steps; a microsecond either way allows for that.
    EXPECT_GE(moment, before - std::chrono::microseconds(1));
    EXPECT_LE(moment, after + std::chrono::microseconds(1));
}

TEST_F(PopUpTest, review_marks_the_prompt_done_and_opens_the_store_page) {
    engine.settings().Set("store.app_page", "https://store.example/hunt");
    Open();
    Press(Raise("review"));
    EXPECT_EQ(prefs().GetString("Review"), "Done");
    EXPECT_EQ(engine.app().openedUrls(), (std::vector<std::string>{"https://store.example/hunt"}));
    EXPECT_EQ(Count("Dialog"), 0);
}

TEST_F(PopUpTest, sens_ends_the_pause_of_the_hunt) {
    Open();
    // Declared outside the block because the pause flag is read after the build scope has closed.
    game::hunt::GamePlayController* hunt;
    {
        Engine::BuildScope scope(engine);
        hunt = engine.CreateObject("GamePlayController").AddComponent<game::hunt::GamePlayController>();
        hunt->SetEnabled(false);  // only its pause flag is used here
    }
    // Tries both ways out, the action button and a plain close. Either one must clear the pause at
    // once, before the dialog itself is gone.
    for (bool viaButton : {true, false}) {
        hunt->setPauseStatus(true);
        game::menus::PopUp* p = Raise("sens");
        if (viaButton) p->PopUpAction();
        else p->closePopUp();
        EXPECT_FALSE(hunt->getPauseStatus());
        StepSeconds(0.3);
        EXPECT_EQ(Count("Dialog"), 0);
    }
}

TEST_F(PopUpTest, a_season_is_bought_with_exactly_two_hundred_gold_and_offers_gold_packs_without) {
    struct Case {
        const char* action;
        const char* key;
        int gold;
        bool bought;
    } cases[] = {{"purchaseSeasonSnow", "snow", 200, true},
                 {"purchaseSeasonSnow", "snow", 199, false},
                 {"purchaseSeasonSpring", "spring", 250, true},
                 {"purchaseSeasonSpring", "spring", 0, false}};
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action) + " with " + std::to_string(c.gold));
        prefs().SetInt("total_gold", c.gold);
        prefs().SetString(c.key, "locked");
        // The purchase dialog has its own name so that it can be told from the gold offer that may
        // replace it.
        Press(Raise(c.action, "SeasonLocked"));
        EXPECT_EQ(Count("SeasonLocked"), 0) << "the purchase dialog closes either way";
        EXPECT_EQ(prefs().GetString(c.key), c.bought ? "unlocked" : "locked");
        EXPECT_EQ(prefs().GetInt("total_gold"), c.bought ? c.gold - 200 : c.gold);
        game::menus::PopUp* offer = Dialog("NotEnoughGold");
        EXPECT_EQ(offer != nullptr, !c.bought);
        if (c.bought) {
            EXPECT_EQ(gc->callback->text, "Gold -200 Added");
            EXPECT_EQ(gc->goldTxt->text, std::to_string(c.gold - 200));
        } else if (offer) {
            EXPECT_EQ(offer->title->text, "Not Enough Gold");
            EXPECT_EQ(offer->msg->text, "Do you want to purchase Gold packs?");
            EXPECT_EQ(offer->buttonText->text, "YES");
            EXPECT_EQ(offer->action, "nogold");
            EXPECT_EQ(offer->transform().parent(), &gc->transform());
            // Without this the offer raised for 199 gold would still be found in the next round,
            // where 250 gold buys the season and no offer may appear.
            engine.Destroy(&offer->gameObject());
            Step(1);
        }
    }
}

TEST_F(PopUpTest, the_rate_us_button_shows_only_on_a_quit_dialog) {
    Open();
    // The last word is quit with a space after it, so the button must depend on an exact match.
    for (const char* act : {"quit", "ok", "review", "nogold", "RewardedVideo", "quit "}) {
        SCOPED_TRACE(act);
        game::menus::PopUp* p = Raise(act, "Rate");
        EXPECT_EQ(p->rateUsBtn->activeSelf(), std::string(act) == "quit");
        engine.Destroy(&p->gameObject());
        Step(1);
    }
}

TEST_F(PopUpTest, rate_us_opens_the_store_page_and_closes) {
    Open();
    game::menus::PopUp* p = Raise("quit");
    p->rateUs();
    StepSeconds(0.3);
    EXPECT_EQ(Count("Dialog"), 0);
    ASSERT_EQ(engine.app().openedUrls().size(), 1u);
    // rfind with start position 0 tests for a prefix, so the rest of the address may be anything.
    EXPECT_EQ(engine.app().openedUrls()[0].rfind("https://", 0), 0u);
    // The dialog's own action is quit, but rateUs closes it without running that action.
    EXPECT_FALSE(engine.quitRequested());
}

TEST_F(PopUpTest, a_closed_dialog_goes_after_a_fifth_of_a_second_even_over_a_frozen_hunt) {
    Open();
    // With the time scale at 0, a delay counted in scaled time would never end, so the removal has
    // to run on unscaled time.
    engine.time().timeScale = 0;  // the tutorial freezes the hunt
    game::menus::PopUp* p = Raise("hint");
    p->PopUpAction();
    StepSeconds(0.1);
    EXPECT_EQ(Count("Dialog"), 1) << "still there for 0.2 s, and its button still works";
    // 0.1 and 0.2 seconds add up to 0.3, which is past the 0.2 second delay.
    StepSeconds(0.2);
    EXPECT_EQ(Count("Dialog"), 0);
}

TEST_F(PopUpTest, dialog_sounds_follow_the_sound_setting) {
    // Just the exact word "True" turns the sounds on; a lower-case "true" counts as off.
    for (const char* setting : {"True", "False", "true"}) {
        SCOPED_TRACE(setting);
        engine.UnloadSceneObjects();
        prefs().SetString("Sounds", setting);
        Open();
        engine.audio().ClearPlayed();
        game::menus::PopUp* p = Raise("ok");
        Step(1);  // started: the pop-up sound
        p->PopUpAction();
        bool on = std::string(setting) == "True";
        EXPECT_EQ(PlayedCount("popup"), on ? 1 : 0);
        EXPECT_EQ(PlayedCount("click"), on ? 1 : 0);
    }
}

TEST_F(PopUpTest, a_season_purchase_stores_the_gold_and_the_season_in_one_commit) {
    Open();
    prefs().SetInt("total_gold", 300);
    prefs().SetString("snow", "locked");
    game::menus::PopUp* p = Raise("purchaseSeasonSnow", "SeasonLocked");
    // Paying and unlocking must reach the store together, or an interruption could take the 200
    // gold without opening the season.
    EXPECT_EQ(CommitsDuring([&] { p->PopUpAction(); }), 1);
    EXPECT_EQ(prefs().GetString("snow"), "unlocked");
    EXPECT_EQ(prefs().GetInt("total_gold"), 100);
}
