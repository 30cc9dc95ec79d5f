// I/O-error injection: the game binary plays the scripted operations of the crash-injection test, and
// each of its preference-store writes in turn fails (--fail-store-write N, a test aid) with an I/O
// error, a full disk or a busy lock, in rotation. The game must go on with no other error; when a change
// was undone the menu must say that progress cannot be saved; what it shows at the end must be what a
// restart reads; and where the run parts from the faultless one, it must be in a state that run really
// reached between operations (the failed step undone whole, never half done).
//
// Runs in ./test.sh (label crash). The sanitized build takes every fifth write (HUNT_IO_STRIDE).
#include "StoreScenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace store_scenarios;

constexpr const char* kCannotSave = "Progress cannot be saved";

struct IoErrorTest : StoreScenarioTest {
    IoErrorTest() : StoreScenarioTest("io-errors", "print text callback\n") {}

    /// The notice line as the last state of a run showed it.
    static std::string LastNotice(const std::string& out) {
        auto at = out.rfind("\ncallback=");
        if (at == std::string::npos) return "<missing>";
        at += 10;
        return out.substr(at, out.find('\n', at) - at);
    }

    /// The log's error lines that are not the store's own.
    static std::string OtherErrors(const std::string& err) {
        std::string found, line;
        std::istringstream in(err);
        while (std::getline(in, line))
            if (line.rfind("[error]", 0) == 0 && line.find("preference store") == std::string::npos)
                found += line + " ";
        return found;
    }
};

TEST_P(IoErrorTest, every_failed_write_is_told_and_leaves_shown_what_is_stored_and_was_reached) {
#if defined(__SANITIZE_ADDRESS__)
    const int stride = EnvInt("HUNT_IO_STRIDE", 5);
#else
    const int stride = EnvInt("HUNT_IO_STRIDE", 1);
#endif
    FreshCopy();
    GameRun reference = Finish(work, Spawn(work, ScenarioArgs("--fail-store-write", 0)));
    ASSERT_EQ(reference.status, 0) << reference.out << reference.err;
    std::vector<State> reached = States(reference.out);
    ASSERT_EQ(reached.size(), GetParam().operations.size() + 1) << reference.out;
    EXPECT_NE(LastNotice(reference.out), kCannotSave);
    const long writes = std::atol(reference.out.substr(reference.out.rfind("store_writes=") + 13).c_str());
    ASSERT_GT(writes, 0) << reference.out;

    const char* faults[] = {"ioerr", "full", "busy"};
    int failed = 0, undone = 0, toldOnScreen = 0, inconsistent = 0;
    std::string afterTheLastState;  // writes undone once the script's states were printed (at the quit)
    for (long n = 1; n <= writes; n += stride) {
        const char* fault = faults[n % 3];
        std::string what = std::string(fault) + " at store write " + std::to_string(n);
        FreshCopy();
        GameRun run = Finish(work, Spawn(work, ScenarioArgs("--fail-store-write", n, {"--store-fault", fault})));
        ++failed;
        std::vector<State> shown = States(run.out);
        std::string log;
        auto [opened, stored] = Restart(log);
        bool changeUndone = run.err.find("undone") != std::string::npos;
        undone += changeUndone;
        toldOnScreen += changeUndone && LastNotice(run.out) == kCannotSave;
        if (changeUndone && LastNotice(run.out) != kCannotSave) afterTheLastState += " " + std::to_string(n);
        // A script tap may miss once the menu was built again (a tap on its main menu may even quit);
        // the run itself must end normally, with no error but the store's own.
        bool wentOn =
            !run.killed && (run.status == 0 || run.status == 1) && !shown.empty() && OtherErrors(run.err).empty();
        // Nothing undone after the last state printed (the checkpoint at the end) changes nothing shown.
        bool told = !changeUndone || LastNotice(run.out) == kCannotSave || shown == reached;
        bool asShown = !shown.empty() && shown.back() == stored;
        // Where the run first parts from the faultless one, the failed step was undone whole.
        auto parted = std::mismatch(shown.begin(), shown.end(), reached.begin(), reached.end()).first;
        bool whole = parted == shown.end() || std::find(reached.begin(), reached.end(), *parted) != reached.end();
        if (wentOn && told && opened && asShown && whole) continue;
        ++inconsistent;
        ADD_FAILURE() << what << ": " << (wentOn ? "" : "the game did not go on: " + OtherErrors(run.err) + "; ")
                      << (told ? "" : "the player was not told; ") << (opened ? "" : "the store did not open; ")
                      << (asShown ? "" : "what was shown is not what is stored; ")
                      << (whole ? "" : "a step was left half done; ") << "stored " << Describe(stored) << "\n"
                      << run.out << run.err << log;
    }
    EXPECT_EQ(inconsistent, 0);
    EXPECT_GT(undone, 0);
    std::printf(
        "I/O errors '%s': %ld store writes, %d failed, %d undone (%d of them told on screen; after the last "
        "state:%s), %d inconsistent states\n",
        GetParam().name, writes, failed, undone, toldOnScreen, afterTheLastState.c_str(), inconsistent);
}

INSTANTIATE_TEST_SUITE_P(Operations, IoErrorTest, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
