#pragma once
// A player with the view and gun-view cameras, guns with named clips of chosen lengths, bullets, and
// standing targets with head and body zones, over the engine fixture; a test that needs the real hunt
// controller puts them over the hunt's (HuntedWeaponsFixture.h). RecordedHunt stands in for the hunt
// where only its reports matter.
#include "EngineFixture.h"

#include "data/GameConstants.h"
#include "weapons/AS_Bullet.h"
#include "weapons/CharacterMotor.h"
#include "weapons/FPSController.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "weapons/Hit_Body.h"
#include "weapons/Hit_Head.h"
#include "wildlife/Animal.h"
#include "wildlife/DamageManager.h"
#include "wildlife/HuntBook.h"
#include "wildlife/ScoreManager.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/animation/Animation.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace weapons_test {

inline platform::AnimationClipPtr Clip(const std::string& name, float length,
                                       platform::WrapMode wrap = platform::WrapMode::Once) {
    auto c = std::make_shared<platform::AnimationClip>();
    c->name = name;
    c->length = length;
    c->wrapMode = wrap;
    return c;
}

struct ClipLengths {
    float bolt = 1.0f;
    float reload = 2.0f;
    float zoom = 0.3f;
};

inline std::vector<platform::AnimationClipPtr> GunClips(ClipLengths l = {}) {
    using platform::WrapMode;
    return {Clip("Idle", 2, WrapMode::Loop), Clip("Shoot", 0.25f), Clip("Bolt", l.bolt),
            Clip("Reload", l.reload),        Clip("Zoom", l.zoom), Clip("ZoomOut", 0.2f)};
}

/// A bullet that flies straight (no gravity, unless `falls`) with the given damage.
inline platform::Template TestBullet(int damage = 10, bool destroyWhenHit = true, bool falls = false) {
    return {"Bullet", [damage, destroyWhenHit, falls](platform::GameObject& root) {
                root.tag = "Bullet";
                root.AddComponent<platform::Rigidbody>()->useGravity = falls;
                auto* b = root.AddComponent<game::weapons::AS_Bullet>();
                b->Damage = damage;
                b->DestroyWhenHit = destroyWhenHit;
            }};
}

/// Takes what a hunt controller is told, and is paused on request; its wind is `air`.
struct RecordedHunt : game::wildlife::HuntBook {
    int deerKills = 0, shotgunKills = 0, bonus = 0, cleanKills = 0, score = 0, gameOvers = 0;
    std::vector<std::string> zones;
    bool paused = false;
    game::data::HuntWind air;

    void getTarget(int count) override { deerKills += count; }
    void getTargetKilledShotgun(int kills) override { shotgunKills += kills; }
    void addBonus(int value) override { bonus += value; }
    void addCleanKill(int value) override { cleanKills += value; }
    void getScore(int points) override { score += points; }
    void getHitPoint(const std::string& name) override { zones.push_back(name); }
    void OnGameOver() override { ++gameOvers; }
    bool getPauseStatus() const override { return paused; }
    game::data::HuntWind wind() const override { return air; }
};

/// A player: the view and gun-view cameras under its look, and where its guns go.
struct Rig {
    platform::GameObject* player = nullptr;
    game::weapons::FPSController* fps = nullptr;
    game::weapons::CharacterMotor* motor = nullptr;
    platform::Camera* view = nullptr;
    platform::Camera* gunView = nullptr;
    platform::GameObject* guns = nullptr;  ///< where guns go
};

template <class Base>
struct WeaponsFixture : Base {
    /// The base fixture's engine, by a name that does not depend on the base.
    platform::Engine& engine = Base::engine;

    using Rig = weapons_test::Rig;

    WeaponsFixture() { engine.prefs().SetString(game::data::keys::kSounds, game::data::values::kTrue); }

    /// A stand-in hunt of `series` that records what it is told.
    RecordedHunt& Recorded(const std::string& series = "rifle") {
        engine.prefs().SetString(game::data::keys::kCurrentSeries, series);
        return *engine.CreateObject("Hunt").AddComponent<RecordedHunt>();
    }

