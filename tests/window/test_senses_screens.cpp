// A herd of deer on the hunting ground, in a real window, before and after a shot they hear: heads
// come up, they face the shot, then the herd runs off together.
// With HUNT_SCREENSHOTS set to a directory, the frames looked at are also written there as PNGs.
#include "WindowFixture.h"

#include "content/hunt/AnimalTemplates.h"
#include "content/world/GroundPreviewScene.h"
#include "content/world/HuntingGround.h"
#include "data/GameConstants.h"
#include "wildlife/Animal.h"
#include "wildlife/Senses.h"

#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"

#include <vector>

using namespace platform;
using game::wildlife::Animal;
using game::wildlife::Cause;
using testing_support::Frame;
using testing_support::WindowTest;

namespace {

/// Pixels that differ clearly between two frames, in the middle third of the picture.
int Changed(const Frame& a, const Frame& b) {
    int n = 0;
    for (int y = a.height / 3; y < 2 * a.height / 3; ++y)
        for (int x = a.width / 3; x < 2 * a.width / 3; ++x) {
            auto p = a.At(x, y), q = b.At(x, y);
            n += std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 60 ? 1 : 0;
        }
    return n;
}

/// The head's height above the animal's feet.
float HeadHeight(Animal& a) {
    Transform* head = a.transform().Find("Model/Neck/Head");
    return head ? head->position().y - a.transform().position().y : 0;
}

}  // namespace

struct SensesScreensTest : WindowTest {
    std::vector<Animal*> herd;
    Vec3 shot{0, 0, 0};

    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        engine.prefs().SetString(game::data::keys::kCurrentSeries, game::data::values::kRifle);
        engine.scenes().Add("GroundPreview", content::BuildGroundPreviewScene);
        engine.settings().Set("preview.scenery", "spring");
        ASSERT_TRUE(engine.scenes().LoadImmediately("GroundPreview"));
        auto* ground = engine.FindObjectOfType<content::HuntingGround>();
        ASSERT_NE(ground, nullptr);
        ground->BuildNavMesh();
        // The shot comes from the deck; the herd grazes in the clearing beside the stand.
        Vec3 stand = ground->standPosition();
        shot = stand + Vec3{0, ground->layout().standHeight + 1.6f, 0};
        const Vec2 spots[] = {{16, 14}, {19, 17}, {14, 18}, {18, 12}};
        for (Vec2 s : spots) {
            Vec3 at{stand.x + s.x, ground->HeightAt(stand.x + s.x, stand.z + s.y), stand.z + s.y};
            GameObject& deer =
                engine.Instantiate(content::hunt::AnimalTemplate(game::data::Animals::Deer), at, Euler(0, 200, 0));
            herd.push_back(deer.GetComponent<Animal>());
        }
        // The view from a few metres off, looking at the herd.
        Camera* eye = Camera::main(engine);
        ASSERT_NE(eye, nullptr);
        Vec3 middle{stand.x + 17, ground->HeightAt(stand.x + 17, stand.z + 15) + 0.8f, stand.z + 15};
        Vec3 from = middle + Vec3{-5, 0.7f, -3.5f};
        eye->transform().SetPosition(from);
        eye->transform().SetRotation(LookRotation(glm::normalize(middle - from)));
    }
};

TEST_F(SensesScreensTest, a_herd_that_hears_a_shot_lifts_its_heads_then_runs_off_together) {
    RunFrames(90);
    Frame grazing = Capture();
    SaveIfAsked(grazing, "senses-1-grazing");
    std::vector<float> headBefore;
    for (Animal* a : herd) {
        ASSERT_EQ(a->alarm().cause, Cause::None);
        headBefore.push_back(HeadHeight(*a));
    }

    game::wildlife::Senses::ShotFired(engine, shot, 45);
    RunFrames(50);
    Frame startled = Capture();
    SaveIfAsked(startled, "senses-2-heads-up");
    for (size_t i = 0; i < herd.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(herd[i]->startled());
        EXPECT_GT(HeadHeight(*herd[i]), headBefore[i] + 0.03f) << "the head came up";
    }
    EXPECT_GT(Changed(grazing, startled), 200) << "the herd looks different once it has heard the shot";

    std::vector<float> stood;
    for (Animal* a : herd) stood.push_back(game::wildlife::Senses::GroundDistance(a->transform().position(), shot));
    RunFrames(90);
    SaveIfAsked(Capture(), "senses-3-herd-running");
    RunFrames(90);
    SaveIfAsked(Capture(), "senses-4-herd-running-off");
    for (size_t i = 0; i < herd.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(herd[i]->startled());
        EXPECT_GT(game::wildlife::Senses::GroundDistance(herd[i]->transform().position(), shot), stood[i] + 4)
            << "it runs away from the shot";
    }
}
