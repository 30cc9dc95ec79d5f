// The result screen in a miniature main menu, built from the menu scene's own result templates.
#include "menus/MenuFixture.h"

#include "content/menu/MenuTemplates.h"
#include "hunt/GamePlayController.h"
#include "menus/GameUp.h"

#include "platform/Scenes.h"

#include <functional>
#include <limits>

using namespace platform;
using menu_testing::MenuTest;

namespace {

// Each test stores a hunt's result in prefs, lets the menu build the result screen from it, then
// acts on the screen and checks its texts, the wallet and the keys. The defaults here keep the
// tutorial reward and the review prompt out of the way; a test that wants either sets its key back
// before opening the screen.
struct GameUpTest : MenuTest {
    GameUpTest() {
        withAds = true;
        // A static flag that outlives each screen, so it has to be set again before every return
        // from a hunt. Leaving the screen is expected to clear it.
        game::hunt::GamePlayController::isOver = true;  // a hunt just ended
        // An empty scene is enough for the retry to have something to load.
        engine.scenes().Add("GamePlay", [](Engine&) {});
        // At stage 2 the tutorial reward is already paid, so amounts appear exactly as handed
        // over. Stage 1 brings the extra reward in.
        prefs().SetInt("PheliDafa", 2);
        prefs().SetString("Review", "Done");
    }

    /// What a hunt leaves behind for the menu.
    void Leave(const std::string& status, int cash, int gold, int xp, int bonus, int score) {
        // Writes the six plain hand-over keys. CleanKillBonus and RewardDoubled are not among
        // them, so a test that needs a clean-kill bonus sets it separately.
        prefs().SetString("GameStatus", status);
        prefs().SetInt("CashReward", cash);
        prefs().SetInt("GoldReward", gold);
        prefs().SetInt("XpReward", xp);
        prefs().SetInt("LevelBonus", bonus);
        prefs().SetInt("PlayerGameScore", score);
    }

    /// Opens the menu and returns the result screen it made.
    game::menus::GameUp* OpenScreen() {
        // Build must come first because it creates gc, which is null until then. The templates
        // have to be in place before the two frames run, since the menu makes its result screen
        // from them during those frames.
        Build();
        gc->GameUp = content::menu::ResultTemplate("GameUp");
        gc->GameOver = content::menu::ResultTemplate("GameOver");
        Step(2);
        GameObject* panel = engine.Find("GameUp Menu");
        // Returns null when no screen appeared, so callers assert on it before use.
        return panel ? panel->GetComponent<game::menus::GameUp>() : nullptr;
    }

    /// The next result screen in the same menu, as a later return from a hunt would make it.
    game::menus::GameUp* Another() {
        // The GameUp template is used whatever the stored status says. GameStatus alone then
        // decides whether the screen behaves as won or lost.
        GameObject& panel = engine.Instantiate(gc->GameUp, &gc->transform());
        // The name is what engine.Find looks for here and in the tests, so the copy must carry it.
        // The frame after it gives the screen time to fill itself from prefs.
        panel.name = "GameUp Menu";
        Step(1);
        return panel.GetComponent<game::menus::GameUp>();
    }
    /// Lets a closed screen and any dialog it raised go.
    void Clear() {
        // A closing screen needs a moment to disappear; 0.3 s covers it. The dialog is destroyed
        // by hand because nobody answers it, and left standing it would be found again by the next
        // search.
        StepSeconds(0.3);
        if (GameObject* dialog = engine.Find("ReviewPopUp")) engine.Destroy(dialog);
        Step(1);
    }

