// The main menu played through the game binary, as a player would, from a fresh data directory.
#include "EngineFixture.h"
#include "RunGame.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// Gives each test a folder of its own, named after the test and removed at its end. Every RunGame
// call is a separate start of the game, and calls with the same folder share its stored progress.
// That is how the tests prepare a returning player, usually with a short run in the Demo scene,
// and how they check what really reached the disk.
struct MenuScenarioTest : ::testing::Test {
    // The path ends in a separator, so file names are appended to it directly, as in dir +
    // "prefs.sqlite".
    std::string dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    ~MenuScenarioTest() override { std::filesystem::remove_all(dir); }
};

/// Makes a folder and every file in it read-only, and gives them back their write permission when
/// restored or destroyed: the game's next run in the folder writes its own files there, and only root
/// could do so without it.
class ReadOnlyWhileAlive {
public:
    // The permissions are replaced, not reduced: files become 0404 and the folder 0505. Others may
    // read as well, because the game may run as a user who does not own the folder.
    explicit ReadOnlyWhileAlive(std::string dir) : dir_(std::move(dir)) {
        namespace fs = std::filesystem;
        for (const auto& f : fs::directory_iterator(dir_))
            fs::permissions(f.path(), fs::perms::owner_read | fs::perms::others_read);
        // The execute bit stays on the folder, because without it the files inside could not be
        // opened even for reading and the stored wallet would not be seen.
        fs::permissions(
            dir_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    // Covers a test that leaves early. A local guard is destroyed before the fixture, so the
    // folder can be written again by the time the fixture removes it.
    ~ReadOnlyWhileAlive() { Restore(); }
    // A copy would give the write permission back at its own end, while the first guard is still
    // meant to hold it.
    ReadOnlyWhileAlive(const ReadOnlyWhileAlive&) = delete;
    ReadOnlyWhileAlive& operator=(const ReadOnlyWhileAlive&) = delete;

    // May run twice, once by hand and once from the destructor; the second call sets the same
    // permissions again.
    void Restore() {
        namespace fs = std::filesystem;
        // Failures to change a permission are dropped, since an exception leaving the destructor
        // would end the whole test program.
        std::error_code ignored;
        fs::permissions(dir_, fs::perms::owner_all, ignored);
        for (const auto& f : fs::directory_iterator(dir_, ignored))
            fs::permissions(f.path(), fs::perms::owner_read | fs::perms::owner_write, ignored);
    }

private:
    std::string dir_;
};

}  // namespace

// Nothing is stored beforehand, so the wallet, the level and the rifle checked here are the game's
// own starting values.
TEST_F(MenuScenarioTest, the_first_run_goes_straight_into_a_frozen_tutorial_hunt_with_the_starting_rifle) {
    auto run = RunGame(dir,
                       "frames 1\n"
                       "print text cashTxt\n"
                       "print text goldTxt\n"
                       "print text lvlTxt\n"
                       "print text xpText\n"
                       "print text scoreTxt\n"
                       "wait 1.5\n"
                       "print scene\n"
                       "wait until scene GamePlay 5\n"
                       "print scene\n"
                       "print pref CurrentSeason\n"
                       "print pref current_rifle\n"
                       "print pref \"MK 11_status\"\n"
                       "print pref CurrentSeries\n"
                       "print text stepTxt\n"
                       "print text GameTimerTxt\n"
                       "wait 3\n"
                       "print text GameTimerTxt\n",
                       "--scene Main");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("cashTxt"), "1500");
    EXPECT_EQ(run.Value("goldTxt"), "100");
    EXPECT_EQ(run.Value("lvlTxt"), "1");
    EXPECT_EQ(run.Value("xpText"), "0/100");
    EXPECT_EQ(run.Value("scoreTxt"), "0");
    // The scene is printed twice and Value answers with the later print, GamePlay, so the earlier
    // one is looked for in the raw output.
    EXPECT_NE(run.out.find("scene=Main\n"), std::string::npos) << "the loading screen waits 2 s first";
    EXPECT_EQ(run.Value("scene"), "GamePlay");
    EXPECT_EQ(run.Value("CurrentSeason"), "autumn");
    EXPECT_EQ(run.Value("current_rifle"), "MK 11");
    EXPECT_EQ(run.Value("MK 11_status"), "purchased");
    EXPECT_EQ(run.Value("CurrentSeries"), "rifle");
    EXPECT_EQ(run.Value("stepTxt"), "Drag anywhere to look around");

