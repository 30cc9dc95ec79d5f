/*
 * Drives the daily task list through stored preferences: a test writes the day, the reference
 * moment and the task states, builds the list from a small task document, then reads back
 * preferences, row texts, pop-ups and the log. The preferences must be written before the list is
 * built, because the build already reads them and fills the rows. A row is found by the key that
 * also holds its state, the task type plus "_Task" plus the day. Tests that loop over cases
 * destroy their list and step a frame before the next one is built.
 */
#include "GoalsFixture.h"

#include "data/GameConstants.h"

#include "platform/Log.h"

#include <chrono>
#include <cstdint>

using namespace platform;
using goals_testing::GoalsTest;
using goals_testing::Record;
using goals_testing::TaskDocument;

namespace {

// The values are the title, the type, the target, the reward kind and the reward value. A timer's
// target is in minutes and is compared with the seconds stored in "Timer", so 5 here means 300 s.
const Record kPlay{"Hunt for 5 minutes", "timer", "5", "cash", "200"};
// This one pays gold where the other pays cash, so a payment to the wrong balance shows. Its
// progress is read from "Daily_Deer_kills".
const Record kKill{"Kill 3 deer", "kill_target", "3", "gold", "4"};

// A row's object name equals its preference key, so "timer_Taskday_1" serves both to find the row
// and to read its state.
struct DailyTest : GoalsTest {
    game::goals::DailyTaskComponent* Row(const std::string& name) {
        return RowNamed<game::goals::DailyTaskComponent>(name);
    }
};

}  // namespace

TEST_F(DailyTest, first_launch_stores_the_moment_and_starts_on_day_one) {
    StartDaily(TaskDocument("day_1", {kPlay, kKill}));
    EXPECT_TRUE(prefs().HasKey("NowDate"));
    // The moment is stored as decimal text of a signed 64-bit number. Text that is no number makes
    // stoll throw, which fails the test here.
    std::int64_t stored = std::stoll(prefs().GetString("NowDate"));
    // With bit 63 set, a two's complement number is negative, so the sign alone shows the mark. It
    // has to be masked off before the ticks can be compared.
    EXPECT_LT(stored, 0) << "the local-time mark is the top bit";
    // The low bits: 100 ns ticks since 0001-01-01, that is since 1970 plus 621355968000000000.
    auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) & ~(std::uint64_t{1} << 63));
    // The offset used below is 719162 days of 864000000000 ticks each. Subtracting it leaves ticks
    // since 1970, and 10000000 of them make a second.
    auto unixSeconds = std::chrono::duration_cast<std::chrono::seconds>(Start().time_since_epoch()).count();
    // The engine's clock, not the machine's: the moment it was set, plus the few frames stepped since.
    EXPECT_GE(ticks - 621355968000000000LL, unixSeconds * 10000000LL);
    EXPECT_LT(ticks - 621355968000000000LL, (unixSeconds + 1) * 10000000LL);
    EXPECT_EQ(prefs().GetString("Day"), "day_1");
    // The default of -1 tells a stored zero from a missing key.
    EXPECT_EQ(prefs().GetFloat("Timer", -1), 0.0f);
    EXPECT_EQ(engine.Find("dayCaption")->GetComponent<Text>()->text, "Day 1");
    EXPECT_EQ(prefs().GetString("timer_Taskday_1"), "NotDone");
    EXPECT_EQ(prefs().GetString("kill_target_Taskday_1"), "NotDone");
    // Counts the tasks still to be claimed, here both of them.
    EXPECT_EQ(prefs().GetInt("TotalDailyTask"), 2);
}

