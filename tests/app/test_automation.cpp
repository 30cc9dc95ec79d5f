/*
 * Tests the script driver at three levels: its word splitter alone, the driver in this process on
 * a headless backend, and the game binary playing a whole script. Binary runs are judged by exit
 * status and by what they print: `name=value` lines for print commands and `error: line N` for
 * failed ones, with N counted from 1. RunGame hands over a finished script, while PipedGame feeds
 * one line by line to a running game. Runs given the same directory share their stored
 * preferences, which some tests rely on and others avoid with subfolders.
 */
#include "EngineFixture.h"
#include "RunGame.h"

#include "platform/Automation.h"
#include "platform/Prefs.h"
#include "platform/headless/HeadlessBackend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <sstream>

using namespace platform;
using testing_support::FreshDir;
using testing_support::RunGame;

// Runs of spaces separate words without making empty ones, but a quoted empty string must survive
// as a word of its own, or a command would lose an argument.
TEST(AutomationTest, splits_words_at_spaces_and_keeps_quoted_spaces) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Automation::Split("set pref string \"MK 11_status\" purchased"),
              (V{"set", "pref", "string", "MK 11_status", "purchased"}));
    EXPECT_EQ(Automation::Split("  tap   next  "), (V{"tap", "next"}));
    EXPECT_EQ(Automation::Split("print text \"\""), (V{"print", "text", ""}));
}

// googletest builds a new fixture for each test, so every test starts with a fresh directory,
// while several runs inside one test see each other's preferences.
struct ScriptTest : ::testing::Test {
    std::string dir = FreshDir("script");
    ~ScriptTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(ScriptTest, taps_through_the_demo_scene_and_prints_prefs_and_texts) {
    auto run = RunGame(dir,
                       "print scene\n"
                       "print tap next\n"
                       "tap next\n"
                       "frames 2\n"
                       "print pref demo_taps\n"
                       "wait 3.5\n"
                       "print text countdownTxt\n"
                       "tap Back\n"  // by label
                       "set pref string \"MK 11_status\" purchased\n"
                       "print pref \"MK 11_status\"\n"
                       "print pref nothing\n"
                       "print count MainCamera\n",
                       "--scene Demo");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("scene"), "Demo");
    EXPECT_EQ(run.Value("next"), "640,360") << "the Next button, counted from the top-left corner";
    EXPECT_EQ(run.Value("demo_taps"), "1");
    // The countdown starts at 10 with the tap; two frames and 3.5 seconds later three whole
    // seconds have passed, so it shows 7.
    EXPECT_EQ(run.Value("countdownTxt"), "7");
    EXPECT_EQ(run.Value("MK 11_status"), "purchased");
    // A missing key prints a marker and is not an error: the run still ends with status 0.
    EXPECT_EQ(run.Value("nothing"), "<absent>");
    EXPECT_EQ(run.Value("MainCamera"), "1");
}

TEST_F(ScriptTest, a_hidden_button_cannot_be_tapped_and_errors_fail_the_run) {
    // Four bad lines in a row, each expected under its own number: a failed line does not end the
    // script, it only turns the final status to 1.
    auto run = RunGame(dir, "tap back\nprint text nowhere\nfrobnicate\nframes x\n", "--scene Demo");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("error: line 1: tap"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("error: line 2"), std::string::npos);
    EXPECT_NE(run.out.find("error: line 3: unknown command 'frobnicate'"), std::string::npos);
    EXPECT_NE(run.out.find("error: line 4"), std::string::npos);
}

