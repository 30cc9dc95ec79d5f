// An animal struck without dying flinches, then goes on wounded, at a slower pace.
#include "WildlifeFixture.h"

#include "data/HitZones.h"
#include "wildlife/DamageManager.h"
#include "wildlife/RagdollForce.h"
#include "wildlife/ScoreManager.h"
#include "wildlife/Wound.h"

using namespace game::data;
using namespace game::wildlife;
using namespace platform;
using wildlife_test::WildTest;

// The deer is alarmed and given five frames to reach its fleeing speed before it is struck,
// because that speed is the base for both later comparisons. Two strikes of 30 from 100 health
// leave it alive.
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
    // Three frames fall well inside the flinch, and the full flinch time added after them ends
    // just beyond it.
    Step(3);
    EXPECT_EQ(agent->speed, 0) << "a flinch stops it for a moment";
    StepSeconds(Animal::kFlinchSeconds);
    EXPECT_NEAR(agent->speed, fleeing * Animal::kWoundedPace, 1e-4f);
    damage->ApplyDamage(30, {0, 0, 0}, 40, 0, {0, 0, -1});
    StepSeconds(Animal::kFlinchSeconds + 0.1);
    // If wounds multiplied, the speed would be the fleeing speed times the wounded pace squared.
    EXPECT_NEAR(agent->speed, fleeing * Animal::kWoundedPace, 1e-4f) << "wounds do not pile up";
}

// An unwounded charge runs between 2 and 3, so both bounds are scaled by the wounded pace. The
// speed may change from frame to frame, which is why half a second of frames is checked against a
// range.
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

// ------------------------------------------------------------------------ bleeding and vital zones

namespace {

// The dead body holds just a RagdollForce, which is enough for a test to count bodies by that
// component.
Template Carcass() {
    return {"Carcass", [](GameObject& root) { root.AddComponent<RagdollForce>(); }};
}

// The tag is what Marks counts by; the mark needs nothing else.
Template Drop() {
    return {"BloodMark", [](GameObject& root) { root.tag = "Blood"; }};
}

// Field must be called before Deer, since it lays the ground and starts the hunt. The animal and
// damage pointers follow the latest deer only; earlier ones stay in the scene and still count in
// Living.
struct BleedTest : WildTest {
    Animal* animal = nullptr;
    DamageManager* damage = nullptr;
    ScoreManager* scores = nullptr;

    /// A rifle hunt 35 m from the player, keeping scores.
    void Field() {
        Ground();
        Hunt("rifle");
        MakePlayer({0, 0, -35});
        scores = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    }
    /// A fleeing deer of `hp` at `at`, with its dead body and blood mark.
    void Deer(int hp = 100, Vec3 at = {0, 0, 0}) {
        animal = &MakeAnimal(Animal::Animals::Deer, at);
        damage = animal->gameObject().AddComponent<DamageManager>();
        damage->hp = hp;
        damage->deadbody = {Carcass()};
        damage->bloodMark = Drop();
        Step();
        // Raised after the deer's first frame and with no step afterwards, so the test can strike
        // it before it has reacted to the alarm.
        Animal::Alert = true;
    }
    int Marks() const { return static_cast<int>(engine.FindGameObjectsWithTag("Blood").size()); }
    // Counts Animal components, which the carcass made here does not have, so a death lowers the
    // number.
    int Living() const { return static_cast<int>(engine.FindObjectsOfType<Animal>().size()); }
};

}  // namespace

TEST_F(BleedTest, a_deer_struck_in_the_frame_of_the_alarm_flees_at_its_wounded_run_and_not_its_walk) {
    Field();
    Deer(100);  // the shot alarms the herd, and its bullet strikes before the deer has had a turn
    damage->ApplyDamage(30, {0, 0, 0}, 40, kBodyHit, {0, 0, -1});
    // No frame passes between the alarm and the strike. The run speed therefore has to be chosen
    // after the flinch, with no earlier fleeing speed to slow down from.
    StepSeconds(Animal::kFlinchSeconds + 0.1);
    auto* agent = animal->gameObject().GetComponent<NavMeshAgent>();
    const AnimalKind& deer = KindOf(Animals::Deer);
    EXPECT_GE(agent->speed, deer.runLow * Animal::kWoundedPace - 1e-4f);
    EXPECT_LE(agent->speed, deer.runHigh * Animal::kWoundedPace + 1e-4f);
}

// The time falls in a straight line from longest to shortest as the share goes from 0 to 1, so a
// half gives the midpoint. Larger shares are held at 1.
TEST(WoundTime, a_wound_bleeds_for_less_time_the_more_of_the_health_it_took) {
    EXPECT_FLOAT_EQ(Wound::BleedSeconds(0), Wound::kLongestBleed);
    EXPECT_FLOAT_EQ(Wound::BleedSeconds(0.5f), (Wound::kLongestBleed + Wound::kShortestBleed) / 2);
    EXPECT_FLOAT_EQ(Wound::BleedSeconds(1), Wound::kShortestBleed);
    EXPECT_FLOAT_EQ(Wound::BleedSeconds(7), Wound::kShortestBleed) << "a share past the whole is the whole";
}

