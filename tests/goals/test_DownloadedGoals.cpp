// The daily tasks and achievements read the content update's copy of their document when it is usable.
#include "DownloadedCopies.h"
#include "GoalsFixture.h"

#include "platform/Log.h"

using testing_support::StoreDownloaded;
using testing_support::VersionedCopy;

struct DownloadedGoalsTest : goals_testing::GoalsTest {};

// The copy raising the first reward from 200 to 450 is taken. The later one with -450 is passed
// over as a whole, and the list falls back to the built-in 200, not to the 450 of the earlier
// copy.
TEST_F(DownloadedGoalsTest, daily_tasks_prefer_a_usable_copy_and_pass_over_a_broken_one) {
    StoreDownloaded(
        engine, "Tasks",
        VersionedCopy(engine, "Tasks", 2, "<reward_value>200</reward_value>", "<reward_value>450</reward_value>"));
    game::goals::DailyTasks& list = StartDaily("");
    // Stops the test before the element access below, which is undefined on an empty vector.
    ASSERT_FALSE(list.reward_value.empty());
    EXPECT_EQ(list.reward_value[0], 450);
    EXPECT_EQ(list.day->text, "Day 1");

    StoreDownloaded(
        engine, "Tasks",
        VersionedCopy(engine, "Tasks", 3, "<reward_value>200</reward_value>", "<reward_value>-450</reward_value>"));
    game::goals::DailyTasks& again = StartDaily("");
    ASSERT_FALSE(again.reward_value.empty());
    EXPECT_EQ(again.reward_value[0], 200) << "the built-in document";
    EXPECT_EQ(again.day->text, "Day 1");
    EXPECT_TRUE(engine.log().Contains("downloaded 'Tasks' passed over", platform::LogLevel::Warning));
}

TEST_F(DownloadedGoalsTest, with_no_copy_at_all_the_daily_list_says_so_when_asked_for_one) {
    game::goals::DailyTasks& list = StartDaily("");
    EXPECT_EQ(list.reward_value.at(0), 200);
    // Asking has a side effect: when no copy is found, the day caption is replaced by the message
    // checked next.
    EXPECT_FALSE(list.checkFileExists("Tasks"));
    EXPECT_EQ(list.day->text, "There is no file exist");
    // The path is the data path with the name put straight after it, with no separator added.
    EXPECT_EQ(list.getPath("Tasks.xml"), engine.files().dataPath() + "Tasks.xml");
}

// Here the broken copy has a target in letters. One such target is enough to reject all of its
// goals.
TEST_F(DownloadedGoalsTest, achievements_prefer_a_usable_copy_and_pass_over_a_broken_one) {
    StoreDownloaded(engine, "Achievements",
                    VersionedCopy(engine, "Achievements", 2, "<title>Reach player level 5</title>",
                                  "<title>Reach level 6</title>"));
    game::goals::GameAchievement& list = StartAchievements("");
    ASSERT_FALSE(list.title.empty());
    EXPECT_EQ(list.title[0], "Reach level 6");

    StoreDownloaded(
        engine, "Achievements",
        VersionedCopy(engine, "Achievements", 3, "<task_target>5</task_target>", "<task_target>five</task_target>"));
    // Switching the object off and on makes the same component read its document again, so the
    // reference taken above stays valid and shows the new titles.
    achRows->SetActive(false);
    achRows->SetActive(true);
    Step(1);
    ASSERT_FALSE(list.title.empty());
    EXPECT_EQ(list.title[0], "Reach player level 5");
    EXPECT_TRUE(engine.log().Contains("downloaded 'Achievements' passed over", platform::LogLevel::Warning));
}
