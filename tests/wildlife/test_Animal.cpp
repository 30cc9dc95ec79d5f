/*
 * Checks how animals move before and after the shared flag Animal::Alert is raised: calm ones
 * walk, stand and walk on, alarmed ones run from waypoint to waypoint or charge the player. A test
 * usually lays ground, sets the hunt series, places the player and makes the animals, then steps
 * the engine and reads the NavMeshAgent, the playing clip and the booked game overs. Tests that
 * need an alarm set the flag by hand after a first step, because a newly made animal lowers it for
 * the whole herd. Time is counted in frames, sixty to the second.
 */
#include "WildlifeFixture.h"

#include <cmath>

using namespace game::data;
using namespace game::wildlife;
using namespace platform;
using wildlife_test::WildTest;

namespace {

// Height is left out, so a player up on a stand is no farther away than one on the ground: (3, 5,
// 4) and (0, 0, 0) are 5 apart.
float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The result ends up in test names, where GoogleTest accepts only letters, digits and underscores
// and wants each name once per suite.
std::string KindName(Animal::Animals kind) { return KindOf(kind).name; }

struct PaceCase {
    Animal::Animals kind;
    // Units per second, compared both with the agent's set speed and with the ground really
    // covered.
    float walk;
};

struct CalmPace : WildTest, ::testing::WithParamInterface<PaceCase> {};

}  // namespace

// ------------------------------------------------------------------------------------- calm herd

TEST_P(CalmPace, before_any_shot_an_animal_walks_at_its_kind_s_pace) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& a = MakeAnimal(GetParam().kind, {0, 0, 0});
    Step();
    EXPECT_EQ(a.walkRadius, 30);  // rifle hunts wander 30 units
    EXPECT_FALSE(a.isStop);
    // Half a second lets the animal get up to speed before its pace is measured.
    Step(30);
    auto* agent = a.gameObject().GetComponent<NavMeshAgent>();
    EXPECT_FLOAT_EQ(agent->speed, GetParam().walk);
    EXPECT_FLOAT_EQ(agent->acceleration, 2);
    EXPECT_TRUE(Playing(a, "walk"));
    Vec3 before = a.transform().position();
    StepSeconds(2);
    // A stop inside the two seconds would shorten the distance and make the pace check below
    // meaningless.
    ASSERT_FALSE(a.isStop) << "the first waypoint happened to be close; pick another seed";
    // A deer at 0.4 should cover about 0.8 units in the two seconds; the result may lie between
    // 0.35 and 0.45 per second.
    EXPECT_NEAR(Flat(a.transform().position(), before) / 2, GetParam().walk, 0.05f);
    // The agent turns the animal to face its way.
    Vec3 way = agent->velocity();
    // The vertical part of the velocity is dropped, so only the heading is compared and a slope
    // could not upset it.
    EXPECT_LT(Angle(a.transform().forward(), {way.x, 0, way.z}), 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CalmPace,
                         ::testing::Values(PaceCase{Animal::Animals::Deer, 0.4f},
                                           PaceCase{Animal::Animals::Rabit, 0.35f}, PaceCase{Animal::Animals::Bear, 1},
                                           PaceCase{Animal::Animals::Rhino, 1}, PaceCase{Animal::Animals::Stag, 0.4f},
                                           PaceCase{Animal::Animals::Boar, 1}, PaceCase{Animal::Animals::Fox, 0.5f}),
                         [](const auto& info) { return std::string(KindName(info.param.kind)); });

