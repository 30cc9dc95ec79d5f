/*
 * Checks loading scenes by name or index, in the background and blocking, and what a failed load
 * leaves behind. The fixture registers two scenes, each creating one object with its own name, so
 * finding that object tells which scene is live. Tests start in Menu, ask for a load and step
 * frames, because LoadScene only requests the switch and the frame carries it out.
 */
#include "EngineFixture.h"

#include "platform/Scenes.h"

using namespace platform;
using testing_support::EngineTest;

struct SceneTest : EngineTest {
    SceneTest() {
        engine.scenes().Add("Menu", [](Engine& e) { e.CreateObject("MenuThing"); });
        engine.scenes().Add("Hunt", [](Engine& e) { e.CreateObject("HuntThing"); });
        engine.scenes().LoadImmediately("Menu");
    }
};

TEST_F(SceneTest, background_load_reports_rising_progress_then_switches) {
    auto op = engine.scenes().LoadSceneAsync("Hunt");
    float last = -1;
    int frames = 0;
    // The bound of 100 frames ends the loop if the load never finishes; the isDone check after it
    // then fails.
    while (!op->isDone && frames < 100) {
        EXPECT_GE(op->progress, last);
        EXPECT_LE(op->progress, 1);
        last = op->progress;
        EXPECT_NE(engine.Find("MenuThing"), nullptr) << "the old scene runs until the switch";
        Step();
        ++frames;
    }
    EXPECT_TRUE(op->isDone);
    EXPECT_GT(frames, 2) << "a background load takes several frames";
    EXPECT_FLOAT_EQ(op->progress, 1);
    EXPECT_EQ(engine.scenes().activeName(), "Hunt");
    EXPECT_EQ(engine.Find("MenuThing"), nullptr);
    EXPECT_NE(engine.Find("HuntThing"), nullptr);
}

TEST_F(SceneTest, blocking_load_switches_at_the_end_of_the_frame_by_name_or_index) {
    // Index 1 is Hunt: indexes count from 0 in the order of Add.
    EXPECT_TRUE(engine.scenes().LoadScene(1));
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    Step();
    EXPECT_EQ(engine.scenes().activeName(), "Hunt");
    EXPECT_EQ(engine.scenes().activeIndex(), 1);
}

TEST_F(SceneTest, an_unknown_scene_fails_with_an_error_and_the_current_scene_goes_on) {
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    auto op = engine.scenes().LoadSceneAsync("Nowhere");
    EXPECT_TRUE(op->failed);
    EXPECT_FALSE(engine.scenes().LoadScene(9));
    Step(3);
    EXPECT_EQ(engine.scenes().activeName(), "Menu");
    EXPECT_NE(engine.Find("MenuThing"), nullptr);
    EXPECT_TRUE(engine.log().Contains("Nowhere", LogLevel::Error));
}

TEST_F(SceneTest, time_since_level_load_restarts_with_each_scene) {
    StepSeconds(1);
    EXPECT_NEAR(engine.time().timeSinceLevelLoad, 1, 0.02);
    engine.scenes().LoadScene("Hunt");
    Step();
    // One frame of 1/60 s, about 0.017, is still allowed here, while the total time below runs on
    // across the switch.
    EXPECT_LT(engine.time().timeSinceLevelLoad, 0.02);
    EXPECT_NEAR(engine.time().time, 1 + 1.0 / 60, 0.02);
}
