// Turning the view by drags (MouseLooking) and the first-person camera controller's bob, roll and
// measured turn (FPSController).
#include "WeaponsFixture.h"

#include "player/MouseLooking.h"
#include "wildlife/HuntBook.h"

#include "platform/Input.h"
#include "platform/ui/Selectable.h"

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace game::player;
using namespace platform;

// Tests store their preferences first, then call Build, then queue touches and step frames. The
// result is read either from the look component's own yaw and pitch or, through View, from the
// direction the camera really faces, which also covers the path from the look object to the
// camera.
struct LookTest : weapons_test::WeaponsTest {
    Rig rig;
    MouseLooking* look = nullptr;
    Transform* lookObject = nullptr;

    void Build() {
        rig = MakeRig();
        lookObject = rig.player->transform().Find("Look");
        look = lookObject->gameObject().AddComponent<MouseLooking>();
        // One frame lets the new component start before a test queues its first touch.
        Step(1);
    }
    /// Yaw and pitch of the view in degrees (pitch up positive).
    Vec2 View() const {
        Vec3 f = rig.view->transform().forward();
        // Yaw is 0 along +z and grows toward +x. The forward vector has length 1, so its height is
        // the sine of the pitch: a y of 0.5 reads as 30 degrees up.
        return {std::atan2(f.x, f.z) * kRad2Deg, std::asin(f.y) * kRad2Deg};
    }
    /// One finger goes down at `from`, moves by `by` in one frame, then rests for a second and lifts.
    void Drag(Vec2 from, Vec2 by, int finger = 1) {
        engine.input().QueueTouchDown(finger, from);
        Step(1);
        engine.input().QueueTouchMove(finger, from + by);
        // The view goes on turning by halves after the move, so the rest lets that tail run out
        // before the finger lifts.
        StepSeconds(1);
        engine.input().QueueTouchUp(finger, from + by);
        Step(2);
    }
};

TEST_F(LookTest, without_a_stored_sensitivity_the_look_uses_and_stores_the_default) {
    Build();
    EXPECT_FLOAT_EQ(look->sensitivityX, 0.4f);
    EXPECT_FLOAT_EQ(look->sensitivityY, 0.4f);
    // The fallback of -1 tells a stored default from a missing key.
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::kSens, -1), 0.4f);
}

// The doubling comes from the halving tail: 300 pixels at 0.6 turn 300 * 0.6 / 60 = 3 degrees in
// the first frame, then 1.5, 0.75 and so on, which adds up to 6.
TEST_F(LookTest, a_drag_turns_the_view_by_about_twice_its_length_times_sensitivity_and_frame_time) {
    engine.prefs().SetFloat(keys::kSens, 0.6f);
    Build();
    const float dt = 1.0f / 60;
    struct Case {
        const char* name;
        Vec2 by;
        Vec2 turn;  ///< yaw right, pitch up
    } cases[] = {
        {"right turns right", {300, 0}, {2 * 300 * 0.6f * dt, 0}},
        {"left turns left", {-300, 0}, {-2 * 300 * 0.6f * dt, 0}},
        {"up tilts up", {0, 200}, {0, 2 * 200 * 0.6f * dt}},
        {"down tilts down", {0, -200}, {0, -2 * 200 * 0.6f * dt}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // Measured afresh per case because turns add up; the cases come in opposite pairs, so the
        // view stays far from the pitch stop.
        Vec2 before = View();
        Drag({400, 360}, tc.by);
        Vec2 turned = View() - before;
        EXPECT_NEAR(turned.x, tc.turn.x, 0.02f);
        EXPECT_NEAR(turned.y, tc.turn.y, 0.02f);
    }
}

TEST_F(LookTest, a_drag_turns_the_view_by_its_length_alone_whatever_the_frame_rate_or_time_scale) {
    engine.prefs().SetFloat(keys::kSens, 0.6f);
    Build();
    // 300 pixels to the right in 10 moves, the finger lifting on the last frame of the stroke.
    auto stroke = [&](float from, float by, double dt) {
        engine.input().QueueTouchDown(1, {from, 360});
        Step(1, dt);
        for (int i = 1; i <= 10; ++i) {
            engine.input().QueueTouchMove(1, {from + by * float(i) / 10, 360});
            Step(1, dt);
        }
        engine.input().QueueTouchUp(1, {from + by, 360});
        StepSeconds(1, dt);
        return look->yaw();
    };
    const float expected = 2 * 300 * 0.6f / 60;  // the turn of a drag at 60 frames a second
    struct Case {
        const char* name;
        double dt;
        double timeScale;
    } cases[] = {{"60 fps", 1.0 / 60, 1}, {"15 fps", 1.0 / 15, 1}, {"20 fps", 0.05, 1}, {"frozen hunt", 1.0 / 60, 0}};
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // At a time scale of 0 game time stands still, yet the drag has to turn the view by the
        // same 6 degrees.
        engine.time().timeScale = tc.timeScale;
        float before = look->yaw();
        EXPECT_NEAR(stroke(300, 300, tc.dt) - before, expected, 0.05f);
    }
    // The last case leaves time frozen, so it is set running again for the return stroke.
    engine.time().timeScale = 1;
    // A slow stroke forward at 15 fps, then a quick one back in a single move at 60 fps.
    float start = look->yaw();
    stroke(300, 300, 1.0 / 15);
    // If turns grew with the frame time, the strokes at 15 fps would turn four times as far as
    // this one at 60 fps and the two would not cancel.
    engine.input().QueueTouchDown(1, {600, 360});
    Step(1);
    engine.input().QueueTouchMove(1, {300, 360});
    Step(1);
    engine.input().QueueTouchUp(1, {300, 360});
    StepSeconds(1);
    EXPECT_NEAR(look->yaw(), start, 0.05f) << "equal drags there and back cancel";
}