    // The hunt stands still under the first tutorial panel: its clock does not move.
    auto first = run.out.find("GameTimerTxt=");
    // The clock is also printed twice, 3 s apart, and both prints are needed, so they are cut out
    // of the output by hand.
    ASSERT_NE(first, std::string::npos);
    // Starting one character further on skips the first match and finds the second print.
    auto second = run.out.find("GameTimerTxt=", first + 1);
    ASSERT_NE(second, std::string::npos);
    // Each piece runs from the name to the end of its line, so equal pieces mean the clock showed
    // the same time at both prints.
    EXPECT_EQ(run.out.substr(first, run.out.find('\n', first) - first),
              run.out.substr(second, run.out.find('\n', second) - second));
}

TEST_F(MenuScenarioTest, snow_then_the_assault_series_with_a_bought_gun_goes_hunting) {
    // A returning player: the tutorial is done and the assault series is open.
    auto setup = RunGame(dir,
                         "set pref int PheliDafa 2\n"
                         "set pref int curr_xp 10\n"
                         "set pref string \"MK 11_status\" purchased\n"
                         "set pref string current_rifle \"MK 11\"\n",
                         "--scene Demo");
    ASSERT_EQ(setup.status, 0) << setup.out;
    // The first tap on buyBtn pays for the gun and turns the button's label to EQUIP; the second
    // equips it. The cash and the label are therefore printed between the two taps, and
    // current_shotgun after them.
    auto run = RunGame(dir,
                       "frames 2\n"
                       "tap play_to_levels\n"
                       "tap snow\n"
                       "print text temperatureText\n"
                       "tap mission_btns\n"
                       "tap AssaultSeriesBtn\n"
                       "tap equipBtn\n"
                       "print text CurrentGunName\n"
                       "tap buyBtn\n"
                       "print pref total_cash\n"
                       "print text buyLabel\n"
                       "tap buyBtn\n"
                       "print pref current_shotgun\n"
                       "tap GotoLevelSelection\n"
                       "tap PlayGameBtn\n"
                       "frames 1\n"
                       "print pref CurrentSeason\n"
                       "print pref CurrentSeries\n"
                       "print pref CashReward\n"
                       "print pref GoldReward\n"
                       "print pref XpReward\n"
                       "wait until scene GamePlay 10\n"
                       "print scene\n"
                       "print pref \"AK 47_status\"\n",
                       "--scene Main");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("temperatureText"), "-17\u00b0 C");
    EXPECT_EQ(run.Value("CurrentGunName"), "AK 47");
    EXPECT_EQ(run.Value("total_cash"), "300");  // 1500 less the AK 47's 1200
    EXPECT_EQ(run.Value("buyLabel"), "EQUIP");
    // The assault series is stored under the name "shotgun", so its gun is kept in current_shotgun
    // and CurrentSeries below reads "shotgun" too.
    EXPECT_EQ(run.Value("current_shotgun"), "AK 47");
    EXPECT_EQ(run.Value("CurrentSeason"), "snow");
    EXPECT_EQ(run.Value("CurrentSeries"), "shotgun");
    // The rewards of assault level 1 in the built-in series document.
    EXPECT_EQ(run.Value("CashReward"), "300");
    EXPECT_EQ(run.Value("GoldReward"), "9");
    EXPECT_EQ(run.Value("XpReward"), "72");
    EXPECT_EQ(run.Value("scene"), "GamePlay");
    EXPECT_EQ(run.Value("AK 47_status"), "purchased");
}

