// What the animals notice of the hunter: shots within their hearing, the stand's scent downwind, and
// their herd going with the first of them to react.
#include "WildlifeFixture.h"

#include "data/GunKind.h"
#include "wildlife/Senses.h"

#include <cmath>

using namespace game::data;
using namespace game::wildlife;
using namespace platform;
using wildlife_test::WildTest;

namespace {

// Distance over the ground only, so the 1.6 m height of a shot does not lengthen it.
float Flat(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// The distance in metres at which a gun's shot can be heard, before an animal's own share is
// applied. An unknown name gives 0, which puts animals standing at any distance out of earshot.
float Carries(const std::string& gun) {
    const GunKind* kind = FindGunKind(gun);
    return kind ? kind->rig.hearing : 0;
}

// Shared ground for the hearing, scent and herd tests. Since the player, the stand and the shots
// are all at the origin, an animal's distance from the origin is also its distance from what it
// may notice.
struct SensesTest : WildTest {
    /// The stand (and the player on it) at the origin, walkable ground 100 m each way.
    void SetUp() override {
        Ground(100);
        Hunt("rifle");
        MakePlayer({0, 0, 0});
    }

    // Only the sound is raised, at about head height over the stand. No bullet flies, so an animal
    // reacts to hearing alone unless the test also calls Hurt.
    void Shoot(const std::string& gun) { Senses::ShotFired(engine, {0, 1.6f, 0}, Carries(gun)); }

    NavMeshAgent& Agent(Animal& a) { return *a.gameObject().GetComponent<NavMeshAgent>(); }

    /// Steps `seconds`, checking each frame that `a` stays calm: never alarmed, never running.
    void ExpectCalmFor(Animal& a, double seconds) {
        // Counts frames at 60 to the second, so 5 seconds are 300 steps. Looking at each frame
        // catches a short alarm that a check at the end would miss. A failed ASSERT leaves this
        // helper but not the test that called it.
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Step();
            ASSERT_EQ(a.alarm().cause, Cause::None) << "alarmed at frame " << f;
            ASSERT_FALSE(Playing(a, "run")) << "ran at frame " << f;
            ASSERT_LE(Agent(a).speed, a.kind().walkSpeed + 1e-4f);
        }
    }

    /// Facing `at` within `degrees`, over the ground.
    static bool Faces(const Animal& a, Vec3 at, float degrees) {
        // Heights are dropped from both directions, so looking at a shot fired 1.6 m up counts the
        // same as looking at the ground below it.
        Vec3 to = at - a.transform().position();
        Vec3 ahead = a.transform().forward();
        return Angle(Vec3{ahead.x, 0, ahead.z}, Vec3{to.x, 0, to.z}) < degrees;
    }
};

}  // namespace

// -------------------------------------------------------------------------------------- hearing

TEST(SensesRules, an_assault_burst_carries_further_than_any_single_rifle_shot) {
    // The starting values lie outside the allowed range of 20 to 110, so the first gun of each
    // sort replaces them.
    float loudestRifle = 0, quietestAssault = 1e9f;
    for (const GunKind& gun : GunKinds()) {
        SCOPED_TRACE(gun.name);
        EXPECT_GT(gun.rig.hearing, 20) << "a shot no animal hears at the stand's clearing";
        EXPECT_LT(gun.rig.hearing, 110) << "a shot the whole ground hears: no animal would keep grazing";
        if (gun.rifle) loudestRifle = std::max(loudestRifle, gun.rig.hearing);
        else quietestAssault = std::min(quietestAssault, gun.rig.hearing);
    }
    EXPECT_GT(quietestAssault, loudestRifle);
}

namespace {

struct HearingCase {
    std::string gun;
    Animals kind;
    float distance;
    bool hears;
};

struct Hearing : SensesTest, ::testing::WithParamInterface<HearingCase> {};

}  // namespace