TEST_F(LookTest, the_drag_keeps_turning_for_a_few_frames_after_the_finger_stops) {
    Build();
    engine.input().QueueTouchDown(1, {400, 360});
    Step(1);
    engine.input().QueueTouchMove(1, {700, 360});
    Step(1);
    float first = look->yaw();
    Step(1);
    float second = look->yaw();
    EXPECT_GT(first, 0);
    // At the default 0.4 the first frame turns 300 * 0.4 / 60 = 2 degrees and the second adds 1.
    EXPECT_NEAR(second - first, first / 2, 1e-3f) << "the previous position follows halfway each frame";
}

TEST_F(LookTest, only_the_first_touch_left_of_the_right_fifth_turns_the_view) {
    Build();
    // The right fifth of 1280 starts at 1024 and this touch is at 1088. In the look area the same
    // drag would pitch the view by about 2.7 degrees.
    Drag({0.85f * 1280, 360}, {0, 200});
    EXPECT_FLOAT_EQ(look->pitch(), 0) << "a lone touch on the right fifth";
    engine.input().QueueTouchDown(1, {0.9f * 1280, 300});  // first down, but on the controls
    Step(1);
    engine.input().QueueTouchDown(2, {300, 300});
    Step(1);
    engine.input().QueueTouchMove(1, {0.9f * 1280 - 50, 300});  // still on the right fifth
    engine.input().QueueTouchMove(2, {450, 300});
    StepSeconds(0.5);
    // Finger 1 went from 1152 to 1102, still past 1024, so the 2 degrees come from finger 2's 150
    // pixels alone.
    EXPECT_NEAR(look->yaw(), 2 * 150 * 0.4f / 60, 0.01f) << "the second finger turned it";
}

TEST_F(LookTest, a_finger_sliding_in_from_the_controls_turns_the_view_only_by_what_it_moves_after) {
    Build();
    engine.input().QueueTouchDown(1, {0.9f * 1280, 360});
    Step(1);
    engine.input().QueueTouchMove(1, {900, 360});  // into the look area
    Step(1);
    // The 252 pixels that carried the finger across the edge count for nothing; the next 100 give
    // about 1.33 degrees.
    EXPECT_FLOAT_EQ(look->yaw(), 0);
    engine.input().QueueTouchMove(1, {1000, 360});
    StepSeconds(1);
    EXPECT_NEAR(look->yaw(), 2 * 100 * 0.4f / 60, 0.01f);
}

TEST_F(LookTest, the_view_stops_at_sixty_degrees_up_and_wraps_a_full_turn_to_zero) {
    engine.prefs().SetFloat(keys::kSens, 2);
    Build();
    // 75 degrees of drag upward.
    Drag({400, 100}, {0, 75 / (2 * 2.0f / 60)});
    EXPECT_FLOAT_EQ(look->pitch(), 60);
    EXPECT_NEAR(View().y, 60, 0.05f);
    // Strokes of 50 degrees, 25 of them in the first frame: the eighth passes 360 in its first frame,
    // wraps to 0 there and adds the other 25.
    for (int i = 0; i < 8; ++i) Drag({100, 360}, {750, 0});
    EXPECT_NEAR(look->yaw(), 25, 0.1f);
}