TEST_F(MenuScenarioTest, the_awm_is_bought_in_the_store_equipped_and_kills_a_deer_in_the_hunt) {
    // The preferences are set by the same script that plays, so it waits for the main menu before
    // its first tap. The last wait gives the hunt two seconds before the shot is aimed.
    auto run = RunGame(dir,
                       std::string(testing_support::kReturningWithStartingRifle) +
                           "set pref int total_cash 5000\n"
                           "set pref string CurrentSeries rifle\n"
                           "wait until scene Main 30\n"
                           "frames 2\n"
                           "tap GunStore\n"
                           "tap AWM\n"
                           "print text CurrentGunName\n"
                           "print text CurrentGunPrice\n"
                           "tap buyBtn\n"
                           "tap buyBtn\n"
                           "print pref total_cash\n"
                           "print pref \"AWM_status\"\n"
                           "print pref current_rifle\n"
                           "tap GotoLevelSelection\n"
                           "tap PlayGameBtn\n"
                           "wait until scene GamePlay 10\n"
                           "wait 2\n"
                           "print text gunNameTxt\n"
                           "aim Deer body\n"
                           "tap FIRE\n"
                           "frames 2\n"
                           "print pref Game_Deer_kills\n",
                       "--scene Main --seed 3 --setting ads.mediation=none");
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("CurrentGunName"), "AWM");
    EXPECT_EQ(run.Value("CurrentGunPrice"), "3500");
    // 5000 less the rifle's 3500. It is printed after both taps on buyBtn, so it also shows that
    // equipping costs nothing.
    EXPECT_EQ(run.Value("total_cash"), "1500");
    EXPECT_EQ(run.Value("AWM_status"), "purchased");
    EXPECT_EQ(run.Value("current_rifle"), "AWM");
    EXPECT_EQ(run.Value("gunNameTxt"), "AWM") << "the hunt hands out the equipped rifle";
    // Its body strike (130) kills a deer (80) or a stag (100).
    EXPECT_EQ(run.Value("Game_Deer_kills"), "1") << run.out;
}

TEST_F(MenuScenarioTest, the_back_key_from_a_panel_to_the_exit_dialog_and_yes_quits_after_storing_the_moment) {
    RunGame(dir, "set pref int PheliDafa 2\n", "--scene Demo");
    // Each press is a key down, a frame, a key up and two more frames, so the game sees two
    // separate presses: one leaves the store panel, the next opens the exit dialog.
    auto run = RunGame(dir,
                       "frames 2\n"
                       "tap store\n"
                       "key down escape\n"  // back to the main menu
                       "frames 1\n"
                       "key up escape\n"
                       "frames 2\n"
                       "key down escape\n"  // the exit dialog
                       "frames 1\n"
                       "key up escape\n"
                       "frames 2\n"
                       "tap Yes\n"
                       "frames 5\n"
                       "print scene\n",
                       "--scene Main");
    // The script ends with the game, so its last print is never reached, and Value gives
    // "<missing>" for a name that was not printed.
    EXPECT_EQ(run.Value("scene"), "<missing>") << "the game should have quit: " << run.out;
    // A new start reads the moment back from the store, which shows that it was written before the
    // game quit. A preference that was never set prints "<absent>", not "<missing>".
    auto after = RunGame(dir, "print pref NowDate\n", "--scene Demo");
    std::string stored = after.Value("NowDate");
    ASSERT_NE(stored, "<absent>");
    // The rest of the value depends on when the test runs, so only the leading sign is compared.
    EXPECT_EQ(stored[0], '-') << stored;
}

TEST_F(MenuScenarioTest, the_records_button_opens_the_records_and_back_returns_to_the_menu) {
    // Three different numbers, so that a count shown in the wrong place is noticed.
    RunGame(dir,
            "set pref int PheliDafa 2\nset pref int Game_Deer_kills 12\nset pref int Game_Fox_kills 3\n"
            "set pref int player_score 4200\n",
            "--scene Demo");
    auto run = RunGame(dir,
                       "frames 2\n"
                       "tap leaderboard\n"
                       "frames 2\n"
                       "print scene\n"
                       "print text deerKills\n"
                       "print text foxKills\n"
                       "print text totalScore\n"
                       "tap back\n"
                       "frames 2\n"
                       "print scene\n",
                       "--scene Main");
    ASSERT_EQ(run.status, 0) << run.out;
    // Printed while the records are open; the last scene printed, which Value returns below, is
    // the menu again.
    EXPECT_NE(run.out.find("scene=Records\n"), std::string::npos) << run.out;
    EXPECT_EQ(run.Value("deerKills"), "12");
    EXPECT_EQ(run.Value("foxKills"), "3");
    EXPECT_EQ(run.Value("totalScore"), "4200");
    EXPECT_EQ(run.Value("scene"), "Main");
}