    std::string TextOf(const char* name) {
        GameObject* o = engine.Find(name);
        auto* t = o ? o->GetComponent<Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Asks about the hierarchy, so a button under an inactive parent counts as hidden, and so does
    // a null object.
    static bool Shown(GameObject* o) { return o && o->activeInHierarchy(); }

    /// Runs the experience animation out.
    void Animate() { StepSeconds(0.6 + 400.0 / 60.0); }
    /// Watches a rewarded video to its end (the built-in ones last 1 s).
    void Watch() { StepSeconds(1.5); }
};

}  // namespace

// The tutorial adds 100 cash, 2 gold and 20 bonus: 500 becomes 600, 5 becomes 7 and 60 becomes 80.
// Opening the screen moves the stage from 1 to 2, which is what keeps the reward from being added
// again.
TEST_F(GameUpTest, first_won_hunt_after_the_tutorial_pays_the_tutorial_reward_once) {
    prefs().SetInt("PheliDafa", 1);
    Leave("GameUp", 500, 5, 30, 60, 250);
    game::menus::GameUp* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("LevelRewardCash"), "600");
    EXPECT_EQ(TextOf("LevelRewardGold"), "7");
    EXPECT_EQ(TextOf("BonusRewardCash"), "80");
    EXPECT_EQ(TextOf("ScoreTxt"), "250");
    EXPECT_EQ(prefs().GetInt("PheliDafa"), 2);

    Animate();
    // The wallet is read before collecting so the checks measure the payment itself: 600 level
    // cash plus 80 bonus is 680.
    int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
    screen->collectReward();
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 680);
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 7);
    EXPECT_EQ(prefs().GetInt("curr_xp"), 30);
    EXPECT_EQ(prefs().GetInt("player_score"), 250);
    EXPECT_FALSE(game::hunt::GamePlayController::isOver) << "the next hunt would run with a stopped clock";
}

// With isGameOver set, the cash stays at 500 and the stage stays at 1, so the reward is postponed
// and not used up.
TEST_F(GameUpTest, the_tutorial_reward_waits_for_a_program_run_without_a_lost_hunt) {
    prefs().SetInt("PheliDafa", 1);
    game::hunt::GamePlayController::isGameOver = true;
    Leave("GameUp", 500, 5, 30, 60, 250);
    OpenScreen();
    EXPECT_EQ(TextOf("LevelRewardCash"), "500");
    EXPECT_EQ(prefs().GetInt("PheliDafa"), 1);
}

TEST_F(GameUpTest, leaving_the_screen_deletes_the_hand_over_keys_and_removes_it) {
    using Close = void (game::menus::GameUp::*)();
    Leave("GameUp", 100, 1, 0, 0, 10);
    game::menus::GameUp* screen = OpenScreen();
    // Pointers to member functions let both ways of closing go through identical checks, though
    // one pays and the other does not.
    for (auto [name, close] : {std::pair<const char*, Close>{"collect", &game::menus::GameUp::collectReward},
                               {"continue", &game::menus::GameUp::Continue}}) {
        SCOPED_TRACE(name);
        ASSERT_NE(screen, nullptr);
        Animate();
        (screen->*close)();
        // The panel is not gone at the moment of the call, so time passes before the search for
        // it.
        StepSeconds(0.3);
        for (const char* key : {"GameStatus", "CashReward", "GoldReward", "XpReward", "LevelBonus", "PlayerGameScore"})
            EXPECT_FALSE(prefs().HasKey(key)) << key;
        EXPECT_EQ(engine.Find("GameUp Menu"), nullptr);
        EXPECT_FALSE(game::hunt::GamePlayController::isOver);
        // Closing cleared the flag and deleted the keys. Both are put back so the second way out
        // starts from the same state as the first.
        game::hunt::GamePlayController::isOver = true;
        Leave("GameUp", 100, 1, 0, 0, 10);
        screen = Another();
    }
}

// 100 cash and a bonus of 20 are on offer, yet the balance stays as it was. Collecting is the
// paying route while the rewards are not doubled.
TEST_F(GameUpTest, continue_pays_nothing) {
    Leave("GameUp", 100, 1, 0, 20, 10);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    int cash = prefs().GetInt("total_cash");
    screen->Continue();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
}

