#include "weapons/AS_ActionCamera.h"

#include "data/GameConstants.h"
#include "weapons/AS_ActionPreset.h"
#include "weapons/AS_Bullet.h"
#include "weapons/AS_BulletHiter.h"
#include "weapons/FPSInputControllerMobile.h"
#include "weapons/Hit_Body.h"
#include "weapons/Hit_Head.h"
#include "wildlife/DamageManager.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

namespace game {

using namespace platform;

namespace {

constexpr std::uint32_t kSolid = static_cast<std::uint32_t>(AS_Bullet::ignoreWalkThru);
/// Slowest time scale of a flight: a bullet never stands still on screen.
constexpr float kSlowest = 0.002f;
/// A flight that outlasts its stretched length by this much has lost its bullet somewhere.
constexpr float kFlightGrace = 3;
/// A strike on something other than an animal is shown only briefly.
constexpr float kMissSeconds = 0.6f;
constexpr float kOrbitDegreesPerSecond = 10;
constexpr float kClearance = 0.6f;

/// What a strike on `zone` would do: the animal and whether it dies, and whether it is a head shot.
struct Blow {
    DamageManager* animal = nullptr;
    bool kills = false;
    bool head = false;
};

template <class Zone>
Blow BlowOf(const Zone& zone, const AS_Bullet& bullet) {
    Blow b;
    b.animal = zone.damageManage.get();
    b.head = zone.Suffix == DamageManager::kHeadShot;
    int damage = static_cast<int>(zone.DamageMult * static_cast<float>(bullet.Damage));
    b.kills = b.animal && b.animal->hp > 0 && damage >= b.animal->hp;
    return b;
}

Blow BlowOf(const AS_BulletHiter& zone, const AS_Bullet& bullet) {
    if (auto* head = dynamic_cast<const Hit_Head*>(&zone)) return BlowOf(*head, bullet);
    if (auto* body = dynamic_cast<const Hit_Body*>(&zone)) return BlowOf(*body, bullet);
    return {};
}

GameObject& RootOf(GameObject& o) { return o.transform().root().gameObject(); }

}  // namespace

AS_ActionCamera::Shots AS_ActionCamera::ShotsFromText(const std::string& text) {
    if (text == values::kShotsHead) return Shots::Head;
    if (text == values::kShotsLong) return Shots::Long;
    return Shots::Finishing;
}

void AS_ActionCamera::Awake() {
    if (auto* v = view.get()) v->SetEnabled(false);
}

bool AS_ActionCamera::Enabled() const {
    // On unless the player switched it off.
    return engine().prefs().GetString(keys::kBulletCamera, values::kTrue) == values::kTrue;
}

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    if (playing() || !Enabled() || engine().time().timeScale <= 0) return nullptr;
    if (huntRunning && !huntRunning()) return nullptr;
    for (auto& ref : Presets)
        if (auto* preset = ref.get(); preset && preset->isActiveAndEnabled()) return preset;
    return nullptr;
}

bool AS_ActionCamera::Selects(const AS_Bullet& bullet, const AS_BulletHiter& zone, Vec3 point) const {
    Blow blow = BlowOf(zone, bullet);
    if (!blow.kills) return false;  // the camera shows a fall
    if (finishesHunt && finishesHunt(blow.animal->gameObject())) return true;
    Shots shots = ShotsFromText(engine().prefs().GetString(keys::kBulletCameraShots, values::kShotsFinishing));
    if (shots == Shots::Finishing) return false;
    if (blow.head) return true;
    return shots == Shots::Long && Distance(bullet.pointShoot, point) >= longShotDistance;
}

bool AS_ActionCamera::LineOfSight(const AS_Bullet& bullet, const AS_BulletHiter& zone, Vec3 point) const {
    // The launch detection looks through scenery; the camera must not film a shot into a rock.
    Vec3 from = bullet.transform().position();
    Vec3 span = point - from;
    float length = glm::length(span);
    if (length < 1e-3f) return true;
    GameObject& animal = RootOf(zone.gameObject());
    for (const RayHit& hit : Physics::RaycastAll(engine(), from, span / length, length + 0.01f, kSolid)) {
        if (!hit.collider) continue;
        const std::string& tag = hit.collider->gameObject().tag;
        if (!bullet.tagCheck(tag) || tag == bullet.gameObject().tag) continue;
        return &RootOf(hit.collider->gameObject()) == &animal;
    }
    return true;
}

