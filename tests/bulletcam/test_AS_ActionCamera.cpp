// The bullet camera: which shots it films (decided on what the strike did), how it shows them again,
// and that it always gives the view and the time scale back.
#include "bulletcam/ActionCameraFixture.h"

#include "bulletcam/AP_BulletFollowPreset.h"
#include "bulletcam/AP_Slowmotion.h"
#include "bulletcam/AS_ActionCamera.h"

#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"

using namespace game::data;
using namespace game::weapons;
using namespace game::bulletcam;
using namespace platform;

using ActionCameraTest = bulletcam_test::ActionCameraFixture<weapons_test::WeaponsTest>;

// One shot and whether it is filmed. Whether it kills follows from damage and zone: 40 to the head
// makes 120 against 100 hp and kills, 20 to the head makes 60 and does not.
struct RuleCase {
    const char* name;
    const char* shots;   ///< preference "BulletCameraShots"; null = not stored
    const char* camera;  ///< preference "BulletCamera"; null = not stored
    bool finishing;      ///< the kill would complete the level
    bool head;
    int damage;  ///< head x3, body x1 against 100 hp
    float distance;
    bool filmed;
};

// The rows share one engine and one camera, so each must leave the preferences, the view and the
// field in a state the next can start from. That also shows the camera still decides correctly
// after filming or declining earlier shots.
TEST_F(ActionCameraTest, it_takes_over_only_for_the_kills_its_rule_selects) {
    const RuleCase cases[] = {
        {"the finishing kill, by default", nullptr, nullptr, true, false, 100, 40, true},
        {"a head-shot kill that does not finish, by default", nullptr, nullptr, false, true, 40, 40, false},
        {"head shots: a head-shot kill", "head", nullptr, false, true, 40, 40, true},
        {"head shots: a long body-shot kill", "head", nullptr, false, false, 100, 90, false},
        {"long shots: a long body-shot kill", "long", nullptr, false, false, 100, 90, true},
        {"long shots: a short body-shot kill", "long", nullptr, false, false, 100, 40, false},
        {"long shots: the finishing kill up close", "long", nullptr, true, false, 100, 25, true},
        {"the finishing kill struck by the first ray", nullptr, nullptr, true, false, 100, 8, true},
        {"head shots: a head-shot kill at arm's length", "head", nullptr, false, true, 40, 5, true},
        {"a finishing shot that does not kill", "long", nullptr, true, true, 20, 90, false},
        {"switched off: the finishing kill", nullptr, "False", true, false, 100, 40, false},
        {"switched on again", nullptr, "True", true, false, 100, 40, true},
    };
    MakeCamera();
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& p = engine.prefs();
        // A null entry deletes the key instead of skipping it; otherwise the value of an earlier
        // row would still be stored and the default would go untested.
        if (c.shots) p.SetString(keys::kBulletCameraShots, c.shots);
        else p.DeleteKey(keys::kBulletCameraShots);
        if (c.camera) p.SetString(keys::kBulletCamera, c.camera);
        else p.DeleteKey(keys::kBulletCamera);
        // The camera asks for this through the `finishesHunt` callback, so it must be set before
        // the shot.
        finishing = c.finishing;
        Shoot(c.distance, c.head, c.damage);
        EXPECT_EQ(action->playing(), c.filmed);
        // Returns at once when nothing is playing, so rows that are not filmed pass through the
        // same checks.
        RunUntilDone(10);
        StepSeconds(0.5);
        ExpectViewGivenBack();
        // An animal that survived its row still has the tag and stands in the line of fire, where
        // it could take the next row's bullet.
        for (auto* o : engine.FindGameObjectsWithTag("Deer")) engine.Destroy(o);
        Step();
    }
}

TEST_F(ActionCameraTest, a_kill_behind_a_rock_or_a_non_lethal_zone_in_front_is_not_filmed) {
    MakeCamera();
    finishing = true;
    // The wall at 50 stands between the muzzle and the target at 80. With `finishing` set, the
    // same shot on open ground would be a kill the camera films.
    MakeWall("Rock", "scene", {0, 1, 50});
    Shoot(80, false, 100);
    EXPECT_FALSE(action->playing()) << "the rock stops the bullet";
    for (auto* o : engine.FindGameObjectsWithTag("scene")) engine.Destroy(o);
    Step();
    // A tough animal in front: the bullet strikes it first, whatever stands behind.
    MakeTarget({0, 0, 30}, 1000, "Bear");
    // The new target stands at 60 behind the bear at 30. The bullet's 100 damage leaves the bear
    // alive out of 1000 hp, so there is no kill to film although `finishing` is still true.
    Shoot(60, false, 100);
    EXPECT_FALSE(action->playing());
}