TEST_F(GameUpTest, experience_climbs_one_point_a_frame_after_half_a_second) {
    Leave("GameUp", 100, 1, 40, 0, 10);
    game::menus::GameUp* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("XPNeededTxt"), "0/100");
    // The buttons stay hidden while the points climb and appear once the animation ends, as
    // checked at the bottom of this test.
    EXPECT_FALSE(Shown(screen->CollectButtton.get()));
    StepSeconds(0.4);
    EXPECT_EQ(screen->xpBoost, 0);
    StepSeconds(0.2);
    int before = screen->xpBoost;
    EXPECT_GT(before, 0);
    Step(10);
    EXPECT_EQ(screen->xpBoost, before + 10);
    // Sixty more frames would carry the count well past 40 if it did not stop at the experience
    // earned. The bar then stands at 40 of 100, or 0.4.
    Step(60);
    EXPECT_EQ(screen->xpBoost, 40);
    EXPECT_FALSE(screen->isBoost);
    EXPECT_EQ(TextOf("XPNeededTxt"), "40/100");
    EXPECT_EQ(TextOf("XPReward"), "LvL 1");
    EXPECT_FLOAT_EQ(screen->xpBar->fillAmount, 0.4f);
    EXPECT_TRUE(Shown(screen->CollectButtton.get()));
    EXPECT_TRUE(Shown(screen->doubleReward.get()));
    EXPECT_TRUE(Shown(screen->rateUs.get()));
}

// 250 points are earned but the next level needs 100 from an empty start, so the count stops at
// 100 and the bar at 1.0, never beyond full. The buttons must still appear on this early stop.
TEST_F(GameUpTest, experience_stops_at_the_next_level_need_with_a_full_bar) {
    Leave("GameUp", 100, 1, 250, 0, 10);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    EXPECT_EQ(screen->xpBoost, 100);
    EXPECT_FLOAT_EQ(screen->xpBar->fillAmount, 1.0f);
    EXPECT_TRUE(Shown(screen->CollectButtton.get()));
}

TEST_F(GameUpTest, no_experience_stops_the_animation_at_its_first_step) {
    Leave("GameUp", 100, 1, 0, 0, 10);
    game::menus::GameUp* screen = OpenScreen();
    // Just past the half-second wait, so the animation has had its first steps. With nothing to
    // add it must end there without counting up to 1, and still reveal the buttons.
    StepSeconds(0.55);
    EXPECT_FALSE(screen->isBoost);
    EXPECT_EQ(screen->xpBoost, 0);
    EXPECT_TRUE(Shown(screen->CollectButtton.get()));
}

// No time is run after opening: a lost hunt skips the experience animation, so its buttons cannot
// wait for the animation's end.
TEST_F(GameUpTest, a_lost_hunt_shows_its_buttons_at_once_and_offers_one_more_try) {
    Leave("GameOver", 300, 3, 40, 15, 90);
    game::menus::GameUp* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->isBoost);
    EXPECT_TRUE(Shown(screen->CollectButtton.get()));
    EXPECT_TRUE(Shown(screen->doubleReward.get()));
    EXPECT_EQ(TextOf("BonusRewardCash"), "15");
    EXPECT_EQ(TextOf("ScoreTxt"), "90");
    EXPECT_NE(engine.Find("oneMoreTry"), nullptr);
}

// The hand-over holds 500 cash, 5 gold and 40 experience, but a lost hunt shows and pays none of
// them. From a wallet of 1500 cash and 100 gold, the bonus of 15 gives 1515, gold stays at 100 and
// experience at 30.
TEST_F(GameUpTest, a_lost_hunt_pays_the_bonus_and_score_it_shows_and_none_of_the_level_rewards) {
    prefs().SetInt("curr_xp", 30);
    Leave("GameOver", 500, 5, 40, 15, 90);
    game::menus::GameUp* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("LevelRewardCash"), "0");
    EXPECT_EQ(TextOf("LevelRewardGold"), "0");
    EXPECT_EQ(TextOf("XPNeededTxt"), "30/100");
    screen->collectReward();
    // The header's cash text is checked below, and it gets a frame to catch up with the stored
    // total.
    Step();
    EXPECT_EQ(prefs().GetInt("total_cash"), 1500 + 15);
    EXPECT_EQ(prefs().GetInt("total_gold"), 100);
    EXPECT_EQ(prefs().GetInt("curr_xp"), 30);
    EXPECT_EQ(prefs().GetInt("player_score"), 90);
    EXPECT_EQ(TextOf("cashTxt"), "1515");
}