// A data directory that cannot be written: the menu shows the stored wallet and says that progress
// cannot be saved; the stored data is left as it was.
TEST_F(MenuScenarioTest, a_read_only_data_directory_shows_the_stored_progress_and_says_it_cannot_be_saved) {
    // This run must come before the folder is locked: it creates the store that the menu later
    // reads.
    ASSERT_EQ(RunGame(dir, "set pref int PheliDafa 2\nset pref int total_cash 4321\n", "--scene Demo").status, 0);
    // The script and the error output need a folder that can still be written, so they lie outside
    // the game's own. RunGame is not used for this start because it writes its files into the data
    // folder.
    std::string scratch = FreshDir("read-only-script");
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the game starts.
    std::ofstream(scratch + "script.txt") << "frames 3\nprint text callback\nprint text cashTxt\n"
                                             "tap store\ntap cashpack_1\nwait 6\nprint pref total_cash\n";
    namespace fs = std::filesystem;
    ReadOnlyWhileAlive readOnly(dir);
    // The unprivileged user is neither the owner nor root, and needs the rights of others to reach
    // the script.
    fs::permissions(scratch, fs::perms::owner_all | fs::perms::others_all);
    // Root writes anywhere: the game then runs as the unprivileged user.
    std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    std::string cmd = as + HUNT_BINARY + " --headless --data-dir " + dir + " --scene Main --script " + scratch +
                      "script.txt 2>" + scratch + "stderr.txt";
    std::string out;
    // If the command cannot be started `out` stays empty, and the checks below fail on
    // "<missing>".
    if (FILE* p = popen(cmd.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    // Given back here and not only at the end of the test, because the RunGame call below writes
    // into the folder.
    readOnly.Restore();
    // Filled by hand so that Value can read this output in the same way as that of RunGame.
    testing_support::GameRun run;
    run.out = out;
    EXPECT_EQ(run.Value("callback"), "Progress cannot be saved") << out;
    EXPECT_EQ(run.Value("cashTxt"), "4321");
    // The pack adds 1000 to the 4321 shown at the start; the sum exists only in the running game.
    EXPECT_EQ(run.Value("total_cash"), "5321") << "play goes on in memory";
    auto after = RunGame(dir, "print pref total_cash\n", "--scene Demo");
    // A new start sees only what is on disk, and the 1000 must not be there.
    EXPECT_EQ(after.Value("total_cash"), "4321") << "the stored wallet was written over";
    fs::remove_all(scratch);
}

// The disk refuses the purchase of a gun (a full disk at its first row): the menu shows the stored wallet
// and gun again and says at once that progress cannot be saved; the next purchase goes through.
TEST_F(MenuScenarioTest, a_purchase_the_disk_refuses_is_undone_on_screen_and_the_menu_says_so_at_once) {
    ASSERT_EQ(RunGame(dir,
                      "set pref int PheliDafa 2\nset pref int curr_xp 10\n"
                      "set pref string \"MK 11_status\" purchased\nset pref string current_rifle \"MK 11\"\n",
                      "--scene Demo")
                  .status,
              0);
    // The way from the main menu to the AK 47's page. It is walked twice, because the refused
    // purchase brings the player back to the main menu.
    const std::string toTheStore =
        "tap play_to_levels\ntap snow\ntap mission_btns\ntap AssaultSeriesBtn\ntap equipBtn\n";
    // Both runs below begin with exactly this script. The counted number fits the second run only
    // while the two make the same writes up to the purchase.
    const std::string before = "frames 15\n" + toTheStore;
    const std::string after = "frames 30\nprint text cashTxt\nprint text callback\nprint pref \"AK 47_status\"\n" +
                              toTheStore + "tap buyBtn\nprint pref total_cash\nprint text buyLabel\n";
    // Where the purchase's first write falls: the writes of the run up to it, and the checkpoint at the end.
    std::string countDir = FreshDir("count-writes");
    // Counting is done on a copy, since the run writes to its store. The real run then starts from
    // the same data, and its writes fall at the same numbers.
    std::filesystem::copy(dir, countDir, std::filesystem::copy_options::recursive);
    // With 0 no write is refused, and the run reports how many it made. If five come before the
    // purchase, the closing checkpoint makes the count six, and in the real run the sixth write is
    // the purchase's first.
    auto counted = RunGame(countDir, before, "--scene Main --fail-store-write 0");
    std::filesystem::remove_all(countDir);
    ASSERT_NE(counted.Value("store_writes"), "<missing>") << counted.out;
    std::string purchase = counted.Value("store_writes");

    // Only the write with that number meets the full disk; the second attempt in `after` finds the
    // store working.
    auto run =
        RunGame(dir, before + "tap buyBtn\n" + after, "--scene Main --store-fault full --fail-store-write " + purchase);
    EXPECT_EQ(run.status, 0) << run.out;
    // Printed 30 frames after the refused tap and before the second attempt. 1500 means that the
    // gun's price of 1200 was given back.
    auto first = run.out.find("cashTxt=");
    ASSERT_NE(first, std::string::npos) << run.out;
    EXPECT_EQ(run.out.substr(first, run.out.find('\n', first) - first), "cashTxt=1500") << "the price shows as paid";
    EXPECT_EQ(run.Value("callback"), "Progress cannot be saved") << "the player was not told";
    // The status is printed once, before the second attempt, so "purchased" anywhere in the output
    // would mean that the refused gun was kept.
    EXPECT_EQ(run.out.find("AK 47_status=purchased"), std::string::npos) << run.out;
    // The second attempt is paid for: 1500 less 1200.
    EXPECT_EQ(run.Value("total_cash"), "300") << "the store was given up after one failed write";
    EXPECT_EQ(run.Value("buyLabel"), "EQUIP");
    // A new start shows that the second purchase reached the disk and not just the memory of the
    // run.
    auto restart = RunGame(dir, "print pref total_cash\nprint pref \"AK 47_status\"\n", "--scene Demo");
    EXPECT_EQ(restart.Value("total_cash"), "300");
    EXPECT_EQ(restart.Value("AK 47_status"), "purchased");
}

// A store the game cannot open for writing (another program holds it exclusively, or a FIFO stands in
// its place): the menu starts, shows what is stored (or the defaults when nothing can be read) and says
// that progress cannot be saved; nothing is written over the store.
TEST_F(MenuScenarioTest, a_store_another_program_holds_or_a_fifo_in_its_place_is_shown_and_never_written) {
    ASSERT_EQ(RunGame(dir, "set pref int PheliDafa 2\nset pref int total_cash 3000\n", "--scene Demo").status, 0);
    // Used for both kinds of unusable store. The currency pack is tapped to make the game try to
    // change the wallet, which gives the later checks on the store their meaning.
    const std::string script = "frames 3\nprint text cashTxt\nprint text callback\ntap store\ntap cashpack_1\nwait 1\n";
    {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dir + "prefs.sqlite").c_str(), &other), SQLITE_OK);
        // BEGIN EXCLUSIVE takes the lock at once instead of at the first write, and the exclusive
        // locking mode keeps it until the connection closes, so it is held for the whole run of
        // the game.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // The short rewarded time lets the pack's reward arrive within the script's last wait of
        // one second.
        auto run = RunGame(dir, script, "--scene Main --setting ads.rewarded_seconds=0.2");
        // Closed before the wallet is read back, so that the next run can open the store normally.
        // The open transaction changed nothing.
        sqlite3_close(other);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.Value("cashTxt"), "3000") << "the defaults were shown where a wallet is stored";
        EXPECT_EQ(run.Value("callback"), "Progress cannot be saved");
    }
    EXPECT_EQ(RunGame(dir, "print pref total_cash\n", "--scene Demo").Value("total_cash"), "3000");

    std::string fifoDir = FreshDir("fifo-store");
    // Opening a FIFO normally blocks until its other end is opened, so a game that simply opened
    // its store would stop here.
    ASSERT_EQ(mkfifo((fifoDir + "prefs.sqlite").c_str(), 0644), 0);
    // A start blocked on the FIFO would hang the test: the run has a time limit.
    std::ofstream(fifoDir + "script.txt") << "set pref int PheliDafa 2\n" << script;
    testing_support::GameRun run;
    // The command is written out to put `timeout` in front of it. When the limit is reached
    // `timeout` ends with a status other than 0, so a hang fails the status check below. PheliDafa
    // is set by the script, as there is no store to prepare.
    if (FILE* p = popen(("timeout 60 " + std::string(HUNT_BINARY) + " --headless --data-dir " + fifoDir +
                         " --scene Main --script " + fifoDir + "script.txt 2>/dev/null")
                            .c_str(),
                        "r")) {
        char buf[4096];
        for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) run.out.append(buf, n);
        // pclose returns a wait status, not the exit code, so it is taken apart first; a run that
        // did not exit normally counts as -1.
        int status = pclose(p);
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    EXPECT_EQ(run.status, 0) << "the start hung or failed: " << run.out;
    // The default wallet, since nothing can be read from the FIFO; the half above expects the
    // stored 3000.
    EXPECT_EQ(run.Value("cashTxt"), "1500");
    EXPECT_EQ(run.Value("callback"), "Progress cannot be saved");
    // The game must not have put a regular file in the FIFO's place.
    EXPECT_TRUE(std::filesystem::is_fifo(fifoDir + "prefs.sqlite"));
    std::filesystem::remove_all(fifoDir);
}

