// Bullets: the first ray from the shooting point, the swept rays of the flight, which colliders a
// strike counts, what the head and body zones hand to the animal, and the bullet-time hooks.
#include "WeaponsFixture.h"

#include "weapons/AS_ActionPreset.h"
#include "weapons/AS_SoundOnHit.h"
#include "weapons/BulletWatch.h"
#include "weapons/Hit_Normal.h"

#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"

#include <cmath>

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace platform;
using weapons_test::RecordedHunt;
using weapons_test::TestBullet;

namespace {

/// Layers the strike rays skip.
constexpr int kSkippedLayers[] = {2, 4, 26, 27, 29};

}  // namespace

// Shots leave from x = 0 at 1.4 up. At that height a level shot meets the head of a MakeTarget
// animal first and the body behind it, while a shot from 0.8 meets the body alone. The hit counts
// and hp values expected below rest on that geometry.
struct BulletTest : weapons_test::WeaponsTest {
    /// Bullets fly along +z from here, at the head's height.
    const Vec3 muzzle{0, 1.4f, 0};
};

TEST_F(BulletTest, the_strike_mask_skips_exactly_the_non_solid_layers) {
    // A set bit is a layer the rays can meet, so a skipped layer reads as 0. The unsigned copy
    // makes bit 31 an ordinary bit when it is shifted down.
    auto mask = static_cast<std::uint32_t>(AS_Bullet::ignoreWalkThru);
    // Walking all 32 layers checks both directions: a layer missing from the skip list fails, and
    // so does one skipped without being listed.
    for (int layer = 0; layer < 32; ++layer) {
        bool skipped =
            std::find(std::begin(kSkippedLayers), std::end(kSkippedLayers), layer) != std::end(kSkippedLayers);
        EXPECT_EQ(((mask >> layer) & 1u) == 0, skipped) << "layer " << layer;
    }
}

TEST_F(BulletTest, a_target_fifteen_units_away_is_struck_by_the_first_ray_before_any_physics_step) {
    auto& deer = MakeTarget({0, 0, 15});
    auto& bullet = Fire(muzzle, Forward());
    engine.Tick(0.001);  // the bullet starts; too short a frame for a physics step
    ASSERT_EQ(engine.time().frameCount, 1);
    EXPECT_EQ(deer.hp, 100 - 30 - 10) << "head (3 x 10) then body (10) on the one ray";
    // Each collider on the ray counts as its own hit. The bullet works through head and body
    // before it ends, so ending on a strike does not cut off the second zone.
    EXPECT_EQ(bullet.hits(), 2);
    EXPECT_TRUE(bullet.isDestroyed());
}

// One shot at an animal with 100 hp. The bullet's damage is a base value that a head strike
// triples: 40 becomes 120 and kills outright, whereas 10 takes 30 and leaves the body strike to
// take another 10.
struct SweptCase {
    const char* name;
    float height;  ///< of the shot
    int damage;
    int hpAfter;                     ///< -1: killed
    // Stays 0 unless the shot kills: a body kill books 10 and a head kill five times that, 50.
    int score;                       ///< hunt score booked
    std::vector<std::string> zones;  ///< reported to the hunt, in order
};

TEST_F(BulletTest, swept_rays_hand_damage_and_hit_kind_to_the_animal_a_hundred_units_out) {
    const SweptCase cases[] = {
        {"head shot kill: head first, body strike finds it dead", 1.4f, 40, -1, 50, {"Head"}},
        {"body shot kill: ordinary hit, named", 0.8f, 100, -1, 10, {"Body"}},
        {"head then body without a kill: both zones report (the hunt names the head)",
         1.4f,
         10,
         100 - 30 - 10,
         0,
         {"Head", "Body"}},
        {"body only without a kill", 0.8f, 10, 90, 0, {"Body"}},
    };
    RecordedHunt& hunt = Recorded("rifle");
    AddScoreManager();
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        // The recorded hunt is shared by all cases, so score and zones start afresh or one case's
        // reports would be counted in the next.
        hunt.score = 0;
        hunt.zones.clear();
        auto& deer = MakeTarget({0, 0, 100});
        // A kill destroys the animal, so its survival is asked of this Ref, which turns false with
        // it. In the killed cases the plain reference is not read again after the flight.
        Ref<DamageManager> alive(&deer);
        Fire({0, tc.height, 0}, Forward(), TestBullet(tc.damage));
        Step(1);
        // The animal stands too far off for the launch ray, so any damage seen later must come
        // from the rays swept during flight.
        EXPECT_EQ(deer.hp, 100) << "out of the first ray's reach";
        StepSeconds(0.3);
        if (tc.hpAfter < 0) {
            EXPECT_FALSE(alive) << "killed and replaced by its dead body";
        } else {
            ASSERT_TRUE(alive);
            EXPECT_EQ(deer.hp, tc.hpAfter);
            // The body's front face is 1 unit nearer than the animal's origin, hence 100 - 1 = 99.
            // When head and body are both struck the value is still 99, so the later strike's
            // distance is the one that remains.
            EXPECT_NEAR(deer.distancedamage, 99, 0.01f) << "from the shooting point to the body strike";
            engine.Destroy(&deer.gameObject());
        }
        EXPECT_EQ(hunt.score, tc.score);
        EXPECT_EQ(hunt.zones, tc.zones);
        Step(1);
    }
}