TEST_F(ActionCameraTest, it_flies_the_killing_bullet_again_then_shows_the_fall_slowly_and_gives_everything_back) {
    MakeCamera();
    finishing = true;
    // The bullet's object has to outlive its strike, since the film moves this same object along
    // its path again.
    AS_Bullet& bullet = Shoot(100, false, 100);
    ASSERT_TRUE(action->playing());
    EXPECT_TRUE(engine.FindGameObjectsWithTag("Deer").empty()) << "the film starts once the kill is sure";
    EXPECT_EQ(engine.time().timeScale, 0) << "the world holds still while the flight is shown";
    EXPECT_TRUE(film->enabled());
    EXPECT_FALSE(eyes->enabled());
    EXPECT_EQ(hud->alpha, 0);
    EXPECT_FALSE(hud->blocksRaycasts);
    // The film runs on real time: the world's time scale is 0 here, yet a second of steps carries
    // the bullet on.
    StepSeconds(1);
    ASSERT_TRUE(action->playing());
    EXPECT_FALSE(action->struck());
    float along = bullet.transform().position().z;
    EXPECT_GT(along, 20);
    EXPECT_LT(along, 80) << "a second into the flight the bullet is on its way again";
    EXPECT_LT(film->transform().position().z, along) << "the camera rides behind it";
    EXPECT_GT(film->transform().position().z, along - 3);
    // Now 2.5 seconds into the film, past the flight and into the fall.
    StepSeconds(1.5);
    ASSERT_TRUE(action->struck());
    EXPECT_NEAR(engine.time().timeScale, 0.25, 1e-6) << "the fall plays slowly";
    // Measured from this point and not from the shot, so the limit of 3 seconds covers only what
    // is left of the fall. A film that did not end would run to the cap of 10 and fail that limit.
    double took = RunUntilDone(10);
    EXPECT_LT(took, 3);
    ExpectViewGivenBack();
}

// Both ways of ending run on the same camera, so the second pass also shows that a film cut short
// does not keep the next one from starting.
TEST_F(ActionCameraTest, a_tap_or_the_background_ends_it) {
    for (bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tap" : "background");
        if (!action) MakeCamera();
        finishing = true;
        Shoot(120, false, 100);
        ASSERT_TRUE(action->playing());
        Step(10);
        if (tap) {
            // Only the press is sent before the check, so the film must end on touching down
            // without waiting for the finger to lift. The release follows so that the touch is not
            // still held in the next pass.
            engine.input().QueueTouchDown(3, {600, 300});
            Step();
            EXPECT_FALSE(action->playing()) << "on the frame of the tap";
            engine.input().QueueTouchUp(3, {600, 300});
        } else {
            // No step follows before the check: the film has to end inside the notification
            // itself, as an app in the background may get no further frames.
            engine.NotifyPause(true);
            EXPECT_FALSE(action->playing());
            engine.NotifyPause(false);
        }
        ExpectViewGivenBack();
        StepSeconds(1);
    }
}

TEST_F(ActionCameraTest, a_shot_that_misses_or_does_not_kill_is_never_filmed) {
    MakeCamera();
    finishing = true;
    // The animal leaves the line of fire while the bullet is on its way.
    MakeTarget({0, 0, 120});
    // Fired directly, since the fixture's `Shoot` would step on until the camera plays or half a
    // second is over, and the animal has to move while the bullet is still on its way.
    Fire({0, 0.8f, 0}, Forward(), weapons_test::TestBullet(100));
    Step();
    // One frame after firing the animal moves 5 m aside. A film decided on the aim at the moment
    // of firing would show a kill that does not happen.
    for (auto* o : engine.FindGameObjectsWithTag("Deer")) o->transform().SetPosition({5, 0, 120});
    StepSeconds(0.5);
    EXPECT_FALSE(action->playing());
    EXPECT_EQ(engine.FindGameObjectsWithTag("Deer").size(), 1u) << "missed";
    // A strike it survives.
    Fire({5, 0.8f, 0}, Forward(), weapons_test::TestBullet(40));
    // The second bullet flies along x = 5, where the animal now stands, and its 40 damage to the
    // body leaves 60 of 100 hp.
    StepSeconds(0.5);
    EXPECT_FALSE(action->playing());
    ExpectViewGivenBack();
}

TEST_F(ActionCameraTest, the_slow_motion_preset_keeps_the_players_own_view) {
    MakeCamera<AP_Slowmotion>();
    finishing = true;
    Shoot(100, false, 100);
    ASSERT_TRUE(action->playing());
    // Slow motion acts on the time scale alone; the first-person camera stays on and the film
    // camera stays off.
    EXPECT_LT(engine.time().timeScale, 0.2);
    EXPECT_TRUE(eyes->enabled());
    EXPECT_FALSE(film->enabled());
    RunUntilDone(10);
    ExpectViewGivenBack();
}

TEST_F(ActionCameraTest, a_held_hunt_or_a_time_scale_of_zero_gets_no_preset) {
    MakeCamera();
    bool running = false;
    // Captured by reference, so changing the local variable below changes what the camera is told.
    action->huntRunning = [&running] { return running; };
    EXPECT_EQ(action->GetPresets(), nullptr);
    running = true;
    EXPECT_NE(action->GetPresets(), nullptr);
    engine.time().timeScale = 0;  // the tutorial
    EXPECT_EQ(action->GetPresets(), nullptr);
    engine.time().timeScale = 1;
}