// A disk that refuses every write (a folder stands where the store's shared memory file goes): the menu
// says so, a currency pack's reward is undone on screen, and the menu is built again once for it, not
// over and over for the writes of its own start.
TEST_F(MenuScenarioTest, a_store_that_refuses_every_write_is_told_and_the_menu_is_rebuilt_once_per_refused_action) {
    ASSERT_EQ(RunGame(dir, "set pref int PheliDafa 2\nset pref int total_cash 3000\n", "--scene Demo").status, 0);
    // Made after the first run, which needs a working store to save the 3000.
    std::filesystem::create_directory(dir + "prefs.sqlite-shm");
    // The 30 frames let the start's own refused writes come and go before the pack is tapped. The
    // waits after it leave time for repeated rebuilds to show up in the count of loads.
    auto run = RunGame(dir,
                       "frames 30\nprint text callback\ntap store\ntap cashpack_1\nwait 1\nwait 5\n"
                       "print text cashTxt\nprint pref total_cash\nprint text callback\n",
                       "--scene Main --verbose --setting ads.rewarded_seconds=0.2");
    EXPECT_EQ(run.status, 0) << run.out;
    // The pack's 1000 was added and taken back, on screen and in the preference alike.
    EXPECT_EQ(run.Value("cashTxt"), "3000") << "a reward that was not stored shows as paid";
    EXPECT_EQ(run.Value("total_cash"), "3000");
    EXPECT_EQ(run.Value("callback"), "Progress cannot be saved");
    // RunGame leaves the game's error output in the data folder, and --verbose makes the scene
    // loads appear in it.
    std::ifstream err(dir + "stderr.txt");
    int loads = 0;
    // The comparison yields 0 or 1, so each line that reports a load of the main menu adds one.
    for (std::string line; std::getline(err, line);) loads += line.find("scene 'Main' loaded") != std::string::npos;
    EXPECT_EQ(loads, 2) << "the start and one rebuild for the refused reward";
    // With the obstacle gone the store opens as usual, and the last run reads what the disk really
    // holds.
    std::filesystem::remove(dir + "prefs.sqlite-shm");
    EXPECT_EQ(RunGame(dir, "print pref total_cash\n", "--scene Demo").Value("total_cash"), "3000");
}