bool AS_ActionCamera::Consider(const Style& style, AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
    if (playing()) return bullet_.get() == &bullet;
    // Only the nearest zone on the path counts: the detection reports it first.
    if (weighed_.get() == &bullet) return false;
    weighed_ = &bullet;
    if (!Selects(bullet, zone, point) || !LineOfSight(bullet, zone, point)) return false;
    Begin(style, bullet, zone, point);
    return true;
}

void AS_ActionCamera::Begin(const Style& style, AS_Bullet& bullet, AS_BulletHiter& zone, Vec3 point) {
    (void)zone;
    style_ = style;
    bullet_ = &bullet;
    aim_ = point;
    dir_ = bullet.launchDirection();
    clock_ = 0;
    phase_ = Phase::Flight;
    savedScale_ = engine().time().timeScale;
    savedFixed_ = engine().time().fixedDeltaTime;
    float flightScale = 1;
    if (style.flightSeconds > 0 && bullet.MuzzleVelocity > 0) {
        float distance = Distance(bullet.transform().position(), point);
        flightScale = std::clamp(distance / (bullet.MuzzleVelocity * style.flightSeconds), kSlowest, 1.0f);
    }
    SetScale(flightScale);
    HideHud();
    // A held fire control would go on shooting into the film.
    if (auto* touch = engine().FindObjectOfType<FPSInputControllerMobile>()) touch->assualtShooting(false);
    if (style.followBullet) {
        TakeView();
        Follow(bullet);
    } else if (style.watchTarget) {
        TakeView();
        WatchStrike(0);
    }
}

void AS_ActionCamera::SetScale(float scale) {
    Time& t = engine().time();
    t.timeScale = savedScale_ * scale;
    // Physics steps shrink with the time scale, so the slowed bullet glides instead of jumping.
    t.fixedDeltaTime = savedFixed_ * std::min(1.0f, scale);
}

void AS_ActionCamera::HideHud() {
    hidden_.clear();
    for (auto& ref : hideWhilePlaying) {
        CanvasGroup* g = ref.get();
        if (!g) continue;
        hidden_.push_back({g, g->alpha, g->interactable, g->blocksRaycasts});
        g->alpha = 0;
        g->interactable = false;
        g->blocksRaycasts = false;
    }
}

void AS_ActionCamera::TakeView() {
    Camera* mine = view.get();
    if (!mine || viewOn_) return;
    for (auto* c : engine().FindObjectsOfType<Camera>())
        if (c != mine && c->enabled()) {
            c->SetEnabled(false);
            switchedOff_.emplace_back(c);
        }
    mine->SetEnabled(true);
    viewOn_ = true;
}

void AS_ActionCamera::Strike(const AS_Bullet& bullet, Vec3 point) {
    if (phase_ != Phase::Flight || bullet_.get() != &bullet) return;
    StrikeAt(point, true);
}

void AS_ActionCamera::BulletEnded() {
    AS_Bullet* b = bullet_.get();
    if (phase_ != Phase::Flight || !b || !b->isDestroyed()) return;  // another bullet of the preset
    StrikeAt(b->transform().position(), false);
}

void AS_ActionCamera::StrikeAt(Vec3 point, bool onZone) {
    aim_ = point;
    phase_ = Phase::After;
    clock_ = 0;
    afterLimit_ = onZone ? style_.afterSeconds : std::min(style_.afterSeconds, kMissSeconds);
    SetScale(style_.strikeScale);
    if (style_.cutToStrike || viewOn_) {
        TakeView();
        WatchStrike(0);
    }
}

bool AS_ActionCamera::holdsInput() const { return playing() || endedFrame_ == engine().time().frameCount; }

