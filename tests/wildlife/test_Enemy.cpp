/*
 * Drives the Enemy creature through running, standing, deciding, falling and probing for ground.
 * Block and Field build the solid world, and Creature places an animated character whose next
 * decision is put off so far that its goal and state stay as given. The tests then step the engine
 * and read position, heading, playing clip, isGrounded and fallvelocity. State 0 runs and state 1
 * stands; only the decision test lets the creature choose for itself.
 */
#include "EngineFixture.h"

#include "wildlife/Enemy.h"

#include "platform/animation/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"

#include <set>

using namespace game::wildlife;
using namespace platform;

namespace {

AnimationClipPtr Clip(const std::string& name) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    // Moves a part called "Body" up by 0.1 over one second; Creature adds a child of that name for
    // the track to act on.
    c->Track("Body").position = {{0, {0, 1, 0}}, {1, {0, 1.1f, 0}}};
    return c;
}

struct EnemyTest : testing_support::EngineTest {
    // The position is the centre of the box, so its top lies at centre.y plus half of size.y.
    GameObject& Block(const std::string& name, Vec3 centre, Vec3 size) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = centre;
        o.AddComponent<BoxCollider>()->size = size;
        return o;
    }
    // The top is at y = 0 and the field reaches 300 units each way, beyond the farthest goal of
    // 200 a creature can choose.
    void Field() { Block("ground", {0, -0.5f, 0}, {600, 1, 600}); }

    /// A creature whose mind is made up: it heads for `goal` in `state` until told otherwise.
    Enemy& Creature(Vec3 at, Vec3 goal, int state, float yaw = 90) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject("creature");
        o.transform().localPosition = at;
        o.transform().localRotation = Euler(0, yaw, 0);
        o.AddChild("Body");
        auto* cc = o.AddComponent<CharacterController>();
        cc->radius = 0.4f;
        cc->height = 1.6f;
        // Half the height of 1.6, which puts the feet at the object's origin; position.y is
        // therefore the height of the feet.
        cc->center = {0, 0.8f, 0};
        auto* anim = o.AddComponent<Animation>();
        anim->clips = {Clip("Run"), Clip("Idle")};
        // A clip found playing was therefore not started by the Animation component on its own.
        anim->playAutomatically = false;
        auto* e = o.AddComponent<Enemy>();
        // Counted in frames: 1048576 of them are almost five hours, so no test reaches the next
        // decision.
        e->timethink = 1 << 20;
        e->targetPosition = goal;
        e->state = state;
        return *e;
    }
    static float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }
};

}  // namespace

TEST_F(EnemyTest, a_running_creature_settles_at_three_units_a_second_and_is_slower_while_it_turns) {
    Field();
    Enemy& e = Creature({0, 0, 0}, {150, 0, 0}, 0, 0);  // faces +z, goal along +x
    Step(10);
    Vec3 early = e.transform().position();
    // Ten frames at full speed would cover 0.5 units; staying below 0.45 shows the slow start.
    EXPECT_LT(glm::length(Vec2(early.x, early.z)), 3.0f * 10 / 60 * 0.9f) << "the blended direction starts short";
    StepSeconds(1);
    Vec3 before = e.transform().position();
    StepSeconds(2);
    Vec3 after = e.transform().position();
    EXPECT_NEAR(Flat(after, before) / 2, 3, 0.05f);
    // No more drift along z means the blended direction has fully swung from the old heading to
    // the goal.
    EXPECT_NEAR(after.z, before.z, 0.05f);
    EXPECT_LT(Angle(e.transform().forward(), Right()), 1) << "it turns toward the goal";
    EXPECT_TRUE(e.isGrounded);
    EXPECT_NEAR(after.y, 0, 0.05f);
    EXPECT_TRUE(e.gameObject().GetComponent<Animation>()->IsPlaying("Run"));
}

TEST_F(EnemyTest, a_standing_creature_turns_toward_its_goal_but_stays_put) {
    Field();
    Enemy& e = Creature({0, 0, 0}, {0, 0, -50}, 1, 0);  // faces +z, goal behind it
    StepSeconds(2);
    EXPECT_LT(Flat(e.transform().position(), {0, 0, 0}), 0.02f);
    EXPECT_LT(Angle(e.transform().forward(), {0, 0, -1}), 2);
    // Only x and z must be exactly zero; the vertical part is left open, as it belongs to falling.
    EXPECT_EQ(e.moveDirection.x, 0);
    EXPECT_EQ(e.moveDirection.z, 0);
    EXPECT_TRUE(e.gameObject().GetComponent<Animation>()->IsPlaying("Idle"));
}

