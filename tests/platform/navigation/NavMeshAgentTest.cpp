/*
 * Runs NavMeshAgent components inside an engine and checks how they move the objects they sit on.
 * Animal builds an object with an agent and a Walker, whose Start hands the agent its destination;
 * the tests then step frames and compare the transform with what the agent reports. The mesh is
 * given to NavigationSystem, before or after the agents are made, and its crowd holds the agents
 * that are active.
 */
#include "EngineFixture.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationSystem.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

// A flat 30 m square of ground at y = 0.
std::shared_ptr<NavMesh> Square() {
    std::vector<Vec3> v;
    std::vector<std::uint32_t> idx;
    // Fifteen cells of 2 m a side need 16 x 16 vertices, so n + 1 is the distance between rows in
    // the vertex list.
    const int n = 15;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) v.push_back({i * 2.0f, 0, j * 2.0f});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            // The first cell has a = 0, b = 16, c = 1 and d = 17, giving triangles 0, 16, 1 and 1,
            // 16, 17, both clockwise seen from above.
            auto a = static_cast<std::uint32_t>(j * (n + 1) + i);
            std::uint32_t b = a + n + 1, c = a + 1, d = b + 1;
            idx.insert(idx.end(), {a, b, c, c, b, d});
        }
    return NavMesh::Build(v, idx);
}

// Asks for the destination even when there is no mesh yet; the agent then keeps it as pending.
struct Walker : Component {
    Vec3 target{0, 0, 0};
    NavMeshAgent* agent = nullptr;
    void Start() override {
        agent = gameObject().GetComponent<NavMeshAgent>();
        agent->SetDestination(target);
    }
};

struct AgentScene : testing_support::EngineTest {
    NavigationSystem& nav = engine.Service<NavigationSystem>();

    GameObject& Animal(Vec3 at, Vec3 target, float speed = 2, bool rotate = true) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject("animal");
        o.transform().localPosition = at;
        auto* a = o.AddComponent<NavMeshAgent>();
        a->speed = speed;
        // High enough to reach 2 m/s in about 0.07 s, so speeding up hardly affects the distances
        // measured.
        a->acceleration = 30;
        a->updateRotation = rotate;
        // The target is written after AddComponent returns, so this relies on Start running later
        // and not inside that call.
        o.AddComponent<Walker>()->target = target;
        return o;
    }
};

