// One data folder, one writer: a second copy of the game on a folder that a running copy holds says so
// and plays nothing, so that neither writes values over the other's.
#include "EngineFixture.h"
#include "RunGame.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <fstream>
#include <sstream>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

struct DataFolderTest : ::testing::Test {
    std::string dir = FreshDir("data-folder");
    ~DataFolderTest() override { std::filesystem::remove_all(dir); }

    std::string Stderr() const {
        std::ifstream in(dir + "stderr.txt");
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

}  // namespace

TEST_F(DataFolderTest, a_second_copy_on_a_folder_in_use_says_so_and_plays_nothing) {
    ASSERT_EQ(RunGame(dir, "set pref int PheliDafa 2\nset pref int total_cash 3000\n", "--scene Demo").status, 0);
    {
        // The first copy, running: it buys a gun once the second has started.
        platform::EngineOptions options;
        options.dataDir = dir;
        options.echoLog = false;
        platform::Engine first(options);
        auto second = RunGame(dir, "frames 2\nset pref int total_cash 3200\nprint pref total_cash\n", "--scene Main");
        first.prefs().SetInt("total_cash", 1800);
        EXPECT_EQ(second.status, 2) << second.out;
        EXPECT_EQ(second.Value("total_cash"), "<missing>") << "the second copy played";
        EXPECT_NE(Stderr().find("another copy of the game is using the data folder"), std::string::npos) << Stderr();
    }
    EXPECT_EQ(RunGame(dir, "print pref total_cash\n", "--scene Demo").Value("total_cash"), "1800");
    // Once the first copy has ended, the folder is free again.
    auto later = RunGame(dir, "set pref int total_cash 2000\n", "--scene Demo");
    EXPECT_EQ(later.status, 0) << later.out;
    EXPECT_EQ(RunGame(dir, "print pref total_cash\n", "--scene Demo").Value("total_cash"), "2000");
}
