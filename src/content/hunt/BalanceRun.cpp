#include "content/hunt/BalanceRun.h"

#include "content/BuiltInDocuments.h"
#include "content/Game.h"
#include "content/hunt/AimDriver.h"
#include "data/AnimalKind.h"
#include "data/GameConstants.h"
#include "data/HitZones.h"
#include "data/TextOptions.h"
#include "hunt/GamePlayController.h"
#include "player/FPSInputControllerMobile.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/Graphic.h"

#include <limits>

namespace content::hunt {

using namespace platform;
using namespace game::data;

namespace {

constexpr int kSpawnFrames = 120;
constexpr int kAimFrames = 180;
/// Frames a shot is followed: its bullet's flight and the banner of what it struck.
constexpr int kShotFrames = 30;
/// Frames the gun is given to be ready (bolt, reload) before a shot is called refused.
constexpr int kReadyFrames = 240;
/// A dangerous animal this close is shot before any target.
constexpr float kThreatDistance = 45;
/// A hunt still going this long past its level's time is stuck.
constexpr double kOvertimeSeconds = 120;

const char* const kSeasonsInTurn[] = {values::kAutumn, values::kSpring, values::kSnow};

void SetUp(Engine& engine, const BalanceCase& run) {
    Prefs& p = engine.prefs();
    p.SetInt(keys::kPheliDafa, 2);
    p.SetString(keys::kSounds, "False");
    p.SetString(keys::kMusics, "False");
    p.SetString(keys::kBulletCamera, "False");
    p.SetString(keys::kCurrentSeason, kSeasonsInTurn[run.seed % 3]);
    p.SetString(keys::kCurrentSeries, run.series);
    bool rifle = run.series == values::kRifle;
    p.SetInt(rifle ? keys::kCurrentRifleLevel : keys::kCurrentShotgunLevel, run.level);
    p.SetString(keys::GunStatusKey(run.gun), values::kPurchased);
    p.SetString(rifle ? keys::kCurrentRifle : keys::kCurrentShotgun, run.gun);
    engine.random().Seed(run.seed);
}

/// The tag of the animal to shoot next: a dangerous one close by, else the nearest target; empty when
/// none is left.
std::string NextTag(Engine& engine, const std::string& series, Vec3 eye) {
    std::string threat, target;
    float threatDistance = kThreatDistance, targetDistance = std::numeric_limits<float>::max();
    for (const AnimalKind& kind : AnimalKinds()) {
        GameObject* o = AimDriver::Nearest(engine, kind.tag, eye);
        if (!o) continue;
        float d = Distance(eye, o->transform().position());
        if (kind.temper == Temper::Charges && d < threatDistance) threatDistance = d, threat = kind.tag;
        if (CountsToward(kind, series) && d < targetDistance) targetDistance = d, target = kind.tag;
    }
    return threat.empty() ? target : threat;
}

int Carried(const game::weapons::Gun& gun) { return gun.Clip + gun.AmmoIn + gun.AmmoPack; }

struct Hunt {
    Engine& engine;
    const std::function<void()>& step;
    game::hunt::GamePlayController* controller = nullptr;

    bool Over() const { return controller->closing(); }
    /// Steps up to `frames` frames while `going` holds; false if the hunt closed meanwhile.
    template <class F>
    bool StepWhile(int frames, F going) {
        for (int f = 0; f < frames && going() && !Over(); ++f) step();
        return !Over();
    }

    bool Aim(const std::string& tag) {
        auto* aim = engine.CreateObject("AimDriver").AddComponent<AimDriver>();
        aim->tag = tag;
        aim->zone = kHeartHit;
        aim->framesLeft = kAimFrames;
        Ref<GameObject> aiming(&aim->gameObject());
        return StepWhile(kAimFrames + 1, [&] { return static_cast<bool>(aiming); });
    }

    /// Fires once the gun takes the shot; returns whether it did.
    bool Fire(game::player::FPSInputControllerMobile& fire, game::weapons::GunHanddle& holder) {
        for (int f = 0; f < kReadyFrames && !Over(); ++f) {
            game::weapons::Gun* gun = holder.CurrentGun.get();
            if (!gun) return false;
            int before = Carried(*gun);
            fire.shoot();
            step();
            if (Carried(*gun) < before) return true;
        }
        return false;
    }

    /// The zone the hunt named for the shot just fired, or "Miss".
    std::string Struck(Text* banner) {
        StepWhile(kShotFrames, [] { return true; });
        StepWhile(kShotFrames * 4, [&] {
            for (auto* bullet : engine.FindObjectsOfType<game::weapons::AS_Bullet>())
                if (!bullet->isDestroyed()) return true;
            return false;
        });
        std::string said = banner ? banner->text : "";
        const std::string suffix = " Shot";
        if (said.size() <= suffix.size()) return "Miss";
        return said.substr(0, said.size() - suffix.size());
    }
};

}  // namespace

BalanceResult PlayBalanceRun(Engine& engine, const BalanceCase& run, const std::function<void()>& step) {
    BalanceResult result;
    SetUp(engine, run);
    if (!engine.scenes().LoadImmediately("GamePlay")) {
        result.outcome = "no hunt scene";
        return result;
    }
    for (int f = 0; f < kSpawnFrames; ++f) step();
    Hunt hunt{engine, step, engine.FindObjectOfType<game::hunt::GamePlayController>()};
    auto* fire = engine.FindObjectOfType<game::player::FPSInputControllerMobile>();
    auto* holder = engine.FindObjectOfType<game::weapons::GunHanddle>();
    Camera* view = Camera::main(engine);
    if (!hunt.controller || !fire || !holder || !view) {
        result.outcome = "no hunt";
        return result;
    }
    const double limit = hunt.controller->hud.time + kOvertimeSeconds;
    while (!hunt.Over() && engine.time().timeSinceLevelLoad < limit) {
        // Out of time with a wounded animal still bleeding the gun is down: the hunt waits.
        std::string tag =
            game::wildlife::HuntBook::isOver ? "" : NextTag(engine, run.series, view->transform().position());
        if (tag.empty()) {
            step();
            continue;
        }
        if (!hunt.Aim(tag)) break;
        Text* banner = hunt.controller->hud.hitText.get();
        if (banner) banner->text.clear();
        if (!hunt.Fire(*fire, *holder)) continue;
        ++result.shots;
        ++result.hits[hunt.Struck(banner)];
    }
    result.seconds = engine.time().timeSinceLevelLoad;
    result.won = hunt.Over() && engine.prefs().GetString(keys::kGameStatus) == values::kGameUp;
    result.outcome = result.won ? "won" : hunt.Over() ? "lost" : "stuck";
    return result;
}

BalanceResult PlayBalanceRun(const BalanceCase& run, const std::string& dataDir) {
    EngineOptions eo;
    eo.dataDir = dataDir;
    eo.seed = run.seed;
    eo.echoLog = false;
    eo.resources = BuiltInDocuments();
    Engine engine(eo);
    engine.settings().SetDefaults(DefaultSettings());
    engine.settings().Set("ads.mediation", "none");
    TextOptions::Apply(engine);
    RegisterScenes(engine);
    return PlayBalanceRun(engine, run, [&engine] {
        engine.Tick(1.0 / 60.0);
        engine.RunGuiPass();
    });
}

}  // namespace content::hunt
