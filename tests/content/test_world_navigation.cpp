// The hunting ground's navigation mesh: built at load from the walkable ground, handed to the
// engine, and reachable wherever the hunt spawns animals.
#include "WorldFixture.h"

#include "platform/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationSystem.h"

#include <cmath>

using namespace platform;
using namespace content;
using testing_support::SharedGround;

namespace {

using Kind = HuntingGround::Feature::Kind;
float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

}  // namespace

// Engine and ground are shared by the tests of this fixture, so whatever a test adds to the scene
// it must also take out again.
struct GroundNavigationTest : SharedGround {
    Engine& e = *engine;
    HuntingGround& g = *ground;
};

TEST_F(GroundNavigationTest, the_mesh_is_built_at_load_and_handed_to_the_engine) {
    ASSERT_TRUE(g.navMesh());
    // The service must hold the very mesh the ground built, since the queries below go through the
    // engine and not through the ground.
    EXPECT_EQ(e.Service<NavigationSystem>().navMesh(), g.navMesh());
    EXPECT_EQ(g.navMesh()->failedTiles(), 0);
    EXPECT_GT(g.navMesh()->polygonCount(), 100);
    auto centre = Navigation::SamplePosition(e, g.spawnCentre(), 0.5f);
    ASSERT_TRUE(centre) << "the hunt's controller stands on the mesh";
    EXPECT_NEAR(centre->y, g.spawnCentre().y, 0.3f);
}

TEST_F(GroundNavigationTest, every_spawn_point_within_30_units_of_the_stand_is_reachable) {
    const Vec3 from = g.spawnCentre();
    // Every walkable point near the stand, on a 1.5 m grid.
    int sampled = 0;
    for (float x = -30; x <= 30; x += 1.5f)
        for (float z = -30; z <= 30; z += 1.5f) {
            Vec3 s = g.standPosition() + Vec3(x, 0, z);
            auto p = Navigation::SamplePosition(e, {s.x, g.HeightAt(s.x, s.z), s.z}, 2);
            // Distance is measured after snapping, which may move a point by up to 2 units. It
            // also cuts the square's corners off, so of 41 by 41 points some 1250 lie within the
            // circle, enough for the count below.
            if (!p || Flat(*p, g.standPosition()) > 30) continue;
            ++sampled;
            auto path = Navigation::CalculatePath(e, from, *p);
            ASSERT_EQ(path.status, NavPathStatus::Complete) << "to " << p->x << ", " << p->y << ", " << p->z;
        }
    EXPECT_GT(sampled, 1000);

    // The hunt's own draw: a point in a sphere of 30 round the controller, snapped within 30.
    Random random(11);
    // The fixed seed repeats the same 300 draws on each run, so a failing draw can be found again
    // by its number.
    for (int i = 0; i < 300; ++i) {
        // The sphere reaches 30 above and below the controller as well, so a candidate can hang
        // far over the ground or lie under it. That is why the search needs the same wide reach.
        Vec3 candidate = from + random.insideUnitSphere() * 30.0f;
        auto p = Navigation::SamplePosition(e, candidate, 30);
        ASSERT_TRUE(p) << "draw " << i << " found no ground";
        ASSERT_EQ(Navigation::CalculatePath(e, from, *p).status, NavPathStatus::Complete) << "draw " << i;
    }
}