TEST_F(ScriptTest, waits_for_a_condition_end_when_it_holds_and_fail_the_line_when_time_runs_out) {
    // The messages below carry script line numbers, so adding or removing a line here shifts the
    // expectations after it.
    auto run = RunGame(dir,
                       "tap next\n"
                       "wait until text countdownTxt 8\n"  // counted down from 10 after the tap
                       "print text countdownTxt\n"
                       "wait until idle\n"  // nothing under way: no frame passes
                       "wait until scene Demo 0\n"
                       "wait until text countdownTxt never 1.5\n"
                       "wait until scene Nowhere 0.5\n"
                       "wait until banana\n"
                       "wait until scene\n"
                       "wait until idle soon\n"
                       "print scene\n",
                       "--scene Demo");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.Value("countdownTxt"), "8");
    EXPECT_NE(run.out.find("error: line 6: wait until text: countdownTxt is '7', not 'never', after 1.5 s"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("error: line 7: wait until scene: still in 'Demo', not 'Nowhere', after 0.5 s"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("error: line 8: wait until: expected scene, text or idle"), std::string::npos);
    EXPECT_NE(run.out.find("error: line 9: wait until scene: expected NAME"), std::string::npos);
    EXPECT_NE(run.out.find("error: line 10: wait until: bad seconds 'soon'"), std::string::npos);
    EXPECT_EQ(run.out.find("error: line 4"), std::string::npos);
    EXPECT_EQ(run.out.find("error: line 5"), std::string::npos);
    // Printed by the last line, after five failed ones, so the script was played to its end.
    EXPECT_EQ(run.Value("scene"), "Demo");
}

TEST_F(ScriptTest, a_wait_that_would_never_end_or_is_not_a_number_is_refused_and_the_script_goes_on) {
    // --frames bounds the run should a wait be taken: it ends the run without the error line.
    for (std::string bad : {"wait inf", "wait 1e308", "wait nan", "wait -1", "wait 86401", "wait until idle inf",
                            "wait until scene Nowhere 1e308", "wait until idle nan"}) {
        // 86401 is one second over the longest wait accepted. The print on the second line shows
        // that the script went on after the refusal.
        auto run = RunGame(dir, bad + "\nprint scene\n", "--scene Demo --frames 20000");
        EXPECT_EQ(run.status, 1) << bad << "\n" << run.out;
        EXPECT_NE(run.out.find("error: line 1: wait"), std::string::npos) << bad << "\n" << run.out;
        EXPECT_NE(run.out.find("bad seconds"), std::string::npos) << bad << "\n" << run.out;
        EXPECT_EQ(run.Value("scene"), "Demo") << bad;
    }
    // The largest limit is accepted without costing a day: the scene is already Demo, so the wait
    // ends at once.
    auto longest = RunGame(dir, "wait until scene Demo 86400\nwait 0\nprint scene\n", "--scene Demo");
    EXPECT_EQ(longest.status, 0) << "a day is the longest wait\n" << longest.out;
}

TEST_F(ScriptTest, the_games_own_start_reaches_the_menu_through_a_wait_for_its_scene) {
    // From the first scene, with no content server: the splash, the update's one failure, the menu.
    auto run = RunGame(dir, "set pref int PheliDafa 2\nwait until scene Main 12\nwait until idle\nprint scene\n", "");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.Value("scene"), "Main");
}

TEST_F(ScriptTest, headless_screenshots_are_an_error_and_an_unknown_scene_stops_the_start) {
    auto run = RunGame(dir, "screenshot out.png\n", "--scene Demo");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("error: line 1: screenshot"), std::string::npos);
    // A scene that does not exist gives status 2, apart from the 1 of a failed script line, so a
    // caller can tell a refused start from a faulty script.
    auto bad = RunGame(dir, "print scene\n", "--scene Nowhere");
    EXPECT_EQ(bad.status, 2);
}

using PreambleTest = testing_support::EngineTest;

TEST_F(PreambleTest, leading_set_pref_lines_run_before_any_frame_and_the_rest_waits) {
    platform::HeadlessBackend backend;
    std::ostringstream out;
    Automation driver(engine, backend, out);
    // Comment and blank lines do not end the preamble; the first command other than `set pref`
    // does. That is why `late`, although a `set pref` itself, is not yet set after RunPreamble.
    driver.Load(
        "# a returning player\n"
        "set pref string CurrentSeries rifle\n"
        "\n"
        "set pref int CurrentRifleLevel 3\n"
        "print pref CurrentSeries\n"
        "set pref int late 1\n");
    driver.RunPreamble();
    EXPECT_EQ(engine.prefs().GetString("CurrentSeries"), "rifle");
    EXPECT_EQ(engine.prefs().GetInt("CurrentRifleLevel"), 3);
    EXPECT_FALSE(engine.prefs().HasKey("late")) << "set pref after another command waits its turn";
    EXPECT_TRUE(out.str().empty());
    // Neither remaining line takes up a frame, so one call plays both and finishes the script.
    driver.BeforeFrame();
    EXPECT_EQ(out.str(), "CurrentSeries=rifle\n");
    EXPECT_EQ(engine.prefs().GetInt("late"), 1);
    EXPECT_TRUE(driver.finished());
}

