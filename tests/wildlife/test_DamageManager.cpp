/*
 * Checks what DamageManager does with a hit: health goes down, a killing hit books targets, bonus,
 * counters and score, and the animal gives way to a dead body in its pose. Target builds an
 * animal, ApplyDamage hits it, and the outcome is read from the booked values, the stored
 * preferences, the ScoreManager and the bodies found in the scene. Hunt comes before the hit, as
 * the series decides what is booked; one test omits the hunt controller to see the booking stop.
 * The last part covers the ScoreManager's distance-weighted total and the labels it shows.
 */
#include "WildlifeFixture.h"

#include "data/HitZones.h"

#include "platform/Gui.h"

#include <cmath>

using namespace game::data;
using namespace game::wildlife;
using namespace platform;
using wildlife_test::WildTest;

namespace {

/// A dead body with the parts "Model/Head" (posed from the animal) and "Model/Extra" (no namesake on
/// the animal), a weightless rigid body and a first push of two units per unit of direction.
Template DeadBody() {
    return {"DeadBody", [](GameObject& root) {
                GameObject& model = root.AddChild("Model");
                // Far from the animal's own head at (0, 1.2, 0.8), so only a pose copy can bring
                // it to the place the tests expect.
                model.AddChild("Head").transform().localPosition = {0, 9, 9};
                GameObject& extra = model.AddChild("Extra");
                extra.transform().localPosition = {0, 0.5f, 0};
                extra.transform().localRotation = Euler(0, 0, 30);
                auto* box = root.AddComponent<BoxCollider>();
                box->size = {0.5f, 0.5f, 0.5f};
                // With gravity on, the first step would add a downward part to the velocity that
                // is compared with the push.
                root.AddComponent<Rigidbody>()->useGravity = false;
                root.AddComponent<RagdollForce>()->forceMultiplier = 2;
            }};
}

struct KillTest : WildTest {
    // Stays null until WithScores runs, so a test can also leave the manager out.
    ScoreManager* scores = nullptr;

    void WithScores() { scores = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>(); }

    // The defaults make a hit of 30 exactly deadly and tell reward from points: 30 in cash, 10 in
    // score. The fields are filled while the build scope is still open.
    DamageManager& Target(const std::string& tag, int hp = 30, int score = 10, int cash = 30) {
        Engine::BuildScope scope(engine);
        GameObject& o = engine.CreateObject("Target");
        o.tag = tag;
        // Place and turn differ from the defaults, and the head has a tilt of its own, so a body
        // that missed any part of the pose would show it.
        o.transform().localPosition = {3, 0, 4};
        o.transform().localRotation = Euler(0, 30, 0);
        GameObject& model = o.AddChild("Model");
        GameObject& head = model.AddChild("Head");
        head.transform().localPosition = {0, 1.2f, 0.8f};
        head.transform().localRotation = Euler(40, 0, 0);
        auto* dm = o.AddComponent<DamageManager>();
        dm->deadbody = {DeadBody()};
        dm->hp = hp;
        dm->Score = score;
        dm->cashReward = cash;
        return *dm;
    }

    // Dead bodies are recognised by their RagdollForce, which the animals from Target do not
    // carry.
    std::vector<GameObject*> Bodies() const {
        std::vector<GameObject*> out;
        for (auto* f : engine.FindObjectsOfType<RagdollForce>()) out.push_back(&f->gameObject());
        return out;
    }
    int Pref(const char* key) { return engine.prefs().GetInt(key); }
};

}  // namespace

// ------------------------------------------------------------------------------------ the booking

namespace {

// One kill and everything it should book. The cash reward comes back as the bonus, except for a
// rifle deer and an unknown tag, where the bonus is 0.
struct BookingCase {
    const char* series;
    const char* tag;
    // The kind of hit: in these rows 2 turns the 10 points into 50, while 0 and 1 leave them at
    // 10.
    int suffix;
    int cash;
    // The two targets are separate counts, one per series; a kill raises at most one of them, and
    // a rabbit raises neither.
    int rifleTarget, shotgunTarget, bonus;
    const char* daily;  ///< the counter pair that grows, or null
    const char* lifetime;
    int points;
};

struct Booking : KillTest, ::testing::WithParamInterface<BookingCase> {};

}  // namespace

