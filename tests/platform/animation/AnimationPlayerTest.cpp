/*
 * Tests keyframe sampling and the clip player on their own, with no engine or scene. The fixture
 * loads four clips that move a part named Body; the player tests start, fade, queue or stop them,
 * push time forward in steps of 1/60 s and then read weights, clip times and the blended pose. The
 * pose is read after at least one Update, since that is what brings it up to date.
 */
#include "platform/animation/AnimationPlayer.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr float kStep = 1.0f / 60.0f;

// Position runs in a straight line from one value to the other over the length, while the yaw has
// a single key and stays constant. Position can thus reveal the clip time, and yaw the blend
// between clips.
AnimationClipPtr MakeClip(const std::string& name, float length, WrapMode wrap, Vec3 from, Vec3 to,
                          float yawDegrees = 0) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->wrapMode = wrap;
    auto& body = clip->Track("Body");
    body.position = {{0, from}, {length, to}};
    body.rotation = {{0, AngleAxis(yawDegrees, Up())}};
    return clip;
}

// Rounds to the nearest whole frame, so 0.25 s is 15 steps. Plain truncation could drop a step
// when the float quotient lands just below a whole number.
void Advance(AnimationPlayer& player, float seconds) {
    int frames = static_cast<int>(std::lround(seconds / kStep));
    for (int i = 0; i < frames; ++i) player.Update(kStep);
}

float Yaw(const Quat& q) { return EulerAngles(q).y; }

}  // namespace

TEST(SampleKeys, holds_outside_the_keys_and_interpolates_between_them) {
    // The keys begin at 1, so time 0 lies before the first one. Time 2 is halfway, giving x = 2
    // and z = -1, and time 9 holds the last key.
    std::vector<Keyframe<Vec3>> keys = {{1, {0, 0, 0}}, {3, {4, 0, -2}}};
    struct Case {
        float time;
        Vec3 expected;
    };
    for (auto [time, expected] :
         {Case{0, {0, 0, 0}}, Case{1, {0, 0, 0}}, Case{2, {2, 0, -1}}, Case{3, {4, 0, -2}}, Case{9, {4, 0, -2}}}) {
        SCOPED_TRACE(time);
        Vec3 v = SampleKeys(keys, time);
        EXPECT_NEAR(v.x, expected.x, 1e-5f);
        EXPECT_NEAR(v.z, expected.z, 1e-5f);
    }
}

TEST(SampleKeys, rotation_takes_the_short_way_round) {
    // 350 degrees stored as the negated quaternion of -10: halfway to +10 must be 0, not 180.
    Quat minusTen = AngleAxis(-10, Up());
    std::vector<Keyframe<Quat>> keys = {{0, -minusTen}, {1, AngleAxis(10, Up())}};
    Quat mid = SampleKeys(keys, 0.5f);
    // Compares forward directions rather than components, because q and -q are the same rotation.
    EXPECT_LT(Angle(ForwardOf(mid), Forward()), 0.01f);
}

struct AnimationPlayerTest : ::testing::Test {
    AnimationPlayer player;
    void SetUp() override {
        // Added first, which makes it the default that Play without a name starts.
        player.AddClip(MakeClip("Idle", 1.0f, WrapMode::Loop, {0, 0, 0}, {0, 0, 0}, 0));
        player.AddClip(MakeClip("Run", 0.5f, WrapMode::Loop, {0, 2, 0}, {0, 2, 0}, 90));
        player.AddClip(MakeClip("Reload", 1.0f, WrapMode::Once, {0, 0, 0}, {1, 0, 0}));
        player.AddClip(MakeClip("Walk", 1.0f, WrapMode::Loop, {0, 0, 0}, {1, 0, 0}));
    }
    const PartPose& Body() {
        const PartPose* p = player.pose().Find("Body");
        EXPECT_TRUE(p);
        return *p;
    }
};

