// Crash injection: the game binary plays scripted operations and is killed with SIGKILL just before
// each of its preference-store writes in turn (--kill-at-store-write N, a test aid), then at seeded
// random moments. After every kill the game is started again on what was left: the store must open,
// and the wallet and progress must equal a state the unkilled run really reached between operations.
//
// The short pass runs in ./test.sh (label crash, release build). The long one takes more random kills:
//   HUNT_CRASH_RANDOM_KILLS=400 HUNT_CRASH_SEED=7 ctest --preset release -L crash --output-on-failure
#include "EngineFixture.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;

// What a player would call their progress: wallet, level, pending rewards and everything the scripted
// operations change. Kept apart: clocks, counters of screens seen, the current series and season.
const std::vector<std::string> kKeys = {
    "total_cash",      "total_gold",   "curr_xp",         "curr_lvl",       "player_score",    "hunt",
    "CashReward",      "GoldReward",   "XpReward",        "LevelBonus",     "PlayerGameScore", "GameStatus",
    "RewardDoubled",   "AK 47_status", "current_shotgun", "snow",           "timer_Taskday_1", "kill_target_Taskday_1",
    "TotalDailyTask",  "DailyTaskAll", "kill_deer_Achi",  "ach_level_Achi", "ach_cash_Achi",   "ach_gold_Achi",
    "kill_rabit_Achi", "PheliDafa"};

struct Seed {
    std::string key;
    std::variant<int, std::string> value;
};

// A returning player with every compared key stored, so that the menu's own seeding writes nothing
// the comparison sees.
std::vector<Seed> ReturningPlayer() {
    return {{"PheliDafa", 2},
            {"total_cash", 3000},
            {"total_gold", 400},
            {"curr_xp", 40},
            {"curr_lvl", 1},
            {"player_score", 900},
            {"hunt", 5},
            {"Review", "Done"},
            {"ReviewCount", 0},
            {"Sounds", "False"},
            {"Musics", "False"},
            {"MK 11_status", "purchased"},
            {"current_rifle", "MK 11"},
            {"AK 47_status", "unpurchased"},
            {"current_shotgun", "none"},
            {"CurrentSeries", "shotgun"},  // the gun store opens on the AK 47
            {"snow", "unlocked"},
            {"spring", "unlocked"},
            {"autumn", "unlocked"},
            {"Day", "day_1"},
            {"timer_Taskday_1", "Done"},
            {"kill_target_Taskday_1", "NotDone"},
            {"TotalDailyTask", 2},
            {"DailyTaskAll", "NotDone"},
            {"kill_deer_Achi", "Done"},
            {"Game_Deer_kills", 50},
            {"ach_level_Achi", "NotDone"},
            {"ach_cash_Achi", "NotDone"},
            {"ach_gold_Achi", "NotDone"},
            {"kill_rabit_Achi", "NotDone"}};
}

std::vector<Seed> AfterAWonHunt() {
    std::vector<Seed> seeds = ReturningPlayer();
    for (Seed s : std::vector<Seed>{{"GameStatus", "GameUp"},
                                    {"CashReward", 500},
                                    {"GoldReward", 5},
                                    {"XpReward", 120},  // a level-up: experience and level change together
                                    {"LevelBonus", 60},
                                    {"PlayerGameScore", 250}})
        seeds.push_back(s);
    return seeds;
}

struct Scenario {
    const char* name;
    std::vector<Seed> (*player)();
    /// Script lines of each operation; the state is read before the first and after each one.
    std::vector<std::string> operations;
};

void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

std::vector<Scenario> Scenarios() {
    // Each tap takes two frames; the result screen counts its experience up for 100 frames.
    const std::string results = "frames 150\n";
    return {
        {"collect", AfterAWonHunt, {results + "tap CollectButtton\nframes 20\n"}},
        {"double", AfterAWonHunt, {results + "tap doubleReward\nwait 0.6\n", "tap continueButton\nframes 20\n"}},
        {"menu",
         ReturningPlayer,
         {
             "tap store\ntap cashpack_1\nwait 0.6\n",                           // currency pack
             "tap back\ntap game_tasks\ntap Claim\ntap CONTINUE\nframes 15\n",  // daily task
             "tap achievements\ntap \"Claim!\"\ntap CONTINUE\nframes 15\n",     // achievement
             "tap back\ntap play_to_levels\nset pref string snow locked\n",     // (set-up)
             "tap snow\ntap PURCHASE\nframes 15\n",                             // season purchase
             "tap back\ntap GunStore\ntap buyBtn\nframes 2\n",                  // gun purchase
         }},
    };
}