// One obstacle halfway to the animal. The two outcome flags are independent: a skipped wall leaves
// the animal struck alone, a stopping wall is struck alone, and a wall that is passed leaves both
// struck.
struct WallCase {
    const char* name;
    const char* tag;
    int layer;
    // Handed to the bullet: true ends it on an ordinary strike, false lets it fly on. Scenery
    // stops it even with false.
    bool destroyWhenHit;
    bool wallStruck;
    bool targetStruck;
};

TEST_F(BulletTest, what_stands_between_the_shooter_and_the_animal_decides_whether_the_shot_goes_through) {
    const WallCase cases[] = {
        {"the player's own collider is never struck", "Player", 0, true, false, true},
        {"scenery ends the bullet even when it may pass through", "scene", 0, false, true, false},
        {"an ordinary collider stops a bullet that ends on a strike", "Untagged", 0, true, true, false},
        {"an ordinary collider is passed by a bullet that flies on", "Untagged", 0, false, true, true},
        {"colliders sharing the bullet's tag are skipped", "Bullet", 0, true, false, true},
        {"the stand's layer is not seen by the rays", "Untagged", 27, true, false, true},
        {"the water's layer is not seen by the rays", "Untagged", 4, true, false, true},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        auto& deer = MakeTarget({0, 0, 60});
        GameObject& wall = MakeWall("Wall", tc.tag, {0, 1.4f, 30}, {4, 4, 0.5f}, tc.layer);
        // The shot runs at head height with 10 damage, so an animal that is reached survives with
        // 60 hp and can still be asked for its hp.
        auto& bullet = Fire(muzzle, Forward(), TestBullet(10, tc.destroyWhenHit));
        StepSeconds(0.2);
        EXPECT_EQ(deer.hp < 100, tc.targetStruck);
        // A struck wall adds one hit and a struck animal two, head and body. The ordinary collider
        // passed by a bullet that flies on therefore gives 1 + 2 = 3.
        int expectedHits = (tc.wallStruck ? 1 : 0) + (tc.targetStruck ? 2 : 0);
        EXPECT_EQ(bullet.hits(), expectedHits);
        // Animal, wall and bullet all go before the next case, since a wall left standing at the
        // same spot would decide that case's outcome as well.
        engine.Destroy(&deer.gameObject());
        engine.Destroy(&wall);
        engine.Destroy(&bullet.gameObject());
        Step(1);
    }
}

TEST_F(BulletTest, a_collider_struck_once_is_never_struck_again_by_the_same_bullet) {
    // Within the first ray's reach and again within the first in-flight ray's.
    MakeWall("Board", "Untagged", {0, 1.4f, 8});
    // This bullet flies on after a strike, so it is still there to sweep over the board a second
    // time; one that ended on the board could not show whether repeats are refused.
    auto& bullet = Fire(muzzle, Forward(), TestBullet(10, false));
    Step(1);
    ASSERT_EQ(bullet.hits(), 1);
    StepSeconds(0.3);
    EXPECT_EQ(bullet.hits(), 1);
    EXPECT_FALSE(bullet.isDestroyed());
}

