// The whole game in a window, as a new player plays it through the automation driver, with a
// screenshot at each step (kept in $HUNT_LOOP_SHOTS when set, to be looked at): the first run and its
// tutorial, the menu, a gun bought, three hunts won and one lost with the bullet camera on, a daily
// task claimed, then a restart that finds everything kept.
#include "EngineFixture.h"
#include "LoopbackPorts.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The script `name` of tests/support with the screenshots going to `shots`.
std::string Script(const std::string& name, const std::string& shots) {
    std::string text = ReadFile(std::string(HUNT_SOURCE_DIR) + "/tests/support/" + name);
    for (auto at = text.find("SHOTS/"); at != std::string::npos; at = text.find("SHOTS/", at))
        text.replace(at, 6, shots);
    return text;
}

/// The assault series' level 1 with 12 s on the clock instead of 120, as a content update stores it.
std::string ShortAssaultLevel() {
    std::string text = ReadFile(std::string(HUNT_SOURCE_DIR) + "/src/content/CustomData/ShotgunLevels.xml");
    text.replace(text.find("<time>120</time>"), 16, "<time>12</time>");
    text.replace(text.find("<ShotgunLevels>"), 15, "<ShotgunLevels><Version>2</Version>");
    return text;
}

struct FullLoopWindowTest : ::testing::Test {
    std::string dir = testing_support::FreshDir("full-loop");
    std::string data = dir + "data/";
    std::string shots;
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run the window tests under Xvfb";
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        const char* keep = std::getenv("HUNT_LOOP_SHOTS");
        shots = keep && *keep ? std::string(keep) + "/" : dir + "shots/";
        std::filesystem::create_directories(shots);
        std::filesystem::create_directories(data);
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    /// Runs the game in a window with `script`; returns what it printed.
    std::string Play(const std::string& script, const std::string& name) {
        std::ofstream(dir + name + ".txt") << script;
        // Nothing answers on these addresses: no update, no catalogue, at once.
        std::string closed = "http://127.0.0.1:" + std::to_string(http_test::ClosedPort());
        std::string cmd = std::string(HUNT_BINARY) + " --data-dir " + data + " --size 1280x720 --seed 3" +
                          " --setting ads.mediation=none --setting content.server_url=" + closed + "/content/" +
                          " --setting promo.catalogue_url=" + closed + "/catalogue.xml --script " + dir + name +
                          ".txt >" + dir + name + ".out 2>" + dir + name + ".err";
        std::system(cmd.c_str());
        return ReadFile(dir + name + ".out");
    }
    static std::string Value(const std::string& out, const std::string& key) {
        std::string found = "<missing>";
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(key + "=", 0) == 0) found = line.substr(key.size() + 1);
        return found;
    }
    static int Count(const std::string& out, const std::string& line) {
        int n = 0;
        for (auto at = out.find(line + "\n"); at != std::string::npos; at = out.find(line + "\n", at + 1)) ++n;
        return n;
    }
};

}  // namespace

TEST_F(FullLoopWindowTest, a_new_player_plays_the_whole_game_and_finds_it_kept_after_a_restart) {
    std::ofstream(data + "ShotgunLevels.xml") << ShortAssaultLevel();
    std::string out = Play(Script("full_loop.txt", shots), "loop");
    SCOPED_TRACE(out);
    EXPECT_EQ(Value(out, "PheliDafa"), "1") << "the tutorial panels were gone through";
    EXPECT_NE(Value(out, "BulletCamera"), "False") << "the bullet camera is on (as it starts)";
    EXPECT_EQ(Value(out, "AK 47_status"), "purchased");
    EXPECT_EQ(Value(out, "current_shotgun"), "AK 47");
    EXPECT_EQ(Count(out, "GameStatus=GameUp"), 2) << "hunts two and three were won";
    EXPECT_EQ(Count(out, "GameStatus=GameOver"), 1) << "the assault hunt was lost";
    EXPECT_EQ(Value(out, "CurrentRifleLevel"), "4") << "three rifle levels won, the tutorial's included";
    EXPECT_EQ(Value(out, "kill_target_Taskday_1"), "Claimed");
    for (const char* picture :
         {"01-tutorial.png", "05-won-1.png", "11-bought.png", "14-won-3.png", "16-lost.png", "18-claimed.png"})
        EXPECT_TRUE(std::filesystem::exists(shots + picture)) << picture;

    std::string again = Play(Script("full_loop_restart.txt", shots), "restart");
    SCOPED_TRACE(again);
    EXPECT_EQ(Value(again, "scene"), "Main");
    EXPECT_EQ(Value(again, "PheliDafa"), "2");
    EXPECT_EQ(Value(again, "AK 47_status"), "purchased");
    EXPECT_EQ(Value(again, "CurrentRifleLevel"), "4");
    EXPECT_EQ(Value(again, "kill_target_Taskday_1"), "Claimed");
    EXPECT_EQ(Value(again, "cashTxt"), Value(again, "total_cash"));
    EXPECT_EQ(Value(again, "total_cash"), Value(out, "total_cash")) << "the restart kept the wallet";
}