// A deer hears a rifle's shot 45 m x 0.9 away, an assault gun's 80 m x 0.9; a rabbit's ears are keener.
TEST_P(Hearing, an_animal_hears_a_shot_within_its_share_of_the_gun_s_reach) {
    const HearingCase& p = GetParam();
    Animal& a = MakeAnimal(p.kind, {p.distance, 0, 0});
    Step();
    // The gun's reach times the kind's hearing: for a deer and the MK 11 that is 45 x 0.9 = 40.5
    // m, so 35 m hears and 48 m does not. With the AK 47 it is 80 x 0.9 = 72 m, and 48 m now
    // hears.
    const float reach = Carries(p.gun) * a.kind().hearing;
    // Checks the table against the data before the behaviour. If a gun's reach is retuned past a
    // case's distance, the test stops here and says so, rather than looking like a mistake in the
    // hearing.
    ASSERT_EQ(p.distance < reach, p.hears) << "the case's distance is on the wrong side of " << reach;
    Shoot(p.gun);
    // Read straight after the shot with no step between, so the alarm must be set within the
    // ShotFired call itself.
    EXPECT_EQ(a.alarm().cause, p.hears ? Cause::Shot : Cause::None);
    if (!p.hears) ExpectCalmFor(a, 10);
}

INSTANTIATE_TEST_SUITE_P(
    GunsAndKinds, Hearing,
    ::testing::Values(HearingCase{"MK 11", Animals::Deer, 35, true}, HearingCase{"MK 11", Animals::Deer, 48, false},
                      HearingCase{"AK 47", Animals::Deer, 48, true}, HearingCase{"AK 47", Animals::Deer, 80, false},
                      HearingCase{"MK 11", Animals::Rabit, 43, true}, HearingCase{"MK 11", Animals::Bear, 35, false}),
    [](const auto& info) {
        return testing_support::TestName(info.param.gun + "_" + KindOf(info.param.kind).name + "_at_" +
                                         testing_support::Number(info.param.distance));
    });

// Follows one alarm from start to end: standing and looking, running, and settling again. The deer
// starts 31.6 m from the stand, inside the rifle's 40.5 m for a deer.
TEST_F(SensesTest, a_deer_that_hears_a_shot_lifts_its_head_turns_to_it_then_runs_away_until_well_clear) {
    Animal& a = MakeAnimal(Animals::Deer, {30, 0, 10});
    StepSeconds(1);
    const Vec3 shot{0, 1.6f, 0};
    Shoot("MK 11");
    Step();
    EXPECT_TRUE(a.startled());
    EXPECT_TRUE(Playing(a, "alert")) << "the head comes up";
    EXPECT_FLOAT_EQ(Agent(a).speed, 0);
    const Vec3 stood = a.transform().position();

    // Stops a tenth of a second short of the end of the startle, when the turn should be complete
    // but the run not yet begun. The 0.3 s step further down then crosses that end.
    StepSeconds(a.kind().startleSeconds - 0.1);
    EXPECT_TRUE(a.startled());
    EXPECT_TRUE(Faces(a, shot, 5)) << "it turned to look at the shot";
    EXPECT_LT(Flat(a.transform().position(), stood), 0.3f) << "it stands while it looks";

    StepSeconds(0.3);
    EXPECT_FALSE(a.startled());
    EXPECT_TRUE(Playing(a, "run"));
    // The run speed is checked as a range between the kind's two limits, not as one value.
    EXPECT_GE(Agent(a).speed, a.kind().runLow);
    EXPECT_LE(Agent(a).speed, a.kind().runHigh);

    StepSeconds(5);
    EXPECT_GT(Flat(a.transform().position(), shot), Flat(stood, shot) + 8) << "it runs away from the shot";
    // Well clear of where it heard the shot, it calms down and walks on.
    int frames = 0;
    while (a.alarm().cause != Cause::None && frames < 60 * 30) Step(), ++frames;
    // The loop gives up after 1800 frames, which is 30 seconds, so a deer that does not calm down
    // fails the test instead of hanging it.
    ASSERT_LT(frames, 60 * 30) << "never settled";
    // It settles at the nearer of two distances: 15 m beyond its earshot, 40.5 + 15 = 55.5 m, or
    // 50 m further out than where it stood. From about 32 m the first one applies. The half metre
    // is slack for the frame in which it stops.
    EXPECT_GE(Flat(a.transform().position(), shot), std::min(40.5f + 15, Flat(stood, shot) + 50) - 0.5f);
    Step(30);
    EXPECT_LE(Agent(a).speed, a.kind().walkSpeed + 1e-4f);
}