TEST_F(BulletTest, the_hit_count_limit_ends_the_bullet_even_when_it_may_pass_through) {
    // Four boards stand 5 apart from z = 30 to 45, two more than the limit, so a limit that was
    // ignored would show up as more than 2 hits.
    for (int i = 0; i < 4; ++i) MakeWall("Board" + std::to_string(i), "Untagged", {0, 1.4f, 30.0f + 5 * i});
    auto b = TestBullet(10, false);
    // The old builder is copied out before it is replaced. If the new lambda called b.build itself
    // through a reference, it would call itself without end. The same wrapping is used wherever a
    // test alters a stock bullet.
    auto build = b.build;
    b.build = [build](GameObject& root) {
        // The stock builder runs first because it adds the AS_Bullet that the next line looks up.
        build(root);
        root.GetComponent<AS_Bullet>()->HitCountMax = 2;
    };
    auto& bullet = Fire(muzzle, Forward(), b);
    StepSeconds(0.2);
    EXPECT_EQ(bullet.hits(), 2);
    EXPECT_TRUE(bullet.isDestroyed());
}

TEST_F(BulletTest, a_strike_behind_the_launch_cone_is_ignored) {
    // Just behind the muzzle: a slow bullet's first in-flight ray (at least 2 m) reaches back over it.
    MakeWall("Backstop", "Untagged", {0, 1.4f, -1}, {4, 4, 0.5f});
    auto slow = TestBullet();
    auto build = slow.build;
    slow.build = [build](GameObject& root) {
        build(root);
        // At 20 m/s a step of 1/60 s moves the bullet only about 0.33 m, so a 2 m ray ending there
        // starts well behind the muzzle and covers the backstop, whose near face is at z = -0.75.
        root.GetComponent<AS_Bullet>()->MuzzleVelocity = 20;
    };
    auto& bullet = Fire(muzzle, Forward(), slow);
    Step(2);
    // A backstop that counted would give one hit here. Zero hits and a living bullet show that a
    // strike lying behind the launch is passed over.
    EXPECT_EQ(bullet.hits(), 0);
    EXPECT_FALSE(bullet.isDestroyed());
}

TEST_F(BulletTest, a_bullet_ends_on_its_own_after_its_life_time) {
    // Held by Ref because the bullet is expected to vanish during the test. With nothing in its
    // way only the life time can end it, and the two waits place that end between 2.9 and 3.1 s.
    Ref<AS_Bullet> bullet(&Fire(muzzle, Forward()));
    StepSeconds(2.9);
    EXPECT_TRUE(bullet);
    StepSeconds(0.2);
    EXPECT_FALSE(bullet);
}

TEST_F(BulletTest, a_bullet_without_a_physics_body_fails_to_start_and_logs_why) {
    // Built by hand rather than from the stock bullet, so that AS_Bullet is the sole component
    // added and starts with no physics body beside it.
    Template bare{"Bare", [](GameObject& root) { root.AddComponent<AS_Bullet>(); }};
    engine.Instantiate(bare, muzzle, Identity());
    Step(1);
    EXPECT_TRUE(engine.log().Contains("physics body", LogLevel::Error));
}

// ------------------------------------------------------------------------------------ drop and drift

namespace {

/// The closed form of a level shot at `speed` under linear drag `k`: the bullet reaches `range`
/// metres after t = -ln(1 - k range / speed) / k, lagging t - range / speed behind a flight at
/// muzzle speed; it has dropped g / k times that lag and drifted the crosswind times it.
struct ClosedForm {
    // Both in metres and positive in the usual sense: drop is measured downward from the line of
    // fire, drift along the crosswind.
    float drop, drift;
};

// Needs k above zero and k * range below speed: speed / k is the farthest a bullet slowed this way
// can get, and at or beyond it the logarithm has no finite value. For small k the drop tends to g
// * range² / (2 * speed²), about 0.079 m at 100 m and 790 m/s; drag makes it a little larger.
ClosedForm LevelShot(float speed, float range, float gravity, float crosswind, float k = BulletPath::kAirDrag) {
    // Solves range = speed * (1 - e^(-k t)) / k for the time of flight t.
    float t = -std::log(1 - k * range / speed) / k;
    float lag = t - range / speed;
    return {gravity / k * lag, crosswind * lag};
}

}  // namespace

struct DropCase {
    float range;
    float crosswind;  ///< m/s toward +x
};