TEST_F(WildTest, a_calm_animal_stands_five_seconds_at_each_waypoint_then_walks_to_the_next) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& a = MakeAnimal(Animal::Animals::Bear, {0, 0, 0});
    auto* agent = a.gameObject().GetComponent<NavMeshAgent>();
    Step();
    int frames = 0;
    Vec3 arrived = a.currTarget;
    // The limit of 7200 frames is two minutes, so an animal that fails to arrive ends in the
    // assertion below instead of an endless loop.
    while (!a.isStop && frames < 60 * 120) {
        // Saved before each step: the step that raises isStop also replaces currTarget, so
        // afterwards this is the one record of the waypoint that was reached.
        arrived = a.currTarget;
        Step(), ++frames;
    }
    ASSERT_TRUE(a.isStop) << "never reached a waypoint";
    EXPECT_LT(Flat(a.transform().position(), arrived), 5.5f);
    EXPECT_NE(a.currTarget, arrived) << "the next waypoint is drawn on arrival";
    Vec3 standing = a.transform().position();

    StepSeconds(1);
    EXPECT_TRUE(a.isStop);
    EXPECT_FLOAT_EQ(agent->speed, 0);
    EXPECT_FLOAT_EQ(agent->acceleration, 60);
    EXPECT_TRUE(Playing(a, a.idleAnim[static_cast<size_t>(a.indexOfIdle)]));
    EXPECT_LT(Flat(a.transform().position(), standing), 0.3f);  // brakes within a few frames

    // Starts at 60 because the second stepped above already belongs to the stand.
    int standFrames = 60;
    while (a.isStop && standFrames < 60 * 10) Step(), ++standFrames;
    // Two frames of slack either way: the stand must last between 298 and 302 frames.
    EXPECT_NEAR(standFrames / 60.0, 5, 2.0 / 60);
    Step(30);
    EXPECT_FLOAT_EQ(agent->speed, 1);
    EXPECT_TRUE(Playing(a, "walk"));
    EXPECT_GT(Flat(a.transform().position(), standing), 0.1f);
}

TEST_F(WildTest, an_animal_destroyed_while_it_stands_ends_its_waypoint_routine) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& a = MakeAnimal(Animal::Animals::Deer, {0, 0, 0});
    Step(2);
    // Set by hand so that the wait does not depend on when a waypoint would be reached.
    a.isStop = true;  // mid-wait in the waypoint routine
    engine.Destroy(&a.gameObject());
    // Six seconds outlast the five-second stand, so a routine still running would wake up on the
    // destroyed animal and show as a logged error.
    StepSeconds(6);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
    EXPECT_EQ(engine.FindObjectOfType<Animal>(), nullptr);
}

// ------------------------------------------------------------------------------------ alarmed herd

namespace {

struct FlightCase {
    Animal::Animals kind;
    // Bounds in units per second, both inclusive, for the running pace the animal draws.
    float low, high;
};

struct Flight : WildTest, ::testing::WithParamInterface<FlightCase> {};

}  // namespace

TEST_P(Flight, after_the_first_shot_the_animal_runs_from_waypoint_to_waypoint_without_standing) {
    const FlightCase& p = GetParam();
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& a = MakeAnimal(p.kind, {0, 0, 0});
    auto* agent = a.gameObject().GetComponent<NavMeshAgent>();
    StepSeconds(1);
    // The flag is static, so raising it alarms every animal at once; one step later the run clip
    // and its pace are in place.
    Animal::Alert = true;
    Step();
    EXPECT_TRUE(Playing(a, "run"));
    EXPECT_GE(agent->speed, p.low);
    EXPECT_LE(agent->speed, p.high);
    // Kept to show at the end that turning for new waypoints does not draw another pace.
    const float pace = agent->speed;

    float travelled = 0;
    int waypoints = 0, still = 0, longestStill = 0;
    Vec3 last = a.transform().position(), target = a.currTarget;
    for (int f = 0; f < 60 * 40; ++f) {
        Step();
        Vec3 now = a.transform().position();
        travelled += Flat(now, last);
        // Distance per frame times 60 gives units per second. Below 0.3, less than the slowest
        // pace of 0.5, the frame counts as still; a faster one restarts the count, so longestStill
        // holds the longest unbroken pause.
        still = Flat(now, last) * 60 < 0.3f ? still + 1 : 0;
        longestStill = std::max(longestStill, still);
        last = now;
        // A changed target is the sign of an arrival, as the next waypoint is drawn at that
        // moment.
        if (a.currTarget != target) ++waypoints, target = a.currTarget;
    }
    EXPECT_GE(waypoints, 2);
    // Twenty frames are a third of a second, far below the five seconds a calm animal stands.
    EXPECT_LT(longestStill, 20) << "an alarmed animal turns for its next waypoint without standing";
    // Allows 15 percent for turning and speeding up: at a pace of 3, between 2.55 and 3.45 units
    // per second over the 40 seconds.
    EXPECT_NEAR(travelled / 40, pace, pace * 0.15f);
    EXPECT_FLOAT_EQ(agent->speed, pace) << "the pace is drawn once, when the run clip starts";
}

INSTANTIATE_TEST_SUITE_P(DeerAndRabbits, Flight,
                         ::testing::Values(FlightCase{Animal::Animals::Deer, 2.5f, 3.5f},
                                           FlightCase{Animal::Animals::Rabit, 0.5f, 1.5f},
                                           FlightCase{Animal::Animals::Fox, 2.8f, 3.4f}),
                         [](const auto& info) { return std::string(KindName(info.param.kind)); });

