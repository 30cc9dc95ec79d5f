// The soak tool, run as it is: it plays round after round, won levels included.
#include "EngineFixture.h"

#include <sys/wait.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

TEST(SoakTool, collects_the_result_screen_of_a_won_level_and_hunts_again) {
    std::string dir = testing_support::FreshDir("soak");
    // Nothing listens on port 1: the menu's catalogue request fails the same way every run. The seed
    // places the first hunt's deer where the round's few shots win it.
    std::string cmd = std::string(HUNT_SOURCE_DIR) + "/tools/soak --game " + HUNT_BINARY +
                      " --rounds 2 --minutes 30 --seed 8 --out " + dir +
                      " -- --setting promo.catalogue_url=http://127.0.0.1:1/catalogue.xml 2>&1";
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    int st = pclose(p);
    ASSERT_TRUE(WIFEXITED(st));
    EXPECT_EQ(WEXITSTATUS(st), 0) << out;
    auto line = out.find("rounds:");
    ASSERT_NE(line, std::string::npos) << out;
    int rounds = 0, longest = 0, hunts = 0, won = 0;
    ASSERT_EQ(std::sscanf(out.c_str() + line, "rounds: %d, the longest %d s (%d hunts reached, %d levels won", &rounds,
                          &longest, &hunts, &won),
              4)
        << out;
    EXPECT_EQ(rounds, 2);
    // The first round's shots win its level; the second round still reaches a hunt from the menu after it.
    EXPECT_GE(won, 1) << out;
    EXPECT_EQ(hunts, 2) << out;
    std::string game = Slurp(dir + "stdout.txt");
    EXPECT_NE(game.find("GameStatus=GameUp"), std::string::npos) << game;
    std::string script = Slurp(dir + "script.txt");
    auto collect = script.find("tap CollectButtton");
    ASSERT_NE(collect, std::string::npos) << script;
    EXPECT_NE(script.find("tap PlayGameBtn", collect), std::string::npos) << "a hunt after the result screen";
    std::filesystem::remove_all(dir);
}
