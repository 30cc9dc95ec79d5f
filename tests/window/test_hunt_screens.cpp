// The hunt scene in a real window: the bullet camera's film of a finishing shot.
// With HUNT_SCREENSHOTS set to a directory, the frames looked at are also written there as PNGs.
#include "WindowFixture.h"

#include "bulletcam/AS_ActionCamera.h"
#include "content/Game.h"
#include "content/hunt/AimDriver.h"
#include "data/GameConstants.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/DamageManager.h"

#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <string>

using namespace platform;
using testing_support::Frame;
using testing_support::WindowTest;

namespace {

bool FireRed(Frame::Rgb c) { return c.r > 110 && c.g < 60 && c.b < 60; }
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
        for (GameObject* deer : engine.FindGameObjectsWithTag("Deer")) {
            Vec3 span = content::hunt::AimDriver::AimPoint(*deer, true) - eye;
            auto hit = Physics::Raycast(engine, eye, glm::normalize(span), glm::length(span) + 1,
                                        static_cast<std::uint32_t>(game::weapons::AS_Bullet::ignoreWalkThru));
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
    Vec3 dir = glm::normalize(content::hunt::AimDriver::AimPoint(*target, true) - eye);
    engine.Instantiate(holder->CurrentGun->Bullets, eye + dir * 0.5f, LookRotation(dir));
    auto* action = engine.FindObjectOfType<game::bulletcam::AS_ActionCamera>();
    ASSERT_NE(action, nullptr);
    for (int i = 0; i < 60 && !action->playing(); ++i) RunFrames(1);  // filmed once it has struck
    ASSERT_TRUE(action->playing()) << "the level's last deer is a finishing shot";

    RunFrames(40);
    ASSERT_TRUE(action->playing());
    ASSERT_FALSE(action->struck());
    Frame flight = Capture();
    SaveIfAsked(flight, "bullet-camera-flight");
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
    EXPECT_GT(Count(f, 0.06f, 0.74f, 0.19f, 0.97f, FireRed), 2000) << "fire at the bottom left";
    EXPECT_LT(Count(f, 0.6f, 0.6f, 1, 1, FireRed), 200) << "nothing red at the bottom right";
    Rect radar = engine.Find("Minimap")->GetComponent<RectTransform>()->ScreenRect();
    EXPECT_GT(radar.x, 0.6f * float(engine.screen().width)) << "the radar changed sides with the controls";
    auto rectOf = [this](const char* name) { return engine.Find(name)->GetComponent<RectTransform>()->ScreenRect(); };
    for (const char* text : {"targetText", "progressTxt", "scoreTxt", "GameTimerTxt"})
        for (const char* control : {"Pause", "Scope", "Reload", "Fire"}) {
            Rect a = rectOf(text), b = rectOf(control);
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
    for (auto& gun : holder->Guns)
        if (auto* g = gun.get()) g->Clip = g->AmmoIn = g->AmmoPack = 0;
    RunFrames(40);
    Frame dry = Capture();
    SaveIfAsked(dry, "hunt-out-of-ammo");
    auto cardRed = [](Frame::Rgb c) { return c.r > 120 && c.g < 70 && c.b < 60; };
    EXPECT_GT(Count(dry, 0.3f, 0.21f, 0.7f, 0.3f, cardRed), 5000) << "the red card under the top row";

    RunFrames(150);  // the fade, then the offer
    Frame offer = Capture();
    SaveIfAsked(offer, "hunt-more-time");
    auto lit = [](Frame::Rgb c) { return c.r + c.g + c.b > 120; };
    EXPECT_LT(Count(offer, 0.01f, 0.55f, 0.21f, 0.98f, lit), 50) << "the radar is under the fade";
    EXPECT_GT(Count(offer, 0.3f, 0.3f, 0.7f, 0.8f, lit), 2000) << "the offer's card over it";
}
