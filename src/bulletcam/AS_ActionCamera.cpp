#include "bulletcam/AS_ActionCamera.h"

#include "data/GameConstants.h"
#include "weapons/AS_ActionPreset.h"
#include "weapons/AS_Bullet.h"
#include "weapons/AS_BulletHiter.h"
#include "weapons/DamageZone.h"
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

namespace game::bulletcam {

using namespace game::data;

using namespace platform;

namespace {

constexpr std::uint32_t kSolid = static_cast<std::uint32_t>(AS_Bullet::ignoreWalkThru);
constexpr float kOrbitDegreesPerSecond = 10;
constexpr float kClearance = 0.6f;
// The film's lens: how dark its corners go, and the blur (pixels of a 720-pixel-high screen) at the
// edge of the picture, while the bullet flies and once it has struck.
constexpr float kVignette = 0.6f;
constexpr float kFlightBlur = 9, kStrikeBlur = 5;
constexpr float kFlightSharp = 0.1f, kStrikeSharp = 0.22f;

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

bool AS_ActionCamera::Selects(bool finishing, bool head, float distance) const {
    if (finishing) return true;
    Shots shots = ShotsFromText(engine().prefs().GetString(keys::kBulletCameraShots, values::kShotsFinishing));
    if (shots == Shots::Finishing) return false;
    if (head) return true;
    return shots == Shots::Long && distance >= longShotDistance;
}

void AS_ActionCamera::BeforeStrike(AS_Bullet& bullet, const AS_BulletHiter& zone) {
    pending_ = {};
    if (playing()) return;
    auto* damage = dynamic_cast<const DamageZone*>(&zone);
    DamageManager* animal = damage ? damage->damageManage.get() : nullptr;
    if (!animal || animal->hp <= 0) return;  // only a living animal can fall
    // Asked now: once it falls the hunt may already be closing.
    bool finishing = finishesHunt && finishesHunt(animal->gameObject());
    bool head = damage->Suffix == DamageManager::kHeadShot;
    pending_ = {&bullet, &zone, animal, finishing, head};
}

bool AS_ActionCamera::AfterStrike(const Style& style, AS_Bullet& bullet, const AS_BulletHiter& zone, Vec3 point) {
    Pending was = pending_;
    pending_ = {};
    if (playing() || was.bullet.get() != &bullet || was.zone != &zone) return false;
    // Killed: the animal is gone (replaced by its body) or has no health left. The zone may have gone
    // with it, so only its address is compared.
    DamageManager* animal = was.animal.get();
    if (animal && animal->hp > 0) return false;
    if (!Selects(was.finishing, was.head, Distance(bullet.pointShoot, point))) return false;
    Begin(style, bullet, point);
    return true;
}

void AS_ActionCamera::Begin(const Style& style, AS_Bullet& bullet, Vec3 point) {
    style_ = style;
    bullet_ = &bullet;
    from_ = bullet.pointShoot;
    aim_ = point;
    dir_ = glm::length(point - from_) > 1e-3f ? glm::normalize(point - from_) : bullet.launchDirection();
    clock_ = 0;
    savedScale_ = engine().time().timeScale;
    savedFixed_ = engine().time().fixedDeltaTime;
    HideHud();
    // The strike is over; the bullet rests where it struck until the film flies it there again,
    // along the curve it flew.
    bullet.Rest();
    path_ = bullet.path();
    strikeTime_ = std::max(0.0f, path_.TimeAbreast(point, static_cast<float>(bullet.LifeTime)));
    if (style.flightSeconds <= 0) {
        StrikeAt(point);
        return;
    }
    phase_ = Phase::Flight;
    SetScale(0);  // the world holds still while the flight is shown again
    bullet.transform().SetPosition(from_);
    if (style.followBullet) {
        TakeView();
        Follow(from_);
    } else if (style.watchTarget) {
        TakeView();
        WatchStrike(0);
    }
}

void AS_ActionCamera::SetScale(float scale) {
    Time& t = engine().time();
    t.timeScale = savedScale_ * scale;
    // Physics steps shrink with the time scale, so a slowed fall glides instead of jumping; a held
    // world takes no steps at all.
    t.fixedDeltaTime = scale > 0 ? savedFixed_ * std::min(1.0f, scale) : savedFixed_;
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
    quieted_.clear();
    for (auto& ref : quietWhilePlaying)
        if (Component* c = ref.get(); c && c->enabled()) {
            c->SetEnabled(false);
            quieted_.emplace_back(c);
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

void AS_ActionCamera::StrikeAt(Vec3 point) {
    aim_ = point;
    phase_ = Phase::After;
    clock_ = 0;
    afterLimit_ = style_.afterSeconds;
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
    engine().Service<RenderSettings>().lens = {};
    for (Hidden& h : hidden_)
        if (auto* g = h.group.get()) {
            g->alpha = h.alpha;
            g->interactable = h.interactable;
            g->blocksRaycasts = h.blocksRaycasts;
        }
    hidden_.clear();
    for (auto& ref : quieted_)
        if (auto* c = ref.get()) c->SetEnabled(true);
    quieted_.clear();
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
        float along = std::min(1.0f, clock_ / style_.flightSeconds);
        Vec3 at = along >= 1 ? aim_ : path_.At(strikeTime_ * along);
        if (auto* b = bullet_.get()) b->transform().SetPosition(at);
        if (style_.followBullet) Follow(at);
        if (along >= 1) StrikeAt(aim_);
        Look(phase_ == Phase::Flight ? at : aim_);
        return;
    }
    if (clock_ >= afterLimit_) {
        Finish();
        return;
    }
    if (viewOn_) WatchStrike(clock_ * kOrbitDegreesPerSecond);
    Look(aim_);
}

void AS_ActionCamera::Look(Vec3 sharp) {
    RenderSettings::Lens& lens = engine().Service<RenderSettings>().lens;
    lens = {};
    lens.vignette = kVignette;
    Camera* v = view.get();
    if (!viewOn_ || !v) return;  // the player's own view, slowed: only the corners darken
    const Screen& screen = engine().screen();
    Vec3 at = v->WorldToScreenPoint(sharp);
    if (at.z <= 0 || screen.width <= 0 || screen.height <= 0) return;
    lens.focus = {at.x / float(screen.width), at.y / float(screen.height)};
    bool flying = phase_ == Phase::Flight;
    lens.blur = flying ? kFlightBlur : kStrikeBlur;
    lens.sharpRadius = flying ? kFlightSharp : kStrikeSharp;
}

void AS_ActionCamera::OnApplicationPause(bool paused) {
    if (paused) Finish();  // the hunt comes back in its pause menu, at full speed
}

void AS_ActionCamera::OnDestroy() { Finish(); }

// ------------------------------------------------------------------------------------ placement

void AS_ActionCamera::Follow(Vec3 p) {
    Camera* v = view.get();
    if (!v) return;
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

}  // namespace game::bulletcam