// At 70 m the deer is well past the 40.5 m at which it would hear this rifle. Six shots, with five
// seconds of watching after each, show that repeated shots do not add up to an alarm.
TEST_F(SensesTest, a_deer_out_of_earshot_goes_on_grazing_through_the_shots) {
    Animal& a = MakeAnimal(Animals::Deer, {0, 0, 70});
    Step();
    for (int shot = 0; shot < 6; ++shot) {
        Shoot("MK 11");
        ExpectCalmFor(a, 5);
    }
}

TEST_F(SensesTest, a_struck_animal_out_of_earshot_knows_where_the_shot_came_from_and_runs_at_once) {
    Animal& a = MakeAnimal(Animals::Deer, {0, 0, 70});
    Step();
    Shoot("MK 11");
    // Makes sure the shot itself went unheard, so the alarm found after Hurt can only come from
    // being struck. The shot has to come before Hurt, as it does in a hunt.
    ASSERT_EQ(a.alarm().cause, Cause::None);
    a.Hurt();
    EXPECT_EQ(a.alarm().cause, Cause::Shot);
    StepSeconds(1);
    EXPECT_TRUE(Playing(a, "run"));
    // Even the slowest run, cut by the wounded pace, is the lower bound here.
    EXPECT_GE(Agent(a).speed, a.kind().runLow * Animal::kWoundedPace) << "at a wounded run, not a walk";
}

TEST_F(SensesTest, in_an_assault_hunt_a_near_deer_flees_away_but_a_far_one_keeps_drifting_back_within_reach) {
    // Replaces the rifle series that SetUp chose, so it must come after SetUp and before the
    // animals pick where to go.
    engine.prefs().SetString(keys::kCurrentSeries, "shotgun");
    Animal& near = MakeAnimal(Animals::Deer, {30, 0, 0});
    Animal& far = MakeAnimal(Animals::Deer, {0, 0, 60});
    Step();
    // The deer's reach for this gun is 72 m, so both the one at 30 m and the one at 60 m are
    // alarmed. What differs is where they then go.
    Shoot("AK 47");
    ASSERT_EQ(near.alarm().cause, Cause::Shot);
    ASSERT_EQ(far.alarm().cause, Cause::Shot);
    // Destinations are drawn anew on each call, so 40 draws are checked instead of one. An
    // infinite coordinate means the call gave no usable point, and that draw is skipped.
    for (int i = 0; i < 40; ++i) {
        Vec3 away = near.getPos(), back = far.getPos();
        if (std::isinf(away.x) || std::isinf(back.x)) continue;
        EXPECT_GT(Flat(away, {0, 0, 0}), 30 + 5) << "away from the shot";
        EXPECT_LE(Flat(back, {0, 0, 0}), 25.5f) << "round the player, as the series draws far animals";
    }
}

namespace {

struct Dangerous : SensesTest, ::testing::WithParamInterface<Animals> {};

}  // namespace

// The same shot that sends a deer away brings these kinds to the player. Reaching the player shows
// up as a game over in the book, which ends the wait; the limit is 1200 frames, or 20 seconds.
TEST_P(Dangerous, a_dangerous_animal_that_hears_a_shot_looks_up_then_charges) {
    Animal& heard = MakeAnimal(GetParam(), {20, 0, 0});
    Step();
    Shoot("AK 47");
    ASSERT_EQ(heard.alarm().cause, Cause::Shot);
    Step();
    EXPECT_TRUE(heard.startled());
    EXPECT_FLOAT_EQ(Agent(heard).speed, 0);
    int frames = 0;
    while (book->gameOvers == 0 && frames < 60 * 20) Step(), ++frames;
    ASSERT_GT(book->gameOvers, 0) << "the one that heard never reached the player";
    // An attack sooner than the startle would mean the animal set off without standing to look.
    EXPECT_GT(frames / 60.0, heard.kind().startleSeconds) << "it looked first";
}