// What counts depends on the status. 500 level cash after a lost hunt is not payable, so it earns
// no offer, while a bonus of 15 or a score of 40 does; after a won hunt, 200 level cash is enough.
TEST_F(GameUpTest, double_is_offered_only_when_there_is_something_to_double) {
    struct Case {
        const char* status;
        int cash, bonus, score;
        bool offered;
    };
    for (Case k :
         {Case{"GameOver", 500, 0, 0, false}, Case{"GameOver", 500, 15, 0, true}, Case{"GameOver", 500, 0, 40, true},
          Case{"GameUp", 0, 0, 0, false}, Case{"GameUp", 200, 0, 0, true}}) {
        Leave(k.status, k.cash, 0, 0, k.bonus, k.score);
        // gc is null until the first case builds the menu. Later cases add their screen to that
        // same menu.
        game::menus::GameUp* screen = gc ? Another() : OpenScreen();
        ASSERT_NE(screen, nullptr);
        Animate();
        EXPECT_TRUE(Shown(screen->CollectButtton.get()))
            << k.status << " " << k.cash << " " << k.bonus << " " << k.score;
        EXPECT_EQ(Shown(screen->doubleReward.get()), k.offered)
            << k.status << " " << k.cash << " " << k.bonus << " " << k.score;
        // Continue closes the screen without touching the wallet, and Clear removes what remains,
        // so the next case finds a single screen.
        screen->Continue();
        Clear();
    }
}

// Two texts show the same experience: xpText in the header and XPNeededTxt on the result screen.
// Both start at 30; the screen climbs by 40 to 70 while the header catches up after collecting, so
// the two must end equal.
TEST_F(GameUpTest, the_experience_line_counts_on_from_the_header_and_agrees_with_it_after_collecting) {
    prefs().SetInt("curr_xp", 30);
    Leave("GameUp", 100, 1, 40, 0, 10);
    game::menus::GameUp* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("xpText"), "30/100");
    EXPECT_EQ(TextOf("XPNeededTxt"), "30/100");
    Animate();
    EXPECT_EQ(TextOf("XPNeededTxt"), "70/100");
    EXPECT_FLOAT_EQ(screen->xpBar->fillAmount, 0.7f);
    screen->collectReward();
    Step();
    EXPECT_EQ(TextOf("xpText"), "70/100");
}

// The tutorial reward is added before doubling: cash 500 to 600 to 1200, gold 5 to 7 to 14, bonus
// 60 to 80 to 160. The score goes from 250 to 500, while experience stays at 30.
TEST_F(GameUpTest, a_watched_video_doubles_every_reward_but_experience) {
    prefs().SetInt("PheliDafa", 1);
    Leave("GameUp", 500, 5, 30, 60, 250);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    screen->DoubleReward();
    // The doubling arrives with the video's reward, not with the button press, so the video has to
    // run out before the amounts are read.
    Watch();
    EXPECT_EQ(TextOf("LevelRewardCash"), "1200");
    EXPECT_EQ(TextOf("LevelRewardGold"), "14");
    EXPECT_EQ(TextOf("BonusRewardCash"), "160");
    EXPECT_EQ(TextOf("ScoreTxt"), "500");
    EXPECT_EQ(prefs().GetInt("XpReward"), 30);
    EXPECT_FALSE(Shown(screen->CollectButtton.get()));
    EXPECT_FALSE(Shown(screen->doubleReward.get()));
    ASSERT_TRUE(Shown(screen->continueButton.get()));

    // The continue button that replaces collect pays the doubled rewards.
    int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
    // Pressing the actual button covers its wiring, which matters because the plain Continue call
    // pays nothing on an undoubled screen. 1200 cash plus 160 bonus makes 1360.
    screen->continueButton->GetComponent<Button>()->Click();
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 1360);
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 14);
    EXPECT_EQ(prefs().GetInt("curr_xp"), 30);
}

