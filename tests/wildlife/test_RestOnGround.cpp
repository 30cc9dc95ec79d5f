// A dead body on the ground under it: lifted out, leaning with the slope, held once still.
#include "EngineFixture.h"

#include "wildlife/RestOnGround.h"

#include "platform/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;
using game::wildlife::RestOnGround;

namespace {

struct RestOnGroundTest : testing_support::EngineTest {
    /// A wide slab leaning `degrees` about x, its top through the origin.
    Vec3 Slope(float degrees) {
        Quat lean = AngleAxis(degrees, Right());
        Engine::BuildScope scope(engine);
        GameObject& ground = engine.CreateObject("ground");
        ground.transform().localRotation = lean;
        ground.transform().localPosition = lean * Vec3{0, -0.5f, 0};
        ground.AddComponent<BoxCollider>()->size = {60, 1, 60};
        return lean * Up();
    }
    /// A body as a kill leaves it: a box on a rigid body that does not turn, its root at its foot.
    GameObject& Body(Vec3 at, Vec3 push) {
        GameObject& o = engine.CreateObject("body");
        o.transform().localPosition = at;
        o.transform().localRotation = Euler(0, 40, 0);
        auto* box = o.AddComponent<BoxCollider>();
        box->size = {0.5f, 0.6f, 1.2f};
        box->center = {0, 0.3f, 0};
        auto* rb = o.AddComponent<Rigidbody>();
        rb->mass = 60;
        rb->drag = 1;
        rb->freezeRotation = true;
        rb->SetVelocity(push);
        o.AddComponent<RestOnGround>();
        return o;
    }
};

}  // namespace

TEST_F(RestOnGroundTest, a_body_placed_under_the_ground_is_lifted_onto_it_at_its_first_frame) {
    Slope(0);
    GameObject& o = Body({1, -0.3f, 2}, {0, 0, 0});
    Step();
    EXPECT_GE(o.transform().position().y, -0.01f);
    StepSeconds(1);
    EXPECT_NEAR(o.transform().position().y, 0, 0.03f) << "and rests there";
}

TEST_F(RestOnGroundTest, on_a_hill_too_steep_to_hold_it_the_body_leans_with_the_slope_and_stops_once_still) {
    Vec3 up = Slope(28);  // steeper than the friction holds a sliding box
    GameObject& o = Body({0, 0.05f, 0}, {1, 0.5f, 0});
    StepSeconds(2);
    auto* rest = o.GetComponent<RestOnGround>();
    EXPECT_TRUE(rest->held());
    EXPECT_LT(Angle(o.transform().up(), up), 1) << "leaning with the ground";
    EXPECT_NEAR(glm::dot(o.transform().position(), up), 0, 0.03f) << "on it";
    Vec3 lying = o.transform().position();
    StepSeconds(3);
    EXPECT_LT(Distance(o.transform().position(), lying), 0.01f) << "held: no slide down the hill";
    EXPECT_LT(Distance(lying, {0, 0, 0}), 3) << "the push moved it a little, no more";
}

TEST_F(RestOnGroundTest, without_ground_under_it_a_body_is_left_to_fall) {
    GameObject& o = Body({0, 5, 0}, {0, 0, 0});
    StepSeconds(0.5);
    EXPECT_LT(o.transform().position().y, 4.5f);
    EXPECT_EQ(o.transform().up(), Up());
}
