/*
 * Runs the Animation component inside a stepped engine and checks what reaches the child
 * transforms. The tests build a small deer from the same two clips, one holding Body at height 1
 * and the other at 0.5 with Head pitched by 60 degrees, then step the engine and read local
 * positions, rotations or clip times back. A half-finished fade therefore shows as a value midway
 * between two known poses.
 */
#include "EngineFixture.h"

#include "platform/animation/Animation.h"
#include "platform/animation/AnimationSystem.h"

using namespace platform;
using testing_support::EngineTest;

namespace {

/// A deer-like model: root, Body under it, Head under Body, and a Tail nothing animates.
struct Model {
    GameObject* root;
    Transform* body;
    Transform* head;
    Transform* tail;
    Animation* anim;
};

// The fill callback runs once, after the other fields are set, and adds the tracks; this lets a
// fixture member be initialised in one expression.
AnimationClipPtr Clip(const std::string& name, float length, WrapMode wrap,
                      const std::function<void(AnimationClip&)>& fill) {
    auto c = std::make_shared<AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    fill(*c);
    return c;
}

}  // namespace

struct AnimationComponentTest : EngineTest {
    // Both tracks are constant, so the pose does not depend on how far the loop has run and the
    // checks can ignore it.
    AnimationClipPtr idle = Clip("Idle", 1, WrapMode::Loop, [](AnimationClip& c) {
        c.Track("Head").rotation = {{0, Identity()}, {1, Identity()}};
        c.Track("Body").position = {{0, {0, 1, 0}}};
    });
    AnimationClipPtr graze = Clip("Graze", 1, WrapMode::Loop, [](AnimationClip& c) {
        c.Track("Head").rotation = {{0, AngleAxis(60, Right())}};
        c.Track("Body").position = {{0, {0, 0.5f, 0}}};
    });

    // Passing false keeps the model still until a test starts a clip itself. Two models built in
    // one test share the same clip objects.
    Model Build(bool playAutomatically = true) {
        Engine::BuildScope scope(engine);
        Model m;
        m.root = &engine.CreateObject("Deer");
        m.body = &m.root->AddChild("Body").transform();
        m.head = &m.body->gameObject().AddChild("Head").transform();
        m.tail = &m.body->gameObject().AddChild("Tail").transform();
        m.tail->localPosition = {0, 0, -1};
        m.anim = m.root->AddComponent<Animation>();
        m.anim->clips = {idle, graze};
        m.anim->playAutomatically = playAutomatically;
        return m;
    }
};

TEST_F(AnimationComponentTest, default_clip_plays_by_itself_and_poses_the_named_children) {
    Model m = Build();
    Step();
    EXPECT_TRUE(m.anim->IsPlaying("Idle"));
    EXPECT_NEAR(m.body->localPosition.value().y, 1, 1e-5f);
    EXPECT_NEAR(m.tail->localPosition.value().z, -1, 1e-6f);  // not in any clip: left alone
    EXPECT_EQ(engine.Service<AnimationSystem>().count(), 1);
}

TEST_F(AnimationComponentTest, cross_fade_moves_the_children_to_the_new_clip_over_the_fade) {
    Model m = Build();
    Step();
    m.anim->CrossFade("Graze", 0.5f);
    StepSeconds(0.25);
    // Half the fade is done: Body is at 1 + 0.5 * (0.5 - 1) = 0.75 and Head at half of 60 degrees.
    EXPECT_NEAR(m.body->localPosition.value().y, 0.75f, 1e-3f);
    EXPECT_NEAR(EulerAngles(m.head->localRotation).x, 30, 0.1f);
    StepSeconds(0.25);
    EXPECT_NEAR(m.body->localPosition.value().y, 0.5f, 1e-4f);
    EXPECT_NEAR(EulerAngles(m.head->localRotation).x, 60, 0.1f);
    EXPECT_FALSE(m.anim->IsPlaying("Idle"));
}