TEST_F(ScriptTest, prefs_written_by_a_run_are_there_for_the_next) {
    RunGame(dir, "set pref int total_cash 2500\nset pref float sens 0.7\n", "--scene Demo");
    // A separate process, so the values can only come from what the first run stored. The float
    // must also print as it was typed, although 0.7 has no exact binary form.
    auto run = RunGame(dir, "print pref total_cash\nprint pref sens\n", "--scene Demo");
    EXPECT_EQ(run.Value("total_cash"), "2500");
    EXPECT_EQ(run.Value("sens"), "0.7");
}

TEST_F(PreambleTest, lines_from_a_source_are_asked_for_only_when_the_loaded_ones_are_used_up) {
    platform::HeadlessBackend backend;
    std::ostringstream out;
    Automation driver(engine, backend, out);
    driver.Load("set pref int loaded 1\n");
    std::vector<std::string> pending = {"set pref int streamed 2", "print pref loaded", "frames 2",
                                        "print pref streamed"};
    std::vector<std::string> seenWhenAsked;
    // The source fills `line` and returns true, or returns false once it has ended. Each call
    // first records the output so far, which lets the test check both how often and when the
    // driver asked.
    driver.SetSource([&](std::string& line) {
        seenWhenAsked.push_back(out.str());
        if (pending.empty()) return false;
        // The carriage return must be dropped by the driver, or it would stick to the last word of
        // the line, here a number or a key.
        line = pending.front() + "\r";  // a line written on another system
        pending.erase(pending.begin());
        return true;
    });
    driver.RunPreamble();
    EXPECT_EQ(engine.prefs().GetInt("streamed"), 2) << "a leading set pref from the source is part of the preamble";
    // The second line asked for is `print pref loaded`. It has to be read to find where the
    // preamble ends, and is then kept for the first frame.
    EXPECT_EQ(seenWhenAsked.size(), 2u) << "the preamble reads up to its first other command";
    driver.BeforeFrame();  // prints, then `frames 2` takes this frame and the next
    EXPECT_EQ(out.str(), "loaded=1\n");
    EXPECT_FALSE(driver.finished());
    driver.BeforeFrame();
    driver.BeforeFrame();
    EXPECT_EQ(out.str(), "loaded=1\nstreamed=2\n");
    // Two requests came from the preamble, one brought `frames 2`, one the last print, and the
    // fifth found the source empty. Index 3 is therefore the request made after the two frames had
    // passed.
    ASSERT_EQ(seenWhenAsked.size(), 5u);
    EXPECT_EQ(seenWhenAsked[3], "loaded=1\n") << "what was printed is out before the next line is asked for";
    EXPECT_TRUE(driver.finished()) << "the source has ended";
}

namespace {

/// The game with a script on a pipe, written and read as it runs.
struct PipedGame {
    // -1 while there is no child to wait for; the destructor relies on it.
    pid_t pid = -1;
    // Named from the game's side: `in` is the end that writes to its standard input, `out` the end
    // that reads its standard output.
    int in = -1, out = -1;
    std::string seen;

