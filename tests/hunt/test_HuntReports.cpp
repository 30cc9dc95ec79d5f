// What the hunt controller makes of the reports of the real animals and kill accounting.
#include "HuntFixture.h"
#include "wildlife/WildlifeFixture.h"

using namespace game::data;
using namespace game::wildlife;
using namespace game::hunt;
using namespace platform;

namespace {

struct ReportsTest : HuntTest {
    platform::NavigationSystem& nav = engine.Service<platform::NavigationSystem>();

    /// A target that dies at one hit into a bare dead body.
    DamageManager& Target(const std::string& tag) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject("Target");
        o.tag = tag;
        auto* dm = o.AddComponent<DamageManager>();
        dm->deadbody = {Template{"DeadBody", [](GameObject&) {}}};
        dm->hp = 30;
        return *dm;
    }
};

}  // namespace

TEST_F(ReportsTest, the_last_target_kill_completes_the_level) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 900}}));
    Step(3);
    DamageManager& dm = Target("Deer");
    Step();
    dm.ApplyDamage(90, {0, 0, 0}, 20, 2, {0, 0, 1});
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), "GameUp");
    EXPECT_EQ(engine.prefs().GetInt(keys::kHunt), 1);
}

TEST_F(ReportsTest, a_bear_attacking_at_the_player_fails_the_hunt_once_and_the_offer_comes) {
    nav.SetNavMesh(wildlife_test::SquareMesh(40));
    BuildWithDocument("rifle", 1, LevelDocument({{0, 0, 0, 0, 0, 900}}));
    GameObject& player = engine.CreateObject("Player");
    player.tag = "Player";
    player.transform().localPosition = {2, 0, 0};
    Animal& bear = wildlife_test::MakeStandIn(engine, Animal::Animals::Bear, {0, 0, 0});
    StepSeconds(0.5);
    Animal::Alert = true;
    StepSeconds(1);
    ASSERT_TRUE(wildlife_test::WildTest::Playing(bear, "attack"));
    EXPECT_TRUE(c->closing());
    EXPECT_TRUE(GamePlayController::isOver);
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), "GameOver");
    // The attack clip ends and starts again while the bear stays at the player; the hunt fails once.
    StepSeconds(4);
    EXPECT_EQ(EventCount("Fail"), 1);
    EXPECT_TRUE(panel->activeSelf());
}
