// A command of the game's own that holds the script for as long as its work takes.
#include "EngineFixture.h"

#include "platform/Automation.h"
#include "platform/headless/HeadlessBackend.h"

#include <sstream>

using namespace platform;

namespace {

// Gives a script the command `work`, which holds it until the test sets `done`.
struct HoldTest : testing_support::EngineTest {
    HeadlessBackend backend;
    std::ostringstream out;
    // Takes references to the engine, `backend` and `out`, so it must be declared after them.
    Automation driver{engine, backend, out};
    bool done = false;

    HoldTest() {
        driver.AddCommand("work", [this](const std::vector<std::string>&) {
            // The first function is the condition to wait for, the second gives the message if it
            // is not met within the last argument, in seconds.
            driver.Hold([this] { return done; }, [] { return std::string("work: not done"); }, 1.0);
            return 0;
        });
    }
    /// Runs `frames` frames of the script.
    void Frames(int frames) {
        for (int i = 0; i < frames; ++i) {
            driver.BeforeFrame();
            Step();
        }
    }
};

}  // namespace

TEST_F(HoldTest, the_next_line_waits_until_the_work_is_done) {
    driver.Load("work\nprint scene\n");
    // Has to stay within the command's one second, or the hold would fail and let the script go
    // on.
    Frames(20);
    EXPECT_EQ(out.str().find("scene="), std::string::npos) << "held while the work goes on";
    done = true;
    // One frame is enough: the hold ends and the next line runs in the same BeforeFrame.
    Frames(1);
    EXPECT_NE(out.str().find("scene="), std::string::npos) << out.str();
    EXPECT_EQ(driver.errors(), 0);
    EXPECT_TRUE(driver.finished());
}

TEST_F(HoldTest, work_already_done_holds_nothing_and_work_never_done_fails_in_its_time) {
    done = true;
    driver.Load("work\nprint scene\n");
    Frames(1);
    EXPECT_NE(out.str().find("scene="), std::string::npos) << "the next line ran in the same frame";

    done = false;
    // Clears the first script's output, whose `scene=` would otherwise satisfy the last check.
    out.str("");
    driver.Load("work\nprint scene\n");  // lines 3 and 4
    Frames(70);                          // past the command's one second
    EXPECT_NE(out.str().find("work: not done"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("scene="), std::string::npos) << "the script goes on after the failure";
}
