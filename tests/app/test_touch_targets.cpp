// Every control on the screens a player meets can be pressed with a fingertip on the smallest phone we
// support (640 x 360 CSS pixels held sideways, one pixel a CSS pixel here): its touch area reaches at
// least 48 pixels across and up through its centre.
#include "EngineFixture.h"
#include "RunGame.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// One screen to measure. `steps` is pasted between the player's preferences and the final "print
// targets", so it must end in a line break or the two commands run together.
struct Screen {
    const char* name;
    const char* scene;
    const char* steps;  ///< script lines that open it
};

// Each row starts a game of its own, so a deeper screen repeats the steps of the one it is reached
// from: "settings game" opens the settings first and then taps its tab. The frames after a tap
// give the new screen time to open before its controls are measured.
const Screen kScreens[] = {
    {"menu", "Main", "wait until scene Main 30\nframes 5\n"},
    {"settings", "Main", "wait until scene Main 30\nframes 5\ntap settings\nframes 30\n"},
    {"settings controls", "Main",
     "wait until scene Main 30\nframes 5\ntap settings\nframes 30\ntap ControlsPageTab\nframes 5\n"},
    {"settings game", "Main",
     "wait until scene Main 30\nframes 5\ntap settings\nframes 30\ntap GamePageTab\nframes 5\n"},
    {"tasks", "Main", "wait until scene Main 30\nframes 5\ntap game_tasks\nframes 30\n"},
    {"achievements", "Main",
     "wait until scene Main 30\nframes 5\ntap game_tasks\nframes 30\ntap achievements\nframes 30\n"},
    {"gun store", "Main", "wait until scene Main 30\nframes 5\ntap GunStore\nframes 30\n"},
    {"store", "Main", "wait until scene Main 30\nframes 5\ntap store\nframes 30\n"},
    {"seasons", "Main", "wait until scene Main 30\nframes 5\ntap play_to_levels\nframes 30\n"},
    {"levels", "Main",
     "wait until scene Main 30\nframes 5\ntap play_to_levels\nframes 30\ntap snow\nframes 30\ntap mission_btns\n"
     "frames 30\n"},
    {"hunt", "GamePlay", "wait until scene GamePlay 30\nwait 3\n"},
    {"scoped", "GamePlay", "wait until scene GamePlay 30\nwait 3\ntap Scope\nframes 40\n"},
};

}  // namespace

TEST(TouchTargetsTest, every_control_reaches_48_css_pixels_each_way_on_the_smallest_phone) {
    // These preferences come before the steps in the script, so they are set by the time a screen
    // is opened.
    const std::string player = std::string(testing_support::kReturningWithStartingRifle) +
                               "set pref int total_cash 5000\nset pref string CurrentSeries rifle\n"
                               "set pref int CurrentRifleLevel 3\n";
    int measured = 0;
    for (const Screen& screen : kScreens) {
        SCOPED_TRACE(screen.name);
        // A new folder for each screen keeps preferences stored by one run out of the next.
        std::string dir = FreshDir("targets");
        auto run = RunGame(dir, player + screen.steps + "print targets\n",
                           std::string("--size 640x360 --seed 3 --scene ") + screen.scene);
        // Removed before the status check, because a failed ASSERT leaves the test at once and
        // would leave the folder behind.
        std::filesystem::remove_all(dir);
        ASSERT_EQ(run.status, 0) << run.out;
        std::istringstream lines(run.out);
        std::string line;
        int here = 0;
        while (std::getline(lines, line)) {
            if (line.rfind("target ", 0) != 0) continue;
            // Searching from the end keeps an 'x' or '=' inside a control's name out of the way.
            // In "target Box=64x52" the '=' is at 10 and the last 'x' at 13, which gives the name
            // "Box", 64 across and 52 up.
            auto eq = line.rfind('='), x = line.rfind('x');
            std::string name = std::string(screen.name) + " " + line.substr(7, eq - 7);
            int across = std::stoi(line.substr(eq + 1, x - eq - 1)), up = std::stoi(line.substr(x + 1));
            ++here;
            // The smaller side decides: 200 x 40 fails although it is wide.
            EXPECT_GE(std::min(across, up), 48) << name << ": " << across << " x " << up;
        }
        // Without a lower bound, a screen that failed to open would print no targets and pass
        // unmeasured.
        EXPECT_GT(here, 2) << "the screen shows its controls:\n" << run.out;
        measured += here;
    }
    std::printf("touch targets measured: %d\n", measured);
}
