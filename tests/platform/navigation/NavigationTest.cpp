/*
 * Tests the navigation mesh and the crowd that walks on it, without an engine. Geometry collects
 * triangles, NavMesh::Build turns them into a mesh, and the Field fixture builds one landscape for
 * the tests of nearest points and paths. Crowd adds a NavCrowd on that mesh: its tests add agents,
 * give them destinations, advance time in steps of 1/60 s and read the outcome back through State.
 * Positions are in metres, with the ground in x and z and north towards larger z.
 */
#include "platform/navigation/NavCrowd.h"
#include "platform/navigation/NavMesh.h"

#include <gtest/gtest.h>

#include <cmath>

namespace platform {
namespace {

// Triangle soup for NavMesh::Build. Each shape offsets its indices by the vertices already
// present, so shapes can be added in any order and share no vertices.
struct Geometry {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    /// A flat square of cells at height y, wound clockwise from above (or the other way round).
    void Floor(float x0, float z0, float x1, float z1, float y, float cell = 1, bool flipped = false) {
        // Sides should be whole multiples of the cell, since the count is rounded and the cell
        // size kept: a side of 5 with cells of 2 would become 3 cells, 6 m long.
        int nx = static_cast<int>(std::round((x1 - x0) / cell)), nz = static_cast<int>(std::round((z1 - z0) / cell));
        auto base = static_cast<std::uint32_t>(vertices.size());
        for (int j = 0; j <= nz; ++j)
            for (int i = 0; i <= nx; ++i) vertices.push_back({x0 + i * cell, y, z0 + j * cell});
        // A row has nx + 1 vertices, one more than its cells: with nx = 20, v(3, 2) is base + 45.
        auto v = [&](int i, int j) { return base + static_cast<std::uint32_t>(j * (nx + 1) + i); };
        for (int j = 0; j < nz; ++j) {
            for (int i = 0; i < nx; ++i) {
                std::uint32_t a = v(i, j), b = v(i, j + 1), c = v(i + 1, j), d = v(i + 1, j + 1);
                // Swapping the last two corners of each triangle turns it over without moving a
                // vertex.
                if (flipped) indices.insert(indices.end(), {a, c, b, c, d, b});
                else indices.insert(indices.end(), {a, b, c, c, b, d});
            }
        }
    }
    /// A closed box from lo to hi.
    void Block(Vec3 lo, Vec3 hi) {
        auto base = static_cast<std::uint32_t>(vertices.size());
        // The bits of k choose the corner: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5 is high
        // x, low y, high z.
        for (int k = 0; k < 8; ++k)
            vertices.push_back({(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z});
        // Two triangles a side, in the order low z, high z, bottom, top, low x, high x. The top
        // starts with 2, 6, 3, clockwise from above as in Floor, so it counts as ground.
        const std::uint32_t faces[] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
        for (auto f : faces) indices.push_back(base + f);
    }
};

// A 20 m square field with a wall across its middle (a gap at the north end), and a 6 m island
// 10 m east of it that no path reaches.
struct Field : ::testing::Test {
    std::shared_ptr<NavMesh> mesh;
    static constexpr Vec3 kWest{3, 0, 5};
    static constexpr Vec3 kEast{17, 0, 5};
    static constexpr Vec3 kIsland{33, 0, 3};
    void SetUp() override {
        Geometry g;
        g.Floor(0, 0, 20, 20, 0);
        // Covers z from 0 to 15 and leaves 5 m open to the north. kWest and kEast lie on either
        // side of it at z = 5, so a way between them has to go up and back down.
        g.Block({9, 0, 0}, {11, 2, 15});
        g.Floor(30, 0, 36, 6, 0);
        std::string error;
        mesh = NavMesh::Build(g.vertices, g.indices, {}, &error);
        ASSERT_TRUE(mesh) << error;
        // A failed tile could leave a hole in the ground, which later tests would report as a
        // puzzling missing path.
        ASSERT_EQ(mesh->failedTiles(), 0);
        ASSERT_GT(mesh->polygonCount(), 0);
    }
};

TEST_F(Field, nearest_walkable_point_is_found_within_reach_and_none_beyond) {
    struct Case {
        Vec3 point;
        // Limits the distance in all three axes, so a point 5 m above the ground is out of a reach
        // of 2.
        float reach;
        bool found;
        Vec3 expected;
    } cases[] = {
        {{5, 1, 5}, 2, true, {5, 0, 5}},        // above the ground
        {{5, 0.1f, 5}, 0.5f, true, {5, 0, 5}},  // on it
        {{5, 5, 5}, 2, false, {}},              // too high for the reach
        {{-3, 0, 5}, 5, true, {0.5f, 0, 5}},    // beside the field: its edge, one agent radius in
        {{-3, 0, 5}, 2, false, {}},
        {{10, 2.5f, 5}, 1, true, {10, 2, 5}},  // the wall's top is ground of its own
        {{25, 0, 3}, 10, true, {20 - 0.5f, 0, 3}},
    };
    // Beside the field, x = -3 is 3.5 m from the nearest walkable point at x = 0.5, so a reach of
    // 5 finds it and a reach of 2 does not.
    for (const auto& c : cases) {
        auto p = mesh->SamplePosition(c.point, c.reach);
        ASSERT_EQ(p.has_value(), c.found) << c.point.x << "," << c.point.y << "," << c.point.z;
        if (!c.found) continue;
        EXPECT_NEAR(p->x, c.expected.x, 0.3f);
        EXPECT_NEAR(p->y, c.expected.y, 0.06f);
        EXPECT_NEAR(p->z, c.expected.z, 0.3f);
        EXPECT_LE(glm::length(*p - c.point), c.reach + 1e-4f);
    }
}

TEST_F(Field, path_around_the_wall_is_complete_and_turns_at_the_gap) {
    NavPath path = mesh->CalculatePath(kWest, kEast);
    ASSERT_EQ(path.status, NavPathStatus::Complete);
    // The start, the wall's two northern corners and the target make four at the least.
    ASSERT_GE(path.corners.size(), 4u);
    EXPECT_NEAR(glm::length(path.corners.front() - kWest), 0, 0.3f);
    EXPECT_NEAR(glm::length(path.corners.back() - kEast), 0, 0.3f);
    // Round the wall's north end (z = 15) rather than through it.
    float northmost = 0;
    for (Vec3 c : path.corners) northmost = std::max(northmost, c.z);
    EXPECT_GT(northmost, 15);
    // A lower bound of 22 m: 10 up to the wall's end, 2 across its thickness and 10 back down. The
    // straight line would be 14.
    EXPECT_GT(path.Length(), 2 * (15 - 5) + 2);
}

TEST_F(Field, path_to_the_island_is_partial_and_ends_at_the_nearest_reachable_point) {
    NavPath path = mesh->CalculatePath(kWest, kIsland);
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    ASSERT_FALSE(path.corners.empty());
    // The walkable ground ends at 19.5, one agent radius inside the field's edge at 20, so the
    // path must stop between 18 and 20.
    EXPECT_LT(path.corners.back().x, 20);
    EXPECT_GT(path.corners.back().x, 18);
}

TEST_F(Field, path_from_or_to_nowhere_is_invalid_and_has_no_corners) {
    // The first pair has its target far off the mesh, the second its start 30 m above it; either
    // one alone makes the path invalid.
    for (auto [from, to] : {std::pair{kWest, Vec3{60, 0, 60}}, std::pair{Vec3{5, 30, 5}, kEast}}) {
        NavPath path = mesh->CalculatePath(from, to);
        EXPECT_EQ(path.status, NavPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
    }
    // An area mask that excludes the walkable area finds nothing either.
    EXPECT_EQ(mesh->CalculatePath(kWest, kEast, 1 << 3).status, NavPathStatus::Invalid);
    EXPECT_FALSE(mesh->SamplePosition(kWest, 1, 1 << 3));
    // The same point and reach as in the line above, so the mask alone makes the difference.
    EXPECT_TRUE(mesh->SamplePosition(kWest, 1, kWalkableAreaMask));
}

TEST(NavMeshBuild, ground_wound_either_way_is_walkable_and_steep_ground_is_not) {
    for (bool flipped : {false, true}) {
        Geometry g;
        g.Floor(0, 0, 10, 10, 0, 1, flipped);
        auto mesh = NavMesh::Build(g.vertices, g.indices);
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(mesh->SamplePosition({5, 0, 5}, 0.5f)) << "flipped " << flipped;
    }
    Geometry steep;
    steep.vertices = {{0, 0, 0}, {0, 10, 5}, {10, 0, 0}, {10, 10, 5}};  // 63 degrees
    steep.indices = {0, 1, 2, 2, 1, 3};
    auto mesh = NavMesh::Build(steep.vertices, steep.indices);
    // Ground that is too steep is not an error: the build succeeds and yields a mesh without
    // polygons.
    ASSERT_TRUE(mesh);
    EXPECT_EQ(mesh->polygonCount(), 0);
    // This point lies on the slope itself, so distance cannot be why nothing is found.
    EXPECT_FALSE(mesh->SamplePosition({5, 5, 2.5f}, 3));
}

TEST(NavMeshBuild, unusable_input_is_refused_with_a_reason) {
    std::string error;
    // Index 5 points past the three vertices.
    EXPECT_FALSE(NavMesh::Build({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 5}, {}, &error));
    EXPECT_NE(error.find("index"), std::string::npos);
    // Two indices do not make a triangle, though both are in range.
    EXPECT_FALSE(NavMesh::Build({{0, 0, 0}}, {0, 0}, {}, &error));
    NavMeshBuildSettings bad;
    bad.cellSize = 0;
    // Empty geometry is accepted, as the next lines show, so the cell size must be what is refused
    // here.
    EXPECT_FALSE(NavMesh::Build({}, {}, bad, &error));
    auto empty = NavMesh::Build({}, {});
    ASSERT_TRUE(empty);
    EXPECT_FALSE(empty->SamplePosition({0, 0, 0}, 100));
    EXPECT_EQ(empty->CalculatePath({0, 0, 0}, {1, 0, 1}).status, NavPathStatus::Invalid);
}

TEST(NavMeshBuild, large_ground_builds_in_tiles_that_join_up) {
    Geometry g;
    g.Floor(0, 0, 60, 60, 0, 2);
    NavMeshBuildSettings s;
    // Tile size is counted in cells, and 32 of them make 8 m. The 60 m ground then needs 8 tiles a
    // side.
    s.tileSize = 32;  // 8 m tiles: the ground spans several
    auto mesh = NavMesh::Build(g.vertices, g.indices, s);
    ASSERT_TRUE(mesh);
    EXPECT_GT(mesh->tileCount(), 16);
    NavPath path = mesh->CalculatePath({2, 0, 2}, {58, 0, 58});
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // From (2, 2) to (58, 58) is 56 times the root of 2, about 79.2 m. The narrow tolerance shows
    // that the path crosses the tile borders without detours.
    EXPECT_NEAR(path.Length(), std::sqrt(2.0f) * 56, 0.5f);
}

// --- crowd ----------------------------------------------------------------------------------------

struct Crowd : Field {
    std::unique_ptr<NavCrowd> crowd;
    static constexpr float kDt = 1.0f / 60;
    void SetUp() override {
        Field::SetUp();
        crowd = std::make_unique<NavCrowd>(mesh);
    }
    void Run(float seconds) {
        // Rounds to whole updates, so half a second is 30 of them and not 29 through float error.
        for (int i = 0, n = static_cast<int>(std::lround(seconds / kDt)); i < n; ++i) crowd->Update(kDt);
    }
};

TEST_F(Crowd, agent_walks_to_its_target_at_its_speed_and_reports_what_is_left) {
    NavAgentParams p;
    p.speed = 2;
    // Reaches the speed of 2 in 0.1 s, so the half second run below ends in steady walking.
    p.acceleration = 20;
    NavAgentId id = crowd->AddAgent({2, 0, 17}, Identity(), p);
    ASSERT_NE(id, kNoAgent);
    Vec3 target{18, 0, 17};  // straight along the open north strip
    ASSERT_TRUE(crowd->SetDestination(id, target));
    // The path is still pending before the first update, yet the distance can already be read: 18
    // - 2 = 16.
    EXPECT_TRUE(crowd->State(id).pathPending);
    EXPECT_NEAR(crowd->State(id).remainingDistance, 16, 0.3f);
    Run(0.5f);
    NavAgentState s = crowd->State(id);
    EXPECT_FALSE(s.pathPending);
    EXPECT_TRUE(s.hasPath);
    Vec3 before = s.position;
    Run(4);
    s = crowd->State(id);
    EXPECT_NEAR(glm::length(s.position - before) / 4, 2, 0.1f) << "cruises at the set speed";
    EXPECT_NEAR(s.remainingDistance, glm::length(target - s.position), 0.1f);
    EXPECT_NEAR(glm::length(s.velocity), 2, 0.1f);
    // The 16 m take 8 s at this speed; with this run 10.5 s have passed, enough to arrive and come
    // to rest.
    Run(6);
    s = crowd->State(id);
    EXPECT_LT(glm::length(s.position - target), 0.3f);
    EXPECT_LT(s.remainingDistance, 0.3f);
    EXPECT_LT(glm::length(s.velocity), 0.1f);
}

TEST_F(Crowd, remaining_distance_follows_the_path_round_the_wall_not_the_straight_line) {
    NavAgentId id = crowd->AddAgent(kWest, Identity());
    ASSERT_TRUE(crowd->SetDestination(id, kEast));
    Run(0.2f);
    NavAgentState s = crowd->State(id);
    // Measured afresh from where the agent now stands, so both lengths start at the same point.
    NavPath path = mesh->CalculatePath(s.position, kEast);
    EXPECT_NEAR(s.remainingDistance, path.Length(), 0.5f);
    // The straight line is about 14 m, so a value above 20 must follow the way round the wall.
    EXPECT_GT(s.remainingDistance, 20);
    Run(20);
    EXPECT_LT(glm::length(crowd->State(id).position - kEast), 0.5f);
}

TEST_F(Crowd, agent_brakes_at_its_stopping_distance) {
    NavAgentParams p;
    p.speed = 2;
    p.stoppingDistance = 3;
    NavAgentId id = crowd->AddAgent({2, 0, 17}, Identity(), p);
    crowd->SetDestination(id, {18, 0, 17});
    // Stopping 3 m short leaves 13 m to walk, 6.5 s at 2 m/s, so the agent has long been at rest
    // by the end.
    Run(12);
    NavAgentState s = crowd->State(id);
    EXPECT_LT(glm::length(s.velocity), 0.05f);
    EXPECT_NEAR(s.remainingDistance, 3, 0.6f);
    // Together with the line above this allows 2.4 to 3.05 m: the agent may roll on a little
    // inside the stopping distance but hardly stop outside it.
    EXPECT_LE(s.remainingDistance, 3.0f + 0.05f);
    // Standing at the stopping distance does not drop the path.
    EXPECT_TRUE(s.hasPath);
}

TEST_F(Crowd, automatic_rotation_faces_the_way_it_walks_and_can_be_switched_off) {
    NavAgentParams turning;
    NavAgentParams fixed;
    fixed.autoRotate = false;
    NavAgentId a = crowd->AddAgent({2, 0, 17}, Identity(), turning);
    NavAgentId b = crowd->AddAgent({2, 0, 19}, Identity(), fixed);
    crowd->SetDestination(a, {18, 0, 17});
    crowd->SetDestination(b, {18, 0, 19});
    Run(2);
    // Both agents start facing +z and walk along +x, so the turning one has to swing through 90
    // degrees.
    EXPECT_LT(Angle(ForwardOf(crowd->State(a).rotation), Right()), 5) << "turned to face +x";
    EXPECT_LT(Angle(ForwardOf(crowd->State(b).rotation), Forward()), 1e-3) << "kept its facing";
    EXPECT_GT(crowd->State(b).position.x, 4) << "but still walked";
}

TEST_F(Crowd, turning_is_limited_by_angular_speed) {
    NavAgentParams p;
    p.angularSpeed = 45;
    NavAgentId id = crowd->AddAgent({2, 0, 17}, Identity(), p);
    crowd->SetDestination(id, {18, 0, 17});
    Run(1);
    float turned = Angle(ForwardOf(crowd->State(id).rotation), Forward());
    // At 45 degrees a second it cannot pass 45 after one second, half of the turn it needs. The
    // lower bound leaves time for setting off.
    EXPECT_GT(turned, 30);
    EXPECT_LT(turned, 46);
}

TEST_F(Crowd, warp_moves_at_once_and_drops_the_path) {
    NavAgentId id = crowd->AddAgent(kWest, Identity());
    crowd->SetDestination(id, kEast);
    Run(0.5f);
    // No path leads to the island, so getting there shows that a warp does not depend on a route.
    ASSERT_TRUE(crowd->Warp(id, kIsland));
    NavAgentState s = crowd->State(id);
    EXPECT_LT(glm::length(s.position - kIsland), 0.1f);
    EXPECT_FALSE(s.hasPath);
    EXPECT_FALSE(s.pathPending);
    EXPECT_EQ(s.remainingDistance, 0);
    // A second of updates would show the agent setting off again if the old destination had
    // survived.
    Run(1);
    EXPECT_LT(glm::length(crowd->State(id).position - kIsland), 0.1f);
    // A warp to a place off the mesh returns false and leaves the agent where it was.
    EXPECT_FALSE(crowd->Warp(id, {100, 0, 100}));
    EXPECT_LT(glm::length(crowd->State(id).position - kIsland), 0.1f);
}

TEST_F(Crowd, agents_off_the_mesh_or_without_reachable_targets_are_refused) {
    // There is no ground near (50, 50), and kNoAgent is the sign of refusal, so the returned id
    // has to be checked before use.
    EXPECT_EQ(crowd->AddAgent({50, 0, 50}, Identity()), kNoAgent);
    NavAgentId id = crowd->AddAgent(kWest, Identity());
    // A target off the mesh is refused outright, unlike one on ground that cannot be reached.
    EXPECT_FALSE(crowd->SetDestination(id, {100, 0, 100}));
    EXPECT_FALSE(crowd->State(id).hasPath);
    // A target on the island is reached as far as the mesh allows: the field's east edge.
    ASSERT_TRUE(crowd->SetDestination(id, kIsland));
    Run(15);
    NavAgentState s = crowd->State(id);
    EXPECT_GT(s.position.x, 18.5f);
    EXPECT_LT(s.position.x, 20);
    crowd->RemoveAgent(id);
    EXPECT_FALSE(crowd->Contains(id));
    EXPECT_EQ(crowd->agentCount(), 0);
}

TEST_F(Crowd, agents_sent_to_one_spot_do_not_walk_through_each_other) {
    std::vector<NavAgentId> ids;
    for (int i = 0; i < 4; ++i) ids.push_back(crowd->AddAgent({2 + 1.5f * i, 0, 18}, Identity()));
    for (auto id : ids) crowd->SetDestination(id, {16, 0, 18});
    // All four head for one point and cannot all stand on it, so they have to settle around it.
    Run(10);
    // Visits each pair once. Two agents of radius 0.5 touch at 1 m, so a limit of 0.7 allows some
    // squeezing but no passing through.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_GT(glm::length(crowd->State(ids[i]).position - crowd->State(ids[j]).position), 0.7f);
}

TEST_F(Crowd, an_agent_held_still_on_its_way_steers_round_the_others_again_once_it_walks_on) {
    // Nearly head-on along the north strip; the second agent first waits a while at no speed. Once
    // it walks, it sidesteps the other well before they meet (merely pushed apart at contact, it
    // would keep to its line until then).
    NavAgentParams held;
    held.speed = 0;
    NavAgentId a = crowd->AddAgent({3, 0, 17.3f}, Identity());
    NavAgentId b = crowd->AddAgent({17, 0, 17.7f}, Identity(), held);
    // The lines are 0.4 m apart, less than two radii, so the agents would collide if neither gave
    // way.
    crowd->SetDestination(a, {17, 0, 17.3f});
    crowd->SetDestination(b, {3, 0, 17.7f});
    Run(0.5f);
    Vec3 start = crowd->State(b).position;
    EXPECT_LT(std::abs(start.x - 17), 0.01f) << "held still";
    // Restores the default speed; the destination set while the agent stood still remains in
    // force.
    crowd->SetParams(b, NavAgentParams{});
    float sidestep = 0;
    for (int i = 0; i < 600; ++i) {
        crowd->Update(kDt);
        Vec3 pa = crowd->State(a).position, pb = crowd->State(b).position;
        // Measured when they come within 2 m along x, before they can touch at 1 m. If they never
        // came that close, sidestep would stay 0 and the check below would fail.
        if (std::abs(pa.x - pb.x) < 2) {
            sidestep = std::abs(pb.z - start.z);
            break;
        }
    }
    EXPECT_GT(sidestep, 0.15f) << "walked straight at the other agent";
    Run(10);
    EXPECT_LT(crowd->State(b).position.x, 4) << "the held agent walked on to its end";
}

TEST_F(Crowd, an_agent_held_out_of_updates_stands_still_and_then_covers_the_time_it_missed) {
    // Side by side along the north strip at one speed; the second moves on every k-th update only.
    for (int k : {2, 4, 6, 8}) {
        SCOPED_TRACE(k);
        crowd = std::make_unique<NavCrowd>(mesh);
        NavAgentParams p;
        p.speed = 2;
        p.acceleration = 20;
        // Switched off so that neither agent bends its line because of the other and their
        // distances can be compared.
        p.obstacleAvoidance = false;
        NavAgentId full = crowd->AddAgent({2, 0, 16}, Identity(), p);
        NavAgentId thin = crowd->AddAgent({2, 0, 18.5f}, Identity(), p);
        crowd->SetDestination(full, {18, 0, 16});
        crowd->SetDestination(thin, {18, 0, 18.5f});
        Run(0.5f);
        Vec3 full0 = crowd->State(full).position, thin0 = crowd->State(thin).position;
        // 48 is a multiple of 2, 4, 6 and 8, so the last update is a turn for each k and no missed
        // time is left over when the distances are read.
        for (int u = 1; u <= 48; ++u) {
            bool turn = u % k == 0;
            // Set before the update it applies to: the agent is released for its turn and held
            // again at the next update.
            crowd->Hold(thin, !turn);
            Vec3 before = crowd->State(thin).position;
            crowd->Update(kDt);
            if (!turn) {
                ASSERT_EQ(crowd->State(thin).position, before) << "moved while held, update " << u;
            }
        }
        float fullWay = crowd->State(full).position.x - full0.x, thinWay = crowd->State(thin).position.x - thin0.x;
        // Two metres a second for 48 updates of 1/60 s is 1.6 m.
        EXPECT_NEAR(fullWay, 2 * 48 * kDt, 0.05f);
        EXPECT_NEAR(thinWay, fullWay, 0.03f) << "the same ground in the same time";
        EXPECT_NEAR(crowd->State(thin).position.z, 18.5f, 0.02f);
    }
}

TEST_F(Crowd, an_agent_added_while_another_is_held_takes_a_slot_of_its_own) {
    NavAgentId held = crowd->AddAgent({2, 0, 17}, Identity());
    crowd->SetDestination(held, {18, 0, 17});
    Run(0.5f);
    crowd->Hold(held, true);
    Run(0.5f);
    Vec3 at = crowd->State(held).position;
    NavAgentId added = crowd->AddAgent({5, 0, 3}, Identity());
    ASSERT_NE(added, kNoAgent);
    Run(0.5f);
    // If the new agent had been given the held one's slot, the held agent's position would have
    // been overwritten or moved.
    EXPECT_EQ(crowd->State(held).position, at);
    EXPECT_LT(glm::length(crowd->State(added).position - Vec3{5, 0, 3}), 0.1f);
    crowd->Hold(held, false);
    // A single update makes up for the 60 it was held through, two runs of half a second.
    crowd->Update(kDt);
    EXPECT_GT(crowd->State(held).position.x, at.x + 1) << "caught up on the second it was held";
    EXPECT_TRUE(crowd->State(held).hasPath);
    // Warped while held, it stays held where it was put, and another added still finds a slot.
    crowd->Hold(held, true);
    ASSERT_TRUE(crowd->Warp(held, {3, 0, 18}));
    Vec3 put = crowd->State(held).position;
    // A destination given while held is kept but does not set the agent moving; it walks after the
    // release below.
    crowd->SetDestination(held, {18, 0, 18});
    NavAgentId third = crowd->AddAgent({5, 0, 6}, Identity());
    ASSERT_NE(third, kNoAgent);
    Run(0.5f);
    EXPECT_EQ(crowd->State(held).position, put);
    EXPECT_LT(glm::length(crowd->State(third).position - Vec3{5, 0, 6}), 0.1f);
    EXPECT_LT(glm::length(crowd->State(added).position - Vec3{5, 0, 3}), 0.1f);
    crowd->Hold(held, false);
    Run(0.5f);
    // It was put down at x = 3, so passing 4 shows that it took up the destination it was given
    // while held.
    EXPECT_GT(crowd->State(held).position.x, 4);
}

TEST_F(Crowd, without_obstacle_avoidance_agents_keep_their_line) {
    // Nearly head-on along the north strip: with avoidance the second sidesteps well before they
    // meet, without it it keeps to its line.
    for (bool avoids : {true, false}) {
        SCOPED_TRACE(avoids);
        crowd = std::make_unique<NavCrowd>(mesh);
        NavAgentParams p;
        p.obstacleAvoidance = avoids;
        NavAgentId a = crowd->AddAgent({3, 0, 17.3f}, Identity(), p);
        NavAgentId b = crowd->AddAgent({17, 0, 17.7f}, Identity(), p);
        crowd->SetDestination(a, {17, 0, 17.3f});
        crowd->SetDestination(b, {3, 0, 17.7f});
        Vec3 start = crowd->State(b).position;
        // A negative value means not yet measured and keeps the loop going until the two are
        // within 2 m along x.
        float sidestep = -1;
        for (int i = 0; i < 600 && sidestep < 0; ++i) {
            crowd->Update(kDt);
            Vec3 pa = crowd->State(a).position, pb = crowd->State(b).position;
            if (std::abs(pa.x - pb.x) < 2) sidestep = std::abs(pb.z - start.z);
        }
        if (avoids) EXPECT_GT(sidestep, 0.15f);
        else EXPECT_LT(sidestep, 0.05f);
    }
}

TEST_F(Crowd, agents_without_obstacle_avoidance_meeting_head_on_walk_through_each_other_rather_than_stall) {
    // Pushed apart without steering round, two agents on one line would hold each other up for good.
    NavAgentParams p;
    p.obstacleAvoidance = false;
    // Both walk on exactly the same line, so neither has a side to slip past on by chance.
    NavAgentId a = crowd->AddAgent({3, 0, 17.5f}, Identity(), p);
    NavAgentId b = crowd->AddAgent({17, 0, 17.5f}, Identity(), p);
    crowd->SetDestination(a, {17, 0, 17.5f});
    crowd->SetDestination(b, {3, 0, 17.5f});
    Run(10);
    // Each ends near the other's starting place, which on one line takes passing through each
    // other.
    EXPECT_GT(crowd->State(a).position.x, 16);
    EXPECT_LT(crowd->State(b).position.x, 4);
}

}  // namespace
}  // namespace platform
