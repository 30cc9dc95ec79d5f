// The impact burst: its pieces leave the struck surface along its normal, fall, fade and are hidden
// when it is over, on the game's clock.
#include "EngineFixture.h"

#include "weapons/ImpactBurst.h"

#include "platform/Random.h"
#include "platform/Render.h"

using namespace game::weapons;
using namespace platform;

// Builds a small burst by hand and follows its pieces through scaled game time. Burst() makes
// three renderers sharing one material under an object turned to the normal, and the tests then
// step the engine and read positions, visibility, alpha and age. A test that changes the time
// scale does so after Burst() and before the first step, so the whole life of the burst runs at
// that scale.
struct ImpactBurstTest : testing_support::EngineTest {
    std::vector<MeshRenderer*> pieces;
    std::shared_ptr<Material> material = std::make_shared<Material>();

    /// A burst of three pieces at the origin, struck on a surface facing `normal`.
    ImpactBurst& Burst(Vec3 normal) {
        Engine::BuildScope scope(engine);
        // The starting alpha of 0.8 is what the fade is measured against; as the pieces share this
        // material, one reading covers them all.
        material->color = {1, 0, 0, 0.8f};
        GameObject& o = engine.CreateObject("Impact");
        o.transform().SetRotation(LookRotation(normal));
        for (int i = 0; i < 3; ++i) {
            auto* r = o.AddChild("Piece" + std::to_string(i)).AddComponent<MeshRenderer>();
            r->mesh = Mesh::Sphere(0.05f, 6);
            r->material = material;
            pieces.push_back(r);
        }
        auto* burst = o.AddComponent<ImpactBurst>();
        burst->seconds = 0.8f;
        burst->speed = 2;
        burst->scatter = 0.3f;
        return *burst;
    }
};

TEST_F(ImpactBurstTest, the_pieces_fly_out_along_the_normal_then_fall_fade_and_are_hidden) {
    Burst({1, 0, 0});
    // At speed 2, a tenth of a second carries a piece roughly 0.2 outwards, so the 0.1 limit
    // leaves room for scatter.
    Step(6);  // a tenth of a second
    for (auto* r : pieces) {
        Vec3 p = r->transform().position();
        EXPECT_GT(p.x, 0.1f) << "away from the surface";
        EXPECT_LT(std::abs(p.z), p.x) << "mostly along the normal";
    }
    float early = pieces[0]->transform().position().y;
    // This brings the age to 0.5 of 0.8 seconds, past the halfway point at 0.4 but before the end.
    // The next 0.4 makes 0.9, which is over.
    StepSeconds(0.4);
    EXPECT_LT(pieces[0]->transform().position().y, early - 0.2f) << "falling";
    EXPECT_LT(material->color.a, 0.8f) << "fading in its second half";
    EXPECT_TRUE(pieces[0]->visible);
    StepSeconds(0.4);
    for (auto* r : pieces) EXPECT_FALSE(r->visible) << "over after its seconds";
}

TEST_F(ImpactBurstTest, slowed_time_slows_the_burst) {
    ImpactBurst& burst = Burst({0, 1, 0});
    engine.time().timeScale = 0.25;
    // One second at scale 0.25 ages the burst by 0.25. On unscaled time it would reach 1, past its
    // 0.8 seconds, and be hidden.
    StepSeconds(1);
    EXPECT_NEAR(burst.age(), 0.25f, 0.02f);
    EXPECT_TRUE(pieces[0]->visible) << "a second of slowed time is a quarter second of burst";
    EXPECT_GT(pieces[0]->transform().position().y, 0.1f);
}

TEST_F(ImpactBurstTest, made_while_the_world_holds_still_it_waits_unseen_until_time_runs) {
    ImpactBurst& burst = Burst({0, 1, 0});
    engine.time().timeScale = 0;
    Step(30);
    EXPECT_EQ(burst.age(), 0);
    for (auto* r : pieces) EXPECT_FALSE(r->visible) << "not before the filmed bullet gets there";
    engine.time().timeScale = 0.25;
    Step(2);
    for (auto* r : pieces) EXPECT_TRUE(r->visible);
    EXPECT_GT(burst.age(), 0);
}

TEST_F(ImpactBurstTest, a_burst_leaves_the_games_random_sequence_as_it_was) {
    // A copy of the generator, taken before the burst exists; the two draw the same next number
    // only if neither building nor stepping the burst used the engine's one.
    Random untouched = engine.random();
    Burst({0, 1, 0});
    Step(3);
    EXPECT_EQ(engine.random().Range(0, 1 << 30), untouched.Range(0, 1 << 30))
        << "a look must not change where the animals go";
}