TEST_F(LookTest, the_view_is_frozen_while_paused_and_after_the_hunt) {
    weapons_test::RecordedHunt& hunt = Recorded("rifle");
    Build();
    hunt.paused = true;
    Drag({400, 360}, {300, 0});
    EXPECT_FLOAT_EQ(look->yaw(), 0);
    // The pause is lifted before the hunt is ended, so the second drag tests the end of the hunt
    // by itself.
    hunt.paused = false;
    HuntBook::isOver = true;
    Drag({400, 360}, {300, 0});
    EXPECT_FLOAT_EQ(look->yaw(), 0);
}

// ------------------------------------------------------------------------------------ FPSController

TEST_F(LookTest, standing_still_the_view_camera_settles_above_its_rest_position) {
    Build();
    Vec3 rest = rig.fps->cameraRestPosition();
    StepSeconds(3);
    EXPECT_NEAR(rig.view->transform().localPosition.value().y, rest.y + 0.3f, 1e-3f);
    EXPECT_NEAR(rig.view->transform().localPosition.value().x, rest.x, 1e-4f);
}

TEST_F(LookTest, a_bolt_impulse_rolls_the_view_and_settles_back_in_about_two_seconds) {
    Build();
    rig.fps->CameraForceRotation({0, 0, 20});
    // DeltaAngle gives a signed roll: an Euler angle of 358 reads as -2, which the check for
    // having settled needs.
    auto roll = [&] { return DeltaAngle(0, rig.view->transform().localEulerAngles().z); };
    StepSeconds(0.15);
    EXPECT_GT(roll(), 2);
    StepSeconds(1.85);
    EXPECT_LT(std::abs(roll()), 0.5f);
}

TEST_F(LookTest, a_turn_across_north_shows_as_a_jump_of_about_a_full_turn_for_one_frame) {
    Build();
    engine.Destroy(look);  // it would overwrite the rotations set here
    lookObject->localRotation = Euler(0, 359, 0);
    Step(2);
    lookObject->localRotation = Euler(0, 1, 0);
    Step(1);
    // The measured turn is the plain difference between two frames, 1 - 359 = -358, and not the
    // short way round of +2. Code that reads rotationDif has to expect this jump.
    EXPECT_NEAR(rig.fps->rotationDif.y, -358, 0.5f);
    Step(1);
    EXPECT_NEAR(rig.fps->rotationDif.y, 0, 1e-3f);
}

TEST_F(LookTest, the_controller_switches_the_gun_view_and_eases_its_handed_values) {
    Build();
    // The argument is the state the gun view gets, so false hides it and true shows it.
    rig.fps->HideGun(false);
    EXPECT_FALSE(rig.gunView->enabled());
    rig.fps->HideGun(true);
    EXPECT_TRUE(rig.gunView->enabled());
    rig.fps->Stun(10);
    Step(1);
    EXPECT_NEAR(rig.fps->stun(), 9.5f, 1e-4f) << "a twentieth fades each frame";
    rig.fps->Holdbreath(0);
    Step(1);
    // Breath starts at 1 and closes a tenth of the gap to its target per frame: 1 + (0 - 1) / 10 =
    // 0.9.
    EXPECT_NEAR(rig.fps->breath(), 0.9f, 1e-4f) << "a tenth of the way each frame";
    rig.fps->Boost(1.4f);
    EXPECT_FLOAT_EQ(rig.motor->boostMult, 1.4f);
    StepSeconds(5);
    EXPECT_NEAR(rig.motor->boostMult, 1, 0.01f);
    rig.fps->Jump(true);
    EXPECT_TRUE(rig.motor->inputJump);
}

// A single turn is added or taken before the clamp: -370 becomes -10, while -730 becomes -370 and
// is then held at -360. Both classes have their own ClampAngle, and the table holds them to the
// same results.
TEST_F(LookTest, clamp_angle_wraps_once_then_clamps) {
    struct Case {
        float angle, min, max, expected;
    } cases[] = {{-370, -360, 360, -10}, {370, -360, 360, 10},    {75, -60, 60, 60},
                 {-75, -60, 60, -60},    {-730, -360, 360, -360}, {30, -60, 60, 30}};
    for (auto& tc : cases) {
        EXPECT_FLOAT_EQ(FPSController::ClampAngle(tc.angle, tc.min, tc.max), tc.expected) << tc.angle;
        EXPECT_FLOAT_EQ(MouseLooking::ClampAngle(tc.angle, tc.min, tc.max), tc.expected) << tc.angle;
    }
}