TEST_F(BulletTest, a_bullet_drops_and_drifts_as_the_closed_form_path_has_it_at_100_200_and_400_m) {
    // The windless shots test the drop alone. The windy ones repeat the same ranges, and the two
    // winds at 400 m check that drift grows in proportion: 10 m/s must give twice the drift of 5.
    const DropCase cases[] = {{100, 0}, {200, 0}, {400, 0}, {100, 5}, {200, 5}, {400, 5}, {400, 10}};
    RecordedHunt& hunt = Recorded("rifle");
    // Gravity points down, so its y is negative; the closed form wants a positive size.
    const float g = -Physics::gravity(engine).y;
    ASSERT_NEAR(g, 9.81f, 1e-3f);
    const Vec3 from{0, 20, 0};
    for (const DropCase& tc : cases) {
        SCOPED_TRACE(std::to_string(int(tc.range)) + " m, wind " + std::to_string(int(tc.crosswind)) + " m/s");
        hunt.air = {90, tc.crosswind};  // toward +x, across the shot
        // A board whose face stands at the range, wide enough to catch any drift.
        GameObject& board = MakeWall("Board", "Untagged", {0, 20, tc.range + 0.05f}, {30, 30, 0.1f});
        auto b = TestBullet(10, true, true);
        auto build = b.build;
        b.build = [build](GameObject& root) {
            build(root);
            auto* bullet = root.GetComponent<AS_Bullet>();
            bullet->MuzzleVelocity = 790;
            // An empty object named Mark is left at the point of impact, so the test can read
            // where the bullet struck.
            bullet->ParticleHit = {"Mark", [](GameObject&) {}};
        };
        Fire(from, Forward(), b);
        StepSeconds(1);
        GameObject* mark = engine.Find("Mark");
        ASSERT_NE(mark, nullptr) << "the board was not struck";
        Vec3 at = mark->transform().position();
        ClosedForm want = LevelShot(790, tc.range, g, tc.crosswind);
        EXPECT_NEAR(at.z, tc.range, 1e-2f);
        EXPECT_NEAR(from.y - at.y, want.drop, 0.01f);
        EXPECT_NEAR(at.x, want.drift, 0.005f);
        // Kept in the test report in whole centimetres, cut rather than rounded. Cases that share
        // a range write the same key, which does no harm because the drop does not depend on the
        // wind.
        RecordProperty("drop_cm_at_" + std::to_string(int(tc.range)), int(want.drop * 100));
        // An old board would stop the next, longer shot short of its own, and an old mark could be
        // found in place of the new one.
        engine.Destroy(&board);
        engine.Destroy(mark);
        Step(1);
    }
}

TEST_F(BulletTest, a_level_shot_strikes_the_head_of_a_deer_where_the_curve_meets_it_and_not_where_the_sight_points) {
    RecordedHunt& hunt = Recorded("rifle");
    hunt.air = {90, 5};
    const float range = 300;
    const float g = -Physics::gravity(engine).y;
    // The head's front face at the range; the deer stands so that the curve passes through the head's
    // middle, which lies below and downwind of the sight line.
    ClosedForm at = LevelShot(790, range, g, 5);
    ASSERT_GT(at.drop, 0.5f) << "more than the head's size: the sight line alone would miss it";
    ASSERT_GT(at.drift, 0.25f);
    // The middle of the head lies 0.25 behind its front face, so the face stands at the range and
    // the curve passes through the centre of the head.
    const Vec3 head{at.drift, 20 - at.drop, range + 0.25f};
    // Works back from head to animal: the head sits 1.5 above and 1.4 in front of the animal's
    // origin. The 1000 hp let it live through both shots.
    auto& deer = MakeTarget(head - Vec3{0, 1.5f, -1.4f}, 1000);
    auto b = TestBullet(10, true, true);
    auto build = b.build;
    b.build = [build](GameObject& root) {
        build(root);
        root.GetComponent<AS_Bullet>()->MuzzleVelocity = 790;
    };
    // Sighted straight at the head, the bullet falls and drifts off it into the body.
    Fire({0, 20, 0}, glm::normalize(head - Vec3{0, 20, 0}), b);
    StepSeconds(1);
    // The bullet falls about 0.7 m below the point it was sighted at, which carries it under the
    // head and into the body.
    EXPECT_EQ(hunt.zones, std::vector<std::string>{"Body"});
    // Fired level, the curve itself carries it into the head (which a body strike may follow on the
    // same ray, as at any range).
    hunt.zones.clear();
    Fire({0, 20, 0}, Forward(), b);
    StepSeconds(1);
    ASSERT_FALSE(hunt.zones.empty());
    EXPECT_EQ(hunt.zones.front(), "Head");
    // The first shot took 10 and the head takes 30, so at most 960 remain; a body strike behind
    // the head lowers that further, hence "at most" rather than "equal".
    EXPECT_LE(deer.hp, 1000 - 10 - 30);
}