TEST_F(GameUpTest, a_video_closed_early_changes_nothing) {
    Leave("GameUp", 500, 5, 30, 60, 250);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    screen->DoubleReward();
    // A few frames let the video get on screen, so there is something to close.
    Step(5);
    // The cast is unchecked, so this holds just as long as the fixture's ads run on
    // LocalMediation.
    static_cast<game::services::LocalMediation*>(ads->mediation.get())->CloseVideo();
    // Runs past the point where the video would have ended, to show that no reward turns up late.
    Watch();
    EXPECT_EQ(prefs().GetInt("CashReward"), 500);
    EXPECT_TRUE(Shown(screen->doubleReward.get()));
}

// Both weapon keys are filled although the series is shotgun, so a retry that reset the loadout or
// the season to a default would be noticed.
TEST_F(GameUpTest, one_more_try_retries_the_lost_hunt_as_it_was) {
    Leave("GameOver", 300, 3, 40, 15, 90);
    prefs().SetString("CurrentSeries", "shotgun");
    prefs().SetString("CurrentSeason", "snow");
    prefs().SetString("current_shotgun", "AK 47");
    prefs().SetString("current_rifle", "M 107");
    game::menus::GameUp* screen = OpenScreen();
    screen->OnMoreTry();
    Watch();
    // After the video the loading screen holds for two seconds before it changes scene; 2.5 s
    // leaves room for the change itself.
    StepSeconds(2.5);
    EXPECT_EQ(engine.scenes().activeName(), "GamePlay");
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "shotgun");
    EXPECT_EQ(prefs().GetString("current_shotgun"), "AK 47");
    EXPECT_EQ(prefs().GetString("current_rifle"), "M 107");
    EXPECT_EQ(prefs().GetString("CurrentSeason"), "snow");
    EXPECT_FALSE(prefs().HasKey("GameStatus"));
    EXPECT_FALSE(game::hunt::GamePlayController::isOver);
}

// Six screens in a row show the rhythm: the prompt comes on the third, the count starts again from
// 0, and it returns on the sixth.
TEST_F(GameUpTest, the_review_prompt_comes_every_third_screen_until_the_review_is_done) {
    prefs().SetString("Review", "NotDone");
    std::vector<int> prompted;
    Leave("GameUp", 10, 0, 0, 0, 0);
    game::menus::GameUp* screen = OpenScreen();
    for (int screenNo = 1; screenNo <= 6; ++screenNo) {
        ASSERT_NE(screen, nullptr);
        Animate();
        screen->Continue();
        // Must be looked up before Clear, which destroys the dialog.
        if (engine.Find("ReviewPopUp")) prompted.push_back(screenNo);
        Clear();
        Leave("GameUp", 10, 0, 0, 0, 0);
        // No seventh screen is made, so ReviewCount is read below as the sixth one left it.
        if (screenNo < 6) screen = Another();
    }
    EXPECT_EQ(prompted, (std::vector<int>{3, 6}));
    EXPECT_EQ(prefs().GetInt("ReviewCount"), 0);

    prefs().SetString("Review", "Done");
    // A count of 5 is already past the threshold of three, so it is the Done mark alone that holds
    // the prompt back.
    prefs().SetInt("ReviewCount", 5);
    Another()->Continue();
    EXPECT_EQ(engine.Find("ReviewPopUp"), nullptr);
}

TEST_F(GameUpTest, closing_tells_the_task_and_achievement_rows_to_refresh) {
    // Stands in for a task row: it registers for UpdateRecords in Awake and counts how often the
    // message reaches it.
    struct Listener : Component {
        int heard = 0;
        void Awake() override {
            HandleMessage("UpdateRecords", [this](const Value&) { ++heard; });
        }
    };
    Leave("GameUp", 10, 0, 0, 0, 0);
    game::menus::GameUp* screen = OpenScreen();
    auto* row = panels["DailyTasks"]->AddComponent<Listener>();
    Animate();
    screen->collectReward();
    // No frame runs between the two presses, so the screen is still there to take the second one
    // and has to ignore it itself.
    screen->collectReward();
    EXPECT_EQ(row->heard, 1) << "a second press on the way out pays and refreshes nothing";
}