TEST_F(MenuScenarioTest, the_back_key_leaves_the_records_as_its_back_button_does) {
    RunGame(dir, "set pref int PheliDafa 2\n", "--scene Demo");
    // Both ways start from the open records and must end in the same scene. Each is played in a
    // new start of the game on the same folder.
    const char* ways[] = {"tap back\n", "key down escape\nframes 1\nkey up escape\n"};
    for (const char* way : ways) {
        // Names the way being tried in a failure message, since both share the checks below.
        SCOPED_TRACE(way);
        auto run = RunGame(
            dir, std::string("frames 2\ntap leaderboard\nframes 2\nprint scene\n") + way + "frames 3\nprint scene\n",
            "--scene Main");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("scene=Records\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.Value("scene"), "Main") << run.out;
    }
}

TEST_F(MenuScenarioTest, the_records_level_guide_shows_the_players_own_season_series_and_level) {
    // `prefs` holds script lines that store the player's place; the other fields are the captions
    // expected for it.
    struct Case {
        const char* prefs;
        const char* season;
        const char* series;
        const char* level;
    };
    // Each series keeps its level under its own key. The cases share one folder, so the rifle
    // level 1 is still stored when the second case runs, and a guide that read the wrong key would
    // show 1 instead of 7.
    const Case cases[] = {
        {"set pref string CurrentSeason autumn\nset pref string CurrentSeries rifle\n"
         "set pref int CurrentRifleLevel 1\n",
         "Autumn", "Rifle", "1"},
        {"set pref string CurrentSeason snow\nset pref string CurrentSeries shotgun\n"
         "set pref int CurrentShotgunLevel 7\n",
         "Snow", "Shotgun", "7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.season);
        RunGame(dir, std::string("set pref int PheliDafa 2\n") + c.prefs, "--scene Demo");
        // Opens the records directly, so the guide has only the stored preferences to go by.
        auto run =
            RunGame(dir, "frames 2\nprint text SEASON\nprint text SERIES\nprint text LEVEL\n", "--scene Records");
        ASSERT_EQ(run.status, 0) << run.out;
        EXPECT_EQ(run.Value("SEASON"), c.season);
        EXPECT_EQ(run.Value("SERIES"), c.series);
        EXPECT_EQ(run.Value("LEVEL"), c.level);
    }
}

TEST_F(MenuScenarioTest, the_settings_volumes_analytics_about_and_progress_file_work_by_touch) {
    // No scene is named, so the game starts in its usual way and the script waits for the menu.
    // Both service addresses point back at this machine, which keeps the run from depending on
    // outside servers.
    auto run =
        RunGame(dir,
                "set pref int PheliDafa 2\n"
                "wait until scene Main 30\n"
                "tap settings\n"
                "frames 3\n"
                "tap MusicVolume\n"  // the slider's middle
                "tap GamePageTab\n"
                "tap Analytics\n"
                "print pref MusicVolume\n"
                "print pref Musics\n"
                "print pref Analytics\n"
                "tap about\n"
                "frames 2\n"
                "print tap aboutClose\n"
                "tap aboutClose\n"
                "frames 2\n"
                "set pref int total_cash 3333\n"
                "tap exportProgress\n"
                "set pref int total_cash 12\n"
                "tap importProgress\n"
                "frames 3\n"
                "print pref total_cash\n"
                "print text cashTxt\n",
                "--setting content.server_url=http://127.0.0.1:9/ --setting promo.catalogue_url=http://127.0.0.1:9/c");
    EXPECT_EQ(run.status, 0) << run.out;
    // A tap on the middle of the slider gives about half; the tolerance leaves room for where
    // exactly the touch lands. If the value was not printed, stod throws and the test fails.
    EXPECT_NEAR(std::stod(run.Value("MusicVolume")), 0.5, 0.05) << run.out;
    // The switches are stored as the words True and False, not as numbers. Music stays on at half
    // volume, while one tap has turned analytics off.
    EXPECT_EQ(run.Value("Musics"), "True");
    EXPECT_EQ(run.Value("Analytics"), "False");
    EXPECT_NE(run.Value("aboutClose"), "<missing>") << "the About page's close button is on screen";
    // 3333 was exported, then overwritten with 12; only a working import brings it back.
    EXPECT_EQ(run.Value("total_cash"), "3333");
    // The menu's own caption must follow the import too, within the three frames the script
    // allows.
    EXPECT_EQ(run.Value("cashTxt"), "3333");
}