INSTANTIATE_TEST_SUITE_P(BearsAndBoars, Dangerous, ::testing::Values(Animals::Bear, Animals::Boar),
                         [](const auto& info) { return KindOf(info.param).name; });

// Scent overrides the charge: the bear leaves at twice its walking speed. The last check asks for
// more than 35 m, at least 5 m further out than its start at 30 m.
TEST_F(SensesTest, a_bear_that_scents_the_stand_walks_off_and_never_charges) {
    Animal& bear = MakeAnimal(Animals::Bear, {0, 0, -30});
    // The wind blows toward 180 degrees, which is -z, where the bear stands.
    book->air = HuntWind{180, 4};
    StepSeconds(bear.kind().startleSeconds + 0.5);
    ASSERT_EQ(bear.alarm().cause, Cause::Scent);
    EXPECT_TRUE(Playing(bear, "walk"));
    EXPECT_FLOAT_EQ(Agent(bear).speed, bear.kind().walkSpeed * 2);
    StepSeconds(10);
    EXPECT_EQ(book->gameOvers, 0);
    EXPECT_GT(Flat(bear.transform().position(), {0, 0, 0}), 35);
}

// --------------------------------------------------------------------------------------- scent

namespace {

// One place and one wind. The first number of the wind is the direction it blows toward, so 90
// carries the scent to +x; the second is its speed in m/s.
struct ScentCase {
    const char* name;
    Vec3 at;
    HuntWind wind;
    float share;  ///< the level's share of the kinds' scent reach
    bool scents;
};

struct Scent : SensesTest, ::testing::WithParamInterface<ScentCase> {};

}  // namespace

// A deer scents 10 m downwind for each m/s of wind, within 30 degrees of the wind's line.
TEST_P(Scent, a_deer_scents_the_stand_only_downwind_within_a_reach_that_grows_with_the_wind) {
    const ScentCase& p = GetParam();
    book->air = p.wind;
    // Wind and share are both set before the deer exists, so its first frames already use the
    // case's values.
    book->radii.scent = p.share;
    Animal& a = MakeAnimal(Animals::Deer, p.at);
    Step(2);
    // Cases without scent end here, after eight seconds of calm; what follows is only for a deer
    // that noticed the stand.
    if (!p.scents) return ExpectCalmFor(a, 8);
    ASSERT_EQ(a.alarm().cause, Cause::Scent);
    EXPECT_TRUE(a.startled());
    EXPECT_TRUE(Playing(a, "alert"));
    const float before = Flat(a.transform().position(), {0, 0, 0});
    StepSeconds(a.kind().startleSeconds - 0.1);
    EXPECT_TRUE(Faces(a, {0, 0, 0}, 5)) << "it turned to the stand";
    // Carries the time half a second past the end of the startle, so the deer has already moved
    // off.
    StepSeconds(0.6);
    EXPECT_TRUE(Playing(a, "walk")) << "a scent makes it walk off, not run";
    EXPECT_FALSE(Playing(a, "run"));
    StepSeconds(8);
    EXPECT_GT(Flat(a.transform().position(), {0, 0, 0}), before + 3) << "it walks away from the stand";
}

