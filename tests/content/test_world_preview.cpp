// The preview scene: the ground seen from a start point, in the scenery the settings name, stepped
// with the number keys.
#include "EngineFixture.h"

#include "content/world/GroundPreviewScene.h"
#include "content/world/HuntingGround.h"
#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"

using namespace platform;
using namespace content;

struct GroundPreviewTest : testing_support::EngineTest {
    // The setting goes in before the scene loads, because the scene is built during the load. An
    // empty name leaves the setting untouched, which is how a test gets the default scenery. The
    // result can be null, so callers assert on it first.
    HuntingGround* Open(const std::string& scenery) {
        if (!scenery.empty()) engine.settings().Set("preview.scenery", scenery);
        engine.scenes().Add("GroundPreview", BuildGroundPreviewScene);
        EXPECT_TRUE(engine.scenes().LoadImmediately("GroundPreview"));
        return engine.FindObjectOfType<HuntingGround>();
    }
    // Press and release each get a step of their own, so that a second Press of the same key
    // counts as a new one.
    void Press(const std::string& key) {
        engine.input().QueueKeyDown(key);
        Step();
        engine.input().QueueKeyUp(key);
        Step();
    }
};

TEST_F(GroundPreviewTest, looks_from_the_first_start_point_in_the_named_scenery) {
    HuntingGround* g = Open("snow_dusk");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->scenery(), "snow_dusk");
    Camera* cam = Camera::main(engine);
    ASSERT_NE(cam, nullptr);
    Vec3 eye = cam->transform().position();
    Vec3 start = g->startPoints()[0]->position();
    EXPECT_NEAR(eye.x, start.x, 1e-4f);
    EXPECT_NEAR(eye.z, start.z, 1e-4f);
    EXPECT_GT(eye.y, g->deckHeight() + 1) << "at eye height on the deck";
    // For unit vectors a dot product above 0.9 allows about 25 degrees between them, so the camera
    // may tilt a little from the start point's heading.
    EXPECT_GT(glm::dot(cam->transform().forward(), g->startPoints()[0]->forward()), 0.9f);
}

TEST_F(GroundPreviewTest, number_keys_step_through_the_sceneries_and_stop_at_the_ends) {
    HuntingGround* g = Open("");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->scenery(), "spring");
    Press("1");
    EXPECT_EQ(g->scenery(), "spring") << "not below the first";
    // Five presses reach the last scenery and the sixth must stay there. The step back to "autumn"
    // afterwards shows that the extra press was not counted: an index that had run past the end
    // would come back to "autumn_dusk" instead.
    const char* order[] = {"spring_dusk", "snow", "snow_dusk", "autumn", "autumn_dusk", "autumn_dusk"};
    for (const char* expected : order) {
        Press("2");
        EXPECT_EQ(g->scenery(), expected);
    }
    Press("1");
    EXPECT_EQ(g->scenery(), "autumn");
}

TEST_F(GroundPreviewTest, an_unknown_scenery_setting_falls_back_to_spring) {
    HuntingGround* g = Open("monsoon");
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->scenery(), "spring");
}