TEST_F(AnimationComponentTest, first_fade_eases_out_of_the_pose_the_model_was_built_in) {
    Model m = Build(false);
    // Set before the first step and unlike either clip's height, so the value can be traced to the
    // model's own pose.
    m.body->localPosition = {0, 2, 0};
    Step();
    EXPECT_NEAR(m.body->localPosition.value().y, 2, 1e-6f);  // nothing plays yet
    m.anim->CrossFade("Graze", 0.5f);
    StepSeconds(0.25);
    EXPECT_NEAR(m.body->localPosition.value().y, 1.25f, 1e-3f);  // halfway from 2 to 0.5
    StepSeconds(0.25);
    EXPECT_NEAR(m.body->localPosition.value().y, 0.5f, 1e-4f);
}

TEST_F(AnimationComponentTest, clips_follow_scaled_time) {
    Model m = Build();
    Step();
    float before = m.anim->NormalizedTime("Idle");
    engine.time().timeScale = 0;
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(m.anim->NormalizedTime("Idle"), before);
    engine.time().timeScale = 0.5;
    StepSeconds(0.5);
    // Half a second at half speed is 0.25 s, a quarter of the one-second clip.
    EXPECT_NEAR(m.anim->NormalizedTime("Idle"), before + 0.25f, 1e-3f);
}

TEST_F(AnimationComponentTest, disabled_or_destroyed_models_are_left_alone) {
    Model m = Build();
    Step();
    m.anim->SetEnabled(false);
    float before = m.anim->NormalizedTime("Idle");
    StepSeconds(0.2);
    EXPECT_FLOAT_EQ(m.anim->NormalizedTime("Idle"), before);
    m.anim->SetEnabled(true);
    StepSeconds(0.2);
    EXPECT_GT(m.anim->NormalizedTime("Idle"), before);

    // A child destroyed under a playing clip, then the whole model.
    engine.Destroy(&m.head->gameObject());
    // Idle still has a track for Head, which now has no child to move; stepping on must not log an
    // error.
    StepSeconds(0.1);
    engine.Destroy(m.root);
    StepSeconds(0.1);
    EXPECT_EQ(engine.Service<AnimationSystem>().count(), 0);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

TEST_F(AnimationComponentTest, asking_for_a_missing_clip_every_frame_warns_once_and_changes_nothing) {
    Model m = Build();
    for (int i = 0; i < 10; ++i) {
        EXPECT_FALSE(m.anim->CrossFade("Attack", 0.3f));
        Step();
    }
    EXPECT_TRUE(m.anim->IsPlaying("Idle"));
    int warnings = 0;
    // The clip name is matched with its quotes so that other warnings do not count.
    for (auto& e : engine.log().entries())
        if (e.level == LogLevel::Warning && e.text.find("'Attack'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(AnimationComponentTest, a_model_animated_every_few_frames_stands_in_the_same_pose_at_its_turns) {
    // The head turns through the cross-fade to Graze, which starts between two turns.
    Model every = Build(), thin = Build();
    thin.anim->cadence = {5, 3};
    int turns = 0;
    for (int f = 1; f <= 60; ++f) {
        if (f == 22) {
            every.anim->CrossFade("Graze", 0.5f);
            thin.anim->CrossFade("Graze", 0.5f);
        }
        // Taken before the step: between turns the thin model must keep exactly this pose, hence
        // the exact comparison below.
        Quat head = thin.head->localRotation;
        Vec3 body = thin.body->localPosition;
        Step();
        if (thin.anim->cadence.Due(engine.time().frameCount)) {
            ++turns;
            EXPECT_LT(
                Angle(thin.head->localRotation.value() * Forward(), every.head->localRotation.value() * Forward()),
                0.01f)
                << "frame " << f;
            EXPECT_LT(glm::length(thin.body->localPosition.value() - every.body->localPosition.value()), 1e-5f);
        } else {
            EXPECT_EQ(thin.head->localRotation.value(), head) << "frame " << f;
            EXPECT_EQ(thin.body->localPosition.value(), body);
        }
    }
    // 60 frames with one turn in every five give 12, which also proves that the comparison branch
    // ran.
    EXPECT_EQ(turns, 12);
    // Two models that both stood still would pass the comparisons above, so the head must have
    // really turned.
    EXPECT_GT(Angle(every.head->localRotation.value() * Forward(), Forward()), 50) << "the fade was played through";
}
