// What a shot of the hunt's own bullet leaves where it strikes: dust on the ground, a spray on an
// animal, each bursting out of the struck surface and gone within a couple of seconds.
#include "wildlife/WildlifeFixture.h"

#include "content/hunt/AnimalTemplates.h"
#include "content/hunt/PlayerRig.h"
#include "weapons/ImpactBurst.h"

#include "platform/Render.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace game::data;
using namespace platform;
using wildlife_test::WildTest;

namespace {

// The field is a box one unit thick centred at y = -0.5, so its top lies at y = 0, the height the
// dust is tested against. It reaches 40 units each way from the origin, which takes in the player,
// the deer and both shots.
struct ShotEffectsTest : WildTest {
    void SetUp() override {
        Ground();
        Hunt("rifle");
        MakePlayer({0, 0, -30});
        Engine::BuildScope scope(engine);
        GameObject& field = engine.CreateObject("field");
        field.tag = "scene";
        field.transform().localPosition = {0, -0.5f, 0};
        field.AddComponent<BoxCollider>()->size = {80, 1, 80};
    }
    void FireAt(Vec3 aim, Vec3 from) {
        Template bullet = content::hunt::BulletTemplate(10, nullptr);
        engine.Instantiate(bullet, from, LookRotation(aim - from));
        Step();
    }
    /// The live objects named `name`.
    std::vector<GameObject*> Named(const std::string& name) {
        std::vector<GameObject*> out;
        // Objects already marked destroyed can still be in the engine's list, so they are skipped
        // to keep a finished effect from being counted.
        for (auto& o : engine.objects())
            if (!o->destroyed() && o->name == name) out.push_back(o.get());
        return out;
    }
};

}  // namespace

TEST_F(ShotEffectsTest, a_strike_on_the_ground_throws_dust_and_one_on_an_animal_a_spray_that_bursts_and_ends) {
    GameObject& deer = engine.Instantiate(content::hunt::AnimalTemplate(Animals::Deer), {0, 0, 10}, Euler(0, 90, 0));
    Step();
    // The deer is stopped before its body's position is read, so it won't walk out of the line of
    // fire. The shot then flies level along z at the body's own height.
    deer.GetComponent<NavMeshAgent>()->speed = 0;
    Vec3 body = deer.transform().Find("Body")->position();
    FireAt(body, {body.x, body.y, -2});
    auto sprays = Named("Spray");
    ASSERT_EQ(sprays.size(), 1u) << "one spray where the bullet went into the deer";
    EXPECT_LT(Distance(sprays[0]->transform().position(), body), 1.0f);
    EXPECT_TRUE(Named("Impact").empty()) << "the deer took the bullet";

    // Six units to the side of the deer, so this bullet meets the field and not the animal.
    FireAt({6, 0, 5}, {6, 1.7f, -2});
    auto dust = Named("Impact");
    ASSERT_EQ(dust.size(), 1u) << "dust where the bullet struck the ground";
    EXPECT_NEAR(dust[0]->transform().position().y, 0, 0.05f);
    // A dot product above 0.9 allows the burst to lean about 25 degrees from straight up.
    EXPECT_GT(glm::dot(dust[0]->transform().forward(), Up()), 0.9f) << "it bursts up, out of the ground";

    for (GameObject* effect : {sprays[0], dust[0]}) {
        auto pieces = effect->GetComponentsInChildren<MeshRenderer>();
        ASSERT_GE(pieces.size(), 5u) << effect->name;
        EXPECT_NE(effect->GetComponent<game::weapons::ImpactBurst>(), nullptr);
    }
    // An effect may be destroyed during the two seconds, which would leave a plain pointer
    // dangling. The Ref yields null in that case and the loop passes on; an effect that still
    // exists must have all its pieces invisible.
    Ref<GameObject> spray = sprays[0], cloud = dust[0];
    StepSeconds(2);
    for (GameObject* effect : {spray.get(), cloud.get()}) {
        if (!effect) continue;
        for (auto* piece : effect->GetComponentsInChildren<MeshRenderer>())
            EXPECT_FALSE(piece->visible) << effect->name << " is over";
    }
}