TEST_F(AnimationPlayerTest, first_clip_is_the_default_and_unknown_clips_change_nothing) {
    EXPECT_EQ(player.defaultClip(), "Idle");
    EXPECT_TRUE(player.Play());
    EXPECT_TRUE(player.IsPlaying("Idle"));
    EXPECT_FALSE(player.Play("Nope"));
    EXPECT_FALSE(player.CrossFade("Nope", 0.2f));
    EXPECT_TRUE(player.IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(player.Length("Run"), 0.5f);
    EXPECT_FLOAT_EQ(player.Length("Nope"), 0);
    player.SetDefaultClip("Run");
    player.Play();
    EXPECT_TRUE(player.IsPlaying("Run"));
    EXPECT_FALSE(player.IsPlaying("Idle"));
}

TEST_F(AnimationPlayerTest, cross_fade_shares_the_weights_halfway_and_ends_on_the_new_clip) {
    player.Play("Idle");
    player.Update(kStep);
    player.CrossFade("Run", 0.5f);

    Advance(player, 0.25f);
    EXPECT_NEAR(player.Weight("Idle"), 0.5f, 1e-4f);
    EXPECT_NEAR(player.Weight("Run"), 0.5f, 1e-4f);
    EXPECT_NEAR(Body().position.y, 1.0f, 1e-3f);      // halfway between 0 and 2
    EXPECT_NEAR(Yaw(Body().rotation), 45.0f, 0.05f);  // halfway between 0 and 90 degrees
    EXPECT_FLOAT_EQ(Body().weight, 1);

    Advance(player, 0.25f);
    EXPECT_NEAR(player.Weight("Run"), 1.0f, 1e-5f);
    // At the end of the fade the old clip is stopped, not merely given weight 0.
    EXPECT_FALSE(player.IsPlaying("Idle"));
    EXPECT_FLOAT_EQ(player.Weight("Idle"), 0);
    EXPECT_NEAR(Body().position.y, 2.0f, 1e-4f);
    EXPECT_NEAR(Yaw(Body().rotation), 90.0f, 0.05f);
}

TEST_F(AnimationPlayerTest, cross_fading_every_frame_still_arrives_within_the_fade) {
    player.Play("Idle");
    for (int i = 0; i < 30; ++i) {  // 0.5 s
        player.CrossFade("Walk", 0.5f);
        player.Update(kStep);
    }
    // Thirty steps of 1/60 s cover the 0.5 s fade exactly, so a call that restarted the fade would
    // leave the weight short of 1.
    EXPECT_NEAR(player.Weight("Walk"), 1.0f, 1e-4f);
    EXPECT_FALSE(player.IsPlaying("Idle"));
    // And the repeated calls did not rewind it.
    EXPECT_NEAR(player.Time("Walk"), 0.5f, 1e-4f);
}

TEST_F(AnimationPlayerTest, first_cross_fade_eases_out_of_the_rest_pose) {
    player.CrossFade("Run", 0.5f);
    Advance(player, 0.25f);
    EXPECT_NEAR(Body().weight, 0.5f, 1e-3f);
    EXPECT_NEAR(Body().position.y, 2.0f, 1e-4f);  // the clip's own value; the weight says how much
    Advance(player, 0.25f);
    EXPECT_NEAR(Body().weight, 1.0f, 1e-4f);
}

TEST_F(AnimationPlayerTest, normalized_position_advances_by_time_over_length_and_a_loop_wraps) {
    player.Play("Walk");  // 1 s, x from 0 to 1
    Advance(player, 0.25f);
    EXPECT_NEAR(player.NormalizedTime("Walk"), 0.25f, 1e-4f);
    float xAtQuarter = Body().position.x;
    EXPECT_NEAR(xAtQuarter, 0.25f, 1e-3f);

    player.Play("Run");  // 0.5 s
    Advance(player, 0.3f);
    // 0.3 s of a 0.5 s clip is 0.6.
    EXPECT_NEAR(player.NormalizedTime("Run"), 0.6f, 1e-4f);

    player.Play("Walk");  // already stopped by Run: starts over
    Advance(player, 1.25f);
    EXPECT_TRUE(player.IsPlaying("Walk"));
    EXPECT_NEAR(player.NormalizedTime("Walk"), 1.25f, 1e-3f);  // keeps counting rounds
    EXPECT_NEAR(Body().position.x, xAtQuarter, 1e-3f);         // the pose wrapped
}

TEST_F(AnimationPlayerTest, once_clip_stops_at_its_end_and_holds_its_last_pose) {
    player.Play("Reload");
    Advance(player, 0.5f);
    EXPECT_TRUE(player.IsPlaying("Reload"));
    Advance(player, 0.75f);
    EXPECT_FALSE(player.IsPlaying("Reload"));
    EXPECT_FALSE(player.isPlaying());
    // 1.25 s were played, but a Once clip counts no further than its end, unlike a loop.
    EXPECT_FLOAT_EQ(player.NormalizedTime("Reload"), 1);
    EXPECT_NEAR(Body().position.x, 1.0f, 1e-5f);

    // Playing it again starts over; playing a running clip does not rewind it.
    player.Play("Reload");
    Advance(player, 0.25f);
    player.Play("Reload");
    // A step of zero updates the player without moving time, so the 0.25 from the 15 steps before
    // must still stand.
    player.Update(0);
    EXPECT_NEAR(player.NormalizedTime("Reload"), 0.25f, 1e-4f);
}

TEST_F(AnimationPlayerTest, queued_clip_starts_when_the_once_clip_ends) {
    player.Play("Reload");
    player.PlayQueued("Idle");
    Advance(player, 0.5f);
    EXPECT_FALSE(player.IsPlaying("Idle"));
    // Brings the total to 1.1 s, just past the end of the 1 s Reload.
    Advance(player, 0.6f);
    EXPECT_TRUE(player.IsPlaying("Idle"));
    EXPECT_FALSE(player.IsPlaying("Reload"));
}

TEST_F(AnimationPlayerTest, off_screen_model_stands_still_unless_told_to_play_anyway) {
    player.Play("Walk");
    player.onScreen = false;
    Advance(player, 0.5f);
    // The clip time stands still off screen, not just the pose, so playing later goes on from 0
    // instead of jumping ahead.
    EXPECT_FLOAT_EQ(player.NormalizedTime("Walk"), 0);
    player.playWhenOffscreen = true;
    Advance(player, 0.5f);
    EXPECT_NEAR(player.NormalizedTime("Walk"), 0.5f, 1e-4f);
}

TEST_F(AnimationPlayerTest, stop_leaves_every_part_unmoved) {
    player.Play("Walk");
    player.Update(kStep);
    EXPECT_FLOAT_EQ(Body().weight, 1);
    player.Stop();
    player.Update(kStep);
    // The part stays in the pose with weight 0 and no position, meaning nothing to apply, while a
    // part named in no clip is not found at all.
    EXPECT_FLOAT_EQ(Body().weight, 0);
    EXPECT_FALSE(Body().hasPosition);
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.pose().Find("Tail"), nullptr);
}
