#pragma once
// The scripted operations the crash-injection and I/O-error tests run the game binary through, the
// state of progress each prints, running the binary itself, and a fixture that starts every run on a
// fresh copy of a seeded store.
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
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

namespace store_scenarios {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;

// What a player would call their progress: wallet, level, pending rewards and everything the scripted
// operations change. Kept apart: clocks, counters of screens seen, the current series and season.
inline const std::vector<std::string> kKeys = {
    "total_cash",      "total_gold",   "curr_xp",         "curr_lvl",       "player_score",    "hunt",
    "CashReward",      "GoldReward",   "XpReward",        "LevelBonus",     "PlayerGameScore", "GameStatus",
    "RewardDoubled",   "AK 47_status", "current_shotgun", "snow",           "timer_Taskday_1", "kill_target_Taskday_1",
    "TotalDailyTask",  "DailyTaskAll", "kill_deer_Achi",  "ach_level_Achi", "ach_cash_Achi",   "ach_gold_Achi",
    "kill_rabit_Achi", "PheliDafa",    "Sounds",          "LeftHanded"};

struct Seed {
    std::string key;
    std::variant<int, std::string> value;
};

// A returning player with every compared key stored, so that the menu's own seeding writes nothing
// the comparison sees.
inline std::vector<Seed> ReturningPlayer() {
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
            {"LeftHanded", "False"},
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

inline std::vector<Seed> AfterAWonHunt() {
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

inline void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

inline std::vector<Scenario> Scenarios() {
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
        {"settings",
         ReturningPlayer,
         {"tap settings\ntap Sounds\nframes 2\n", "tap ControlsPageTab\ntap LeftHanded\ntap back\nframes 2\n"}},
    };
}

inline std::string Dump() {
    std::string s;
    for (const std::string& k : kKeys) s += "print pref \"" + k + "\"\n";
    return s;
}

/// The script of a scenario: the state, then each operation followed by the state and `after`.
inline std::string ScriptOf(const Scenario& s, const std::string& after = "") {
    std::string script = "frames 3\n" + Dump() + after;
    for (const std::string& op : s.operations) script += op + Dump() + after;
    return script;
}

/// Every state printed by a run, in order.
inline std::vector<State> States(const std::string& out) {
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

inline std::string Describe(const State& s) {
    std::string text;
    for (auto& [k, v] : s) text += k + "=" + v + " ";
    return text;
}

inline std::string ReadFile(const std::string& path) {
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

/// An address on the loopback that refuses every connection: a port this test holds bound and never
/// listens on, so no server of the machine's (the content server on 8080, say) answers the game and
/// changes what a run does.
inline const std::string& RefusingAddress() {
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

/// Starts the game binary headless with `args`; output goes to files in `dir`.
inline pid_t Spawn(const std::string& dir, std::vector<std::string> args) {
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

inline GameRun Finish(const std::string& dir, pid_t pid) {
    GameRun run;
    int status = 0;
    waitpid(pid, &status, 0);
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadFile(dir + "out.txt");
    run.err = ReadFile(dir + "err.txt");
    return run;
}

/// Seeds the scenario's player into a store of its own; every run starts on a fresh copy of it.
struct StoreScenarioTest : ::testing::TestWithParam<Scenario> {
    std::string root;
    std::string base = root + "base/";
    std::string work = root + "work/";
    std::string scriptPath = root + "scenario.txt";
    std::string checkPath = root + "check.txt";
    /// Script lines run after every printed state of the scenario.
    std::string afterEachState;

    explicit StoreScenarioTest(const std::string& tag, std::string after = "")
        : root(testing_support::FreshDir(tag)), afterEachState(std::move(after)) {}
    ~StoreScenarioTest() override { std::filesystem::remove_all(root); }

    void SetUp() override {
        std::filesystem::create_directories(base);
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
        std::ofstream(scriptPath) << ScriptOf(GetParam(), afterEachState);
        std::ofstream(checkPath) << Dump() << "frames 3\n";
    }

    /// The scenario's run with a test aid flag (`--kill-at-store-write`, `--fail-store-write`) and more.
    std::vector<std::string> ScenarioArgs(const std::string& aid, long n, std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {
            "--scene",  "Main", "--seed",         "3", "--setting", "ads.rewarded_seconds=0.2", "--script",
            scriptPath, aid,    std::to_string(n)};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    void FreshCopy() {
        std::filesystem::remove_all(work);
        std::filesystem::copy(base, work, std::filesystem::copy_options::recursive);
    }

    /// The game started again on what a run left: whether the store opened cleanly, and the state it shows.
    std::pair<bool, State> Restart(std::string& log) {
        GameRun restart = Finish(work, Spawn(work, {"--scene", "Main", "--script", checkPath}));
        std::vector<State> states = States(restart.out);
        log = restart.err;
        bool opened = restart.status == 0 && restart.err.find("preference store") == std::string::npos;
        return {opened && !states.empty(), states.empty() ? State() : states.front()};
    }

    static int EnvInt(const char* name, int fallback) {
        const char* v = std::getenv(name);
        return v && *v ? std::atoi(v) : fallback;
    }
};

}  // namespace store_scenarios
