// The hunt scene in a real window: the bullet camera's film of a finishing shot.
// With HUNT_SCREENSHOTS set to a directory, the frames looked at are also written there as PNGs.
#include "WindowFixture.h"

#include "bulletcam/AS_ActionCamera.h"
#include "content/Game.h"
#include "content/hunt/AimDriver.h"
#include "data/GameConstants.h"
#include "data/HitZones.h"
#include "player/FPSInputControllerMobile.h"
#include "player/MouseLooking.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/Animal.h"
#include "wildlife/DamageManager.h"
#include "wildlife/HuntBook.h"

#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace platform;
using testing_support::Frame;
using testing_support::WindowTest;

namespace {

// Stages hunts in the GamePlay scene and judges them largely by colour, counting matching pixels
// inside rectangles given as fractions of a captured frame. The fixture stores the gun, level and
// season in the preferences before any scene exists, so a test overrides what it needs, loads the
// scene and runs 40 frames before it looks. From there the tests move, kill or disarm through the
// game's own components and run more frames for the effects to show. Pixel checks are paired with
// component state where a moment has to be pinned down.
bool FireRed(Frame::Rgb c) { return c.r > 110 && c.g < 60 && c.b < 60; }
// A warm yellow: (255, 200, 80) passes, while white fails on its blue.
bool Tracer(Frame::Rgb c) { return c.r > 200 && c.g > 160 && c.b < 150; }

template <class F>
int Count(const Frame& f, float x0, float y0, float x1, float y1, F test) {
    int n = 0;
    for (int y = int(y0 * float(f.height)); y < int(y1 * float(f.height)); ++y)
        for (int x = int(x0 * float(f.width)); x < int(x1 * float(f.width)); ++x) n += test(f.At(x, y)) ? 1 : 0;
    return n;
}

}  // namespace

struct HuntScreensTest : WindowTest {
    void SetUp() override {
        WindowTest::SetUp();
        // A skip in the base SetUp returns from that function alone, so without this check the
        // staging would carry on with no window.
        if (IsSkipped()) return;
        content::RegisterScenes(engine);
        engine.settings().SetDefaults(content::DefaultSettings());
        auto& p = engine.prefs();
        p.SetInt(game::data::keys::kPheliDafa, 2);
        p.SetString(game::data::keys::kCurrentSeries, game::data::values::kRifle);
        p.SetInt(game::data::keys::kCurrentRifleLevel, 1);
        p.SetString(game::data::keys::GunStatusKey("MK 11"), game::data::values::kPurchased);
        p.SetString(game::data::keys::kCurrentRifle, "MK 11");
        p.SetString(game::data::keys::kCurrentSeason, game::data::values::kAutumn);
    }

    /// The deer the eye sees with nothing in between, or null.
    GameObject* VisibleDeer(Vec3 eye) {
        // Returns the first match in tag order, which need not be the nearest deer.
        for (GameObject* deer : engine.FindGameObjectsWithTag("Deer")) {
            Vec3 span = content::hunt::AimDriver::AimPoint(*deer, game::data::kHeadHit) - eye;
            // The ray runs 1 m past the head point, so a head 50 m away is searched to 51 m and
            // its collider is not missed by a hair. The mask is the bullet's own, so what a bullet
            // passes through does not block the view.
            auto hit = Physics::Raycast(engine, eye, glm::normalize(span), glm::length(span) + 1,
                                        static_cast<std::uint32_t>(game::weapons::AS_Bullet::ignoreWalkThru));
            // Colliders may sit on child parts of the animal, so the roots are compared.
            if (hit && &hit->collider->transform().root() == &deer->transform()) return deer;
        }
        return nullptr;
    }
};

