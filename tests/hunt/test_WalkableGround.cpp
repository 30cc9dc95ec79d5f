/*
 * Checks two kinds of walkable ground through the same two questions: the nearest walkable point
 * within a reach, and whether a path joins two points. The flat field answers by arithmetic on its
 * bounds, the other from a navigation mesh built here out of triangles.
 */
#include "hunt/FlatGround.h"
#include "hunt/NavMeshGround.h"

#include <gtest/gtest.h>

using namespace game::hunt;
using platform::Vec3;

TEST(FlatGroundTest, snaps_to_the_field_within_reach_and_every_field_point_reaches_every_other) {
    FlatGround g({0, 0, 0}, 10, 10);
    auto p = g.SamplePosition({3, 4, -2}, 5);
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, (Vec3{3, 0, -2}));
    EXPECT_FALSE(g.SamplePosition({3, 7, -2}, 5));  // too far above
    EXPECT_FALSE(g.SamplePosition({30, 0, 0}, 5));  // too far beyond the edge
    // x = 12 lies 2 m past the edge at 10, within the reach of 5, so it is pulled back to the
    // edge.
    EXPECT_EQ(*g.SamplePosition({12, 0, 0}, 5), (Vec3{10, 0, 0}));
    EXPECT_EQ(g.CalculatePath({0, 0, 0}, {9, 0, 9}), GroundPathStatus::Complete);
    EXPECT_EQ(g.CalculatePath({0, 0, 0}, {11, 0, 0}), GroundPathStatus::Invalid);
}

TEST(NavMeshGroundTest, answers_from_the_navigation_mesh) {
    // Two 20 m squares 30 m apart: each is walkable, neither reaches the other.
    std::vector<Vec3> v{{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10},
                        {40, 0, -10},  {60, 0, -10}, {60, 0, 10}, {40, 0, 10}};
    // The winding makes each triangle face up: for 0, 2, 1 the edges (20, 0, 20) and (20, 0, 0)
    // cross to (0, 400, 0).
    std::vector<std::uint32_t> idx{0, 2, 1, 0, 3, 2, 4, 6, 5, 4, 7, 6};
    std::string error;
    auto mesh = platform::NavMesh::Build(v, idx, {}, &error);
    ASSERT_TRUE(mesh) << error;
    NavMeshGround g(mesh);
    auto p = g.SamplePosition({2, 3, 2}, 5);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0, 0.3f);
    EXPECT_FALSE(g.SamplePosition({25, 0, 0}, 3));
    EXPECT_EQ(g.CalculatePath({0, 0, 0}, {5, 0, 5}), GroundPathStatus::Complete);
    // Both ends are on the mesh but no ground joins them, which is Partial; Invalid is for a query
    // with no mesh.
    EXPECT_EQ(g.CalculatePath({0, 0, 0}, {50, 0, 0}), GroundPathStatus::Partial);
    EXPECT_EQ(NavMeshGround(nullptr).CalculatePath({0, 0, 0}, {1, 0, 1}), GroundPathStatus::Invalid);
}
