// The animal preview: the kind the settings name, close up before the camera, on the spot.
#include "EngineFixture.h"

#include "content/hunt/AnimalPreviewScene.h"
#include "data/AnimalKind.h"
#include "wildlife/Animal.h"
#include "wildlife/RagdollForce.h"

#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/animation/Animation.h"

using namespace platform;

namespace {

// Opens the preview for one kind and pose. The settings are stored before the scene loads so that
// they are in place when it is built, and 30 frames pass before anything is looked at. An ASSERT
// in `Open` ends only that helper, so each test still checks the pointer it finds.
struct AnimalPreviewTest : testing_support::EngineTest {
    void Open(const std::string& kind, const std::string& pose) {
        engine.settings().Set("preview.kind", kind);
        engine.settings().Set("preview.pose", pose);
        engine.scenes().Add("AnimalPreview", content::hunt::BuildAnimalPreviewScene);
        ASSERT_TRUE(engine.scenes().LoadImmediately("AnimalPreview"));
        Step(30);
    }
    /// Where `o` shows on the screen, as shares of its width and height.
    Vec2 OnScreen(GameObject& o) {
        // Measured at the trunk, since the animal's own origin need not be at its middle.
        Vec3 p = Camera::main(engine)->WorldToScreenPoint(o.transform().Find("Body")->position());
        // A point behind the camera can still give plausible shares, so its depth is checked
        // first.
        EXPECT_GT(p.z, 0) << "in front of the camera";
        return {p.x / float(engine.screen().width), p.y / float(engine.screen().height)};
    }
};

}  // namespace

TEST_F(AnimalPreviewTest, the_named_kind_plays_its_clip_on_the_spot_in_the_middle_of_the_view) {
    Open("Fox", "Run");
    auto* fox = engine.FindObjectOfType<game::wildlife::Animal>();
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->gameObject().name, "Fox");
    EXPECT_TRUE(fox->gameObject().GetComponent<Animation>()->IsPlaying("Run"));
    // Taken once the scene has run for 30 frames, so only movement from here on counts.
    Vec3 at = fox->transform().position();
    Vec2 seen = OnScreen(fox->gameObject());
    EXPECT_NEAR(seen.x, 0.5f, 0.15f);
    EXPECT_NEAR(seen.y, 0.5f, 0.2f);
    StepSeconds(2);
    EXPECT_LT(Distance(fox->transform().position(), at), 0.01f) << "on the spot";
}

// A kind that is not known must not leave the view empty: "Unicorn" ends up as the deer, with a
// warning that names it. The dead pose is told from the living by the component found.
TEST_F(AnimalPreviewTest, a_dead_pose_shows_the_body_a_kill_leaves_and_an_unknown_kind_the_deer) {
    Open("Unicorn", "dead");
    auto* body = engine.FindObjectOfType<game::wildlife::RagdollForce>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->gameObject().name, "Deer_dead");
    EXPECT_TRUE(engine.log().Contains("Unicorn", LogLevel::Warning));
    Vec2 seen = OnScreen(body->gameObject());
    EXPECT_NEAR(seen.x, 0.5f, 0.2f);
    EXPECT_NEAR(seen.y, 0.5f, 0.25f);
}