TEST_F(EnemyTest, decisions_come_every_100_to_499_frames_with_goals_on_the_world_grid) {
    Field();
    Enemy& e = Creature({0, 0, 0}, {0, 0, 0}, 1);
    // Lifts the long delay set by Creature so that decisions start at once.
    e.timethink = 0;
    std::set<int> states;
    int decisions = 0, sinceLast = 0;
    Vec3 goal = e.targetPosition;
    for (int f = 0; f < 4000; ++f) {
        Step();
        ++sinceLast;
        // A decision is noticed by its new goal. One that drew the very same point again would be
        // missed, a chance of one in 400 * 400.
        if (e.targetPosition.x == goal.x && e.targetPosition.z == goal.z) continue;
        goal = e.targetPosition;
        if (decisions > 0) {
            // The gap is one frame longer than timethink, so values of 100 to 499 give 101 to 500.
            // The first decision has no earlier one to measure from and is skipped.
            EXPECT_GE(sinceLast, 101);
            EXPECT_LE(sinceLast, 500);
        }
        ++decisions;
        sinceLast = 0;
        EXPECT_GE(e.timethink, 100);
        EXPECT_LE(e.timethink, 499);
        EXPECT_EQ(goal.x, std::floor(goal.x));
        EXPECT_EQ(goal.z, std::floor(goal.z));
        EXPECT_GE(goal.x, -200);
        EXPECT_LE(goal.x, 199);
        EXPECT_GE(goal.z, -200);
        EXPECT_LE(goal.z, 199);
        states.insert(e.state);
    }
    // Even with the longest gaps, decisions at frames 1, 501 and so on up to 3501 make eight.
    EXPECT_GE(decisions, 8);
    EXPECT_EQ(states, (std::set<int>{0, 1}));
}

TEST_F(EnemyTest, a_creature_that_runs_off_a_ledge_falls_lands_and_keeps_its_fall_speed_factor) {
    Field();
    Block("ledge", {0, 1, 0}, {4, 2, 4});  // top at y = 2, edge at x = 2
    Enemy& e = Creature({0, 2, 0}, {40, 2, 0}, 0);
    // A third of a second at 3 units per second is at most one unit, so the creature is still
    // short of the edge at x = 2.
    Step(20);
    EXPECT_TRUE(e.isGrounded);
    EXPECT_NEAR(e.transform().position().y, 2, 0.05f);
    float onLedge = e.fallvelocity;  // one frame of falling before the first contact
    StepSeconds(3);
    Vec3 p = e.transform().position();
    EXPECT_GT(p.x, 4);
    EXPECT_NEAR(p.y, 0, 0.05f) << "landed on the field, not through it";
    EXPECT_TRUE(e.isGrounded);
    EXPECT_LT(e.fallvelocity, onLedge - 5) << "never reset on landing";
    float kept = e.fallvelocity;
    StepSeconds(1);
    // A further second on the ground changes nothing: the value grows more negative only in the
    // air and is carried into the next fall.
    EXPECT_FLOAT_EQ(e.fallvelocity, kept);
    EXPECT_NEAR(e.transform().position().y, 0, 0.05f);
}

TEST_F(EnemyTest, the_ground_test_needs_a_collider_and_otherwise_probes_below_the_collider_s_centre) {
    Field();
    GameObject& bare = engine.CreateObject("bare");
    auto* e = bare.AddComponent<Enemy>();
    Step();
    EXPECT_FALSE(e->GroundTest());
    // Without ground under it the creature counts as falling, so a single step already makes this
    // negative.
    EXPECT_LT(e->fallvelocity, 0);

    // A short box standing on the field (its centre 0.1 above the ground) and one hanging higher.
    auto boxed = [&](const std::string& name, Vec3 at) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject(name);
        o.transform().localPosition = at;
        o.AddComponent<BoxCollider>()->size = {0.2f, 0.2f, 0.2f};
        return o.AddComponent<Enemy>();
    };
    // Half the box is 0.1 high, so this one just touches the field, while the other hangs with its
    // underside at 0.9.
    Enemy* probe = boxed("stub", {5, 0.1f, 0});
    Enemy* floating = boxed("high", {8, 1, 0});
    Step();
    EXPECT_TRUE(probe->GroundTest());
    EXPECT_FALSE(floating->GroundTest());
}
