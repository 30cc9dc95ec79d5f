// Crash injection: the game binary plays scripted operations and is killed with SIGKILL just before
// each of its preference-store writes in turn (--kill-at-store-write N, a test aid), then at seeded
// random moments. After every kill the game is started again on what was left: the store must open,
// and the wallet and progress must equal a state the unkilled run really reached between operations.
//
// The short pass runs in ./test.sh (label crash, release build). The long one takes more random kills:
//   HUNT_CRASH_RANDOM_KILLS=400 HUNT_CRASH_SEED=7 ctest --preset release -L crash --output-on-failure
#include "StoreScenarios.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace store_scenarios;

struct CrashTest : StoreScenarioTest {
    std::vector<State> reached;
    int kills = 0;
    int inconsistent = 0;

    CrashTest() : StoreScenarioTest("crash") {}

    std::vector<std::string> ScenarioArgs(long killAt) const {
        return StoreScenarioTest::ScenarioArgs("--kill-at-store-write", killAt);
    }

    /// Starts the game again on what the kill left and checks it against the states reached.
    void CheckAfterKill(const std::string& what) {
        std::string log;
        auto [opened, state] = Restart(log);
        bool known = std::find(reached.begin(), reached.end(), state) != reached.end();
        if (opened && known) return;
        ++inconsistent;
        ADD_FAILURE() << what << ": " << (opened ? "" : "the store did not open cleanly; ")
                      << (known ? "" : "a state the game never reached: ") << Describe(state) << "\n"
                      << log;
    }
};

TEST_P(CrashTest, every_kill_leaves_a_state_the_game_reached) {
#if defined(__SANITIZE_ADDRESS__)
    // Some three hundred sanitized starts would take minutes; what a kill leaves does not depend on
    // the sanitizers, and the optimised build runs every kill.
    GTEST_SKIP() << "crash injection runs in the release build";
#endif
    // The unkilled run: the states between operations, its store writes, and how long it takes.
    FreshCopy();
    auto started = std::chrono::steady_clock::now();
    GameRun reference = Finish(work, Spawn(work, ScenarioArgs(0)));
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(reference.status, 0) << reference.out << reference.err;
    reached = States(reference.out);
    ASSERT_EQ(reached.size(), GetParam().operations.size() + 1) << reference.out;
    for (size_t i = 1; i < reached.size(); ++i)
        EXPECT_NE(reached[i], reached[i - 1]) << "operation " << i << " changed nothing: " << Describe(reached[i]);

    // A kill just before every store write, until a run gets through.
    int writes = 0;
    for (long n = 1;; ++n) {
        FreshCopy();
        GameRun run = Finish(work, Spawn(work, ScenarioArgs(n)));
        if (!run.killed) {
            EXPECT_EQ(run.status, 0) << run.err;
            break;
        }
        writes = static_cast<int>(n);
        ++kills;
        CheckAfterKill("killed before store write " + std::to_string(n));
    }
    EXPECT_GT(writes, 0);

    // Kills from outside at seeded random moments of the run, which also land inside SQLite's own writes.
    std::mt19937 random(static_cast<unsigned>(EnvInt("HUNT_CRASH_SEED", 1)));
    std::uniform_real_distribution<double> moment(0.0, seconds);
    int randomKills = EnvInt("HUNT_CRASH_RANDOM_KILLS", 12);
    for (int i = 0; i < randomKills; ++i) {
        FreshCopy();
        double at = moment(random);
        pid_t pid = Spawn(work, ScenarioArgs(0));
        std::this_thread::sleep_for(std::chrono::duration<double>(at));
        kill(pid, SIGKILL);
        GameRun run = Finish(work, pid);
        if (!run.killed) continue;  // it had finished already
        ++kills;
        CheckAfterKill("killed after " + std::to_string(at) + " s");
    }
    EXPECT_EQ(inconsistent, 0);
    std::printf("crash injection '%s': %d store writes, %d kills, %d inconsistent states\n", GetParam().name, writes,
                kills, inconsistent);
}

INSTANTIATE_TEST_SUITE_P(Operations, CrashTest, ::testing::ValuesIn(Scenarios()),
                         [](const ::testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

}  // namespace