TEST_F(BleedTest, a_wounded_deer_flees_leaving_a_trail_weakens_and_dies_later_as_a_counted_body_shot) {
    Field();
    Deer(100);
    damage->ApplyDamage(50, {0, 0, 0}, 212.6f, kBodyHit, {0, 0, -1});
    ASSERT_EQ(Living(), 1) << "a body strike that leaves health wounds";
    auto* wound = animal->gameObject().GetComponent<Wound>();
    ASSERT_NE(wound, nullptr);
    EXPECT_EQ(book->targetKilled, 0);
    // A strike of 50 from 100 health takes a share of 0.5. The steps below stop 0.2 s before the
    // weakening starts, then 0.5 s before the death, then 0.1 s after it.
    const double bleed = Wound::BleedSeconds(0.5f);
    EXPECT_NEAR(wound->timeLeft(), bleed, 1e-3);
    auto* agent = animal->gameObject().GetComponent<NavMeshAgent>();
    Vec3 struck = animal->transform().position();

    StepSeconds(bleed - Wound::kWeakSeconds - 0.2);
    ASSERT_EQ(Living(), 1);
    // Taken just before the weakening begins, so the later speed is compared with the steady
    // wounded run.
    float pace = agent->speed;
    EXPECT_GT(pace, 0) << "it runs on";
    EXPECT_GT(Distance(struck, animal->transform().position()), 3) << "it fled";
    EXPECT_GE(Marks(), 4) << "a trail of blood where it went";
    StepSeconds(Wound::kWeakSeconds - 0.3);
    ASSERT_EQ(Living(), 1);
    EXPECT_LT(agent->speed, pace * 0.5f) << "it weakens toward its end";

    StepSeconds(0.6);
    EXPECT_EQ(Living(), 0) << "it bled to death within the wound's time";
    EXPECT_EQ(book->targetKilled, 1) << "the kill counts";
    EXPECT_EQ(book->cleanKills, 0) << "a body shot is no clean kill";
    EXPECT_EQ(book->score, 10);
    EXPECT_EQ(scores->HitName, "Body");
    // The distance is the one given with the strike, kept until the death. The line drops the
    // fraction: 212.6 reads as 212, not 213.
    EXPECT_EQ(ScoreManager::ResultLine(scores->HitName, scores->lastestDistance), "Body shot, 212 m");
    EXPECT_EQ(engine.FindObjectsOfType<RagdollForce>().size(), 1u) << "it lies where it fell";
    EXPECT_GE(Marks(), 5) << "the trail stays after the death";
}

TEST_F(BleedTest, a_second_strike_brings_the_death_nearer_and_never_puts_it_off) {
    Field();
    Deer(100);
    damage->ApplyDamage(10, {0, 0, 0}, 50, kBodyHit, {0, 0, -1});
    auto* wound = animal->gameObject().GetComponent<Wound>();
    ASSERT_NE(wound, nullptr);
    StepSeconds(1);
    // One second has already run off the first wound, which took a tenth of the health.
    double before = wound->timeLeft();
    damage->ApplyDamage(60, {0, 0, 0}, 50, kBodyHit, {0, 0, -1});  // 60 of the 90 left
    // The share is of the health left, not the full health: 60 of 90 is two thirds, which puts the
    // time two thirds of the way from longest to shortest.
    EXPECT_NEAR(wound->timeLeft(), Wound::BleedSeconds(60.0f / 90), 1e-3);
    EXPECT_LT(wound->timeLeft(), before);
    damage->ApplyDamage(1, {0, 0, 0}, 50, kBodyHit, {0, 0, -1});  // a graze
    // The graze takes 1 of the last 30, and by itself would give nearly the longest time. The
    // nearer death already set is kept.
    EXPECT_NEAR(wound->timeLeft(), Wound::BleedSeconds(60.0f / 90), 1e-3) << "a graze does not put it off";
}

// One point of damage from 200 health cannot kill by itself, so a death here comes from the zone
// alone. Heart and lungs kill; head and body at this damage only wound.
TEST_F(BleedTest, a_vital_strike_kills_at_once_whatever_its_damage_and_pays_the_clean_kill_bonus) {
    struct Case {
        int suffix;
        const char* word;
        bool kills;
    } cases[] = {
        {kHeartHit, "Heart", true}, {kLungsHit, "Lung", true}, {kHeadHit, "Head", false}, {kBodyHit, "Body", false}};
    Field();
    float x = -12;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.word);
        Deer(200, {x += 6, 0, 0});
        // Counts are taken before each strike and compared as differences, because the book and
        // the surviving deer carry over from one case to the next.
        int living = Living(), kills = book->targetKilled, clean = book->cleanKills;
        damage->cleanKillBonus = 25;
        damage->ApplyDamage(1, {0, 0, 0}, 150, k.suffix, {0, 0, -1});
        Step();
        EXPECT_EQ(Living(), k.kills ? living - 1 : living);
        EXPECT_EQ(book->targetKilled - kills, k.kills ? 1 : 0);
        // The book's cleanKills grows by the bonus set on the deer, so one clean kill here adds 25
        // and not 1.
        EXPECT_EQ(book->cleanKills - clean, k.kills ? 25 : 0);
        if (k.kills) {
            EXPECT_EQ(scores->HitName, k.word);
        } else {
            EXPECT_NE(animal->gameObject().GetComponent<Wound>(), nullptr) << "a strike short of death wounds";
        }
    }
}