    explicit PipedGame(const std::string& dir) {
        // In each pair index 0 is the reading end and index 1 the writing end.
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) close(fd);  // or stdin never ends
            int devnull = open("/dev/null", O_WRONLY);
            dup2(devnull, 2);
            execl(HUNT_BINARY, HUNT_BINARY, "--headless", "--data-dir", dir.c_str(), "--scene", "Demo", "--script", "-",
                  static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit leaves without running the exit handlers or
            // flushing the stream buffers copied from the test process.
            _exit(127);
        }
        // The parent drops the ends that belong to the child. If it kept fromGame[1], the pipe
        // would still have a writer after the game ended, and read would never report the end of
        // the output.
        close(toGame[0]);
        close(fromGame[1]);
        in = toGame[1];
        out = fromGame[0];
    }
    ~PipedGame() {
        if (in >= 0) close(in);
        if (out >= 0) close(out);
        // With WNOHANG, 0 means the game is still running: it is killed and then waited for, so no
        // zombie remains. The pid > 0 test matters because kill with -1 would signal every process
        // it may reach.
        if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    // The assertion returns from this helper only; the calling test goes on after a failed write.
    void Write(const std::string& text) { ASSERT_EQ(write(in, text.data(), text.size()), ssize_t(text.size())); }
    /// Reads until `text` has been printed; false after a minute without it or at the end of the output.
    bool ReadUntil(const std::string& text) {
        // `seen` keeps everything since the start, so a text that arrived earlier, perhaps in the
        // same chunk as another, is found without reading again.
        while (seen.find(text) == std::string::npos) {
            pollfd p{out, POLLIN, 0};
            // The limit of 60000 ms applies to each wait for output and starts anew with every
            // chunk.
            if (poll(&p, 1, 60000) <= 0) return false;
            char buf[4096];
            ssize_t n = read(out, buf, sizeof buf);
            if (n <= 0) return false;
            seen.append(buf, size_t(n));
        }
        return true;
    }
    // Closes the game's input so that its script ends, reads the remaining output so that it
    // cannot block on a full pipe, and only then collects the exit status. Returns -1 when the
    // game did not exit normally.
    int Finish() {
        close(in);
        in = -1;
        ReadUntil("\x01");  // the rest, up to the end of the output
        int st = 0;
        waitpid(pid, &st, 0);
        // Keeps the destructor from waiting for or killing a process id that is already released
        // and may be in use again.
        pid = -1;
        return WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    }
};

}  // namespace

TEST_F(ScriptTest, a_script_on_standard_input_is_played_as_it_is_written) {
    PipedGame game(dir);
    ASSERT_GT(game.pid, 0);
    game.Write("set pref int round 1\nprint scene\nprint pref round\n");
    ASSERT_TRUE(game.ReadUntil("round=1\n")) << "the first lines are played before the rest is written:\n" << game.seen;
    EXPECT_NE(game.seen.find("scene=Demo\n"), std::string::npos);
    // Written only after the first answer was read, so these commands reach a game that is already
    // running and has used up its earlier lines.
    game.Write("tap next\nframes 2\nprint pref demo_taps\n");
    ASSERT_TRUE(game.ReadUntil("demo_taps=1\n")) << game.seen;
    EXPECT_EQ(game.Finish(), 0) << "the end of the input ends the script and the run";
}

TEST_F(ScriptTest, progress_exported_by_one_player_is_imported_by_another_and_a_bad_file_fails_the_line) {
    // The file lies beside the two players' folders, a/ and b/, so it is the only thing that
    // passes between them.
    const std::string file = dir + "carried.txt";
    auto out = RunGame(dir + "a/",
                       "set pref int total_cash 4321\nset pref string \"MK 11_status\" purchased\n"
                       "export progress " +
                           file + "\n",
                       "--scene Demo");
    EXPECT_EQ(out.status, 0) << out.out;
    EXPECT_NE(out.out.find("progress exported: "), std::string::npos) << out.out;
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // game reads it. Its second line is the faulty one.
    std::ofstream(dir + "bad.txt") << "hunt-progress\t1\nint\ttotal_cash\t-1\n";
    auto in = RunGame(dir + "b/",
                      "set pref int total_cash 10\nimport progress " + dir +
                          "bad.txt\nprint pref total_cash\n"
                          "import progress " +
                          file +
                          "\nprint pref total_cash\nprint pref \"MK 11_status\"\n"
                          "import progress\n",
                      "--scene Demo");
    EXPECT_EQ(in.status, 1) << "a refused file fails its line";
    // The first number is the script's line, the second the line inside the imported file; both
    // happen to be 2.
    EXPECT_NE(in.out.find("error: line 2: import progress: line 2: 'total_cash' is out of range"), std::string::npos)
        << in.out;
    // total_cash is printed twice, first after the refused import and then after the good one, so
    // each whole line is searched for instead of asking for a single value.
    EXPECT_NE(in.out.find("total_cash=10\n"), std::string::npos) << "the refused file changed nothing";
    EXPECT_EQ(in.Value("MK 11_status"), "purchased");
    EXPECT_NE(in.out.find("total_cash=4321\n"), std::string::npos) << in.out;
    EXPECT_NE(in.out.find("error: line 7: import: expected 'import progress FILE'"), std::string::npos) << in.out;
}
