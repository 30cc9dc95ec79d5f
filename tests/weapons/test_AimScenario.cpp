// A deer hunted through the game binary as a player would: drag onto it, raise the scope, fire.
#include "EngineFixture.h"
#include "RunGame.h"

#include <sqlite3.h>

#include <filesystem>
#include <map>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// Script lines that put a player with a level 1 rifle and sounds on into the preferences. Each
// test plays them in a first run; later runs on the same data directory start from what that run
// stored.
const std::string kRiflePlayer = std::string(testing_support::kReturningWithStartingRifle) +
                                 "set pref string CurrentSeries rifle\n"
                                 "set pref int CurrentRifleLevel 1\n"
                                 "set pref string Sounds True\n";

}  // namespace

// Gives each test a data directory of its own and removes it afterwards, so no stored progress
// passes from one test to another.
struct AimScript : ::testing::Test {
    std::string dir = FreshDir("aim-script");
    ~AimScript() override { std::filesystem::remove_all(dir); }
};

TEST_F(AimScript, a_deer_aimed_at_through_the_scope_and_shot_in_the_head_is_booked) {
    // A failed setup would make every later expectation misleading, so the test stops here and
    // shows the game's output.
    auto setup = RunGame(dir, kRiflePlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    // The seed is fixed so that the deer behave alike from run to run. Aiming comes twice because
    // the deer moves on during the second the scope takes to come up.
    auto run = RunGame(dir,
                       "wait 2\n"
                       "print count Deer\n"
                       "aim Deer head\n"
                       "tap SCOPE\n"
                       "wait 1\n"
                       "aim Deer head\n"  // again through the scope, on the deer as it is now
                       "tap FIRE\n"
                       "wait 1\n"
                       "print count Deer\n"
                       "print pref Game_Deer_kills\n"
                       "print pref Daily_Deer_kills\n"
                       "print text targetText\n"
                       "print text hitText\n"
                       "print pref PlayerGameScore\n",
                       "--scene GamePlay --seed 3");
    EXPECT_EQ(run.status, 0) << run.out;
    // Level 1: two deer.
    EXPECT_NE(run.out.find("Deer=2\n"), std::string::npos) << run.out;
    // The count is printed before and after the shot and Value gives the later print, 1. The
    // opening count of 2 is therefore looked for in the raw output instead.
    EXPECT_EQ(run.Value("Deer"), "1");
    EXPECT_EQ(run.Value("Game_Deer_kills"), "1");
    EXPECT_EQ(run.Value("Daily_Deer_kills"), "1");
    EXPECT_EQ(run.Value("targetText"), "1");
    EXPECT_EQ(run.Value("hitText"), "Head Shot");
    // Five-fold for a head shot: a deer's 10 points or a stag's 15.
    std::string score = run.Value("PlayerGameScore");
    // Either animal may be the one shot: 5 x 10 = 50 or 5 x 15 = 75.
    EXPECT_TRUE(score == "50" || score == "75") << score;
}

TEST_F(AimScript, a_deer_aimed_at_in_the_heart_or_the_lungs_falls_to_one_shot_for_a_clean_kill_bonus) {
    auto setup = RunGame(dir, kRiflePlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    // Both zones are hunted on one data directory after a single setup, each in a run of its own
    // that starts the level again with two deer.
    for (const char* zone : {"heart", "lungs"}) {
        SCOPED_TRACE(zone);
        auto run = RunGame(dir,
                           std::string("wait 2\n"
                                       "aim Deer ") +
                               zone +
                               "\n"
                               "tap SCOPE\n"
                               "wait 1\n"
                               "aim Deer " +
                               zone +
                               "\n"
                               "tap FIRE\n"
                               "wait 1\n"
                               "print count Deer\n"
                               "print text hitText\n"
                               "print pref CleanKillBonus\n",
                           "--scene GamePlay --seed 3");
        EXPECT_EQ(run.status, 0) << run.out;
        // One of the two deer is left after a single shot, so the first bullet was enough.
        EXPECT_EQ(run.Value("Deer"), "1") << run.out;
        // The bullet drops and drifts on its way: the lead puts it on the chest, if not always on the
        // very organ aimed at.
        std::string hit = run.Value("hitText");
        // Either organ is accepted for either aim, but a plain body hit is not, since the bonus
        // checked next belongs to a heart or lung shot.
        EXPECT_TRUE(hit == "Heart Shot" || hit == "Lung Shot") << hit;
        // The second pass runs on top of the preferences the first one left, and still 25 is
        // expected, not 50: the stored bonus does not add up from hunt to hunt.
        EXPECT_EQ(run.Value("CleanKillBonus"), "25");
    }
}

TEST_F(AimScript, an_aim_given_while_the_bullet_camera_films_waits_for_the_players_view) {
    // The extra preference has head shots filmed, so the first kill is sure to start the bullet
    // camera.
    auto setup = RunGame(dir, kRiflePlayer + "set pref string BulletCameraShots head\n", "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    // The second aim is given 0.3 s after the shot, while the film has the view. Were it carried
    // out at once it would turn the wrong view, and the shot after it would miss the second deer.
    auto run = RunGame(dir,
                       "wait 2\n"
                       "aim Deer head\n"
                       "tap SCOPE\n"
                       "wait 1\n"
                       "aim Deer head\n"
                       "tap FIRE\n"
                       "wait 0.3\n"
                       "print count Deer\n"
                       "aim Deer body\n"  // the head-shot kill is being filmed
                       "tap FIRE\n"
                       "wait 1\n"
                       "print pref Game_Deer_kills\n",
                       "--scene GamePlay --seed 3");
    EXPECT_EQ(run.status, 0) << run.out;
    // One deer is already gone while the film is still running, so the kill does not wait for the
    // film to end.
    EXPECT_NE(run.out.find("Deer=1\n"), std::string::npos) << run.out;
    // Two kills mean that the aim and the shot given during the film were both carried out once
    // the view came back.
    EXPECT_EQ(run.Value("Game_Deer_kills"), "2") << run.out;
}

TEST_F(AimScript, aim_reports_what_it_cannot_do) {
    auto setup = RunGame(dir, kRiflePlayer, "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    // A failing command does not end the script: the errors of the second and third commands both
    // appear, each with its place in the script, and the run as a whole then ends with status 1.
    auto hunt = RunGame(dir, "frames 5\naim Unicorn\naim Deer tail\n", "--scene GamePlay");
    EXPECT_EQ(hunt.status, 1);
    EXPECT_NE(hunt.out.find("error: line 2: aim: no live object tagged 'Unicorn'"), std::string::npos) << hunt.out;
    EXPECT_NE(hunt.out.find("error: line 3: aim: expected"), std::string::npos) << hunt.out;
    // The menu scene has no player's view at all, so aiming fails there before the question of a
    // target arises.
    auto menu = RunGame(dir, "aim Deer\n", "--scene Demo");
    EXPECT_EQ(menu.status, 1);
    EXPECT_NE(menu.out.find("aim: no view to turn"), std::string::npos) << menu.out;
}

namespace {

/// Every stored preference of a data directory: key -> kind and value as text.
std::map<std::string, std::string> StoredPrefs(const std::string& dir) {
    std::map<std::string, std::string> out;
    sqlite3* db = nullptr;
    // The file name is appended directly, so the directory must end in a slash. Opening read-only
    // means that a missing database is an error and is not created empty.
    if (sqlite3_open_v2((dir + "prefs.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle to release, and closing a null one does nothing.
        // The caller then gets an empty map.
        sqlite3_close(db);
        return out;
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) == SQLITE_OK)
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Asks for any column as text, whatever its stored type, and turns a NULL into an
            // empty string. The text is copied because SQLite's pointer lasts only until the next
            // step.
            auto text = [st](int col) {
                const unsigned char* t = sqlite3_column_text(st, col);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            // The kind is part of the value, so an int 1 and a string "1" compare as different.
            out[text(0)] = text(1) + ":" + text(2);
        }
    // The statement goes before the connection, which SQLite will not close while a statement is
    // open. If preparing failed, st is still null and this does nothing.
    sqlite3_finalize(st);
    sqlite3_close(db);
    return out;
}

// Level 1 hunted to the end: both deer shot in the head, the second kill completing the level.
const char* kWholeLevel =
    "wait 2\n"
    "aim Deer head\n"
    "tap SCOPE\n"
    "wait 1\n"
    "aim Deer head\n"
    "tap FIRE\n"
    "wait 1\n"
    "aim Deer head\n"
    "tap FIRE\n"
    "frames 3\n"
    "print text GameTimerTxt\n"
    "print count Deer\n"
    "wait 1\n"
    "print text GameTimerTxt\n"
    "print count Deer\n"
    "wait 9\n"
    "print scene\n"
    "print pref GameStatus\n";

}  // namespace

TEST_F(AimScript, the_finishing_shot_is_filmed_and_the_level_ends_in_the_same_stored_state_with_the_camera_off) {
    // Index 0 holds the preferences left with the camera on, index 1 those left with it off.
    std::map<std::string, std::string> stored[2];
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "camera on" : "camera off");
        // Each run has its own directory, so the second cannot start from the progress the first
        // one stored.
        std::string d = dir + (on ? "on/" : "off/");
        auto setup = RunGame(d, kRiflePlayer, "--scene Demo");
        ASSERT_EQ(setup.status, 0) << setup.out;
        // The switch is set inside the hunt's own script, ahead of the first shot, so both setups
        // are identical.
        std::string script =
            std::string("set pref string BulletCamera ") + (on ? "True" : "False") + "\n" + kWholeLevel;
        auto run = RunGame(d, script, "--scene GamePlay --seed 3");
        ASSERT_EQ(run.status, 0) << run.out;
        // The clock is printed three frames after the finishing shot and again a second later;
        // these are the places of the two prints.
        auto first = run.out.find("GameTimerTxt=");
        ASSERT_NE(first, std::string::npos) << run.out;
        auto second = run.out.find("GameTimerTxt=", first + 1);
        ASSERT_NE(second, std::string::npos) << run.out;
        if (on) {
            // "GameTimerTxt=" is 13 characters long, so 17 takes in the label and the first four
            // characters of the clock. With the camera off the two prints are not compared.
            EXPECT_EQ(run.out.substr(first, 17), run.out.substr(second, 17)) << "the clock holds while filmed";
        }
        // The kill is booked as the bullet strikes, filmed or not: the film shows it afterwards.
        EXPECT_EQ(run.Value("Deer"), "0") << run.out;
        EXPECT_EQ(run.Value("scene"), "Main") << run.out;
        EXPECT_EQ(run.Value("GameStatus"), "GameUp");
        stored[on ? 0 : 1] = StoredPrefs(d);
    }
    // Two unreadable databases would give two equal empty maps, and the comparison at the end
    // would pass without having compared anything.
    ASSERT_FALSE(stored[0].empty());
    // By reference, so that the keys are erased from the stored maps themselves and not from
    // copies.
    for (auto& s : stored) {
        s.erase("BulletCamera");  // the switch itself
        s.erase("NowDate");       // the wall-clock date the menu stores when it opens
    }
    EXPECT_EQ(stored[0], stored[1]);
}