TEST_F(HuntScreensTest, the_finishing_shot_is_filmed_from_behind_the_bullet_then_at_the_strike_without_the_hud) {
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    RunFrames(40);  // the animals are placed
    Frame before = Capture();
    SaveIfAsked(before, "hunt-first-person");
    EXPECT_GT(Count(before, 0.81f, 0.74f, 0.94f, 0.97f, FireRed), 2000) << "the fire control shows";

    Camera* eyes = Camera::main(engine);
    ASSERT_NE(eyes, nullptr);
    Vec3 eye = eyes->transform().position();
    GameObject* target = VisibleDeer(eye);
    ASSERT_NE(target, nullptr) << "no deer in sight of the stand";
    for (GameObject* deer : engine.FindGameObjectsWithTag("Deer"))  // the other one is already down
        if (deer != target)
            deer->GetComponent<game::wildlife::DamageManager>()->ApplyDamage(100000, {}, 10, 0, {0, 0, 1});
    RunFrames(70);  // its distance label gone

    auto* holder = engine.FindObjectOfType<game::weapons::GunHanddle>();
    ASSERT_NE(holder, nullptr);
    ASSERT_NE(holder->CurrentGun.get(), nullptr);
    Vec3 dir = glm::normalize(content::hunt::AimDriver::AimPoint(*target, game::data::kHeadHit) - eye);
    // Spawning the gun's own bullet half a metre ahead of the eye, already turned towards the
    // head, leaves the trigger and the sight out of this test.
    engine.Instantiate(holder->CurrentGun->Bullets, eye + dir * 0.5f, LookRotation(dir));
    auto* action = engine.FindObjectOfType<game::bulletcam::AS_ActionCamera>();
    ASSERT_NE(action, nullptr);
    // The wait is bounded at 60 frames, one second of game time, so a film that never starts fails
    // the assertion below and does not hang.
    for (int i = 0; i < 60 && !action->playing(); ++i) RunFrames(1);  // filmed once it has struck
    ASSERT_TRUE(action->playing()) << "the level's last deer is a finishing shot";

    RunFrames(40);
    ASSERT_TRUE(action->playing());
    // Guards the capture: past the strike, the picture would no longer be of the flight.
    ASSERT_FALSE(action->struck());
    Frame flight = Capture();
    SaveIfAsked(flight, "bullet-camera-flight");
    // The same rectangle held over 2000 red pixels before the shot.
    EXPECT_LT(Count(flight, 0.81f, 0.74f, 0.94f, 0.97f, FireRed), 200) << "the controls are hidden";
    EXPECT_GT(Count(flight, 0.3f, 0.3f, 0.7f, 0.7f, Tracer), 20) << "the bullet is in the picture";

    for (int i = 0; i < 600 && !action->struck(); ++i) RunFrames(1);
    ASSERT_TRUE(action->struck());
    RunFrames(15);
    Frame strike = Capture();
    SaveIfAsked(strike, "bullet-camera-strike");
    EXPECT_LT(Count(strike, 0.81f, 0.74f, 0.94f, 0.97f, FireRed), 200);

    for (int i = 0; i < 600 && action->playing(); ++i) RunFrames(1);
    EXPECT_FALSE(action->playing());
    // The film has to leave normal speed and the player's camera behind it, or the game would go
    // on slowed or unseen.
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_TRUE(eyes->enabled());
    RunFrames(2);
    SaveIfAsked(Capture(), "bullet-camera-after");
    // The level is complete, so its controls stay hidden; the head-up display is back.
    EXPECT_EQ(engine.Find("Canvas")->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(HuntScreensTest, the_left_handed_layout_shows_the_controls_on_the_left_and_the_radar_on_the_right) {
    engine.prefs().SetString(game::data::keys::kLeftHanded, game::data::values::kTrue);
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    RunFrames(40);
    Frame f = Capture();
    SaveIfAsked(f, "hunt-left-handed");
    // The right-handed rectangle mirrored: 1 - 0.94 = 0.06 and 1 - 0.81 = 0.19.
    EXPECT_GT(Count(f, 0.06f, 0.74f, 0.19f, 0.97f, FireRed), 2000) << "fire at the bottom left";
    EXPECT_LT(Count(f, 0.6f, 0.6f, 1, 1, FireRed), 200) << "nothing red at the bottom right";
    Rect radar = engine.Find("Minimap")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(radar.x, 0.6f * float(engine.screen().width)) << "the radar changed sides with the controls";
    auto rectOf = [this](const char* name) { return engine.Find(name)->GetComponent<RectTransform>()->ScreenRect(); };
    for (const char* text : {"targetText", "progressTxt", "scoreTxt", "GameTimerTxt"})
        for (const char* control : {"Pause", "Scope", "Reload", "Fire"}) {
            Rect a = rectOf(text), b = rectOf(control);
            // Two rectangles are apart if one ends before the other begins on either axis.
            // Touching edges count as apart: one spanning x 0 to 100 clears one that starts at
            // 100.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y || b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << text << " under " << control;
        }
}

TEST_F(HuntScreensTest, a_hunt_lost_out_of_ammo_shows_its_card_and_then_the_offer_over_a_fade_that_hides_the_hud) {
    engine.settings().Set("ads.mediation", "none");
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    RunFrames(40);
    auto* holder = engine.FindObjectOfType<game::weapons::GunHanddle>();
    ASSERT_NE(holder, nullptr);
    // Every gun is emptied, not just the one in hand, and its reserves too, so neither a reload
    // nor a change of gun finds a round. Empty slots are skipped.
    for (auto& gun : holder->Guns)
        if (auto* g = gun.get()) g->Clip = g->AmmoIn = g->AmmoPack = 0;
    RunFrames(40);
    Frame dry = Capture();
    SaveIfAsked(dry, "hunt-out-of-ammo");
    // Allows more green than FireRed: (130, 65, 55) is card red but not fire red.
    auto cardRed = [](Frame::Rgb c) { return c.r > 120 && c.g < 70 && c.b < 60; };
    EXPECT_GT(Count(dry, 0.3f, 0.21f, 0.7f, 0.3f, cardRed), 5000) << "the red card under the top row";

    RunFrames(150);  // the fade, then the offer
    Frame offer = Capture();
    SaveIfAsked(offer, "hunt-more-time");
    // A sum of 120 is an average of 40 per channel, so a faded pixel such as (30, 30, 30) counts
    // as dark.
    auto lit = [](Frame::Rgb c) { return c.r + c.g + c.b > 120; };
    // Together the two checks fix the layering: the fade covers the radar, and the offer is drawn
    // above the fade.
    EXPECT_LT(Count(offer, 0.01f, 0.55f, 0.21f, 0.98f, lit), 50) << "the radar is under the fade";
    EXPECT_GT(Count(offer, 0.3f, 0.3f, 0.7f, 0.8f, lit), 2000) << "the offer's card over it";
}

TEST_F(HuntScreensTest, a_far_deer_is_struck_in_the_head_with_the_sight_held_over_for_its_drop) {
    engine.prefs().SetString(game::data::keys::kCurrentSeason, game::data::values::kSpring);
    ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    RunFrames(40);
    Camera* eyes = Camera::main(engine);
    ASSERT_NE(eyes, nullptr);
    const Vec3 eye = eyes->transform().position();
    auto deer = engine.FindGameObjectsWithTag("Deer");
    ASSERT_GE(deer.size(), 2u);
    GameObject* target = deer[0];
    for (size_t i = 1; i < deer.size(); ++i)  // one deer left to aim at
        deer[i]->GetComponent<game::wildlife::DamageManager>()->ApplyDamage(100000, {}, 10, 0, {0, 0, 1});
    // Stood still 160 to 220 m out, where the stand sees it whole: its head and its belly, and no tree.
    for (auto* c : target->GetComponentsInChildren<Component>())
        if (dynamic_cast<game::wildlife::Animal*>(c) || dynamic_cast<NavMeshAgent*>(c)) c->SetEnabled(false);
    // Stops half a metre short of the point so that the ground or hide right at it does not count
    // as cover. Hitting nothing is a clear view too.
    auto seen = [&](Vec3 p) {
        auto hit = Physics::Raycast(engine, eye, glm::normalize(p - eye), Distance(eye, p) - 0.5f,
                                    static_cast<std::uint32_t>(game::weapons::AS_Bullet::ignoreWalkThru));
        return !hit || &hit->collider->transform().root() == &target->transform();
    };
    // Crowns are leaves to a bullet but hide a deer from the eye: no tree may stand near the line.
    GameObject* trees = engine.Find("Trees");
    ASSERT_NE(trees, nullptr);
    auto noTreeBetween = [&](Vec3 p) {
        Vec2 a{eye.x, eye.z}, b{p.x, p.z};
        for (Transform* t : trees->transform().children()) {
            Vec2 q{t->position().x, t->position().z};
            // The nearest point of the sight line to the tree, seen from above and clamped to the
            // line's ends. With the eye at (0, 0) and the deer at (0, 200), a tree at (3, 100)
            // gives 0.5 and lies 3 m off, so the spot is refused; one at (5, 100) is allowed.
            float along = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            if (glm::length(q - (a + (b - a) * along)) < 4) return false;
        }
        return true;
    };
    bool clear = false;
    // Each full turn tries 72 directions and the next turn comes 20 m closer: yaw 725 is 5 degrees
    // on the third turn, at 180 m.
    for (float yaw = 0; yaw < 360 * 4 && !clear; yaw += 5) {
        Vec3 out = AngleAxis(yaw, Up()) * Forward() * (220.0f - 20 * std::floor(yaw / 360));
        // At 200 m, 45 degrees gives about 141 on both axes and is kept, while 0 degrees gives 200
        // and is skipped.
        if (std::max(std::abs(out.x), std::abs(out.z)) > 150) continue;  // on the ground, off its edge
        auto ground = Physics::Raycast(engine, {out.x, 300, out.z}, -Up(), 600);
        if (!ground) continue;
        target->transform().SetPosition(ground->point);
        // The deer was moved by hand, so physics must take over the new position before the rays
        // below are cast, or they would test the old one.
        Physics::SyncTransforms(engine);
        clear = VisibleDeer(eye) == target && seen(ground->point + Up() * 0.6f) && noTreeBetween(ground->point);
    }
    ASSERT_TRUE(clear) << "no clear line to a far deer";
    RunFrames(70);  // the hit texts of the others gone

    auto* touch = engine.FindObjectOfType<game::player::FPSInputControllerMobile>();
    ASSERT_NE(touch, nullptr);
    touch->zoomToggle();
    touch->zooming(8);
    // Held as a good shot holds it: the sight above the head and into the wind by the gun's own
    // solution (the head then lies toward the 200 m mark). The look is set by hand, not dragged.
    auto* holder = engine.FindObjectOfType<game::weapons::GunHanddle>();
    game::weapons::Gun& gun = *holder->CurrentGun;
    auto* look = engine.FindObjectOfType<game::player::MouseLooking>();
    ASSERT_NE(look, nullptr);
    // Left enabled, this component could overwrite the rotation set in the loop below.
    look->SetEnabled(false);
    Vec3 head = content::hunt::AimDriver::AimPoint(*target, game::data::kHeadHit);
    Vec3 wind = engine.FindObjectOfType<game::wildlife::HuntBook>()->wind().Velocity();
    for (int i = 0; i < 3; ++i) {  // turning the look moves the eye a little: aim again from there
        Vec3 from = eyes->transform().position();
        // SightFor gives a point to look at, so the eye's position is subtracted to get a
        // direction. The frames after it let the camera settle before its position is read again.
        look->transform().SetRotation(LookRotation(gun.SightFor(from, head, wind) - from));
        RunFrames(20);
    }
    Frame held = Capture();
    SaveIfAsked(held, "holdover-aim");
    float range = Distance(eye, head);
    EXPECT_GT(gun.HoldUnder(range), 0.05f) << "a shot that needs holding over, at " << range << " m";
    Vec3 view = eyes->transform().forward();
    // Both are unit vectors, so for a nearly level shot the difference in y is close to an angle
    // in radians: 0.0005 is about 10 cm at 200 m.
    EXPECT_GT(view.y - glm::normalize(head - eyes->transform().position()).y, 0.0005f) << "held above the head";

    // Unlike the filmed shot above, this goes through the gun itself, so sight, drop and wind all
    // count. The 120 frames after it give the bullet two seconds to land.
    gun.Shoot();
    for (int i = 0; i < 120; ++i) RunFrames(1);
    SaveIfAsked(Capture(), "holdover-shot");
    EXPECT_EQ(engine.Find("hitText")->GetComponent<Text>()->text, "Head Shot");
}