// ------------------------------------------------------------------------------------ zones

TEST_F(BulletTest, a_zone_strike_plays_an_impact_sound_leaves_a_mark_and_uses_the_zone_effect) {
    auto impact = std::make_shared<AudioClip>();
    impact->name = "impact";
    GameObject& rock = MakeWall("Rock", "Untagged", {0, 1.4f, 10}, {2, 2, 2});
    auto* zone = rock.AddComponent<Hit_Normal>();
    zone->Sounds = {impact};
    zone->DecayFX = {"Hole", [](GameObject&) {}};
    zone->DecayDuration = 1;
    zone->ParticleHit = {"Chips", [](GameObject&) {}};
    auto b = TestBullet();
    auto build = b.build;
    b.build = [build](GameObject& root) {
        build(root);
        root.GetComponent<AS_Bullet>()->ParticleHit = {"Dust", [](GameObject&) {}};
    };
    Fire(muzzle, Forward(), b);
    Step(1);
    GameObject* sound = engine.Find("SoundHit");
    ASSERT_NE(sound, nullptr);
    // The rock is 2 deep and centred at z = 10, so its struck face, where the sound belongs, is at
    // 9.
    EXPECT_NEAR(sound->transform().position().z, 9, 1e-3f);
    EXPECT_NE(engine.Find("Hole"), nullptr);
    EXPECT_NE(engine.Find("Chips"), nullptr) << "the zone's own effect";
    EXPECT_EQ(engine.Find("Dust"), nullptr) << "not the bullet's";
    // The sound object appears on the step of the strike, but its clip is counted as played only
    // after one more step.
    Step(1);
    EXPECT_EQ(Played("impact"), 1);
    StepSeconds(1.1);
    EXPECT_EQ(engine.Find("Hole"), nullptr) << "the mark lasts DecayDuration";
}

TEST_F(BulletTest, a_strike_on_a_collider_without_a_zone_leaves_only_the_bullet_effect) {
    MakeWall("Rock", "scene", {0, 1.4f, 10}, {2, 2, 2});
    auto b = TestBullet();
    auto build = b.build;
    b.build = [build](GameObject& root) {
        build(root);
        root.GetComponent<AS_Bullet>()->ParticleHit = {"Dust", [](GameObject&) {}};
    };
    Fire(muzzle, Forward(), b);
    Step(1);
    GameObject* dust = engine.Find("Dust");
    ASSERT_NE(dust, nullptr);
    // The shot flies along +z, so the struck face looks back along -z and the effect must face
    // that way.
    EXPECT_NEAR(Angle(dust->transform().forward(), -Forward()), 0, 1e-2f) << "faces along the surface normal";
    EXPECT_EQ(engine.Find("SoundHit"), nullptr);
    StepSeconds(7.1);
    EXPECT_EQ(engine.Find("Dust"), nullptr);
}

TEST_F(BulletTest, a_head_zone_without_an_animal_plays_its_sound_but_books_nothing) {
    RecordedHunt& hunt = Recorded("rifle");
    GameObject& dummy = MakeWall("Dummy", "Head", {0, 1.4f, 10}, {1, 1, 1});
    auto* head = dummy.AddComponent<Hit_Head>();
    Step(1);
    // After its first step the zone has found no animal to report to, which sets up the case: it
    // must manage without one when struck.
    EXPECT_FALSE(head->damageManage);
    Fire(muzzle, Forward());
    Step(1);
    EXPECT_NE(engine.Find("SoundHit"), nullptr);
    EXPECT_TRUE(hunt.zones.empty()) << "no head report without damage";
}

// startPitch is the pitch the clip was played with, nextPitch the source's pitch one step later.
// With sounds off nothing is played, so startPitch goes unused.
struct SoundCase {
    const char* sounds;
    double timeScale;
    int plays;
    float startPitch;
    float nextPitch;
};

