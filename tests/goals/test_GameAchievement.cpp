/*
 * Checks the achievement list by storing the player's counters and balances, building rows from a
 * small document, and reading the row's text, bar and button together with the stored state. A row
 * compares its progress with the target when it is built and again when it is told to refresh; its
 * state goes from "NotDone" to "Done" to "Claimed". That state is stored under the goal's type
 * plus "_Achi", which is also the row's name, so goals of one type share it. Counters have to be
 * stored before the list starts, or the row shows the old ones until a refresh.
 */
#include "GoalsFixture.h"

#include "platform/Log.h"

using namespace platform;
using goals_testing::AchievementDocument;
using goals_testing::GoalsTest;
using goals_testing::Record;

namespace {

struct AchievementTest : GoalsTest {
    // Sounds are switched on before a list is built, because a row can play its completion sound
    // during the build.
    AchievementTest() { prefs().SetString("Sounds", "True"); }
    game::goals::GameAchievementComponents* Row(const std::string& name) {
        return RowNamed<game::goals::GameAchievementComponents>(name);
    }
};

}  // namespace

// Each type reads a preference of its own. The bar is the progress divided by the target: 5 of 20
// fills 0.25, and 50 of 500 fills 0.1.
TEST_F(AchievementTest, each_kind_measures_its_own_progress) {
    struct Case {
        const char* type;
        const char* key;
        int value;
        int target;
        const char* text;
        float fill;
    } cases[] = {
        {"kill_deer", "Game_Deer_kills", 5, 20, "5/20", 0.25f},
        {"kill_rabit", "Game_Rabit_kills", 3, 4, "3/4", 0.75f},
        {"ach_level", "curr_lvl", 2, 8, "2/8", 0.25f},
        {"ach_cash", "total_cash", 2500, 10000, "2500/10000", 0.25f},
        {"ach_gold", "total_gold", 50, 500, "50/500", 0.1f},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        prefs().SetInt(c.key, c.value);
        StartAchievements(AchievementDocument({{"goal", c.type, std::to_string(c.target), "cash", "10"}}));
        auto* row = Row(std::string(c.type) + "_Achi");
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->taskStatus->text, c.text);
        EXPECT_FLOAT_EQ(row->bar->fillAmount, c.fill);
        EXPECT_EQ(Label(row->btn.get()), "In Progress");
        EXPECT_EQ(prefs().GetString(std::string(c.type) + "_Achi"), "NotDone");
        EXPECT_EQ(row->TaskTitle->text, "goal");
        // One list per type: the old rows are gone before the next round builds its single goal.
        engine.Destroy(achRows);
        Step(1);
    }
}

// A target of 0 is met by 0 kills, which makes the goal claimable without any play. The sound is
// counted twice, once for the build and once for the start.
TEST_F(AchievementTest, a_reached_goal_is_claimable_and_its_sound_plays_at_build_and_start) {
    prefs().SetInt("Game_Deer_kills", 0);
    StartAchievements(AchievementDocument({{"First blood", "kill_deer", "0", "gold", "5"}}));
    auto* row = Row("kill_deer_Achi");
    EXPECT_EQ(prefs().GetString("kill_deer_Achi"), "Done") << "a target of 0 is reached at once";
    EXPECT_EQ(row->taskStatus->text, "0/0");
    EXPECT_EQ(Label(row->btn.get()), "Claim!");
    // Progress and target are both 0 here, and a plain 0 / 0 would not be a number. The bar has to
    // be full.
    EXPECT_FLOAT_EQ(row->bar->fillAmount, 1);
    EXPECT_EQ(Plays(row->Completed->name), 2);

    int gold = prefs().GetInt("total_gold");
    row->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 5);
    EXPECT_EQ(PopUpTitle("AchievementDone"), "Achievement Unlocked!");
    EXPECT_EQ(PopUpMessage("AchievementDone"), "Congrats! You got 5 Gold Reward!");
    EXPECT_EQ(prefs().GetString("kill_deer_Achi"), "Claimed");
    EXPECT_EQ(Label(row->btn.get()), "Claimed!");
    Dismiss("AchievementDone");
    // The second press finds the state "Claimed" and opens another pop-up instead of paying.
    row->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 5) << "paid once";
    EXPECT_EQ(PopUpTitle("AchievementClaimedDone"), "Already Unlocked");
}

TEST_F(AchievementTest, a_balance_counts_only_at_a_refresh_and_a_reached_goal_stays_claimable) {
    prefs().SetInt("total_cash", 9000);
    StartAchievements(AchievementDocument({{"Rich", "ach_cash", "10000", "gold", "15"}}));
    auto* row = Row("ach_cash_Achi");
    // The balance is now 10500, above the target, but the row keeps showing 9000 because a change
    // of balance does not refresh it.
    gc->UpdateCash(1500);
    Step(3);
    EXPECT_EQ(row->taskStatus->text, "9000/10000");
    gc->gameObject().BroadcastMessage("UpdateRecords", {}, true);
    EXPECT_EQ(prefs().GetString("ach_cash_Achi"), "Done");

    // Spending takes the balance to 5500, below the target again. The text follows it down while
    // the state stays "Done", so the reward can still be claimed.
    ASSERT_TRUE(gc->buyFromCash(5000));
    gc->gameObject().BroadcastMessage("UpdateRecords", {}, true);
    EXPECT_EQ(row->taskStatus->text, "5500/10000");
    EXPECT_EQ(prefs().GetString("ach_cash_Achi"), "Done") << "a state never moves back";
    int gold = prefs().GetInt("total_gold");
    row->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 15);
}