TEST_F(GroundNavigationTest, water_the_deck_and_the_footprints_of_trees_and_rocks_are_not_walkable) {
    Vec2 lake = g.layout().lakeCentre;
    EXPECT_FALSE(Navigation::SamplePosition(e, {lake.x, g.waterLevel(), lake.y}, 3));
    Vec3 deck = g.standPosition() + Vec3(0, g.layout().standHeight, 0);
    // The reach has to stay smaller than the deck's height, or walkable ground underneath could
    // answer for the deck.
    EXPECT_FALSE(Navigation::SamplePosition(e, deck, 1.5f)) << "animals do not climb the stand";
    int obstacles = 0;
    for (auto& f : g.features()) {
        if (f.kind == Kind::Flowers || f.kind == Kind::WaterRock) continue;
        // Nearer the rim of the walkable area there may be no mesh at all, and an obstacle there
        // would pass without showing that it had cut a hole.
        if (Flat(f.position, g.standPosition()) > g.layout().walkRadius - 5) continue;
        ++obstacles;
        Vec3 base{f.position.x, g.HeightAt(f.position.x, f.position.z), f.position.z};
        // Searches no further than the obstacle's own radius, at most 0.5: a trunk of 0.3 is
        // searched within 0.3, so that walkable ground beside it is not found.
        EXPECT_FALSE(Navigation::SamplePosition(e, base, std::min(f.radius, 0.5f)))
            << "walkable inside " << f.object->name;
    }
    EXPECT_GT(obstacles, 50);
}

TEST_F(GroundNavigationTest, the_hunting_area_beyond_the_clearing_is_one_walkable_region) {
    // Obstacle holes must not cut the woods and meadows into islands animals cannot leave.
    const float reach = g.layout().walkRadius - 10;
    int found = 0, reached = 0;
    for (float x = -reach; x <= reach; x += 6)
        for (float z = -reach; z <= reach; z += 6) {
            if (std::hypot(x, z) > reach) continue;
            auto p = Navigation::SamplePosition(e, {x, g.HeightAt(x, z), z}, 1);
            if (!p) continue;
            ++found;
            if (Navigation::CalculatePath(e, g.spawnCentre(), *p).status == NavPathStatus::Complete) ++reached;
        }
    EXPECT_GT(found, 800);
    // Multiplies before dividing to keep the integer result: of 1000 points found 970 must be
    // reached. The rest allows for small pockets closed in by obstacles.
    EXPECT_GE(reached, found * 97 / 100) << reached << " of " << found;
}

TEST_F(GroundNavigationTest, an_agent_at_the_spawn_centre_joins_the_mesh_and_walks_off) {
    GameObject& o = e.CreateObject("Walker");
    o.transform().SetPosition(g.spawnCentre());
    auto* agent = o.AddComponent<NavMeshAgent>();
    // One frame lets the new agent join the mesh before it is given a destination.
    e.Tick(1.0 / 60);
    ASSERT_TRUE(agent->isOnNavMesh());
    Vec3 target = g.spawnCentre() + Vec3(5, 0, 3);
    target.y = g.HeightAt(target.x, target.z);
    ASSERT_TRUE(agent->SetDestination(target));
    for (int i = 0; i < 60 * 3; ++i) e.Tick(1.0 / 60);
    EXPECT_LT(Flat(o.transform().position(), target), 0.6f);
    // The walker is removed and one more frame is run, so that the next test does not meet it in
    // the shared engine.
    e.Destroy(&o);
    e.Tick(1.0 / 60);
}

TEST(GroundNavigationFailureTest, ground_with_nothing_walkable_logs_why_and_the_scene_goes_on) {
    std::string dir = testing_support::FreshDir("nowalk");
    {
        Engine engine(testing_support::EngineTest::MakeOptions(dir));
        GroundLayout layout = testing_support::SmallLayout();
        // Switched on explicitly, since the error can be logged only if a build is attempted.
        layout.buildNavMesh = true;
        layout.walkRadius = 0;  // no ground handed to the builder
        HuntingGround& g = HuntingGround::Build(engine, layout);
        EXPECT_FALSE(g.navMesh());
        EXPECT_FALSE(engine.Service<NavigationSystem>().navMesh());
        EXPECT_TRUE(engine.log().Contains("navigation mesh could not be built", LogLevel::Error));
        EXPECT_FALSE(Navigation::SamplePosition(engine, g.spawnCentre(), 5));
        engine.Tick(1.0 / 60);
        EXPECT_NE(engine.Find("Terrain"), nullptr) << "the landscape is still there";
    }
    std::filesystem::remove_all(dir);
}