TEST_F(BulletTest, an_impact_sound_follows_the_time_scale_from_half_pitch) {
    // Half pitch is a floor for the start alone: at time scale 0.25 the clip starts at 0.5 and a
    // step later has dropped to 0.25.
    const SoundCase cases[] = {
        {"True", 0.25, 1, 0.5f, 0.25f},
        {"True", 1.0, 1, 1.0f, 1.0f},
        {"False", 1.0, 0, 0, 1.0f},
    };
    auto clip = std::make_shared<AudioClip>();
    clip->name = "impact";
    for (const auto& tc : cases) {
        SCOPED_TRACE(std::string(tc.sounds) + " at " + std::to_string(tc.timeScale));
        engine.prefs().SetString(keys::kSounds, tc.sounds);
        // The list of played clips is emptied so that its first entry belongs to this case.
        engine.audio().ClearPlayed();
        engine.time().timeScale = tc.timeScale;
        GameObject& o = engine.CreateObject("SoundHit");
        auto* source = o.AddComponent<AudioSource>();
        auto* hit = o.AddComponent<AS_SoundOnHit>();
        hit->Sounds = {clip};
        Ref<GameObject> alive(&o);
        Step(1);  // starts
        ASSERT_EQ(static_cast<int>(engine.audio().played().size()), tc.plays);
        if (tc.plays) {
            EXPECT_FLOAT_EQ(engine.audio().played()[0].pitch, tc.startPitch);
        }
        Step(1);
        EXPECT_FLOAT_EQ(source->pitch, tc.nextPitch);
        // The 5 s run on scaled time, so at scale 0.25 the object needs 20 s of stepping; the
        // extra 0.1 carries it past the end.
        StepSeconds(5.0 / tc.timeScale + 0.1);
        EXPECT_FALSE(alive) << "removes itself 5 s after it starts";
        engine.time().timeScale = 1;
    }
}

// ------------------------------------------------------------------------------------ bullet-time hooks

namespace {

// Writes down each hook in the order it is called, with the tag of the zone concerned, so a test
// can compare the whole sequence at once.
struct RecordingPreset : AS_ActionPreset {
    std::vector<std::string> calls;
    void Shoot(GameObject&) override { calls.push_back("Shoot"); }
    void FirstDetected(AS_Bullet&, AS_BulletHiter& z, Vec3) override {
        calls.push_back("FirstDetected " + z.gameObject().tag);
    }
    void TargetDetected(AS_Bullet&, AS_BulletHiter& z, Vec3) override {
        calls.push_back("TargetDetected " + z.gameObject().tag);
    }
    void TargetHited(AS_Bullet&, AS_BulletHiter& z, Vec3) override {
        calls.push_back("TargetHited " + z.gameObject().tag);
    }
    void OnBulletDestroy() override { calls.push_back("OnBulletDestroy"); }
};

/// Hands every new bullet the one preset, as the scene's bullet camera does.
struct OnePreset : BulletWatch {
    Ref<AS_ActionPreset> preset;
    AS_ActionPreset* GetPresets() override { return preset.get(); }
};

}  // namespace

TEST_F(BulletTest, the_bullet_time_camera_hears_of_the_launch_the_approach_and_the_strike) {
    GameObject& cam = engine.CreateObject("ActionCamera");
    auto* preset = cam.AddComponent<RecordingPreset>();
    // The camera stands ready before the shot, because a bullet has to be given its preset in time
    // to report its own launch.
    cam.AddComponent<OnePreset>()->preset = preset;
    MakeTarget({0, 0, 100}, 1000);
    Fire(muzzle, Forward());
    StepSeconds(0.3);
    // Both zones are announced as first detected before anything is struck, the closer approach is
    // reported for the head alone, and each struck zone is then reported in turn. The 1000 hp keep
    // the animal alive so that the body strike is reported too.
    std::vector<std::string> expected = {"Shoot",
                                         "FirstDetected Head",
                                         "FirstDetected Body",
                                         "TargetDetected Head",
                                         "TargetHited Head",
                                         "TargetHited Body",
                                         "OnBulletDestroy"};
    EXPECT_EQ(preset->calls, expected);
}

TEST_F(BulletTest, a_strike_on_the_first_ray_is_not_reported_as_a_target_hit) {
    GameObject& cam = engine.CreateObject("ActionCamera");
    auto* preset = cam.AddComponent<RecordingPreset>();
    cam.AddComponent<OnePreset>()->preset = preset;
    // At 10 units the launch ray already reaches the animal, so there is no approach to follow:
    // the camera hears only of the launch and the end.
    MakeTarget({0, 0, 10}, 1000);
    Fire(muzzle, Forward());
    StepSeconds(0.1);
    std::vector<std::string> expected = {"Shoot", "OnBulletDestroy"};
    EXPECT_EQ(preset->calls, expected);
}
