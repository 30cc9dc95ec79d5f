#pragma once
// The bullet camera with one preset, the first-person camera it takes over and a head-up layer it
// hides, over a weapons fixture (with or without the real hunt controller).
#include "WeaponsFixture.h"

#include "bulletcam/AP_BulletFollowPreset.h"
#include "bulletcam/AS_ActionCamera.h"

#include "platform/ui/Canvas.h"

namespace bulletcam_test {

using namespace game::weapons;
using namespace game::bulletcam;
using namespace platform;

template <class Base>
struct ActionCameraFixture : Base {
    /// The base fixture's engine, by a name that does not depend on the base.
    platform::Engine& engine = Base::engine;

    const Vec3 muzzle{0, 1.4f, 0};
    AS_ActionCamera* action = nullptr;
    Camera* film = nullptr;
    Camera* eyes = nullptr;
    CanvasGroup* hud = nullptr;
    bool finishing = false;

    /// The camera with one preset of kind P, a first-person camera and a head-up layer.
    template <class P = AP_BulletFollowPreset>
    void MakeCamera() {
        Engine::BuildScope scope(engine);
        GameObject& me = engine.CreateObject("Eyes");
        me.tag = "MainCamera";
        eyes = me.AddComponent<Camera>();
        GameObject& layer = engine.CreateObject("Hud");
        hud = layer.AddComponent<CanvasGroup>();
        GameObject& obj = engine.CreateObject("ActionCamera");
        film = obj.AddComponent<Camera>();
        action = obj.AddComponent<AS_ActionCamera>();
        action->view = film;
        action->Presets = {obj.AddComponent<P>()};
        action->hideWhilePlaying = {hud};
        action->finishesHunt = [this](const GameObject&) { return finishing; };
    }

    /// Fires at a target `distance` out, at head or body height, with `damage` per bullet, and runs
    /// until the bullet has struck and the camera took the shot, or half a second.
    AS_Bullet& Shoot(float distance, bool head, int damage) {
        this->MakeTarget({0, 0, distance});
        AS_Bullet& b = this->Fire(head ? muzzle : Vec3{0, 0.8f, 0}, Forward(), weapons_test::TestBullet(damage));
        for (int i = 0; i < 30 && !action->playing(); ++i) this->Step();
        return b;
    }

    /// Frames until the camera lets go, at most `seconds` of real time; the seconds it took.
    double RunUntilDone(double seconds) {
        double start = engine.time().unscaledTime;
        while (action->playing() && engine.time().unscaledTime - start < seconds) this->Step();
        return engine.time().unscaledTime - start;
    }

    void ExpectViewGivenBack() {
        EXPECT_FALSE(action->playing());
        EXPECT_DOUBLE_EQ(engine.time().timeScale, 1);
        EXPECT_DOUBLE_EQ(engine.time().fixedDeltaTime, 0.02);
        EXPECT_TRUE(eyes->enabled());
        EXPECT_FALSE(film->enabled());
        EXPECT_EQ(hud->alpha, 1);
        EXPECT_TRUE(hud->blocksRaycasts);
    }
};

}  // namespace bulletcam_test