// Two conditions are crossed: "DailyTaskAll" must be "Done" and at least 86400 s must have passed.
// 86399 s leaves day_2 in place, while exactly 86400 s gives day_3. A day name outside the cycle
// falls back to day_1, as day_7 does.
TEST_F(DailyTest, the_day_moves_on_only_when_all_is_claimed_and_a_day_has_passed) {
    constexpr std::int64_t kHour = 3600, kDay = 24 * kHour;
    struct Case {
        const char* why;
        // Negative values put the stored moment after the current one. That counts as no day
        // passed.
        std::int64_t secondsAgo;
        const char* all;
        const char* day;
        const char* expectedDay;
        // Whether the stored moment is rewritten, which is not the same as the day moving on: with
        // tasks unclaimed for three days the day stays but the moment is renewed.
        bool referenceMoves;
    } cases[] = {
        {"claimed, 23 hours", 23 * kHour, "Done", "day_2", "day_2", false},
        {"claimed, a second short of a day", kDay - 1, "Done", "day_2", "day_2", false},
        {"claimed, exactly a day", kDay, "Done", "day_2", "day_3", true},
        {"claimed, a day and a second", kDay + 1, "Done", "day_2", "day_3", true},
        {"unclaimed, three days", 3 * kDay, "NotDone", "day_2", "day_2", true},
        {"claimed, day 7 wraps", 30 * kHour, "Done", "day_7", "day_1", true},
        {"claimed, a stray day name", 30 * kHour, "Done", "day_9", "day_1", true},
        {"in the future", -5 * kHour, "Done", "day_4", "day_4", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        prefs().SetString("NowDate", SecondsAgo(c.secondsAgo));
        std::string before = prefs().GetString("NowDate");
        prefs().SetString("DailyTaskAll", c.all);
        prefs().SetString("Day", c.day);
        // The expected day's task starts out as "Claimed", left over from an earlier cycle.
        // Without this the "NotDone" checks below could not tell a reset from a key that had no
        // old state.
        prefs().SetString(std::string("kill_target_Task") + c.expectedDay, "Claimed");
        prefs().SetInt("Daily_Deer_kills", 3);
        prefs().SetInt("Daily_Rabit_kills", 1);
        // The document holds no tasks, so only the day logic is at work and no row writes a state
        // of its own.
        DailyList(TaskDocument("day_1", {})).checkDay();
        EXPECT_EQ(prefs().GetString("Day"), c.expectedDay);
        EXPECT_EQ(prefs().GetString("NowDate") != before, c.referenceMoves);
        // The kill counters belong to the day, so they are cleared when the day changes and kept
        // when only the reference moment moves.
        bool changed = std::string(c.day) != c.expectedDay;
        EXPECT_EQ(prefs().GetInt("Daily_Deer_kills"), changed ? 0 : 3);
        EXPECT_EQ(prefs().GetInt("Daily_Rabit_kills"), changed ? 0 : 1);
        if (changed) {
            EXPECT_EQ(prefs().GetString("DailyTaskAll"), "NotDone");
            EXPECT_EQ(prefs().GetString(std::string("kill_target_Task") + c.expectedDay), "NotDone");
            EXPECT_EQ(prefs().GetString(std::string("timer_Task") + c.expectedDay), "NotDone");
        }
    }
}

TEST_F(DailyTest, a_stored_moment_that_is_no_date_the_clock_holds_starts_the_day_from_now_with_a_log_line) {
    using namespace std::chrono;
    // Year 9999 in the stored form: its ticks since year 1 with the local mark.
    auto days9999 = (sys_days{year{9999} / 6 / 1} - sys_days{year{1970} / 1 / 1}).count();
    // Year 9999 gives a tick count that still fits below bit 63, so the text parses and the mark
    // can be set. The value is refused for its date, not for its form.
    std::string year9999 = std::to_string(static_cast<std::int64_t>(
        static_cast<std::uint64_t>(days9999 * 864000000000LL + 621355968000000000LL) | (std::uint64_t{1} << 63)));
    // The numeric cases differ once the mark is masked off: "-1" has all bits set and leaves the
    // largest tick count, while the smallest number is the mark alone and leaves zero ticks, the
    // same as "0".
    struct Case {
        const char* why;
        std::string nowDate;
    } cases[] = {
        {"letters", "abc"},
        {"a word", "yesterday"},
        {"empty", ""},
        {"past 64 bits", "99999999999999999999"},
        {"zero: year 1", "0"},
        {"minus one: the largest ticks", "-1"},
        {"the largest number", "9223372036854775807"},
        {"the smallest number", "-9223372036854775808"},
        {"year 9999", year9999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        prefs().SetString("NowDate", c.nowDate);
        prefs().SetString("Day", "day_3");
        // With everything claimed, a bad moment taken as long ago would move the day to day_4.
        // Staying on day_3 shows that the time is counted from the repaired moment.
        prefs().SetString("DailyTaskAll", "Done");
        // Cleared in each round, so the warning found below belongs to this case and not to an
        // earlier one.
        engine.log().Clear();
        auto before = engine.clock().Now();  // the calendar the game reads, set by the fixture
        game::goals::DailyTasks& list = StartDaily(TaskDocument("day_3", {kPlay, kKill}));
        EXPECT_EQ(list.transform().childCount(), 2) << "the day's tasks are drawn";
        EXPECT_EQ(prefs().GetString("Day"), "day_3") << "a repaired moment moves no day on";
        EXPECT_TRUE(engine.log().Contains("NowDate", LogLevel::Warning));
        // The low bits: 100 ns ticks since 0001-01-01.
        std::int64_t stored = std::stoll(prefs().GetString("NowDate"));
        auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(stored) & ~(std::uint64_t{1} << 63));
        double unixSeconds = static_cast<double>(ticks - 621355968000000000LL) / 1e7;
        // Five seconds leave room for the frames stepped while the list starts.
        EXPECT_NEAR(unixSeconds, duration<double>(before.time_since_epoch()).count(), 5.0) << "the moment is now";
        // The old list goes before the next round builds rows with the same names.
        engine.Destroy(&list.gameObject());
        Step(1);
    }
}

// The two moments lie 213300 days apart, about 1.843e19 ns, which is more than a signed 64-bit
// count holds. Wrapped, the difference would come out as about -204 days, so the first case would
// stay on day_3 and the reversed one would wrongly move on. The expected days catch both.
TEST_F(DailyTest, moments_at_the_ends_of_the_clocks_years_are_compared_without_overflow) {
    using namespace std::chrono;
    const Clock::time_point first{sys_days{year{1678} / 1 / 1}}, last{sys_days{year{2261} / 12 / 31}};
    struct Case {
        const char* why;
        Clock::time_point stored, now;
        const char* expectedDay;
    } cases[] = {
        {"stored first, now last", first, last, "day_4"},
        {"stored last, now first", last, first, "day_3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        engine.clock().Set(c.now);
        // Writes the moment in the same form the game stores, mark included, so the comparison
        // starts from a value that reads back properly.
        prefs().SetString("NowDate", game::menus::PopUp::StoredDate(c.stored));
        prefs().SetString("Day", "day_3");
        prefs().SetString("DailyTaskAll", "Done");
        DailyList(TaskDocument("day_1", {})).checkDay();
        EXPECT_EQ(prefs().GetString("Day"), c.expectedDay);
    }
}

// One bad number rejects the whole document: kPlay is well formed, yet it gets no row either. A
// reward of "10.5" is refused as well, since only whole decimal numbers are accepted.
TEST_F(DailyTest, a_broken_reference_moment_or_number_draws_no_rows_and_logs) {
    struct Case {
        const char* why;
        const char* nowDate;
        Record task;
    } cases[] = {
        {"target not decimal", nullptr, {"Kill", "kill_target", "three", "cash", "10"}},
        {"reward not decimal", nullptr, {"Kill", "kill_target", "3", "cash", "10.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // With no stored moment the list begins as on a first launch, which leaves the task's
        // number as the reason for the failure.
        prefs().DeleteKey("NowDate");
        if (c.nowDate) prefs().SetString("NowDate", c.nowDate);
        engine.log().Clear();
        game::goals::DailyTasks& list = StartDaily(TaskDocument("day_1", {kPlay, c.task}));
        EXPECT_EQ(list.transform().childCount(), 0);
        EXPECT_GE(engine.log().ErrorCount(), 1);
        engine.Destroy(&list.gameObject());
        Step(1);
    }
}

// The second argument of StartDaily sets two columns. A cell is 960 / 2 = 480 wide and 480 * 110 /
// 960 = 55 high; three tasks fill two grid rows, so the list becomes 110 high.
TEST_F(DailyTest, rows_take_their_cells_in_a_grid_from_the_top_left) {
    prefs().SetString("Day", "day_1");
    // The unknown type keeps its cell but gets no row.
    StartDaily(TaskDocument("day_1", {kPlay, {"?", "swim", "1", "cash", "1"}, kKill}), 2);
    auto* list = dailyRows->GetComponent<RectTransform>();
    // Cells half the list's 960 wide and, at the row template's 960:110, 55 high; two rows of cells.
    EXPECT_FLOAT_EQ(list->sizeDelta.y, 110);
    auto* play = Row("timer_Taskday_1");
    auto* kill = Row("kill_target_Taskday_1");
    ASSERT_TRUE(play && kill);
    auto* playRect = play->gameObject().GetComponent<RectTransform>();
    auto* killRect = kill->gameObject().GetComponent<RectTransform>();
    // x is measured from the middle of the list, so the left column starts at minus half of 960. y
    // runs downwards as negative numbers.
    EXPECT_EQ(playRect->anchoredPosition, (Vec2{-480, 0}));
    EXPECT_EQ(killRect->anchoredPosition, (Vec2{-480, -55})) << "the third task opens the second grid row";
    EXPECT_EQ(playRect->sizeDelta, (Vec2{480, 55}));
    // Two rows for three tasks: the cell of the unknown type stays empty and the later tasks do
    // not close the gap.
    EXPECT_EQ(dailyRows->transform().childCount(), 2);
    EXPECT_EQ(play->TaskTitle->text, "Hunt for 5 minutes");
    EXPECT_EQ(play->rewardText->text, "Cash 200");
    EXPECT_EQ(kill->rewardText->text, "Gold 4");
    EXPECT_EQ(kill->RewardIcon->sprite, kill->icooGold);
}

TEST_F(DailyTest, a_timer_task_counts_down_and_completes) {
    // Must be stored before the list starts, as the row takes its remaining time from it.
    prefs().SetFloat("Timer", 175);  // 5 minutes less 175 s: 125 s left
    StartDaily(TaskDocument("day_1", {kPlay}));
    auto* row = Row("timer_Taskday_1");
    ASSERT_NE(row, nullptr);
    // Slightly less than 125 s is left after the first frames, and the text drops the fraction:
    // 124 s is 2:04.
    EXPECT_EQ(row->taskStatus->text, "2:04") << "the first frames already ran";
    EXPECT_EQ(Label(row->btn.get()), "In Progress");
    // A fraction of a second is still left after this step, so the task must stay open. The next
    // second takes it past zero.
    StepSeconds(124.0);
    EXPECT_EQ(prefs().GetString("timer_Taskday_1"), "NotDone");
    StepSeconds(1.0);
    EXPECT_EQ(prefs().GetString("timer_Taskday_1"), "Done");
    EXPECT_EQ(row->taskStatus->text, "0:00");
    EXPECT_EQ(Label(row->btn.get()), "Claim");
    EXPECT_FLOAT_EQ(row->bar->fillAmount, 1);
}

TEST_F(DailyTest, a_timer_task_already_played_out_completes_on_the_first_frame) {
    // One second more than the target of 300 s, so the remaining time is negative when the row is
    // built.
    prefs().SetFloat("Timer", 301);
    prefs().SetString("Sounds", "True");
    StartDaily(TaskDocument("day_1", {kPlay}));
    EXPECT_EQ(prefs().GetString("timer_Taskday_1"), "Done");
    // The sound belongs to the change to "Done". A count of one shows that the following frames do
    // not repeat it.
    EXPECT_EQ(Plays(Row("timer_Taskday_1")->Completed->name), 1);
}

TEST_F(DailyTest, the_clock_text_has_two_digit_seconds) {
    EXPECT_EQ(game::goals::DailyTaskComponent::ClockText(125), "2:05");
    // Seconds are cut, not rounded. Rounding 59.9 would give 60, which has no place in the
    // seconds.
    EXPECT_EQ(game::goals::DailyTaskComponent::ClockText(59.9f), "0:59");
    EXPECT_EQ(game::goals::DailyTaskComponent::ClockText(600), "10:00");
}

TEST_F(DailyTest, a_kill_row_updates_only_when_told) {
    StartDaily(TaskDocument("day_1", {kKill}));
    auto* row = Row("kill_target_Taskday_1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->taskStatus->text, "0/3");
    prefs().SetInt("Daily_Deer_kills", 3);
    // Unlike a timer row, a kill row does not watch its counter from frame to frame. Code that
    // changes the count has to broadcast one of the two messages below.
    Step(5);
    EXPECT_EQ(row->taskStatus->text, "0/3");
    for (const char* message : {"UpdateRecords", "UpdateKills"}) {
        SCOPED_TRACE(message);
        // Both the stored state and the row's own flag are put back, so the second message has to
        // complete the task again and cannot pass on the work of the first.
        prefs().SetString("kill_target_Taskday_1", "NotDone");
        row->isKilled = false;
        gc->gameObject().BroadcastMessage(message, {}, true);
        EXPECT_EQ(row->taskStatus->text, "3/3");
        EXPECT_EQ(prefs().GetString("kill_target_Taskday_1"), "Done");
        EXPECT_EQ(Label(row->btn.get()), "Claim");
    }
}

TEST_F(DailyTest, claiming_pays_once_and_the_last_claim_finishes_the_day) {
    prefs().SetString("timer_Taskday_1", "Done");
    // Five kills exceed the target of three, so the row is claimable as soon as it is built. The
    // timer task is claimable through its stored state.
    prefs().SetInt("Daily_Deer_kills", 5);
    StartDaily(TaskDocument("day_1", {kPlay, kKill}));
    auto* play = Row("timer_Taskday_1");
    auto* kill = Row("kill_target_Taskday_1");
    // Balances are compared as differences, so the test does not depend on what the player starts
    // with.
    int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");

    play->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 200);
    EXPECT_EQ(PopUpTitle("TaskDone"), "Task Completed!");
    EXPECT_EQ(PopUpMessage("TaskDone"), "Congrats! You got 200 Cash Reward!");
    EXPECT_EQ(prefs().GetString("timer_Taskday_1"), "Claimed");
    EXPECT_EQ(Label(play->btn.get()), "Claimed!");
    // Each claim lowers the count of open tasks by one. "DailyTaskAll" turns to "Done" when the
    // last one goes, not before.
    EXPECT_EQ(prefs().GetInt("TotalDailyTask"), 1);
    EXPECT_NE(prefs().GetString("DailyTaskAll"), "Done");
    // The pop-up is closed before the next press, so the following title and message come from the
    // new one.
    Dismiss("TaskDone");

    play->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 200) << "a claimed task pays once";
    EXPECT_EQ(PopUpMessage("TaskClaimedDone"), "You have claimed this reward");
    Dismiss("TaskClaimedDone");

    kill->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_gold") - gold, 4);
    EXPECT_EQ(PopUpMessage("TaskDone"), "Congrats! You got 4 Gold Reward!");
    EXPECT_EQ(prefs().GetString("DailyTaskAll"), "Done");
    Dismiss("TaskDone");

    // The same press on the same row now gives a longer message, because the whole day is claimed
    // and not just this task.
    play->ActionBtn();
    EXPECT_EQ(PopUpMessage("TaskClaimedDone"), "You have claimed this reward \n already Come back tomorrow for more");
}

TEST_F(DailyTest, an_unfinished_task_only_says_so) {
    StartDaily(TaskDocument("day_1", {kKill}));
    int cash = prefs().GetInt("total_cash");
    Row("kill_target_Taskday_1")->ActionBtn();
    EXPECT_EQ(PopUpTitle("TaskNotDone"), "Task is in progress!");
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    EXPECT_EQ(prefs().GetString("kill_target_Taskday_1"), "NotDone");
}

// The build starts from two tasks and takes off the one already claimed, which leaves 1. Were the
// row to take itself off at each refresh as well, the count would reach 0 and the day would end
// with a task still open.
TEST_F(DailyTest, rows_claimed_before_the_list_started_do_not_count_as_open) {
    prefs().SetString("timer_Taskday_1", "Claimed");
    StartDaily(TaskDocument("day_1", {kPlay, kKill}));
    EXPECT_EQ(prefs().GetInt("TotalDailyTask"), 1);
    gc->gameObject().BroadcastMessage("UpdateRecords", {}, true);
    Step(3);
    EXPECT_EQ(prefs().GetInt("TotalDailyTask"), 1) << "once per build of the list";
    // A claimed timer row shows no time left, although "Timer" has not reached its 300 s.
    EXPECT_EQ(Row("timer_Taskday_1")->taskStatus->text, "0:00");
}

// The claim goes through without a payment and without the "TaskDone" pop-up. The task still turns
// to "Claimed", so a reward kind the code does not know cannot keep the day from finishing.
TEST_F(DailyTest, an_unknown_reward_pays_nothing_but_is_still_claimed) {
    prefs().SetInt("Daily_Deer_kills", 9);
    StartDaily(TaskDocument("day_1", {{"Kill", "kill_target", "3", "gems", "10"}}));
    int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold");
    Row("kill_target_Taskday_1")->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    EXPECT_EQ(prefs().GetInt("total_gold"), gold);
    EXPECT_EQ(PopUpTitle("TaskDone"), "");
    EXPECT_EQ(prefs().GetString("kill_target_Taskday_1"), "Claimed");
}

TEST_F(DailyTest, the_timer_is_forgotten_when_the_application_quits) {
    StartDaily(TaskDocument("day_1", {kPlay}));
    // Written after the start, so the value cannot be one that the build itself cleared. Quitting
    // removes the key and does not just set it to zero.
    prefs().SetFloat("Timer", 42);
    dailyRows->GetComponent<game::goals::DailyTasks>()->OnApplicationQuit();
    EXPECT_FALSE(prefs().HasKey("Timer"));
}

TEST_F(DailyTest, the_built_in_document_gives_every_day_of_the_cycle_its_two_rows) {
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        prefs().SetString("Day", "day_" + std::to_string(day));
        engine.log().Clear();
        // An empty text makes the list read the game's own document.
        game::goals::DailyTasks& list = StartDaily("");
        // The size counts the day's records and the children are the rows drawn. Both being 2
        // shows that no record had an unknown type, which would leave a cell without a row.
        EXPECT_EQ(list.size, 2);
        EXPECT_EQ(list.transform().childCount(), 2);
        EXPECT_EQ(engine.log().ErrorCount(), 0);
        engine.Destroy(&list.gameObject());
        Step(1);
    }
}

TEST_F(DailyTest, a_claim_stores_the_payment_and_the_row_state_in_one_commit) {
    prefs().SetString("timer_Taskday_1", "Done");
    StartDaily(TaskDocument("day_1", {kPlay}));
    int cash = prefs().GetInt("total_cash");
    // One commit means the payment and the "Claimed" state reach storage together. With two, a
    // stop in between could leave a paid task that can be claimed again. This claim also finishes
    // the day, and that is part of the same commit.
    EXPECT_EQ(CommitsDuring([&] { Row("timer_Taskday_1")->ActionBtn(); }), 1);
    EXPECT_EQ(prefs().GetInt("total_cash") - cash, 200);
    EXPECT_EQ(prefs().GetString("DailyTaskAll"), "Done");
}

TEST_F(DailyTest, a_negative_reward_in_the_document_is_refused_and_pays_nothing) {
    prefs().SetString("timer_Taskday_1", "Done");
    StartDaily(TaskDocument("day_1", {{"Hunt", "timer", "5", "cash", "-5000"}}));
    int cash = prefs().GetInt("total_cash");
    // Checked before the claim, so the refusal happens while the document is read. In contrast to
    // a number that is not decimal, the row is still drawn and can be claimed, for nothing.
    EXPECT_TRUE(engine.log().Contains("-5000 is refused", LogLevel::Error));
    Row("timer_Taskday_1")->ActionBtn();
    EXPECT_EQ(prefs().GetInt("total_cash"), cash);
    EXPECT_EQ(prefs().GetString("timer_Taskday_1"), "Claimed");
}
