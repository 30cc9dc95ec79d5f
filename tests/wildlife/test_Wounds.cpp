// An animal struck without dying flinches, then goes on wounded, at a slower pace.
#include "WildlifeFixture.h"

#include "wildlife/DamageManager.h"

using namespace game::wildlife;
using namespace platform;
using wildlife_test::WildTest;

TEST_F(WildTest, a_wounded_deer_flinches_then_flees_at_a_slower_pace_and_a_second_hit_slows_it_no_more) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& a = MakeAnimal(Animal::Animals::Deer, {0, 0, 0});
    auto* agent = a.gameObject().GetComponent<NavMeshAgent>();
    auto* damage = a.gameObject().AddComponent<DamageManager>();
    damage->hp = 100;
    Step();
    Animal::Alert = true;  // the shot alarmed the herd
    Step(5);
    float fleeing = agent->speed;
    ASSERT_GE(fleeing, 2.5f);
    damage->ApplyDamage(30, {0, 0, 0}, 40, 0, {0, 0, -1});
    EXPECT_TRUE(a.wounded());
    Step(3);
    EXPECT_EQ(agent->speed, 0) << "a flinch stops it for a moment";
    StepSeconds(Animal::kFlinchSeconds);
    EXPECT_NEAR(agent->speed, fleeing * Animal::kWoundedPace, 1e-4f);
    damage->ApplyDamage(30, {0, 0, 0}, 40, 0, {0, 0, -1});
    StepSeconds(Animal::kFlinchSeconds + 0.1);
    EXPECT_NEAR(agent->speed, fleeing * Animal::kWoundedPace, 1e-4f) << "wounds do not pile up";
}

TEST_F(WildTest, a_wounded_bear_charges_slower) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& a = MakeAnimal(Animal::Animals::Bear, {0, 0, 0});
    auto* agent = a.gameObject().GetComponent<NavMeshAgent>();
    auto* damage = a.gameObject().AddComponent<DamageManager>();
    damage->hp = 200;
    Step();
    Animal::Alert = true;
    damage->ApplyDamage(30, {0, 0, 0}, 40, 0, {0, 0, -1});
    StepSeconds(Animal::kFlinchSeconds + 0.1);
    for (int i = 0; i < 30; ++i) {
        Step();
        EXPECT_LE(agent->speed, 3 * Animal::kWoundedPace + 1e-4f);
        EXPECT_GE(agent->speed, 2 * Animal::kWoundedPace - 1e-4f);
    }
}