TEST_F(ActionCameraTest, the_film_is_seen_through_a_lens_kept_sharp_on_the_bullet_then_on_the_strike) {
    MakeCamera();
    finishing = true;
    // Held by reference, so each check below reads the lens as it is after the latest step.
    auto& lens = engine.Service<RenderSettings>().lens;
    AS_Bullet& bullet = Shoot(100, false, 100);
    ASSERT_TRUE(action->playing());
    StepSeconds(0.5);
    ASSERT_FALSE(action->struck());
    EXPECT_GT(lens.vignette, 0);
    EXPECT_GT(lens.blur, 0);
    Vec3 seen = film->WorldToScreenPoint(bullet.transform().position());
    const Screen& screen = engine.screen();
    // The focus is a share of the screen while the projected point is in pixels: a bullet at pixel
    // 320 of a 640 wide screen has to give 0.5.
    EXPECT_NEAR(lens.focus.x, seen.x / float(screen.width), 0.01f) << "sharp where the bullet is";
    EXPECT_NEAR(lens.focus.y, seen.y / float(screen.height), 0.01f);
    StepSeconds(2);
    ASSERT_TRUE(action->struck());
    Vec3 strike = film->WorldToScreenPoint(bullet.transform().position());
    EXPECT_NEAR(lens.focus.x, strike.x / float(screen.width), 0.05f) << "then where it struck";
    EXPECT_GT(lens.sharpRadius, 0.15f) << "the animal's fall kept sharp round it";
    RunUntilDone(10);
    ExpectViewGivenBack();
    EXPECT_FALSE(lens.on()) << "the lens goes with the film";
}

TEST_F(ActionCameraTest, the_slow_motion_of_the_players_own_view_only_darkens_the_corners) {
    MakeCamera<AP_Slowmotion>();
    finishing = true;
    auto& lens = engine.Service<RenderSettings>().lens;
    Shoot(100, false, 100);
    ASSERT_TRUE(action->playing());
    Step(5);
    EXPECT_GT(lens.vignette, 0);
    // The vignette alone does not tell the two presets apart; the blur does, as it must be above
    // zero in the film of the flight and exactly zero here.
    EXPECT_EQ(lens.blur, 0) << "the player's own view stays sharp";
    RunUntilDone(10);
    EXPECT_FALSE(lens.on());
}

TEST_F(ActionCameraTest, the_film_flies_the_bullet_along_the_curve_it_fell_and_drifted_on) {
    MakeCamera();
    finishing = true;
    weapons_test::RecordedHunt& hunt = Recorded("rifle");
    hunt.air = {90, 6};
    // A deer 300 m out where the falling, drifting bullet meets its body's middle.
    const Vec3 from{0, 3, 0};
    // The path is worked out with the same start, speed, gravity and air as the real shot, so the
    // deer can be placed where the bullet will arrive. The 790 here must match the muzzle velocity
    // set on the bullet below, or the shot misses.
    BulletPath aimed{from, Forward() * 790.0f, Physics::gravity(engine), hunt.air.Velocity()};
    Vec3 meets = aimed.At(aimed.TimeAbreast({0, 0, 299}, 3));
    MakeTarget({meets.x, meets.y - 1, 300});
    auto b = weapons_test::TestBullet(100, true, true);
    // The original build function is copied first and run inside the new one, because the bullet
    // component has to exist before its speed can be changed.
    auto build = b.build;
    b.build = [build](GameObject& root) {
        build(root);
        root.GetComponent<AS_Bullet>()->MuzzleVelocity = 790;
    };
    AS_Bullet& bullet = Fire(from, Forward(), b);
    // At 790 m/s the bullet needs about 0.38 s for 299 m, some 23 frames at 60 a second, so 60
    // steps leave ample room.
    for (int i = 0; i < 60 && !action->playing(); ++i) Step();
    ASSERT_TRUE(action->playing());
    StepSeconds(1);  // partway through the flight shown again
    ASSERT_FALSE(action->struck());
    Vec3 at = bullet.transform().position();
    ASSERT_GT(at.z, 20);
    ASSERT_LT(at.z, 280);
    // The point of the flown path level with the bullet's present place; the distance between the
    // two shows how far the film strays from the curve.
    Vec3 onPath = bullet.path().At(bullet.path().TimeAbreast(at, 3));
    EXPECT_LT(Distance(at, onPath), 0.01f) << "on the path it flew";
    // The straight line to the strike would pass below and downwind of the curve there.
    float share = at.z / 299;
    // The point of the straight line at the same share of the way. A drop grows with the square of
    // time, so at half way a bullet at steady speed has made about a quarter of its drop while the
    // line has made half. The drift across lags behind the line in the same way, so a film that
    // flew straight would fail both checks.
    Vec3 chord = from + (meets - from) * share;
    EXPECT_GT(at.y - chord.y, 0.1f);
    EXPECT_LT(at.x - chord.x, -0.03f);
    RunUntilDone(10);
    ExpectViewGivenBack();
}