// Each action changes several keys, and storing them in one commit means an interruption cannot
// leave the wallet paid with the hand-over keys still present. The two video callbacks are called
// directly, so no advert has to play.
TEST_F(GameUpTest, every_way_off_the_screen_stores_its_changes_in_one_commit) {
    struct Case {
        const char* name;
        const char* status;
        int xp;
        std::function<void(game::menus::GameUp&)> act;
    };
    const std::vector<Case> cases = {
        {"collect", "GameUp", 30, [](game::menus::GameUp& s) { s.collectReward(); }},
        {"collect with a level-up", "GameUp", 250, [](game::menus::GameUp& s) { s.collectReward(); }},
        {"continue", "GameUp", 30, [](game::menus::GameUp& s) { s.Continue(); }},
        {"double", "GameUp", 30, [](game::menus::GameUp& s) { s.DoubleRewardCallBack({}); }},
        {"one more try", "GameOver", 30, [](game::menus::GameUp& s) { s.OneMoreTryCallBack({}); }},
    };
    game::menus::GameUp* screen = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Leave(c.status, 100, 1, c.xp, 20, 10);
        screen = screen ? Another() : OpenScreen();
        ASSERT_NE(screen, nullptr);
        Animate();
        EXPECT_EQ(CommitsDuring([&] { c.act(*screen); }), 1);
        Clear();
        // Doubling leaves the screen open, so the leftover is destroyed here; otherwise the next
        // case would share the menu with it.
        if (GameObject* old = engine.Find("GameUp Menu")) engine.Destroy(old);
        game::hunt::GamePlayController::isOver = true;
    }
}

TEST_F(GameUpTest, the_tutorial_reward_is_stored_with_the_screen_count_in_one_commit) {
    // The first screen, at stage 2, just gets the menu built, so its own commits stay out of the
    // count. It is destroyed without being collected, which leaves the hand-over keys for the
    // second screen.
    Leave("GameUp", 500, 5, 30, 60, 250);
    OpenScreen();
    Clear();
    if (GameObject* old = engine.Find("GameUp Menu")) engine.Destroy(old);
    // Set outside the counted block, so the single commit covers just what opening the screen
    // stores: the reward, the new stage and the screen count.
    prefs().SetInt("PheliDafa", 1);
    EXPECT_EQ(CommitsDuring([&] { Another(); }), 1);
    EXPECT_EQ(prefs().GetInt("CashReward"), 600);
    EXPECT_EQ(prefs().GetInt("PheliDafa"), 2);
}

// A player who doubled, quit before CONTINUE and came back: the screen shows the doubled amounts and
// offers CONTINUE only; the double cannot be taken again.
TEST_F(GameUpTest, doubled_rewards_reopen_doubled_with_only_continue) {
    Leave("GameUp", 500, 5, 30, 60, 250);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    screen->DoubleReward();
    Watch();
    ASSERT_EQ(prefs().GetInt("CashReward"), 1000);
    engine.Destroy(&screen->gameObject());  // the game is quit with the screen open
    Step(1);

    // Leave is not called again, so this screen reads the doubled values the first one stored.
    screen = Another();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(TextOf("LevelRewardCash"), "1000");
    EXPECT_EQ(TextOf("BonusRewardCash"), "120");
    Animate();
    EXPECT_FALSE(Shown(screen->CollectButtton.get()));
    EXPECT_FALSE(Shown(screen->doubleReward.get()));
    ASSERT_TRUE(Shown(screen->continueButton.get()));
    // Rewards already marked as doubled must not double again: cash stays at 1000 and does not
    // become 2000.
    screen->DoubleRewardCallBack({});  // a late video reward
    EXPECT_EQ(prefs().GetInt("CashReward"), 1000);

    int cash = prefs().GetInt("total_cash");
    screen->continueButton->GetComponent<Button>()->Click();
    // Doubled cash of 1000 plus a doubled bonus of 120. Paying also deletes the RewardDoubled
    // mark, so the next hunt's rewards start undoubled.
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 1120);
    EXPECT_FALSE(prefs().HasKey("RewardDoubled"));
}

