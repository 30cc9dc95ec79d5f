/*
 * Queues raw touch, key and mouse events and checks what the input reports once BeginFrame has
 * turned them into the state of a frame, then pins down the conventions of the rotation helpers.
 * Queued events are not visible until the next BeginFrame, so the input tests alternate between
 * the two. The rotation tests compare turned vectors rather than quaternions, since a quaternion
 * and its negative are the same rotation.
 */
#include "platform/Input.h"
#include "platform/Math.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(InputTest, touches_keep_device_order_and_move_through_their_phases) {
    Input in;
    in.QueueTouchDown(7, {10, 10});
    in.QueueTouchDown(3, {20, 20});
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 2);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.QueueTouchMove(7, {15, 12});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The change is counted from the position a frame earlier: (15, 12) less (10, 10).
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vec2(5, 2));
    EXPECT_EQ(in.GetTouch(1).phase, TouchPhase::Stationary);
    in.QueueTouchUp(7, {15, 12});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    // The ended touch has left the list and the other has moved from index 1 to 0, so a finger
    // must be followed by its id, not by its index.
    EXPECT_EQ(in.GetTouch(0).fingerId, 3);
}

TEST(InputTest, a_touch_down_and_up_in_one_frame_is_seen_over_two_frames) {
    Input in;
    in.QueueTouchDown(1, {5, 5});
    in.QueueTouchUp(1, {5, 5});
    // The release is held back for the next frame; handled at once, the tap would never be seen as
    // begun.
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
}

TEST(InputTest, a_cancelled_touch_ends_as_canceled_and_never_clicks) {
    Input in;
    in.QueueTouchDown(4, {5, 5});
    in.BeginFrame();
    in.QueueTouchCancel(4);
    in.BeginFrame();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
    in.BeginFrame();
    EXPECT_EQ(in.touchCount(), 0);
}

TEST(InputTest, keys_report_pressed_held_and_released_frames_and_drive_axes) {
    Input in;
    in.QueueKeyDown("d");
    in.QueueKeyDown("escape");
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown("d"));
    EXPECT_TRUE(in.backPressed());
    EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1);
    in.QueueKeyUp("escape");
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown("d"));
    EXPECT_TRUE(in.GetKey("d"));
    EXPECT_TRUE(in.GetKeyUp("escape"));
    in.QueueKeyDown("space");
    // Mouse axes give a tenth of the queued motion, 20 becoming 2, and fall back to 0 in a frame
    // without motion.
    in.QueueMouseMotion({20, -10});
    in.BeginFrame();
    EXPECT_TRUE(in.GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 2);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse Y"), -1);
    in.BeginFrame();
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse X"), 0);
}

static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST(MathTest, left_handed_axes_with_yaw_turning_forward_to_the_right) {
    ExpectNear(Euler(0, 90, 0) * Forward(), {1, 0, 0});
    ExpectNear(Euler(90, 0, 0) * Forward(), {0, -1, 0});  // positive pitch looks down
    ExpectNear(Euler(0, 0, 90) * Right(), {0, 1, 0});
    Vec3 f = glm::normalize(Vec3(0.3f, 0, 0.8f));
    // For a level direction the right-hand side is (z, 0, -x): looking along +z, right is +x.
    ExpectNear(RightOf(LookRotation(f)), glm::normalize(Vec3(f.z, 0, -f.x)));
}

TEST(MathTest, euler_angles_apply_z_then_x_then_y_and_round_trip) {
    Quat q = Euler(30, 45, 60);
    // The rightmost factor acts on the vector first, so this product turns about z, then x, then
    // y.
    Quat manual = AngleAxis(45, Up()) * AngleAxis(30, Right()) * AngleAxis(60, Forward());
    ExpectNear(q * Vec3(1, 2, 3), manual * Vec3(1, 2, 3));
    ExpectNear(EulerAngles(q), {30, 45, 60});
    // Angles are read back within one positive turn: -10 becomes 350 and 370 becomes 10.
    ExpectNear(EulerAngles(Euler(-10, 370, 0)), {350, 10, 0});
}

TEST(MathTest, look_rotation_points_forward_at_the_target) {
    Vec3 dir{-3, 1, 2};
    ExpectNear(ForwardOf(LookRotation(dir)), glm::normalize(dir));
    // Straight up is parallel to the usual up vector, so their cross product gives no sideways
    // axis; forward must come out right regardless.
    ExpectNear(ForwardOf(LookRotation({0, 1, 0})), {0, 1, 0});
    EXPECT_NEAR(DeltaAngle(350, 10), 20, 1e-4);
}

TEST(MathTest, from_to_rotation_turns_one_direction_onto_another_the_shortest_way) {
    const Vec3 cases[][2] = {
        {Up(), Vec3(0.3f, 1, 0)},  // a slope's normal
        {Forward(), Right()},
        {Up(), Up()},
        {Up(), -Up()},  // opposite: some half turn
        {Forward(), Vec3(0, 0, -2)},
        {Vec3(1, 2, 3), Vec3(-3, 0.5f, 1)},
    };
    for (const auto& c : cases) {
        Quat q = FromToRotation(c[0], c[1]);
        Vec3 turned = q * glm::normalize(c[0]);
        EXPECT_NEAR(glm::length(turned - glm::normalize(c[1])), 0, 1e-4f);
        float want = Angle(c[0], c[1]);
        // Landing on the target is not enough, as extra spin about it would go unnoticed; the
        // rotation's own angle must equal the angle between the directions. For opposite
        // directions many axes do, and none is prescribed.
        EXPECT_NEAR(glm::degrees(glm::angle(q)), want, 0.05f) << "no twist beyond the turn itself";
    }
}