void AS_ActionCamera::Finish() {
    if (!playing()) return;
    phase_ = Phase::Idle;
    endedFrame_ = engine().time().frameCount;
    bullet_ = nullptr;
    Time& t = engine().time();
    t.timeScale = savedScale_;
    t.fixedDeltaTime = savedFixed_;
    for (auto& ref : switchedOff_)
        if (auto* c = ref.get()) c->SetEnabled(true);
    switchedOff_.clear();
    if (auto* v = view.get()) v->SetEnabled(false);
    viewOn_ = false;
    for (Hidden& h : hidden_)
        if (auto* g = h.group.get()) {
            g->alpha = h.alpha;
            g->interactable = h.interactable;
            g->blocksRaycasts = h.blocksRaycasts;
        }
    hidden_.clear();
}

void AS_ActionCamera::Update() {
    if (!playing()) return;
    for (const Touch& touch : engine().input().touches())
        if (touch.phase == TouchPhase::Began) {
            Finish();
            return;
        }
}

void AS_ActionCamera::LateUpdate() {
    if (!playing()) return;
    clock_ += static_cast<float>(engine().time().unscaledDeltaTime);
    if (phase_ == Phase::Flight) {
        AS_Bullet* b = bullet_.get();
        if (!b || clock_ > style_.flightSeconds + kFlightGrace) {
            Finish();  // the bullet ran out of life without a strike
            return;
        }
        if (style_.followBullet) Follow(*b);
        return;
    }
    if (clock_ >= afterLimit_) {
        Finish();
        return;
    }
    if (viewOn_) WatchStrike(clock_ * kOrbitDegreesPerSecond);
}

void AS_ActionCamera::OnApplicationPause(bool paused) {
    if (paused) Finish();  // the hunt comes back in its pause menu, at full speed
}

void AS_ActionCamera::OnDestroy() { Finish(); }

// ------------------------------------------------------------------------------------ placement

void AS_ActionCamera::Follow(const AS_Bullet& bullet) {
    Camera* v = view.get();
    if (!v) return;
    Vec3 p = bullet.transform().position();
    Vec3 side = glm::length(glm::cross(Up(), dir_)) > 1e-3f ? glm::normalize(glm::cross(Up(), dir_)) : Right();
    // Just behind and above it, looking at where it will strike: the bullet low in the picture, the
    // animal ahead in the middle.
    Vec3 eye = p - dir_ * 1.2f + Up() * 0.2f + side * 0.12f;
    Vec3 ahead = Distance(p, aim_) > 2.0f ? aim_ : p + dir_ * 4.0f;
    v->transform().SetPosition(eye);
    v->transform().SetRotation(LookRotation(ahead - eye));
}

void AS_ActionCamera::WatchStrike(float orbitDegrees) {
    Camera* v = view.get();
    if (!v) return;
    Vec3 flat{dir_.x, 0, dir_.z};
    Vec3 along = glm::length(flat) > 1e-3f ? glm::normalize(flat) : Forward();
    Vec3 side = glm::normalize(glm::cross(Up(), along));
    // Beside and a little before the animal, so the bullet comes in across the picture.
    Vec3 offset = -along * 2.2f + side * 1.8f + Up() * 0.6f;
    offset = AngleAxis(orbitDegrees, Up()) * offset;
    Vec3 eye = AboveGround(aim_ + offset);
    v->transform().SetPosition(eye);
    v->transform().SetRotation(LookRotation(aim_ - eye));
}

Vec3 AS_ActionCamera::AboveGround(Vec3 p) const {
    // The lowest solid thing under the point that is not an animal is the ground.
    auto hits = Physics::RaycastAll(engine(), p + Up() * 30.0f, -Up(), 60, kSolid);
    for (auto it = hits.rbegin(); it != hits.rend(); ++it) {
        if (!it->collider || it->collider->gameObject().GetComponent<AS_BulletHiter>()) continue;
        p.y = std::max(p.y, it->point.y + kClearance);
        break;
    }
    return p;
}

}  // namespace game