namespace {

struct ChargeCase {
    Animal::Animals kind;
    float playerHeight;  ///< the player's feet above the animals' ground
};

struct Charging : WildTest, ::testing::WithParamInterface<ChargeCase> {};

}  // namespace

TEST_P(Charging, after_the_first_shot_a_dangerous_animal_charges_and_starts_the_game_over_once_at_the_player) {
    Ground();
    Hunt("rifle");
    MakePlayer({14, GetParam().playerHeight, 0});
    Animal& a = MakeAnimal(GetParam().kind, {0, 0, 0});
    auto* agent = a.gameObject().GetComponent<NavMeshAgent>();
    StepSeconds(0.5);
    Animal::Alert = true;

    // Measured flat, so the case with the player 4.3 units up ends at the same ground distance as
    // the others.
    auto reach = [&] { return Flat(a.transform().position(), player->transform().position()); };
    int frames = 0;
    float previous = reach();
    // At the slowest charge of 2 units per second, 20 seconds cover 40 units, ample for a start 14
    // units away.
    while (reach() >= Animal::kAttackDistance && frames < 60 * 20) {
        Step(), ++frames;
        EXPECT_GE(agent->speed, 2);
        EXPECT_LE(agent->speed, 3);
        // Runs after the step, so even the step that brings the animal within reach must not have
        // told the hunt yet; that happens in the single step after the loop.
        EXPECT_EQ(book->gameOvers, 0);
        // The first second is left out of the check that each step brings the animal closer.
        if (frames > 60) {
            EXPECT_LT(reach(), previous + 1e-3f);
        }
        previous = reach();
    }
    ASSERT_LT(frames, 60 * 20) << "never reached the player";
    EXPECT_GT(frames / 60.0, 11.0 / 3.5) << "charges at 2 to 3 units per second";
    EXPECT_TRUE(Playing(a, "run"));

    Step();
    EXPECT_FLOAT_EQ(agent->speed, 0);
    EXPECT_FLOAT_EQ(agent->acceleration, 60);
    EXPECT_TRUE(Playing(a, "attack"));
    EXPECT_EQ(book->gameOvers, 1) << "the hunt is told at the player";

    // The attack clip ends and starts again while the animal stays at the player (the hunt fails once
    // however often it is told: tests/hunt).
    StepSeconds(4);
    EXPECT_TRUE(Playing(a, "attack"));
    EXPECT_FALSE(Playing(a, "run")) << "the attack is not fought over by the run clip";
    EXPECT_GE(book->gameOvers, 1);
}

// A player up on the stand is reached from the ground below it.
INSTANTIATE_TEST_SUITE_P(BearsAndRhinos, Charging,
                         ::testing::Values(ChargeCase{Animal::Animals::Bear, 0}, ChargeCase{Animal::Animals::Rhino, 0},
                                           ChargeCase{Animal::Animals::Boar, 0},
                                           ChargeCase{Animal::Animals::Bear, 4.3f}),
                         [](const auto& info) {
                             // The height is part of the name because the bear appears twice and
                             // the two cases would otherwise share one name.
                             return testing_support::TestName(std::string(KindName(info.param.kind)) + "_player_" +
                                                              testing_support::Number(info.param.playerHeight) + "_up");
                         });

TEST_F(WildTest, an_alarmed_deer_does_not_attack_when_it_passes_the_player) {
    Ground();
    Hunt("rifle");
    // One unit away, so keeping clear of the player cannot be what prevents the attack; the kind
    // of animal is.
    MakePlayer({1, 0, 0});
    MakeAnimal(Animal::Animals::Deer, {0, 0, 0});
    Step();
    Animal::Alert = true;
    StepSeconds(3);
    EXPECT_EQ(book->gameOvers, 0);
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), "");
}

TEST_F(WildTest, a_new_animal_calms_the_whole_herd) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    Animal& first = MakeAnimal(Animal::Animals::Deer, {0, 0, 0});
    Step();
    Animal::Alert = true;
    Step(10);
    EXPECT_TRUE(Playing(first, "run"));
    MakeAnimal(Animal::Animals::Deer, {5, 0, 5});
    Step();
    EXPECT_FALSE(Animal::Alert);
    Step(40);
    // Which calm clip plays depends on whether the deer is under way or standing, so any of the
    // three will do.
    EXPECT_TRUE(Playing(first, "walk") || Playing(first, "idle") || Playing(first, "graze"));
}

