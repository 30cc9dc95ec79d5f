// The tasks screen end to end: the game binary opens the main menu a day after everything was claimed.
#include "EngineFixture.h"
#include "RunGame.h"

#include "menus/PopUp.h"

#include "platform/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

using testing_support::FreshDir;
using testing_support::RunGame;

TEST(GoalsScenario, the_menu_opened_a_day_after_the_last_claim_starts_the_next_day) {
    std::string dir = FreshDir("goals");
    // The destructor also runs when an ASSERT leaves the test early, so a failed run leaves no
    // directory behind.
    struct Cleanup {
        std::string d;
        ~Cleanup() { std::filesystem::remove_all(d); }
    } cleanup{dir};
    // On the scripted clock, 25 hours after the stored date: the machine's clock plays no part.
    std::string dayAgo = game::menus::PopUp::StoredDate(*platform::Clock::ParseIso8601("2026-12-24T10:00:00Z"));
    // The script stores the old state first and then steps the frames in which the menu builds its
    // lists; the prints show what those frames wrote.
    auto run = RunGame(dir,
                       "set clock 2026-12-25T11:00:00Z\n"
                       "set pref int PheliDafa 2\n"
                       "set pref string Day day_3\n"
                       "set pref string DailyTaskAll Done\n"
                       "set pref string NowDate " +
                           dayAgo +
                           "\n"
                           "set pref string kill_target_Taskday_4 Claimed\n"
                           "set pref int Daily_Deer_kills 6\n"
                           "set pref int Game_Deer_kills 6\n"
                           "frames 5\n"
                           "print pref Day\n"
                           "print pref Daily_Deer_kills\n"
                           "print pref Game_Deer_kills\n"
                           "print pref kill_target_Taskday_4\n"
                           "print pref timer_Taskday_4\n"
                           "print pref TotalDailyTask\n"
                           "print pref kill_deer_Achi\n"
                           "print text dayCaption\n",
                       "--scene Main --seed 3");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("Day"), "day_4");
    EXPECT_EQ(run.Value("Daily_Deer_kills"), "0");
    // The new day clears the daily counter but not the lifetime one, which the achievements
    // measure.
    EXPECT_EQ(run.Value("Game_Deer_kills"), "6");
    // It was stored as "Claimed" from an earlier cycle and has to be opened again when its day
    // comes.
    EXPECT_EQ(run.Value("kill_target_Taskday_4"), "NotDone");
    EXPECT_EQ(run.Value("timer_Taskday_4"), "NotDone");
    EXPECT_EQ(run.Value("TotalDailyTask"), "2");
    EXPECT_EQ(run.Value("kill_deer_Achi"), "NotDone");
    EXPECT_EQ(run.Value("dayCaption"), "Day 4");
    std::filesystem::remove_all(dir);
}

// Each launch uses the same directory, so the date stored by one run is what the next one compares
// with. The script does not set it.
TEST(GoalsScenario, the_day_rolls_over_24_hours_after_the_stored_date_on_the_scripted_clock) {
    std::string dir = FreshDir("goals-clock");
    struct Cleanup {
        std::string d;
        ~Cleanup() { std::filesystem::remove_all(d); }
    } cleanup{dir};
    // Marks all tasks as claimed at each launch, which leaves the elapsed time as the only thing
    // that decides about the day.
    auto open = [&](const std::string& moment) {
        auto run =
            RunGame(dir, "set clock " + moment + "\nset pref string DailyTaskAll Done\nframes 5\nprint pref Day\n",
                    "--scene Main --seed 3");
        EXPECT_EQ(run.status, 0) << run.out;
        return run.Value("Day");
    };
    // Prepares the preferences in another scene, so the tasks screen has not yet stored a date
    // when the first visit comes.
    RunGame(dir, "set pref int PheliDafa 2\nset pref string Day day_3\n", "--scene Demo");
    EXPECT_EQ(open("2026-12-24T10:00:00Z"), "day_3") << "the first visit stores the date";
    // This visit must not renew the stored date. If it did, the next one would come only 1 min 1 s
    // later and the day would stay.
    EXPECT_EQ(open("2026-12-25T09:59:00Z"), "day_3") << "23 h 59 min later";
    EXPECT_EQ(open("2026-12-25T10:00:01Z"), "day_4") << "a day and a second later";
}