std::string Dump() {
    std::string s;
    for (const std::string& k : kKeys) s += "print pref \"" + k + "\"\n";
    return s;
}

/// The script of a scenario: the state, then each operation followed by the state.
std::string ScriptOf(const Scenario& s) {
    std::string script = "frames 3\n" + Dump();
    for (const std::string& op : s.operations) script += op + Dump();
    return script;
}

/// Every state printed by a run, in order.
std::vector<State> States(const std::string& out) {
    std::vector<State> states;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        auto eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq);
        if (key == kKeys.front()) states.emplace_back();
        if (!states.empty() && std::find(kKeys.begin(), kKeys.end(), key) != kKeys.end())
            states.back()[key] = line.substr(eq + 1);
    }
    return states;
}

std::string Describe(const State& s) {
    std::string text;
    for (auto& [k, v] : s) text += k + "=" + v + " ";
    return text;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

struct GameRun {
    int status = -1;  ///< exit status, or -1
    bool killed = false;
    std::string out, err;
};

/// Starts the game binary headless with `args`; output goes to files in `dir`.
/// An address on the loopback that refuses every connection: a port this test holds bound and never
/// listens on, so no server of the machine's (the content server on 8080, say) answers the game and
/// changes what a run does.
const std::string& RefusingAddress() {
    static const std::string url = [] {
        int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);  // held until the test ends
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&a), n) != 0 ||
            getsockname(fd, reinterpret_cast<sockaddr*>(&a), &n) != 0)
            return std::string("http://127.0.0.1:9");  // discard: nothing listens there either
        return "http://127.0.0.1:" + std::to_string(ntohs(a.sin_port));
    }();
    return url;
}

pid_t Spawn(const std::string& dir, std::vector<std::string> args) {
    args.insert(args.begin(), {HUNT_BINARY, "--headless", "--data-dir", dir, "--setting",
                               "promo.catalogue_url=" + RefusingAddress() + "/catalogue.xml", "--setting",
                               "content.server_url=" + RefusingAddress() + "/content/"});
    pid_t pid = fork();
    if (pid != 0) return pid;
    int out = open((dir + "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open((dir + "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

GameRun Finish(const std::string& dir, pid_t pid) {
    GameRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(dir + "out.txt");
    run.err = ReadFile(dir + "err.txt");
    return run;
}

struct CrashTest : ::testing::TestWithParam<Scenario> {
    std::string root = testing_support::FreshDir("crash");
    std::string base = root + "base/";
    std::string work = root + "work/";
    std::string scriptPath = root + "scenario.txt";
    std::string checkPath = root + "check.txt";
    std::vector<State> reached;
    int kills = 0;
    int inconsistent = 0;

    ~CrashTest() override { fs::remove_all(root); }

    void SetUp() override {
        fs::create_directories(base);
        platform::Log log;
        log.SetEcho(false);
        {
            platform::Prefs prefs(base + "prefs.sqlite", log);
            platform::Prefs::Transaction seed(prefs);
            for (const Seed& s : GetParam().player()) {
                if (auto* i = std::get_if<int>(&s.value)) prefs.SetInt(s.key, *i);
                else prefs.SetString(s.key, std::get<std::string>(s.value));
            }
        }
        std::ofstream(scriptPath) << ScriptOf(GetParam());
        std::ofstream(checkPath) << Dump() << "frames 3\n";
    }

    std::vector<std::string> ScenarioArgs(long killAt) const {
        return {"--scene",
                "Main",
                "--seed",
                "3",
                "--setting",
                "ads.rewarded_seconds=0.2",
                "--script",
                scriptPath,
                "--kill-at-store-write",
                std::to_string(killAt)};
    }

    void FreshCopy() {
        fs::remove_all(work);
        fs::copy(base, work, fs::copy_options::recursive);
    }

    /// Starts the game again on what the kill left and checks it against the states reached.
    void CheckAfterKill(const std::string& what) {
        GameRun restart = Finish(work, Spawn(work, {"--scene", "Main", "--script", checkPath}));
        std::vector<State> states = States(restart.out);
        bool opened = restart.status == 0 && restart.err.find("preference store") == std::string::npos;
        bool known = !states.empty() && std::find(reached.begin(), reached.end(), states.front()) != reached.end();
        if (opened && known) return;
        ++inconsistent;
        ADD_FAILURE() << what << ": " << (opened ? "" : "the store did not open cleanly; ")
                      << (known ? "" : "a state the game never reached: ")
                      << (states.empty() ? "<nothing read>" : Describe(states.front())) << "\n"
                      << restart.err;
    }

    static int EnvInt(const char* name, int fallback) {
        const char* v = std::getenv(name);
        return v && *v ? std::atoi(v) : fallback;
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