TEST_F(AchievementTest, two_goals_of_one_type_share_their_state) {
    // Level 3 meets both targets, 2 and 3, so both rows could be claimed when the list is built.
    prefs().SetInt("curr_lvl", 3);
    StartAchievements(AchievementDocument(
                          {{"Level 2", "ach_level", "2", "cash", "100"}, {"Level 3", "ach_level", "3", "cash", "300"}}),
                      2);
    ASSERT_EQ(achRows->transform().childCount(), 2);
    // The rows are taken by position, since both are named "ach_level_Achi" and a search by name
    // could not tell them apart.
    auto* first = achRows->transform()
                      .children()[static_cast<size_t>(0)]
                      ->gameObject()
                      .GetComponent<game::goals::GameAchievementComponents>();
    auto* second = achRows->transform()
                       .children()[static_cast<size_t>(1)]
                       ->gameObject()
                       .GetComponent<game::goals::GameAchievementComponents>();
    first->ActionBtn();
    // The second row learns of the claim only by reading the shared key again. Its own reward is
    // then out of reach. A refresh writes "Claimed", whereas the press itself writes "Claimed!".
    second->UpdateRecords();
    EXPECT_EQ(Label(second->btn.get()), "Claimed");
    EXPECT_EQ(second->taskStatus->text, "3/3");
    // Two columns: the second goal sits right of the first, in the one grid row 100 high (the row template's).
    EXPECT_EQ(second->gameObject().GetComponent<RectTransform>()->anchoredPosition, (Vec2{0, -50}));
}

TEST_F(AchievementTest, an_unfinished_goal_only_says_so) {
    StartAchievements(AchievementDocument({{"Hunter", "kill_deer", "50", "cash", "1500"}}));
    int cash = prefs().GetInt("total_cash");
    Row("kill_deer_Achi")->ActionBtn();
    EXPECT_EQ(PopUpTitle("AchievementNotDone"), "In progress");
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
}

// As in the daily list, an unknown reward kind uses up the claim but shows no reward message.
TEST_F(AchievementTest, an_unknown_reward_pays_nothing_but_is_still_claimed) {
    StartAchievements(AchievementDocument({{"Free", "kill_deer", "0", "gems", "7"}}));
    int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
    Row("kill_deer_Achi")->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    EXPECT_EQ(prefs().GetInt("total_gold"), gold);
    EXPECT_EQ(PopUpMessage("AchievementDone"), "");
    EXPECT_EQ(prefs().GetString("kill_deer_Achi"), "Claimed");
}

// This differs from the daily list, which draws no row for an unknown type. Here the row exists
// and its state is stored, but the goal's title is not filled in.
TEST_F(AchievementTest, an_unknown_type_keeps_the_template_and_gets_a_state) {
    StartAchievements(AchievementDocument({{"Swim", "swim", "3", "cash", "5"}}));
    auto* row = Row("swim_Achi");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->TaskTitle->text, "") << "the row template's own (empty) title, not the document's";
    EXPECT_EQ(prefs().GetString("swim_Achi"), "NotDone");
}

TEST_F(AchievementTest, a_number_that_is_not_decimal_draws_no_rows_and_logs) {
    engine.log().Clear();
    StartAchievements(
        AchievementDocument({{"Ok", "kill_deer", "5", "cash", "5"}, {"Bad", "ach_gold", "5x", "cash", "5"}}));
    EXPECT_EQ(achRows->transform().childCount(), 0);
    // The first goal is well formed, yet not even its state was stored: the whole document is read
    // before any row is made.
    EXPECT_FALSE(prefs().HasKey("kill_deer_Achi"));
    EXPECT_GE(engine.log().ErrorCount(), 1);
}

TEST_F(AchievementTest, the_built_in_document_gives_every_goal_a_known_kind) {
    engine.log().Clear();
    game::goals::GameAchievement& list = StartAchievements("");
    EXPECT_GT(list.size, 0);
    for (int i = 0; i < list.size; ++i) {
        // Rows and records have the same order, so child i belongs to the i-th task type, which is
        // printed if the check fails.
        auto* row = achRows->transform()
                        .children()[static_cast<size_t>(i)]
                        ->gameObject()
                        .GetComponent<game::goals::GameAchievementComponents>();
        EXPECT_FALSE(row->kill_type.empty()) << list.task_type[static_cast<size_t>(i)];
    }
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(AchievementTest, a_claim_stores_the_payment_and_the_row_state_in_one_commit) {
    StartAchievements(AchievementDocument({{"First blood", "kill_deer", "0", "gold", "5"}}));
    int gold = prefs().GetInt("total_gold");
    // The payment and the "Claimed" state are stored together, so neither can be kept without the
    // other.
    EXPECT_EQ(CommitsDuring([&] { Row("kill_deer_Achi")->ActionBtn(); }), 1);
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 5);
}

TEST_F(AchievementTest, a_negative_reward_in_the_document_is_refused_and_pays_nothing) {
    StartAchievements(AchievementDocument({{"First blood", "kill_deer", "0", "gold", "-50"}}));
    int gold = prefs().GetInt("total_gold");
    // The refusal is logged while the document is read, before the claim. The target of 0 makes
    // the goal claimable, so the unchanged balance is due to the refused reward and not to an
    // unfinished goal.
    EXPECT_TRUE(engine.log().Contains("-50 is refused", LogLevel::Error));
    Row("kill_deer_Achi")->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_gold"), gold);
}