    /// Player > Look > Main Camera (view, fov 40) > GunView and Guns, at `at` looking along +z.
    Rig MakeRig(platform::Vec3 at = {0, 0, 0}) {
        using namespace platform;
        Engine::BuildScope scope(engine);
        Rig r;
        r.player = &engine.CreateObject("Player");
        r.player->tag = "Player";
        r.player->transform().localPosition = at;
        r.motor = r.player->AddComponent<game::weapons::CharacterMotor>();
        r.fps = r.player->AddComponent<game::weapons::FPSController>();
        GameObject& look = r.player->AddChild("Look");
        look.transform().localPosition = {0, 1.7f, 0};
        GameObject& cam = look.AddChild("Main Camera");
        cam.tag = "MainCamera";
        r.view = cam.AddComponent<Camera>();
        r.view->fieldOfView = 40;
        GameObject& gv = cam.AddChild("GunView");
        r.gunView = gv.AddComponent<Camera>();
        r.guns = &cam.AddChild("Guns");
        r.fps->FPSCamera = r.view;
        r.fps->GunView = r.gunView;
        return r;
    }

    /// A gun under the rig with the test clips, an audio source and the test bullet; `tune` sets fields.
    game::weapons::Gun& MakeGun(Rig& r, const std::string& name,
                                const std::function<void(game::weapons::Gun&)>& tune = {}, ClipLengths clips = {}) {
        using namespace platform;
        Engine::BuildScope scope(engine);
        GameObject& o = r.guns->AddChild(name);
        o.AddComponent<Animation>()->clips = GunClips(clips);
        o.AddComponent<AudioSource>();
        auto* g = o.AddComponent<game::weapons::Gun>();
        g->Bullets = TestBullet(10);
        g->NormalCamera = r.view;
        g->ZoomFOVLists = {30, 20, 10};
        if (tune) tune(*g);
        return *g;
    }

    /// A standing animal tagged `tag` at `at`: a 1 x 1 x 2 body zone around (0, 1, 0) and a 0.5 m head
    /// zone at (0, 1.5, -1.4) in front of it (toward -z), with a DamageManager of `hp`.
    game::wildlife::DamageManager& MakeTarget(platform::Vec3 at, int hp = 100, const std::string& tag = "Deer") {
        using namespace platform;
        Engine::BuildScope scope(engine);
        GameObject& root = engine.CreateObject(tag);
        root.tag = tag;
        root.transform().localPosition = at;
        auto* dm = root.AddComponent<game::wildlife::DamageManager>();
        dm->hp = hp;
        dm->Score = 10;
        dm->deadbody = {{"DeadBody", [](GameObject&) {}}};
        GameObject& body = root.AddChild("Body");
        body.tag = "Body";
        body.transform().localPosition = {0, 1, 0};
        body.AddComponent<BoxCollider>()->size = {1, 1, 2};
        body.AddComponent<game::weapons::Hit_Body>();
        GameObject& head = root.AddChild("Head");
        head.tag = "Head";
        head.transform().localPosition = {0, 1.5f, -1.4f};
        head.AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
        head.AddComponent<game::weapons::Hit_Head>();
        return *dm;
    }

    /// A static box collider named `name` with `tag` (no zone).
    platform::GameObject& MakeWall(const std::string& name, const std::string& tag, platform::Vec3 at,
                                   platform::Vec3 size = {4, 4, 0.5f}, int layer = 0) {
        platform::Engine::BuildScope scope(engine);
        platform::GameObject& o = engine.CreateObject(name);
        o.tag = tag;
        o.layer = layer;
        o.transform().localPosition = at;
        o.AddComponent<platform::BoxCollider>()->size = size;
        return o;
    }

    /// Makes a bullet at `at` looking along `dir`; it starts on the next frame.
    game::weapons::AS_Bullet& Fire(platform::Vec3 at, platform::Vec3 dir, const platform::Template& t = TestBullet()) {
        return *engine.Instantiate(t, at, platform::LookRotation(dir)).GetComponent<game::weapons::AS_Bullet>();
    }

    game::wildlife::ScoreManager& AddScoreManager() {
        return *engine.CreateObject("ScoreManager").AddComponent<game::wildlife::ScoreManager>();
    }

    int Bullets() const { return static_cast<int>(engine.FindObjectsOfType<game::weapons::AS_Bullet>().size()); }

    int Played(const std::string& clip) {
        const auto& p = engine.audio().played();
        return static_cast<int>(std::count_if(p.begin(), p.end(), [&](auto& r) { return r.clip == clip; }));
    }
};

using WeaponsTest = WeaponsFixture<testing_support::EngineTest>;

}  // namespace weapons_test
