/*
 * Tests the physics world by itself, with no engine objects: colliders go in as descriptions and
 * are known from then on by the id that comes back. The tests fall into ray casts, rigid bodies
 * and the character mover. Rigid bodies advance in Step, while SetPose, RemoveCollider and
 * MoveCharacter count for the very next query without one. Expected values are worked out from
 * half extents, masses and the fixed step, and the tolerances leave room for what stepping and
 * contact gaps add.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

constexpr float kStep = kFixedStep;

// Takes half extents, so {1, 1, 1} is a box 2 m wide. Without body parameters the box is fixed
// scenery; a default BodyParams{} already makes it a dynamic body.
ColliderId AddBox(PhysicsWorld& w, Vec3 position, Vec3 halfExtents, int layer = 0, const std::string& tag = "Untagged",
                  std::optional<BodyParams> body = std::nullopt) {
    ColliderDesc d;
    d.shape = Shape::Box(halfExtents);
    d.position = position;
    d.layer = layer;
    d.tag = tag;
    d.body = body;
    return w.AddCollider(d);
}

ColliderId AddGround(PhysicsWorld& w) { return AddBox(w, {0, -0.5f, 0}, {50, 0.5f, 50}); }

void Simulate(PhysicsWorld& w, float seconds) {
    // Rounded, since the quotient in float may come out just under a whole number and a plain cast
    // would then lose a step.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) w.Step(kStep);
}

// --- ray casts -------------------------------------------------------------------------------------

struct TwoBoxes : ::testing::Test {
    // The world comes first because members are initialised in the order of declaration and both
    // ids are made by it. Each test gets a fresh pair, with front faces at z = 4 and z = 9.
    PhysicsWorld world;
    ColliderId nearBox = AddBox(world, {0, 0, 5}, {1, 1, 1}, 3, "Deer");
    ColliderId farBox = AddBox(world, {0, 0, 10}, {1, 1, 1}, 8, "scene");
};

TEST_F(TwoBoxes, ray_through_both_returns_both_nearest_first_with_point_normal_distance) {
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider, nearBox);
    EXPECT_EQ(hits[1].collider, farBox);
    EXPECT_NEAR(hits[0].distance, 4, 1e-3);
    EXPECT_NEAR(hits[1].distance, 9, 1e-3);
    EXPECT_NEAR(hits[0].point.z, 4, 1e-3);
    EXPECT_NEAR(hits[0].normal.z, -1, 1e-3);
    EXPECT_EQ(hits[0].layer, 3);
    EXPECT_EQ(world.Tag(hits[1].collider), "scene");
}

TEST_F(TwoBoxes, layer_mask_decides_which_boxes_the_ray_sees) {
    // Bit n of the mask stands for layer n. The near box is on layer 3 and the far one on 8, so 1u
    // << 0 meets neither. Expected entries are in ray order, as they are compared place by place.
    struct Case {
        std::uint32_t mask;
        std::vector<int> expected;  // 0 near, 1 far
    } cases[] = {
        {kAllLayers, {0, 1}},
        {1u << 8, {1}},
        {1u << 3, {0}},
        {~(1u << 3), {1}},
        {1u << 0, {}},
        // The bullets' mask: every layer but 2, 4, 26, 27 and 29, written as the signed constant.
        {static_cast<std::uint32_t>(-738197525), {0, 1}},
    };
    for (const auto& c : cases) {
        auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100, c.mask);
        ASSERT_EQ(hits.size(), c.expected.size()) << "mask " << c.mask;
        for (size_t i = 0; i < hits.size(); ++i)
            EXPECT_EQ(hits[i].collider, c.expected[i] == 0 ? nearBox : farBox) << "mask " << c.mask;
    }
}

TEST_F(TwoBoxes, ray_stops_at_its_length_and_single_raycast_returns_the_nearest) {
    // A length of 6 ends between the front faces at 4 and 9, and 3.9 ends just short of the first.
    EXPECT_EQ(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 6).size(), 1u);
    EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 3.9f).empty());
    EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, -1}, 100).empty());
    // The direction has length 2, yet the distance is still 4: it is measured in world units, not
    // in multiples of the direction. An infinite length is accepted.
    auto nearest = world.Raycast({0, 0, 0}, {0, 0, 2}, INFINITY);
    ASSERT_TRUE(nearest);
    EXPECT_EQ(nearest->collider, nearBox);
    EXPECT_NEAR(nearest->distance, 4, 1e-3);
    auto masked = world.Raycast({0, 0, 0}, {0, 0, 1}, 100, 1u << 8);
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->collider, farBox);
}

TEST_F(TwoBoxes, removed_or_moved_collider_is_seen_at_once_without_a_step) {
    world.SetPose(nearBox, {10, 0, 5}, Identity());
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].collider, farBox);
    EXPECT_EQ(world.RaycastAll({10, 0, 0}, {0, 0, 1}, 100).size(), 1u);
    EXPECT_TRUE(world.RemoveCollider(farBox));
    // The id is no longer known the second time, and the result says so.
    EXPECT_FALSE(world.RemoveCollider(farBox));
    EXPECT_TRUE(world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100).empty());
}

TEST_F(TwoBoxes, user_pointer_comes_back_with_the_hit) {
    int marker = 0;
    world.SetUser(farBox, &marker);
    auto hits = world.RaycastAll({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].user, &marker);
    EXPECT_EQ(hits[0].user, nullptr);
}

TEST(Raycast, closed_triangle_mesh_is_reported_once_at_its_entry_point) {
    PhysicsWorld world;
    auto mesh = std::make_shared<TriangleData>();
    // A 2 m cube made of 12 triangles: the ray crosses two of its faces.
    mesh->vertices = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                      {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    mesh->indices = {0, 1, 2, 0, 2, 3, 4, 6, 5, 4, 7, 6, 0, 4, 5, 0, 5, 1,
                     3, 2, 6, 3, 6, 7, 0, 3, 7, 0, 7, 4, 1, 5, 6, 1, 6, 2};
    ColliderDesc d;
    d.shape = Shape::Mesh(mesh);
    d.position = {0, 0, 5};
    ColliderId id = world.AddCollider(d);
    ASSERT_NE(id, kNoCollider);
    // Raised by 0.1 because x = y = 0 lies on the diagonal shared by the two triangles of the
    // front face.
    auto hits = world.RaycastAll({0, 0.1f, 0}, {0, 0, 1}, 100);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 4, 1e-3);
    // The first triangle, 0-1-2, winds so that its normal points to +z, into the cube; the
    // reported normal faces the ray all the same.
    EXPECT_NEAR(hits[0].normal.z, -1, 1e-3);
}

TEST(Raycast, height_field_starts_at_its_origin_and_reports_sample_heights) {
    PhysicsWorld world;
    auto grid = std::make_shared<HeightGrid>();
    grid->columns = 5;
    grid->rows = 4;
    grid->cellSize = 2;
    // Row by row, with columns running fastest. No two samples are alike, so swapped or mirrored
    // axes would show: c = 2, r = 1 holds 1.2 and must be hit at x = 104, z = -18, y = 6.2.
    for (int r = 0; r < grid->rows; ++r)
        for (int c = 0; c < grid->columns; ++c) grid->heights.push_back(static_cast<float>(c + 10 * r) * 0.1f);
    ColliderDesc d;
    d.shape = Shape::HeightField(grid);
    d.position = {100, 5, -20};
    ASSERT_NE(world.AddCollider(d), kNoCollider);
    for (int r = 0; r < grid->rows; ++r) {
        for (int c = 0; c < grid->columns; ++c) {
            // Nudged inside so the rays on the outer edges cannot slip past.
            float nx = c == 0 ? 1e-3f : c == grid->columns - 1 ? -1e-3f : 0;
            float nz = r == 0 ? 1e-3f : r == grid->rows - 1 ? -1e-3f : 0;
            Vec3 above{100 + c * 2.0f + nx, 50, -20 + r * 2.0f + nz};
            auto hit = world.Raycast(above, {0, -1, 0}, 100);
            ASSERT_TRUE(hit) << c << "," << r;
            // Heights rise by 1 over the 2 m between rows, so the nudge of 0.001 shifts the result
            // by little more than 0.0005 and stays under the tolerance.
            EXPECT_NEAR(hit->point.y, 5 + grid->At(c, r), 1e-3) << c << "," << r;
        }
    }
    // One metre outside the edge: the field begins at its position instead of being centred on it.
    EXPECT_FALSE(world.Raycast({99, 50, -20}, {0, -1, 0}, 100));
}

TEST(Raycast, unusable_shapes_are_refused_with_a_reason) {
    PhysicsWorld world;
    auto bad = std::make_shared<TriangleData>();
    bad->vertices = {{0, 0, 0}, {1, 0, 0}};
    bad->indices = {0, 1, 2};
    auto flat = std::make_shared<HeightGrid>();
    flat->columns = 3;
    flat->rows = 3;
    flat->heights = {0, 0, 0};
    ColliderDesc badLayer;
    // A mask has 32 bits, so the last layer is 31.
    badLayer.layer = 32;
    Shape shapes[] = {Shape::Mesh(bad), Shape::HeightField(flat), Shape::Box({0, 1, 1}), Shape::Sphere(0)};
    for (const Shape& s : shapes) {
        ColliderDesc d;
        d.shape = s;
        std::string why;
        EXPECT_EQ(world.AddCollider(d, &why), kNoCollider);
        EXPECT_FALSE(why.empty());
    }
    EXPECT_EQ(world.AddCollider(badLayer), kNoCollider);
    EXPECT_EQ(world.colliderCount(), 0u);
}

TEST(Raycast, grid_triangles_match_the_height_field_surface) {
    HeightGrid g;
    g.columns = 3;
    g.rows = 3;
    g.cellSize = 1;
    g.heights = {0, 1, 0, 2, 0, 3, 0, 1, 4};
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    g.ToTriangles(v, idx);
    ASSERT_EQ(v.size(), 9u);
    ASSERT_EQ(idx.size(), 2u * 2 * 2 * 3);
    PhysicsWorld world;
    auto grid = std::make_shared<HeightGrid>(g);
    ColliderDesc field;
    field.shape = Shape::HeightField(grid);
    world.AddCollider(field);
    PhysicsWorld meshWorld;
    auto mesh = std::make_shared<TriangleData>(TriangleData{v, idx});
    ColliderDesc m;
    m.shape = Shape::Mesh(mesh);
    meshWorld.AddCollider(m);
    // Off-sample points tell the diagonal apart.
    for (Vec3 p : {Vec3{0.3f, 9, 0.2f}, Vec3{0.8f, 9, 0.7f}, Vec3{1.6f, 9, 1.1f}, Vec3{1.2f, 9, 1.9f}}) {
        // In the first cell, with corner heights 0 and 1 in row 0 and 2 and 0 in row 1, the point
        // (0.3, 0.2) has height 0.1 if the cut joins the two zeros and 0.7 if it runs the other
        // way. A field and a mesh cut differently could not agree here.
        auto a = world.Raycast(p, {0, -1, 0}, 20);
        auto b = meshWorld.Raycast(p, {0, -1, 0}, 20);
        ASSERT_TRUE(a && b);
        EXPECT_NEAR(a->point.y, b->point.y, 1e-3) << p.x << "," << p.z;
    }
    // Ground faces up, so these triangles are walkable whichever way one reads them.
    Vec3 n = glm::cross(v[idx[1]] - v[idx[0]], v[idx[2]] - v[idx[0]]);
    EXPECT_GT(n.y, 0);
}

// --- rigid bodies ---------------------------------------------------------------------------------

TEST(RigidBody, falls_and_comes_to_rest_on_the_ground_with_one_enter_event) {
    PhysicsWorld world;
    ColliderId ground = AddGround(world);
    ColliderId box = AddBox(world, {0, 5, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", BodyParams{});
    int enters = 0;
    float impactSpeed = 0;
    for (int i = 0; i < 200; ++i) {
        world.Step(kStep);
        // Read after each step, since the list holds the events of that step only. A box lying
        // still must add nothing to the count in the steps that remain.
        for (const auto& ev : world.collisionsEntered()) {
            EXPECT_TRUE((ev.a == box && ev.b == ground) || (ev.a == ground && ev.b == box));
            ++enters;
            impactSpeed = ev.relativeSpeed;
        }
    }
    EXPECT_EQ(enters, 1);
    // Dropped 4.5 m: about sqrt(2 g h) = 9.4 m/s on arrival.
    EXPECT_NEAR(impactSpeed, std::sqrt(2 * 9.81f * 4.5f), 0.4f);
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(world.Velocity(box)), 0, 0.05f);
}

TEST(RigidBody, gravity_off_body_keeps_its_velocity_and_impulse_adds_momentum) {
    PhysicsWorld world;
    BodyParams floating;
    floating.useGravity = false;
    floating.mass = 2;
    ColliderId box = AddBox(world, {0, 10, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", floating);
    world.AddForce(box, {4, 0, 0}, ForceMode::Impulse);
    // An impulse of 4 on 2 kg is 2 m/s, there at once without a step.
    EXPECT_NEAR(world.Velocity(box).x, 2, 1e-4);
    Simulate(world, 1);
    EXPECT_NEAR(world.Position(box).y, 10, 1e-3);
    EXPECT_NEAR(world.Position(box).x, 2, 0.03f);
    world.AddForce(box, {0, 0, 3}, ForceMode::VelocityChange);
    // VelocityChange leaves the mass out: 3 m/s, not 1.5.
    EXPECT_NEAR(world.Velocity(box).z, 3, 1e-4);
    // A force acts over the next step: 20 N on 2 kg for 0.02 s is 0.2 m/s.
    world.AddForce(box, {0, 20, 0}, ForceMode::Force);
    world.Step(kStep);
    EXPECT_NEAR(world.Velocity(box).y, 0.2f, 1e-3);
}

TEST(RigidBody, drag_slows_a_moving_body_as_documented) {
    PhysicsWorld world;
    BodyParams p;
    p.useGravity = false;
    p.drag = 1;
    ColliderId box = AddBox(world, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", p);
    world.SetVelocity(box, {10, 0, 0});
    Simulate(world, 1);
    // Each step divides the speed by 1 + drag * step = 1.02. Fifty of them leave 10 / 2.69, about
    // 3.7 m/s.
    EXPECT_NEAR(world.Velocity(box).x, 10 * std::pow(1 / (1 + kStep), 50.0f), 0.05f);
}

TEST(RigidBody, frozen_rotation_ignores_torque_and_free_body_spins) {
    PhysicsWorld world;
    BodyParams p;
    p.useGravity = false;
    ColliderId free = AddBox(world, {-5, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", p);
    p.freezeRotation = true;
    ColliderId frozen = AddBox(world, {5, 0, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", p);
    for (ColliderId id : {free, frozen}) world.AddTorque(id, {0, 5, 0}, ForceMode::Impulse);
    Simulate(world, 0.5f);
    EXPECT_GT(Angle(ForwardOf(world.Rotation(free)), Forward()), 10);
    EXPECT_NEAR(Angle(ForwardOf(world.Rotation(frozen)), Forward()), 0, 1e-3);
}

TEST(RigidBody, kinematic_platform_moved_each_step_carries_a_resting_body_up) {
    PhysicsWorld world;
    BodyParams kin;
    kin.isKinematic = true;
    ColliderId platform = AddBox(world, {0, 0, 0}, {2, 0.25f, 2}, 0, "Untagged", kin);
    ColliderId crate = AddBox(world, {0, 0.75f, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", BodyParams{});
    Simulate(world, 0.5f);
    for (int i = 1; i <= 50; ++i) {
        // Set before the step, so that the step sees the move and can pass it on to the crate. At
        // 0.02 m a step this is 1 m/s and ends at y = 1, with the crate's centre still 0.75 above.
        world.SetPose(platform, {0, i * 0.02f, 0}, Identity());
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Position(platform).y, 1, 1e-4);
    EXPECT_NEAR(world.Position(crate).y, 1.75f, 0.05f);
}

TEST(RigidBody, a_kinematic_platform_resting_between_moves_still_carries_a_sleeping_body_when_it_moves) {
    // Left alone, the platform rests and the crate on it falls asleep; then the platform is moved
    // every fourth step only (a model stepped every few frames).
    PhysicsWorld world;
    BodyParams kin;
    kin.isKinematic = true;
    ColliderId platform = AddBox(world, {0, 0, 0}, {2, 0.25f, 2}, 0, "Untagged", kin);
    ColliderId crate = AddBox(world, {0, 0.75f, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", BodyParams{});
    Simulate(world, 4);
    for (int i = 1; i <= 100; ++i) {
        // Four steps' worth of travel at once, 0.04 m, with the last move at i = 100 ending at y =
        // 1. A crate still asleep would stay at 0.75 while the platform rose into it.
        if (i % 4 == 0) world.SetPose(platform, {0, i * 0.01f, 0}, Identity());
        world.Step(kStep);
    }
    EXPECT_NEAR(world.Position(platform).y, 1, 1e-4);
    EXPECT_NEAR(world.Position(crate).y, 1.75f, 0.05f);
}

TEST(RigidBody, parameters_switch_a_body_between_dynamic_and_kinematic) {
    PhysicsWorld world;
    AddGround(world);
    ColliderId box = AddBox(world, {0, 3, 0}, {0.5f, 0.5f, 0.5f}, 0, "Untagged", BodyParams{});
    BodyParams p;
    p.isKinematic = true;
    // Switches the body under its existing id. Left dynamic, the box would reach the ground within
    // the second simulated next: 2.5 m takes about 0.7 s.
    world.SetBodyParams(box, p);
    Simulate(world, 1);
    EXPECT_NEAR(world.Position(box).y, 3, 1e-4);
    p.isKinematic = false;
    world.SetBodyParams(box, p);
    Simulate(world, 2);
    EXPECT_NEAR(world.Position(box).y, 0.5f, 0.02f);
}

// --- character mover ------------------------------------------------------------------------------

struct Character : ::testing::Test {
    PhysicsWorld world;
    ColliderId ground = AddGround(world);
    ColliderId self = kNoCollider;
    // Done here and not in a member initialiser because ASSERT needs a function that returns
    // nothing; when it fails, the test body is not run. With height 2 and centre 1 the position is
    // at the feet, which start 0.2 above the ground.
    void SetUp() override {
        CharacterDesc d;
        d.radius = 0.5f;
        d.height = 2;
        d.center = {0, 1, 0};
        d.position = {0, 0.2f, 0};
        d.tag = "Player";
        self = world.AddCharacter(d);
        ASSERT_NE(self, kNoCollider);
    }
    // perSecond is scaled by the step, but fallPerStep is the distance for each move as it stands.
    // The world is not stepped: the mover does its work inside MoveCharacter.
    void Walk(Vec3 perSecond, float seconds, float fallPerStep = -0.1f) {
        for (int i = 0, n = static_cast<int>(seconds / kStep); i < n; ++i)
            world.MoveCharacter(self, perSecond * kStep + Vec3{0, fallPerStep, 0});
    }
};

TEST_F(Character, falls_onto_the_ground_and_stands_there_grounded) {
    EXPECT_FALSE(world.IsGrounded(self));
    MoveFlags f = world.MoveCharacter(self, {0, -1, 0});
    EXPECT_TRUE(f.below);
    EXPECT_TRUE(world.IsGrounded(self));
    EXPECT_NEAR(world.Position(self).y, 0, 0.02f);
    Walk({0, 0, 0}, 1);
    EXPECT_NEAR(world.Position(self).y, 0, 0.02f);
    EXPECT_TRUE(world.IsGrounded(self));
    // The mover is a collider too: a ray meets its capsule.
    auto hit = world.Raycast({0, 1, -5}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, self);
}

TEST_F(Character, stays_grounded_every_frame_under_a_gentle_fall_standing_or_walking) {
    world.MoveCharacter(self, {0, -1, 0});
    for (Vec3 walk : {Vec3{0, 0, 0}, Vec3{0, 0, 1.5f}}) {
        for (int i = 0; i < 60; ++i) {
            // A drop of 0.002 m is far less than the gap allowed below between feet and ground, so
            // a mover that looked for ground only along its motion could lose it. Asserted inside
            // the loop because a single frame in the air is a failure.
            world.MoveCharacter(self, walk * kStep + Vec3{0, -0.002f, 0});
            ASSERT_TRUE(world.IsGrounded(self)) << "frame " << i;
        }
        EXPECT_NEAR(world.Position(self).y, 0, 0.025f);
    }
}

TEST_F(Character, walks_on_flat_ground_at_the_asked_pace) {
    Walk({0, 0, 2}, 1);
    EXPECT_NEAR(world.Position(self).z, 2, 0.03f);
    EXPECT_NEAR(world.Position(self).y, 0, 0.02f);
}

TEST_F(Character, slides_along_a_wall_it_walks_into_at_an_angle) {
    AddBox(world, {0, 1.5f, 3}, {10, 1.5f, 0.5f});  // wall face at z = 2.5
    Walk({1, 0, 2}, 3);
    Vec3 p = world.Position(self);
    EXPECT_NEAR(p.z, 2.0f, 0.05f) << "stopped by the wall, one radius from its face";
    EXPECT_NEAR(p.x, 3.0f, 0.1f) << "kept the sideways part of its motion";
    EXPECT_NEAR(p.y, 0, 0.02f);
    EXPECT_TRUE(world.MoveCharacter(self, {0, 0, 0.5f}).sides);
}

TEST_F(Character, climbs_a_step_and_a_gentle_ramp_but_not_a_steep_one) {
    // Reaches from z = 2 to 4 with its top at 0.2; a mover stopped by the edge would not get past
    // z = 1.5.
    AddBox(world, {0, 0.1f, 3}, {1, 0.1f, 1});  // 0.2 m step
    Walk({0, 0, 2}, 2);
    EXPECT_NEAR(world.Position(self).y, 0.2f, 0.03f);
    EXPECT_GT(world.Position(self).z, 3);

    struct Ramp {
        float degrees;
        bool climbed;
    } ramps[] = {{25, true}, {60, false}};
    for (const auto& r : ramps) {
        PhysicsWorld w;
        AddGround(w);
        ColliderDesc ramp;
        ramp.shape = Shape::Box({2, 0.1f, 10});
        ramp.rotation = AngleAxis(-r.degrees, Right());                // rises toward +z
        // The slab is 10 long on either side of its middle, so raising the middle by 10 *
        // sin(angle) brings the centre line of the low end to y = 0: 4.2 m up for 25 degrees, 8.7
        // m for 60.
        ramp.position = {0, 10 * std::sin(r.degrees * kDeg2Rad), 10};  // low end on the ground
        w.AddCollider(ramp);
        CharacterDesc d;
        d.center = {0, 1, 0};
        d.position = {0, 0.05f, 0};
        ColliderId c = w.AddCharacter(d);
        // 200 * 0.04 = 8 m of walking, enough to reach the steep slab, whose low end is at z = 10
        // - 10 * cos(60) = 5.
        for (int i = 0; i < 200; ++i) w.MoveCharacter(c, Vec3{0, -0.1f, 2 * kStep});
        if (r.climbed) EXPECT_GT(w.Position(c).y, 1) << r.degrees;
        else EXPECT_LT(w.Position(c).y, 0.5f) << r.degrees;
    }
}

TEST(CharacterOnTerrain, walks_over_rolling_height_field_keeping_its_feet_on_the_ground) {
    PhysicsWorld world;
    auto grid = std::make_shared<HeightGrid>();
    grid->columns = grid->rows = 41;
    grid->cellSize = 1;
    // The gradient reaches 0.45 in x and 0.2 in z, together about 26 degrees, so the ground both
    // rises before the walker and drops away under it.
    auto height = [](float x, float z) { return 1.5f * std::sin(x * 0.3f) + 0.5f * std::cos(z * 0.4f); };
    for (int r = 0; r < grid->rows; ++r)
        for (int c = 0; c < grid->columns; ++c) grid->heights.push_back(height(float(c), float(r)));
    ColliderDesc land;
    land.shape = Shape::HeightField(grid);
    world.AddCollider(land);
    BodyParams shell;
    ColliderId dropped = AddBox(world, {20, 10, 20}, {0.1f, 0.1f, 0.1f}, 0, "Untagged", shell);
    CharacterDesc d;
    d.center = {0, 1, 0};
    d.position = {5, 5, 10};
    ColliderId c = world.AddCharacter(d);
    float fall = 0;
    for (int i = 0; i < 400; ++i) {
        world.Step(kStep);
        bool grounded = world.IsGrounded(c);
        // A speed in m/s that grows with gravity in the air and goes back to zero on the ground.
        // The second kStep, in the move, turns it into a distance.
        fall = grounded ? 0 : fall - 9.81f * kStep;
        world.MoveCharacter(c, Vec3{1.5f * kStep, fall * kStep, 0});
        if (i > 100) {
            Vec3 p = world.Position(c);
            auto below = world.Raycast(p + Vec3{0, 0.5f, 0}, {0, -1, 0}, 5, ~0u);
            ASSERT_TRUE(below);
            // The capsule's lowest point rests on the surface, within the skin and the curvature
            // under its round bottom.
            EXPECT_LT(p.y - height(p.x, p.z), 0.12f) << "step " << i;
            EXPECT_GT(p.y - height(p.x, p.z), -0.05f) << "step " << i;
        }
    }
    EXPECT_GT(world.Position(c).x, 5 + 1.5f * 7.5f);
    Vec3 shellAt = world.Position(dropped);
    // Compared with the ground where the box ended up, as it may have slid or rolled from where it
    // was dropped.
    EXPECT_NEAR(shellAt.y, height(shellAt.x, shellAt.z) + 0.1f, 0.1f);
}

TEST_F(Character, ceiling_stops_an_upward_move) {
    AddBox(world, {0, 3.5f, 0}, {5, 0.5f, 5});  // underside at 3
    // The head is 2 m above the feet, so the underside at 3 stops them at 1.
    MoveFlags f = world.MoveCharacter(self, {0, 5, 0});
    EXPECT_TRUE(f.above);
    EXPECT_NEAR(world.Position(self).y, 1.0f, 0.03f);
}

TEST_F(Character, pushed_out_when_a_collider_appears_inside_it) {
    world.MoveCharacter(self, {0, -1, 0});
    AddBox(world, {0.8f, 1, 0}, {0.5f, 1, 0.5f});  // overlaps the capsule by 0.2 m
    // The box reaches in to x = 0.3 and the capsule out to 0.5. The push comes with the next move,
    // however small, and takes the short way out, to x = -0.2.
    world.MoveCharacter(self, {0, -0.01f, 0});
    EXPECT_NEAR(world.Position(self).x, -0.2f, 0.03f);
}

TEST_F(Character, does_not_hit_itself_and_ignores_layers_it_does_not_collide_with) {
    PhysicsWorld w;
    AddGround(w);
    AddBox(w, {0, 1, 2}, {2, 1, 0.2f}, 5);  // a wall on layer 5
    CharacterDesc d;
    d.center = {0, 1, 0};
    // Clears bit 5 only, so the ground on layer 0 still carries the character while 100 * 0.05 = 5
    // m of walking goes straight through the wall at z = 2.
    d.collideWith = ~(1u << 5);
    ColliderId c = w.AddCharacter(d);
    for (int i = 0; i < 100; ++i) w.MoveCharacter(c, {0, -0.1f, 0.05f});
    EXPECT_NEAR(w.Position(c).z, 5, 0.05f);
}

}  // namespace
}  // namespace platform