TEST_F(AgentScene, agent_moves_its_object_at_its_speed_and_faces_the_way_it_walks) {
    nav.SetNavMesh(Square());
    GameObject& deer = Animal({3, 0, 5}, {27, 0, 5});
    // Lets the agent get up to speed first, so the four seconds that follow measure steady
    // walking.
    Step(30);
    Vec3 before = deer.transform().position();
    StepSeconds(4);
    Vec3 after = deer.transform().position();
    auto* agent = deer.GetComponent<NavMeshAgent>();
    EXPECT_NEAR((after.x - before.x) / 4, 2, 0.1f);
    EXPECT_NEAR(after.z, 5, 0.05f);
    EXPECT_NEAR(after.y, 0, 0.06f);
    EXPECT_NEAR(agent->remainingDistance(), 27 - after.x, 0.1f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_LT(Angle(deer.transform().forward(), Right()), 3);
    // The whole way is 24 m, 12 s at 2 m/s, so 4 + 10 s and the first frames are enough to arrive.
    StepSeconds(10);
    EXPECT_LT(glm::length(deer.transform().position() - Vec3{27, 0, 5}), 0.3f);
}

TEST_F(AgentScene, with_rotation_off_the_object_keeps_its_own_facing) {
    nav.SetNavMesh(Square());
    GameObject& keeper = Animal({3, 0, 5}, {27, 0, 5}, 2, false);
    keeper.transform().localRotation = Euler(0, 200, 0);
    StepSeconds(2);
    EXPECT_GT(keeper.transform().position().x, 5);
    EXPECT_NEAR(keeper.transform().eulerAngles().y, 200, 1e-3);
}

TEST_F(AgentScene, agent_made_before_the_mesh_joins_it_and_keeps_its_destination) {
    GameObject& deer = Animal({3, 0, 5}, {27, 0, 5});
    Step(5);
    auto* agent = deer.GetComponent<NavMeshAgent>();
    // Without a mesh the agent is in no crowd: its request waits and the object stays where it was
    // put.
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(agent->pathPending());
    EXPECT_NEAR(deer.transform().position().x, 3, 1e-4);
    nav.SetNavMesh(Square());
    // Checked before any frame has run: SetNavMesh itself takes in the agents that were waiting.
    EXPECT_TRUE(agent->isOnNavMesh());
    StepSeconds(2);
    EXPECT_GT(deer.transform().position().x, 5);
}

TEST_F(AgentScene, moving_the_object_by_hand_warps_the_agent_there) {
    nav.SetNavMesh(Square());
    // The destination is the starting point, so any later movement comes from the change made by
    // hand.
    GameObject& deer = Animal({3, 0, 5}, {3, 0, 5});
    Step(10);
    deer.transform().localPosition = {20, 0, 20};
    Step();
    EXPECT_LT(glm::length(deer.transform().position() - Vec3{20, 0, 20}), 0.1f);
    // A further second shows that the agent stays and does not walk back to its old destination.
    StepSeconds(1);
    EXPECT_LT(glm::length(deer.transform().position() - Vec3{20, 0, 20}), 0.1f);
    EXPECT_FALSE(deer.GetComponent<NavMeshAgent>()->hasPath());
}

TEST_F(AgentScene, disabled_and_destroyed_agents_leave_the_crowd) {
    nav.SetNavMesh(Square());
    GameObject& a = Animal({3, 0, 5}, {27, 0, 5});
    GameObject& b = Animal({3, 0, 9}, {27, 0, 9});
    Step();
    ASSERT_EQ(nav.crowd()->agentCount(), 2);
    a.SetActive(false);
    // Activity reaches the crowd at once, with no frame in between, both when switched off and
    // when switched on again.
    EXPECT_EQ(nav.crowd()->agentCount(), 1);
    Vec3 parked = a.transform().position();
    StepSeconds(1);
    EXPECT_EQ(a.transform().position(), parked);
    a.SetActive(true);
    EXPECT_EQ(nav.crowd()->agentCount(), 2);
    engine.Destroy(&b);
    // The count after Destroy is read once a frame has passed, unlike after SetActive.
    Step();
    EXPECT_EQ(nav.crowd()->agentCount(), 1);
}

TEST_F(AgentScene, scene_queries_use_the_scene_mesh_and_find_nothing_without_one) {
    EXPECT_FALSE(Navigation::SamplePosition(engine, {5, 0, 5}, 2));
    EXPECT_EQ(Navigation::CalculatePath(engine, {5, 0, 5}, {20, 0, 20}).status, NavPathStatus::Invalid);
    nav.SetNavMesh(Square());
    // One metre above the ground and so within the reach of 2; the result is the point on the
    // ground.
    auto p = Navigation::SamplePosition(engine, {5, 1, 5}, 2);
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->y, 0, 0.06f);
    EXPECT_EQ(Navigation::CalculatePath(engine, {5, 0, 5}, {20, 0, 20}).status, NavPathStatus::Complete);
    GameObject& deer = Animal({3, 0, 5}, {3, 0, 5});
    Step();
    EXPECT_EQ(deer.GetComponent<NavMeshAgent>()->CalculatePath({20, 0, 20}).status, NavPathStatus::Complete);
}

TEST_F(AgentScene, an_agent_at_a_cadence_moves_only_at_its_turns_keeps_pace_and_catches_up_when_made_full) {
    nav.SetNavMesh(Square());
    GameObject& full = Animal({3, 0, 5}, {27, 0, 5});
    GameObject& thin = Animal({3, 0, 9}, {27, 0, 9});
    auto* agent = thin.GetComponent<NavMeshAgent>();
    Step(30);
    agent->cadence = {6, 2};
    int turns = 0;
    for (int f = 0; f < 60; ++f) {
        Vec3 before = thin.transform().position();
        Step();
        if (agent->cadence.Due(engine.time().frameCount)) {
            ++turns;
            // At its turn the agent covers in one go the frames it sat out, so it draws level with
            // the one that moved in each of them.
            EXPECT_NEAR(thin.transform().position().x, full.transform().position().x, 0.05f) << "frame " << f;
        } else {
            EXPECT_EQ(thin.transform().position(), before) << "moved between its turns, frame " << f;
        }
    }
    // One turn in 6 frames gives 10 in 60, whichever frame the count began at.
    EXPECT_EQ(turns, 10);
    while (agent->cadence.Due(engine.time().frameCount + 1)) Step();
    agent->cadence = {};  // made full between two turns: brought up to date in the next frame
    // The loop above stops when the coming frame is not a turn, so the catching up seen here comes
    // from the changed cadence and not from a turn that was due anyway.
    Step();
    EXPECT_NEAR(thin.transform().position().x, full.transform().position().x, 0.05f);
    EXPECT_GT(thin.transform().position().x, 5);
}

}  // namespace
}  // namespace platform