// At 4 m/s the reach is 40 m, so 25 m is scented; at 2 m/s it is 20 m and at half share also 20 m,
// so 25 m is not. At 6 m/s it is 60 m, which takes in 55 m. For the angle, 10 m aside at 25 m is
// 21.8 degrees and inside the 30, while 18 m aside is 35.8 degrees and outside.
INSTANTIATE_TEST_SUITE_P(
    WindAndPlace, Scent,
    ::testing::Values(ScentCase{"downwind", {25, 0, 0}, {90, 4}, 1, true},
                      ScentCase{"downwind_off_the_line", {25, 0, 10}, {90, 4}, 1, true},
                      ScentCase{"upwind", {-25, 0, 0}, {90, 4}, 1, false},
                      ScentCase{"crosswind", {0, 0, 25}, {90, 4}, 1, false},
                      ScentCase{"beside_the_plume", {25, 0, 18}, {90, 4}, 1, false},
                      ScentCase{"downwind_beyond_a_light_wind_s_reach", {25, 0, 0}, {90, 2}, 1, false},
                      ScentCase{"downwind_in_a_strong_wind", {55, 0, 0}, {90, 6}, 1, true},
                      ScentCase{"downwind_in_still_air", {5, 0, 0}, {90, 0}, 1, false},
                      ScentCase{"downwind_where_the_level_halves_the_reach", {25, 0, 0}, {90, 4}, 0.5f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------- herds

TEST_F(SensesTest, a_herd_goes_together_with_the_first_to_hear_and_others_keep_grazing) {
    // The rifle's shot reaches a deer 40.5 m off: only the nearest of the herd hears it.
    Animal& first = MakeAnimal(Animals::Deer, {38, 0, 0});
    Animal& second = MakeAnimal(Animals::Deer, {48, 0, 3});    // 10 m from the first
    Animal& third = MakeAnimal(Animals::Deer, {57, 0, -3});    // 10 m from the second, 19 from the first
    Animal& lone = MakeAnimal(Animals::Deer, {38, 0, 45});     // 45 m from the herd
    // It stands 50.6 m from the shot, out of its own earshot too, so an alarm could only reach it
    // from the deer.
    Animal& rabbit = MakeAnimal(Animals::Rabit, {50, 0, -8});  // beside the herd, but not of it
    Step();
    Shoot("MK 11");
    for (Animal* a : {&first, &second, &third}) {
        EXPECT_EQ(a->alarm().cause, Cause::Shot) << a->transform().position().x;
        // Equal times matter because each animal runs when its own startle ends; different ones
        // would have the herd leave one by one.
        EXPECT_EQ(a->alarm().startledUntil, first.alarm().startledUntil) << "they go at the same moment";
    }
    EXPECT_EQ(lone.alarm().cause, Cause::None);
    EXPECT_EQ(rabbit.alarm().cause, Cause::None);

    std::vector<float> stood;
    for (Animal* a : {&first, &second, &third}) stood.push_back(a->transform().position().x);
    StepSeconds(first.kind().startleSeconds + 0.2);
    for (Animal* a : {&first, &second, &third}) EXPECT_TRUE(Playing(*a, "run"));
    StepSeconds(3);
    int i = 0;
    // The shot was at x = 0 and the herd stands at positive x, so a growing x is movement away
    // from it.
    for (Animal* a : {&first, &second, &third}) EXPECT_GT(a->transform().position().x, stood[i++] + 5) << "away";
    ExpectCalmFor(lone, 5);
    ExpectCalmFor(rabbit, 1);
}

TEST_F(SensesTest, a_herd_follows_the_first_to_scent_the_stand) {
    book->air = HuntWind{90, 4};                            // reach 40 m toward +x
    Animal& first = MakeAnimal(Animals::Deer, {35, 0, 0});  // in the plume
    // This one is 45.7 m out but only 10 degrees off the wind's line, so it is distance alone that
    // keeps the scent from it. Its alarm must come from the first deer, 12.8 m away.
    Animal& mate = MakeAnimal(Animals::Deer, {45, 0, 8});   // beyond the reach
    Step(2);
    EXPECT_EQ(first.alarm().cause, Cause::Scent);
    EXPECT_EQ(mate.alarm().cause, Cause::Scent);
    StepSeconds(first.kind().startleSeconds + 0.5);
    EXPECT_TRUE(Playing(mate, "walk"));
}

// No shot is fired and the air is not set, so the static flag is the only cause. A single frame is
// enough for the deer to run, with no startle before it.
TEST_F(SensesTest, the_whole_herd_flag_still_alarms_every_animal_whatever_it_noticed) {
    Animal& far = MakeAnimal(Animals::Deer, {0, 0, 80});
    Animal& bear = MakeAnimal(Animals::Bear, {0, 0, -60});
    Step();
    Animal::Alert = true;
    Step();
    EXPECT_TRUE(Playing(far, "run"));
    StepSeconds(1);
    EXPECT_GE(Agent(bear).speed, 2) << "charging";
}