TEST_P(Booking, a_kill_books_target_bonus_counters_and_score_by_series_and_tag) {
    const BookingCase& p = GetParam();
    Hunt(p.series);
    WithScores();
    DamageManager& dm = Target(p.tag, 30, 10, p.cash);
    Step();
    // Damage equals the 30 health, so this one hit kills. Its distance of 40 must reach the
    // ScoreManager but leave the booked points unweighted.
    dm.ApplyDamage(30, {0, 0, 0}, 40, p.suffix, {0, 0, 1});

    EXPECT_EQ(book->targetKilled, p.rifleTarget);
    EXPECT_EQ(book->targetKilledShotgun, p.shotgunTarget);
    EXPECT_EQ(book->bonus, p.bonus);
    // Walks every counter, not just the expected pair, so a kill booked under a wrong key fails
    // too. For a boar the two rhino keys must read 1 and all others 0.
    for (const std::string& counter : GameConstants::KillCounters()) {
        for (const std::string& key : {keys::DailyKillsKey(counter), keys::GameKillsKey(counter)}) {
            // The null checks come first because comparing a std::string with a null pointer is
            // undefined; the untagged row has no counters.
            bool grows = (p.daily && key == p.daily) || (p.lifetime && key == p.lifetime);
            EXPECT_EQ(Pref(key.c_str()), grows ? 1 : 0) << key;
        }
    }
    EXPECT_EQ(book->score, p.points);
    EXPECT_EQ(scores->kills, 1);
    EXPECT_FLOAT_EQ(scores->lastestDistance, 40);
    EXPECT_EQ(engine.log().ErrorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    SeriesAndTags, Booking,
    ::testing::Values(
        // A rifle deer counts toward the target and pays no bonus whatever its reward.
        BookingCase{"rifle", "Deer", 0, 30, 1, 0, 0, keys::kDailyDeerKills, keys::kGameDeerKills, 10},
        BookingCase{"rifle", "Deer", 2, 30, 1, 0, 0, keys::kDailyDeerKills, keys::kGameDeerKills, 50},
        BookingCase{"rifle", "Bear", 0, 60, 0, 0, 60, keys::kDailyBearKills, keys::kGameBearKills, 10},
        BookingCase{"rifle", "Rhino", 2, 40, 0, 0, 40, keys::kDailyRhinoKills, keys::kGameRhinoKills, 50},
        BookingCase{"rifle", "Rabit", 0, 30, 0, 0, 30, keys::kDailyRabitKills, keys::kGameRabitKills, 10},
        BookingCase{"shotgun", "Deer", 0, 30, 0, 1, 30, keys::kDailyDeerKills, keys::kGameDeerKills, 10},
        BookingCase{"shotgun", "Bear", 2, 60, 0, 1, 60, keys::kDailyBearKills, keys::kGameBearKills, 50},
        BookingCase{"shotgun", "Rhino", 0, 40, 0, 1, 40, keys::kDailyRhinoKills, keys::kGameRhinoKills, 10},
        BookingCase{"shotgun", "Rabit", 0, 20, 0, 0, 20, keys::kDailyRabitKills, keys::kGameRabitKills, 10},
        // Boars add to the rhino counters; foxes are targets of the assault series only.
        BookingCase{"rifle", "Boar", 0, 40, 0, 0, 40, keys::kDailyRhinoKills, keys::kGameRhinoKills, 10},
        BookingCase{"shotgun", "Boar", 0, 40, 0, 1, 40, keys::kDailyRhinoKills, keys::kGameRhinoKills, 10},
        BookingCase{"rifle", "Fox", 2, 50, 0, 0, 50, "Daily_Fox_kills", "Game_Fox_kills", 50},
        BookingCase{"shotgun", "Fox", 0, 50, 0, 1, 50, "Daily_Fox_kills", "Game_Fox_kills", 10},
        // Another tag books nothing but still scores; any suffix but 2 is an ordinary hit.
        BookingCase{"rifle", "Untagged", 0, 30, 0, 0, 0, nullptr, nullptr, 10},
        BookingCase{"shotgun", "Deer", 1, 30, 0, 1, 30, keys::kDailyDeerKills, keys::kGameDeerKills, 10}),
    [](const auto& info) {
        // The suffix belongs in the name: the two rifle deer rows differ in it and would otherwise
        // both be "rifle_Deer".
        return std::string(info.param.series) + "_" + info.param.tag + "_suffix" + std::to_string(info.param.suffix);
    });

TEST_F(KillTest, without_a_score_manager_the_kill_is_booked_but_scores_nothing) {
    Hunt("rifle");
    DamageManager& dm = Target("Deer");
    Step();
    // Suffix 2 would be worth 50 points if a ScoreManager were there to pass them on.
    dm.ApplyDamage(30, {0, 0, 0}, 20, 2, {0, 0, 1});
    EXPECT_EQ(book->targetKilled, 1);
    EXPECT_EQ(book->score, 0);
}

// ---------------------------------------------------------------------------------------- death

TEST_F(KillTest, a_killing_hit_leaves_a_dead_body_in_the_animal_s_pose_pushed_along_the_shot_for_five_seconds) {
    Hunt("rifle");
    DamageManager& dm = Target("Bear");
    Step();
    // A Ref turns false once its object is destroyed, which a plain reference could not show.
    Ref<GameObject> animal = &dm.gameObject();
    Transform* head = animal->transform().Find("Model/Head");
    // Taken before the hit, since the animal and its head are gone afterwards.
    Vec3 headAt = head->position();
    Quat headRot = head->rotation();

    // The direction has length 5, so the test also shows that it is normalised: (0, 3, 4) becomes
    // (0, 0.6, 0.8).
    dm.ApplyDamage(30, {0, 0, 0}, 20, 0, {0, 3, 4});
    EXPECT_FALSE(animal) << "the animal is removed in the same step";
    auto bodies = Bodies();
    ASSERT_EQ(bodies.size(), 1u);
    GameObject& body = *bodies[0];
    EXPECT_LT(Distance(body.transform().position(), {3, 0, 4}), 1e-4f);
    EXPECT_NEAR(body.transform().eulerAngles().y, 30, 1e-3f);
    Transform* deadHead = body.transform().Find("Model/Head");
    EXPECT_LT(Distance(deadHead->position(), headAt), 1e-4f);
    // A quaternion and its negative are the same rotation, so the sign of the dot product is
    // dropped; a value near 1 means equal poses.
    EXPECT_GT(std::abs(glm::dot(deadHead->rotation(), headRot)), 0.9999f);
    Transform* extra = body.transform().Find("Model/Extra");
    EXPECT_LT(Distance(extra->localPosition, {0, 0.5f, 0}), 1e-5f) << "a part without a namesake keeps its pose";
    EXPECT_NEAR(extra->localEulerAngles().z, 30, 1e-3f);
    auto* force = body.GetComponent<RagdollForce>();
    EXPECT_LT(Distance(force->startingVelocity, {0, 0.6f, 0.8f}), 1e-5f);

    Step();
    // The unit direction times the body's forceMultiplier of 2 gives (0, 1.2, 1.6).
    EXPECT_LT(Distance(body.GetComponent<Rigidbody>()->velocity(), {0, 1.2f, 1.6f}), 1e-3f);
    Ref<GameObject> kept = &body;
    // With the single step above, about 4.82 seconds have passed here and 5.12 after the next
    // wait, which puts the removal between them.
    StepSeconds(4.8);
    EXPECT_TRUE(kept);
    StepSeconds(0.3);
    EXPECT_FALSE(kept);
}

namespace {

struct HealthCase {
    int hp, damage;
    bool dies;
    // Read only when the animal survives; rows that end in death carry a 0 that is not checked.
    int hpAfter;
};

struct Health : KillTest, ::testing::WithParamInterface<HealthCase> {};

}  // namespace

TEST_P(Health, damage_equal_to_the_health_left_kills_and_a_dying_animal_ignores_hits) {
    const HealthCase& p = GetParam();
    Hunt("rifle");
    DamageManager& dm = Target("Rabit", p.hp);
    Step();
    Ref<GameObject> animal = &dm.gameObject();
    dm.ApplyDamage(p.damage, {0, 0, 0}, 12.5f, 0, {1, 0, 0});
    // The negation turns the Ref into a bool that can be compared with dies.
    EXPECT_EQ(!animal, p.dies);
    EXPECT_EQ(Bodies().size(), p.dies ? 1u : 0u);
    EXPECT_EQ(Pref(keys::kDailyRabitKills), p.dies ? 1 : 0);
    // The fields of dm are read only for a living animal, as a killed one has been destroyed.
    if (!p.dies) {
        EXPECT_EQ(dm.hp, p.hpAfter);
        // A hit on an animal already at 0 or below is dropped before its distance is stored, so
        // the field keeps its initial 0.
        EXPECT_FLOAT_EQ(dm.distancedamage, p.hp > 0 ? 12.5f : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Health,
                         ::testing::Values(HealthCase{30, 30, true, 0}, HealthCase{30, 45, true, 0},
                                           HealthCase{30, 29, false, 1}, HealthCase{0, 10, false, 0},
                                           HealthCase{-5, 10, false, -5}),
                         [](const auto& info) {
                             // One row has health -5, and a minus sign is not allowed in a
                             // GoogleTest name, so the text goes through TestName.
                             return testing_support::TestName("hp" + std::to_string(info.param.hp) + "_damage" +
                                                              std::to_string(info.param.damage));
                         });

TEST_F(KillTest, a_second_hit_in_the_killing_step_books_nothing_more) {
    Hunt("rifle");
    WithScores();
    DamageManager& dm = Target("Bear");
    Step();
    dm.ApplyDamage(90, {0, 0, 0}, 20, 2, {0, 0, 1});  // head, then body along the same ray
    // No step lies between the two hits. Were this one booked as well, the bonus would be 60 and
    // the score 60 instead of 30 and 50.
    dm.ApplyDamage(30, {0, 0, 0}, 20, 0, {0, 0, 1});
    EXPECT_EQ(Bodies().size(), 1u);
    EXPECT_EQ(Pref(keys::kDailyBearKills), 1);
    EXPECT_EQ(book->bonus, 30);
    EXPECT_EQ(book->score, 50);
}

TEST_F(KillTest, damage_without_a_hit_kind_lowers_health_but_never_kills) {
    Hunt("rifle");
    DamageManager& dm = Target("Deer");
    Step();
    Ref<GameObject> animal = &dm.gameObject();
    // Called without a suffix and direction. The 100 damage takes 30 down to -70, yet no death
    // follows.
    dm.ApplyDamage(100, {0, 0, 0}, 33);
    EXPECT_EQ(dm.hp, -70);
    EXPECT_FLOAT_EQ(dm.distancedamage, 33);
    EXPECT_TRUE(animal);
    dm.ApplyDamage(10, {0, 0, 0}, 5, 2, {0, 0, 1});  // already at 0 or below: ignored
    EXPECT_TRUE(animal);
    EXPECT_EQ(book->targetKilled, 0);
}

TEST_F(KillTest, without_a_dead_body_the_animal_lives_on_unbooked_and_ignores_further_hits) {
    Hunt("rifle");
    DamageManager& dm = Target("Deer");
    // Emptied before the first step, so the deer has no body to leave when its health runs out.
    dm.deadbody.clear();
    Step();
    Ref<GameObject> animal = &dm.gameObject();
    dm.ApplyDamage(30, {0, 0, 0}, 20, 2, {0, 0, 1});
    EXPECT_TRUE(engine.log().Contains("dead-body", LogLevel::Error));
    EXPECT_TRUE(animal);
    // The damage is still taken, and this 0 is what makes the second hit below count as one on a
    // dying animal.
    EXPECT_EQ(dm.hp, 0);
    EXPECT_EQ(book->targetKilled, 0);
    EXPECT_EQ(Pref(keys::kDailyDeerKills), 0);
    dm.ApplyDamage(30, {0, 0, 0}, 20, 2, {0, 0, 1});
    EXPECT_EQ(dm.hp, 0);
}

// A bare engine without the hunt set-up of KillTest, used where a hunt controller must be absent
// or is not needed.
struct NoHuntTest : testing_support::EngineTest {};

TEST_F(NoHuntTest, without_a_hunt_controller_the_booking_stops_with_an_error_and_the_animal_still_dies) {
    // Written straight to the preferences, since there is no Hunt call here to choose the series.
    engine.prefs().SetString(keys::kCurrentSeries, "shotgun");
    GameObject& o = engine.CreateObject("Bear");
    o.tag = "Bear";
    auto* dm = o.AddComponent<DamageManager>();
    dm->deadbody = {DeadBody()};
    dm->hp = 10;
    Ref<GameObject> animal = &o;
    Step();
    dm->ApplyDamage(10, {0, 0, 0}, 20, 0, {0, 0, 1});
    EXPECT_TRUE(engine.log().Contains("no hunt controller", LogLevel::Error));
    EXPECT_FALSE(animal) << "a failed booking must not leave the animal standing behind its body";
    EXPECT_EQ(engine.FindObjectsOfType<RagdollForce>().size(), 1u);
    EXPECT_EQ(engine.prefs().GetInt(keys::kLevelBonus), 0);
    EXPECT_EQ(engine.prefs().GetInt(keys::kDailyBearKills), 0) << "the booking stopped at its first report";
    // One more frame after the removal, so the scene is also run with only the body left.
    Step();
}

// Copies start at the roots: dst takes the pose of src, then each child takes that of the child
// with the same name under the matching parent. C has no partner in dst and D none in src, so both
// are passed over.
TEST_F(NoHuntTest, the_pose_copy_matches_children_by_name_level_by_level) {
    GameObject& src = engine.CreateObject("src");
    src.transform().localPosition = {1, 2, 3};
    GameObject& a = src.AddChild("A");
    a.transform().localPosition = {0, 1, 0};
    a.transform().localRotation = Euler(0, 90, 0);
    a.AddChild("B").transform().localPosition = {0, 0, 2};
    src.AddChild("C").AddChild("B").transform().localPosition = {5, 5, 5};  // B, but not under A

    GameObject& dst = engine.CreateObject("dst");
    GameObject& da = dst.AddChild("A");
    GameObject& db = da.AddChild("B");
    GameObject& lone = dst.AddChild("D");
    lone.transform().localPosition = {7, 0, 0};

    DamageManager::CopyTransformsRecurse(src.transform(), dst);
    EXPECT_LT(Distance(dst.transform().position(), {1, 2, 3}), 1e-5f);
    EXPECT_LT(Distance(da.transform().position(), {1, 3, 3}), 1e-5f);
    // A is turned 90 degrees about y, so its forward points along +x: (1, 3, 3) plus 2 along x is
    // (3, 3, 3). Taking the B under C instead would land elsewhere.
    EXPECT_LT(Distance(db.transform().position(), {3, 3, 3}), 1e-4f);  // 2 along A's turned forward
    EXPECT_LT(Distance(lone.transform().localPosition, {7, 0, 0}), 1e-5f);
}

// ---------------------------------------------------------------------------------- distance label

namespace {

struct ScoreCase {
    float distance;
    int score;
    int total;  ///< the running total after one kill
};

struct Scores : testing_support::EngineTest, ::testing::WithParamInterface<ScoreCase> {};

}  // namespace

// The rows fit score times (1 + whole tens of distance) times a factor of 1 up to 500, 2 at 501, 5
// at 1000.5 and 1234.7, and 10 at 1501. For 1234.7 that is 10 * 124 * 5 = 6200.
TEST_P(Scores, the_running_total_weights_points_by_distance) {
    auto* s = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    s->AddScore(GetParam().score, GetParam().distance);
    EXPECT_EQ(s->Score, GetParam().total);
    EXPECT_EQ(s->kills, 1);
}

INSTANTIATE_TEST_SUITE_P(Distances, Scores,
                         ::testing::Values(ScoreCase{0, 10, 10}, ScoreCase{9.9f, 10, 10}, ScoreCase{10, 10, 20},
                                           ScoreCase{500, 10, 510}, ScoreCase{501, 10, 1020},
                                           ScoreCase{1000.5f, 50, 25250}, ScoreCase{1234.7f, 10, 6200},
                                           ScoreCase{1501, 10, 15100}),
                         [](const auto& info) {
                             return testing_support::TestName("at_" + testing_support::Number(info.param.distance) +
                                                              "_score_" + std::to_string(info.param.score));
                         });

TEST_F(NoHuntTest, a_kill_shows_its_whole_distance_in_metres_for_one_second) {
    auto* s = engine.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    GuiStyle skin;
    // Small red text, unlike what is expected below, which shows that the label sets its own size,
    // alignment and colour over the given skin.
    skin.fontSize = 12;
    skin.textColor = {1, 0, 0, 1};
    s->skin = skin;
    Step();
    s->AddScore(10, 300);
    // The second kill replaces the first one's distance on screen, so one label is expected, not
    // two.
    s->AddScore(10, 1234.7f);
    EXPECT_FLOAT_EQ(s->BestDistance, 1234.7f);
    EXPECT_EQ(s->kills, 2);
    Step();
    // Gathers the labels anew on each call, because the question is which of them are still drawn
    // after more frames.
    auto labels = [&] {
        std::vector<Gui::Command> out;
        for (auto& cmd : engine.gui().commands())
            if (cmd.kind == Gui::Command::Kind::Label) out.push_back(cmd);
        return out;
    };
    auto shown = labels();
    ASSERT_EQ(shown.size(), 1u);
    // The distance is cut to whole metres, not rounded: 1234.7 would round to 1235.
    EXPECT_EQ(shown[0].text, "1234 m.");
    EXPECT_EQ(shown[0].rect, (Rect{640, 310, 300, 100}));
    EXPECT_EQ(shown[0].style.fontSize, 50);
    EXPECT_EQ(shown[0].style.alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(shown[0].style.textColor, Color::White());
    StepSeconds(0.9);
    EXPECT_EQ(labels().size(), 1u);
    // About 0.92 seconds have been stepped since the kills before this wait and 1.07 after it, on
    // either side of the one-second limit.
    StepSeconds(0.15);
    EXPECT_TRUE(labels().empty());
    EXPECT_FALSE(s->showdistance);
}

TEST_F(KillTest, a_heart_shot_kill_shows_its_result_line_centred_under_the_crosshair) {
    Hunt("rifle");
    WithScores();
    DamageManager& dm = Target("Deer", 80);
    // One point of damage against 80 health: the heart hit kills by its kind, not by the damage.
    // The 212.9 is cut to 212 in the text.
    dm.ApplyDamage(1, {0, 0, 0}, 212.9f, kHeartHit, {0, 0, -1});
    Step();
    std::vector<Gui::Command> shown;
    for (auto& cmd : engine.gui().commands())
        if (cmd.kind == Gui::Command::Kind::Label) shown.push_back(cmd);
    // Exactly one label means the result line appears in place of the plain distance label, not
    // beside it.
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].text, "Heart shot, 212 m");
    EXPECT_FLOAT_EQ(shown[0].rect.x + shown[0].rect.width / 2, 640) << "centred";
    EXPECT_EQ(book->targetKilled, 1);
}
