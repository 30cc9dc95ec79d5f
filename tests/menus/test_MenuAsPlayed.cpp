// Faults a player met in the main menu, each played through the game binary the way it was met.
#include "EngineFixture.h"
#include "RunGame.h"

#include <filesystem>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// Four script lines in all. The line numbers expected further down count from here, so a command
// added to this prefix shifts every one of them.
const std::string kReturningPlayer =
    std::string(testing_support::kReturningWithStartingRifle) + "set pref int curr_xp 10\n";

// Runs the game binary on scripts. The directory is named after the test and removed afterwards,
// so runs within one test share their saved preferences and separate tests do not.
struct MenuPlayed : ::testing::Test {
    std::string dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ~MenuPlayed() override { std::filesystem::remove_all(dir); }
    // Starts in the Main scene; extra is appended to the command line, for settings such as an
    // advert's length.
    testing_support::GameRun Menu(const std::string& script, const std::string& extra = "") {
        return RunGame(dir, script, "--scene Main " + extra);
    }
    /// The `error:` lines of a run, each "line N".
    static std::vector<int> ErrorLines(const std::string& out) {
        std::vector<int> lines;
        for (size_t at = out.find("error: line "); at != std::string::npos; at = out.find("error: line ", at + 1))
            lines.push_back(std::stoi(out.substr(at + 12)));
        return lines;
    }
};

}  // namespace

TEST_F(MenuPlayed, the_players_series_and_season_survive_menu_visits) {
    auto first = Menu(kReturningPlayer +
                      "set pref string CurrentSeries rifle\n"
                      "set pref string CurrentSeason snow\n"
                      "frames 3\n"
                      "print pref CurrentSeries\n"
                      "print pref CurrentSeason\n");
    ASSERT_EQ(first.status, 0) << first.out;
    EXPECT_EQ(first.Value("CurrentSeries"), "rifle");
    EXPECT_EQ(first.Value("CurrentSeason"), "snow");

    // The next launch: the season panel shows snow, the series panel the sniper page.
    auto next = Menu(
        "frames 3\n"
        "tap play_to_levels\n"
        "print text temperatureText\n"
        "tap mission_btns\n"
        "frames 2\n"
        "print text panel_title_series\n"
        "print pref CurrentSeries\n");
    // The second script sets no preferences, so snow and rifle can only come from what the first
    // run saved in the same directory.
    ASSERT_EQ(next.status, 0) << next.out;
    EXPECT_EQ(next.Value("temperatureText"), "-17\u00b0 C");
    EXPECT_EQ(next.Value("panel_title_series"), "Sniper Series");
    EXPECT_EQ(next.Value("CurrentSeries"), "rifle");
}

TEST_F(MenuPlayed, the_season_panel_marks_the_selected_season) {
    auto run = Menu(kReturningPlayer +
                    "frames 3\n"
                    "tap play_to_levels\n"
                    "frames 2\n"
                    "print text autumnSelected\n"  // line 8: the first season
                    "tap snow\n"
                    "frames 2\n"
                    "print text snowSelected\n"      // line 11
                    "print text autumnSelected\n"    // line 12: no longer marked
                    "print text springSelected\n");  // line 13
    EXPECT_EQ(run.Value("autumnSelected"), "SELECTED");
    EXPECT_EQ(run.Value("snowSelected"), "SELECTED");
    EXPECT_EQ(ErrorLines(run.out), (std::vector<int>{12, 13})) << run.out;
}

TEST_F(MenuPlayed, the_gun_store_opens_on_the_stored_series_at_its_equipped_gun) {
    auto run = Menu(kReturningPlayer +
                    "set pref string CurrentSeries rifle\n"
                    "frames 3\n"
                    "tap GunStore\n"
                    "frames 2\n"
                    "print text CurrentGunName\n"
                    "print pref CurrentSeries\n");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("CurrentGunName"), "MK 11");
    // Opening the store must not replace the stored series with another one.
    EXPECT_EQ(run.Value("CurrentSeries"), "rifle");
}

TEST_F(MenuPlayed, a_gold_pack_shows_in_the_header_at_once) {
    // The setting at the end shortens a rewarded advert to one second, so each wait of 1.5
    // outlasts it before the amounts are read. The header texts are printed without leaving the
    // store, which is what shows that they update at once.
    auto run = Menu(kReturningPlayer +
                        "frames 3\n"
                        "tap store\n"
                        "tap GoldPacksTab\n"
                        "tap goldpack_1\n"
                        "wait 1.5\n"
                        "print pref total_gold\n"
                        "print text goldTxt\n"
                        "tap CashPacksTab\n"
                        "tap cashpack_1\n"
                        "wait 1.5\n"
                        "print text cashTxt\n",
                    "--setting ads.rewarded_seconds=1");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("total_gold"), "150");
    EXPECT_EQ(run.Value("goldTxt"), "150");
    EXPECT_EQ(run.Value("cashTxt"), "2500");
}

TEST_F(MenuPlayed, the_back_key_goes_back_one_step) {
    auto back = [](int times) {
        std::string s;
        // One press takes four script lines, so back(2) takes eight; the line numbers noted below
        // rest on this. The key is held for one frame and released before the next press, so that
        // each press counts separately.
        for (int i = 0; i < times; ++i) s += "key down escape\nframes 1\nkey up escape\nframes 2\n";
        return s;
    };
    auto run = Menu(kReturningPlayer +
                    "frames 3\n"
                    "tap play_to_levels\n"
                    "tap mission_btns\n" +    // line 7
                    back(1) +                 // lines 8-11: to the season panel
                    "tap mission_btns\n" +    // line 12: shown again, so the step was one
                    back(2) +                 // lines 13-20: season panel, then the main menu
                    "tap play_to_levels\n" +  // line 21
                    back(2) +                 // lines 22-29: main menu, then the exit dialog
                    back(1) +                 // lines 30-33: the dialog closes
                    "frames 20\n"             // line 34
                    "tap Yes\n" +             // line 35: no dialog to answer
                    back(1) +                 // lines 36-39: the exit dialog again
                    "tap Yes\n"               // line 40: quits
                    "frames 5\n"
                    "print scene\n");
    // The single error is the tap on Yes after the dialog has closed. It also vouches for the
    // other steps: had a back press gone too far or not far enough, a later tap would have missed
    // its button and added its own line.
    EXPECT_EQ(ErrorLines(run.out), std::vector<int>{35}) << run.out;
    // The script's last command prints the scene, and a game that has quit never reaches it, so
    // the value is missing.
    EXPECT_EQ(run.Value("scene"), "<missing>") << "the game should have quit: " << run.out;
}