TEST_F(GameUpTest, rewards_near_the_int_limit_are_held_there_when_doubled_and_paid) {
    const int max = std::numeric_limits<int>::max();
    // max / 2 + 1 is the smallest amount whose double no longer fits: it would come to max + 1.
    // The bonus of 100 doubles normally to 200, showing that the limit applies to each amount
    // separately.
    Leave("GameUp", max - 10, max / 2 + 1, 0, 100, max);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    screen->DoubleRewardCallBack({});
    for (const char* key : {"CashReward", "GoldReward", "PlayerGameScore"}) EXPECT_EQ(prefs().GetInt(key), max) << key;
    EXPECT_EQ(prefs().GetInt("LevelBonus"), 200);
    // Leaves room for 5 more cash, so the payment itself has to be limited as well as the
    // doubling.
    prefs().SetInt("total_cash", max - 5);
    screen->collectReward();
    EXPECT_EQ(prefs().GetInt("total_cash"), max);
    EXPECT_EQ(prefs().GetInt("total_gold"), max);
    EXPECT_EQ(prefs().GetInt("player_score"), max);
}

// One result and the text expected after collecting it; an empty notice means the text must stay
// blank.
struct CollectNotice {
    const char* status;
    int cash, gold, bonus;
    const char* notice;
};

struct CollectNoticeTest : GameUpTest, ::testing::WithParamInterface<CollectNotice> {};

TEST_P(CollectNoticeTest, collecting_tells_only_the_amounts_it_paid) {
    const CollectNotice& c = GetParam();
    Leave(c.status, c.cash, c.gold, 0, c.bonus, 0);
    game::menus::GameUp* screen = OpenScreen();
    ASSERT_NE(screen, nullptr);
    // Emptied first, so an earlier text cannot be taken for this notice, and so that silence can
    // be checked at all.
    gc->callback->text = "";
    screen->collectReward();
    EXPECT_EQ(gc->callback->text, c.notice);
}

// The lost hunts carry 500 cash and 5 gold that are not paid, so neither may be mentioned. The won
// hunt pays 200 cash and 6 gold, and the gold notice is the text left at the end.
INSTANTIATE_TEST_SUITE_P(Results, CollectNoticeTest,
                         ::testing::Values(CollectNotice{"GameOver", 500, 5, 15,
                                                         "Cash 15 Added"},            // the bonus, no gold
                                           CollectNotice{"GameOver", 500, 5, 0, ""},  // nothing paid, nothing said
                                           CollectNotice{"GameUp", 200, 6, 0, "Gold 6 Added"}));

TEST_F(GameUpTest, clean_kills_show_on_a_line_of_their_own_are_doubled_with_the_rest_and_paid_as_cash) {
    Leave("GameUp", 500, 5, 30, 60, 250);
    // Leave does not write this key, so it is added before the screen opens and reads it.
    prefs().SetInt("CleanKillBonus", 50);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    ASSERT_TRUE(Shown(screen->cleanKillLine.get()));
    EXPECT_EQ(TextOf("CleanKillBonus"), "50");
    EXPECT_EQ(TextOf("BonusRewardCash"), "60") << "apart from the kill bonus";
    screen->DoubleReward();
    Watch();
    EXPECT_EQ(TextOf("CleanKillBonus"), "100");
    int cash = prefs().GetInt("total_cash");
    screen->continueButton->GetComponent<Button>()->Click();
    // Each part is doubled on its own: 500 to 1000, 60 to 120 and 50 to 100, so 1220 in all.
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 1000 + 120 + 100);
    EXPECT_FALSE(prefs().HasKey("CleanKillBonus")) << "handed over once";
}

// Without the CleanKillBonus key the line stays hidden, and collecting pays just level cash and
// bonus: 500 plus 60.
TEST_F(GameUpTest, a_hunt_without_a_clean_kill_shows_no_clean_kill_line) {
    Leave("GameUp", 500, 5, 30, 60, 250);
    game::menus::GameUp* screen = OpenScreen();
    Animate();
    EXPECT_FALSE(Shown(screen->cleanKillLine.get()));
    int cash = prefs().GetInt("total_cash");
    screen->CollectButtton->GetComponent<Button>()->Click();
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 560);
}