// --------------------------------------------------------------------------------------- waypoints

TEST_F(WildTest, in_a_shotgun_hunt_far_animals_draw_waypoints_round_the_player_and_near_ones_round_themselves) {
    // The player stands at the origin, so the near deer at (10, 10) is about 14.1 away. No step
    // runs between the draws, which keeps both centres fixed.
    Ground();
    Hunt("shotgun");
    MakePlayer({0, 0, 0});
    Animal& far = MakeAnimal(Animal::Animals::Deer, {33, 0, 33});  // 46.7 from the player
    Animal& near = MakeAnimal(Animal::Animals::Deer, {10, 0, 10});
    Step();
    EXPECT_EQ(far.walkRadius, 25) << "the first draw, at creation, already widened it";
    EXPECT_EQ(near.walkRadius, 15);
    for (int i = 0; i < 60; ++i) {
        Vec3 p = far.getPos();
        // An infinite x marks a draw that found no spot. Skipping here also skips the near deer's
        // draw of that round.
        if (std::isinf(p.x)) continue;
        EXPECT_LE(Flat(p, player->transform().position()), 25.5f);
        EXPECT_EQ(far.walkRadius, 25);
        Vec3 q = near.getPos();
        if (std::isinf(q.x)) continue;
        EXPECT_LE(Flat(q, near.transform().position()), 15.5f);
        EXPECT_EQ(near.walkRadius, 15);
    }
}

TEST_F(WildTest, a_rifle_animal_draws_waypoints_within_thirty_units_of_itself) {
    Ground(45);
    Hunt("rifle");
    MakePlayer({0, 0, 0});
    Animal& a = MakeAnimal(Animal::Animals::Deer, {5, 0, -5});
    Step();
    int found = 0;
    for (int i = 0; i < 60; ++i) {
        Vec3 p = a.getPos();
        if (std::isinf(p.x)) continue;
        ++found;
        EXPECT_LE(Flat(p, a.transform().position()), 30.5f);
        EXPECT_NEAR(p.y, 0, 0.2f);
    }
    // Failed draws are skipped above, so without this count the loop could pass with nothing
    // checked.
    EXPECT_GT(found, 40);
}

TEST_F(WildTest, without_walkable_ground_a_draw_reports_infinity_and_the_animal_waits_without_hanging) {
    // Ground() is left out on purpose here: with nothing to walk on, each draw has to fail.
    Hunt("rifle");
    MakePlayer({0, 0, 0});
    Animal& a = MakeAnimal(Animal::Animals::Deer, {0, 0, 0});
    Step();
    EXPECT_TRUE(std::isinf(a.getPos().x));
    StepSeconds(2);  // the draws go on a few per frame
    EXPECT_TRUE(std::isinf(a.currTarget.x));
    int calm = a.searching();  // the first draw and the one of its "arrival"
    EXPECT_LE(calm, 2);
    Animal::Alert = true;  // alarmed it is at "its waypoint" every frame, yet starts no more searches
    StepSeconds(2);
    // Equality shows that two alarmed seconds, 120 frames, added no search; one per frame would
    // have piled up.
    EXPECT_EQ(a.searching(), calm);
}

TEST_F(WildTest, a_deer_wears_one_of_its_skins_and_other_kinds_keep_their_own) {
    Ground();
    Hunt("rifle");
    MakePlayer({0, 0, -35});
    auto own = std::make_shared<Material>();
    std::vector<MaterialPtr> skins{std::make_shared<Material>(), std::make_shared<Material>()};
    auto dress = [&](Animal& a) {
        auto* r = a.gameObject().AddChild("Skin").AddComponent<MeshRenderer>();
        r->material = own;
        a.Skin = r;
        // The bear gets the same list of skins as the deer, so only its kind can make it keep its
        // own material.
        a.Mats = skins;
        return r;
    };
    MeshRenderer* deer = dress(MakeAnimal(Animal::Animals::Deer, {0, 0, 0}));
    MeshRenderer* bear = dress(MakeAnimal(Animal::Animals::Bear, {5, 0, 0}));
    Step();
    EXPECT_TRUE(deer->material == skins[0] || deer->material == skins[1]);
    EXPECT_EQ(bear->material, own);
}
