#include "wildlife/Animal.h"

#include "data/GameConstants.h"
#include "wildlife/HerdDetail.h"
#include "wildlife/HuntBook.h"
#include "wildlife/Wound.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/animation/Animation.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/physics/Collider.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace game::wildlife {

using namespace platform;

namespace {

constexpr float kRifleWalkRadius = 30;
constexpr float kShotgunWalkRadius = 15;
constexpr float kShotgunNearRadius = 15;
constexpr float kShotgunFarRadius = 25;
constexpr float kShotgunNearDistance = 40;

constexpr double kAlarmedWait = 0.1;
constexpr double kCalmWait = 5;
constexpr float kArrivedCalm = 5;
constexpr float kArrivedAlarmed = 2;

constexpr float kCruiseAcceleration = 2;
constexpr float kStopAcceleration = 60;
constexpr float kFadeSeconds = 0.3f;

// A waypoint draw is repeated at once when it finds no walkable point, but not forever in one
// frame: an animal that has strayed off the mesh would hang the game.
constexpr int kDrawsPerFrame = 16;

// A startled animal turns to the cause at this rate, degrees a second.
constexpr float kStartleTurn = 200;
// An animal walking off from a scent goes at this share of its walk.
constexpr float kWaryPace = 2;
// It flees in strides of this length away from the cause, a little scattered...
constexpr float kFleeStride = 20;
constexpr float kFleeScatter = 6;
// ...until it is this much further than where it noticed the cause from, or this much further
// than it stood, whichever comes first.
constexpr float kClearMargin = 15;
constexpr float kLongestFlight = 50;
// A struck animal, or an alarmed one that notices worse, looks toward the cause this long at most
// before it goes: longer than a flinch, whose end gives back the pace it had.
constexpr double kSecondLook = 0.5;

/// The player stands on a raised deck that no animal can climb, so a straight-line distance from
/// below would never come within reach: distances to the player are over the ground.
float GroundDistance(Vec3 a, Vec3 b) { return Senses::GroundDistance(a, b); }

int PickIndex(Random& random, const std::vector<std::string>& clips) {
    return random.Range(0, static_cast<int>(clips.size()));
}

}  // namespace

std::string Animal::series() const { return engine().prefs().GetString(keys::kCurrentSeries); }

void Animal::Start() {
    GPC = engine().FindObjectOfType<HuntBook>();
    std::string s = series();
    if (s == values::kRifle) walkRadius = kRifleWalkRadius;
    else if (s == values::kShotgun) walkRadius = kShotgunWalkRadius;
    agent = gameObject().GetComponent<NavMeshAgent>();
    if (agent) agent->updateRotation = true;
    Alert = false;
    path = NavPath{};
    player = engine().FindWithTag("Player");
    anim = gameObject().GetComponent<Animation>();
    if (kind().skinned && Skin && !Mats.empty())
        Skin->material = Mats[static_cast<size_t>(engine().random().Range(0, static_cast<int>(Mats.size())))];
    StartRoutine(move());
    for (auto* zone : gameObject().GetComponentsInChildren<Collider>()) zones_.emplace_back(zone);
    ApplyCadence();
    herd_ = engine().FindObjectOfType<HerdDetail>();
    if (auto* herd = herd_.get()) herd->Join(*this);
}

void Animal::SetCadence(StepCadence cadence) {
    cadence_ = cadence;
    ApplyCadence();
}

void Animal::ApplyCadence() {
    if (auto* a = agent.get()) {
        a->cadence = cadence_;
        // A step of several frames' time is too coarse for steering round others to mean much.
        a->obstacleAvoidance = cadence_.everyFrame();
    }
    if (auto* a = anim.get()) a->cadence = cadence_;
    for (auto& zone : zones_)
        if (auto* z = zone.get()) z->cadence = cadence_;
}

Vec3 Animal::getPos() {
    std::string s = series();
    Vec3 self = transform().position();
    GameObject* p = player.get();
    const bool far = s == values::kShotgun && p && Distance(p->transform().position(), self) > kShotgunNearDistance;
    // An assault hunt keeps its animals within a burst's reach: a far one drifts back toward the
    // player even in flight, as it does calm.
    if (!Alert && alarm_.cause != Cause::None && !far) return AwayPoint();
    Vec3 offset = engine().random().insideUnitSphere() * walkRadius;
    Vec3 centre{0, 0, 0};
    if (s == values::kRifle) {
        centre = self;
    } else if (s == values::kShotgun) {
        if (!far) {
            walkRadius = kShotgunNearRadius;
            centre = self;
        } else {
            walkRadius = kShotgunFarRadius;
            centre = p->transform().position();  // far animals drift toward the player
        }
    }
    if (auto point = Navigation::SamplePosition(engine(), centre + offset, walkRadius, kWalkableAreaMask))
        return *point;
    return {std::numeric_limits<float>::infinity(), 0, 0};
}

namespace {

/// Counts a routine as drawing while it lives in a scope; safe if the routine is dropped mid-draw.
struct Drawing {
    explicit Drawing(std::shared_ptr<int> c) : count(std::move(c)) { ++*count; }
    ~Drawing() { --*count; }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;
    std::shared_ptr<int> count;
};

}  // namespace

Routine Animal::move() {
    path = NavPath{};
    {
        Drawing drawing(drawing_);
        for (int draws = 1;; ++draws) {
            currTarget = getPos();
            if (!std::isinf(currTarget.x)) break;
            if (draws % kDrawsPerFrame == 0) co_await WaitFrame{};
        }
    }
    if (auto* a = agent.get()) a->SetDestination(currTarget);
    indexOfIdle = PickIndex(engine().random(), idleAnim);
    indexOfWalk = PickIndex(engine().random(), walkAnim);
    indexOfRun = PickIndex(engine().random(), runAnim);
    co_await WaitSeconds(alarmed() ? kAlarmedWait : kCalmWait);
    isStop = false;
}

const std::string& Animal::Pick(const std::vector<std::string>& clips, int index) const {
    static const std::string none;
    if (index < 0 || static_cast<size_t>(index) >= clips.size()) return none;
    return clips[static_cast<size_t>(index)];
}

bool Animal::ClipPlaying(const std::string& clip) const {
    Animation* a = anim.get();
    return a && !clip.empty() && a->IsPlaying(clip);
}

void Animal::MakeCurrent(const std::string& clip) {
    Animation* a = anim.get();
    if (!a || clip.empty()) return;
    a->SetDefaultClip(clip);
    a->CrossFade(clip, kFadeSeconds);
}

void Animal::Update() {
    if (!agent) return;
    sinceStep_ += engine().time().deltaTime;
    if (!cadence_.Due(engine().time().frameCount)) return;
    auto dt = static_cast<float>(sinceStep_);
    sinceStep_ = 0;
    if (Alert && dangerous()) Charge();
    else if (Alert) Flee();
    else {
        Sniff();
        if (alarm_.cause != Cause::None) Alarmed(dt);
        else if (isStop) Graze();
        else Walk();
    }
    WeakenStep();
    FlinchStep(dt);
}

void Animal::WeakenStep() {
    if (!wounded_) return;
    auto* wound = gameObject().GetComponent<Wound>();
    float strength = wound ? wound->strength() : 1;
    NavMeshAgent& a = *agent;
    if (strength < 1) a.speed = std::min(a.speed, strongPace_ * strength);
    else if (a.speed > 0) strongPace_ = a.speed;
}

void Animal::Hurt() {
    NavMeshAgent* a = agent.get();
    // The pace already set (a flight's is drawn once) slows at once; later ones take Pace().
    if (a && !wounded_) a->speed *= kWoundedPace;
    wounded_ = true;
    if (flinchLeft_ <= 0) resumeSpeed_ = a ? a->speed : 0;
    flinchLeft_ = kFlinchSeconds;
    // Struck, it knows where the shot came from however far off it was.
    if (GameObject* p = player.get()) {
        Vec3 from = p->transform().position();
        Notice({Cause::Shot, from, GroundDistance(from, transform().position()), engine().time().time + kSecondLook});
    }
    if (auto* herd = herd_.get()) herd->Struck(*this);
    if (!shudder_ && transform().childCount() > 0) {
        shudder_ = &transform().GetChild(0)->gameObject();
        shudderRest_ = shudder_->transform().localPosition;
    }
}

void Animal::FlinchStep(float dt) {
    if (flinchLeft_ <= 0) return;
    flinchLeft_ -= dt;
    NavMeshAgent& a = *agent;
    GameObject* part = shudder_.get();
    if (flinchLeft_ > 0) {
        // A pace the state step set during the flinch (a flight that began with the alarm) is the
        // one to take up after it, not the pace of the moment the strike came.
        if (a.speed > 0) resumeSpeed_ = a.speed;
        a.speed = 0;
        if (part) {
            float k = flinchLeft_ / kFlinchSeconds;
            part->transform().localPosition = shudderRest_ + Vec3{0.06f * k * std::sin(flinchLeft_ * 60.0f), 0, 0};
        }
        return;
    }
    flinchLeft_ = 0;
    a.speed = resumeSpeed_;
    if (part) part->transform().localPosition = shudderRest_;
}

void Animal::Charge() {
    NavMeshAgent& a = *agent;
    GameObject* p = player.get();
    if (p) a.SetDestination(p->transform().position());
    bool atPlayer = p && GroundDistance(transform().position(), p->transform().position()) < kAttackDistance;
    // At the player the attack clip owns the model: fading the run clip back in under it would
    // flicker between the two every few frames.
    const std::string& run = Pick(runAnim, indexOfRun);
    if (!atPlayer && !ClipPlaying(run)) MakeCurrent(run);
    a.acceleration = kCruiseAcceleration;
    a.speed = engine().random().Range(kind().runLow, kind().runHigh) * Pace();
    if (!atPlayer) return;
    a.acceleration = kStopAcceleration;
    a.speed = 0;
    if (ClipPlaying(attackAnim)) return;
    if (auto* clips = anim.get(); clips && !attackAnim.empty()) clips->CrossFade(attackAnim, kFadeSeconds);
    if (auto* gpc = GPC.get()) gpc->OnGameOver();
}

void Animal::Flee() {
    NavMeshAgent& a = *agent;
    // The pace is drawn when the run clip starts, so once per flight while it plays.
    const std::string& run = Pick(runAnim, indexOfRun);
    if (!ClipPlaying(run)) {
        MakeCurrent(run);
        a.acceleration = kCruiseAcceleration;
        a.speed = engine().random().Range(kind().runLow, kind().runHigh) * Pace();
    }
    // Each frame at the waypoint starts another routine, but not while one still searches for
    // ground: with none in reach they would pile up a frame at a time.
    if (a.remainingDistance() < kArrivedAlarmed && *drawing_ == 0) StartRoutine(move());
}

void Animal::Graze() {
    NavMeshAgent& a = *agent;
    const std::string& idle = Pick(idleAnim, indexOfIdle);
    if (!ClipPlaying(idle)) MakeCurrent(idle);
    a.acceleration = kStopAcceleration;
    a.speed = 0;
}

void Animal::Walk() {
    NavMeshAgent& a = *agent;
    const std::string& walk = Pick(walkAnim, indexOfWalk);
    if (!ClipPlaying(walk)) MakeCurrent(walk);
    a.acceleration = kCruiseAcceleration;
    a.speed = kind().walkSpeed * Pace();
    if (a.remainingDistance() < kArrivedCalm) {
        isStop = true;
        StartRoutine(move());
    }
}

// ------------------------------------------------------------------------------------------ senses

bool Animal::startled() const { return alarm_.cause != Cause::None && engine().time().time < alarm_.startledUntil; }

void Animal::Notice(const Alarm& alarm) {
    if (alarm.cause <= alarm_.cause) return;
    const Vec3 self = transform().position();
    const bool calm = alarm_.cause == Cause::None;
    Alarm next = alarm;
    // A herd-mate may stand further off than the first noticed it from.
    float noticedAt = GroundDistance(self, alarm.from);
    next.reach = std::max(alarm.reach, noticedAt);
    next.settleAt = std::min(next.reach + kClearMargin, noticedAt + kLongestFlight);
    if (!calm) next.startledUntil = std::min(next.startledUntil, engine().time().time + kSecondLook);
    next.setOff = false;
    alarm_ = next;
    for (Animal* mate : engine().FindObjectsOfType<Animal>())
        if (mate != this && mate->TypeOfAnimal == TypeOfAnimal &&
            GroundDistance(mate->transform().position(), self) <= Senses::kHerdRadius)
            mate->Notice(alarm_);
}

void Animal::Sniff() {
    HuntBook* book = GPC.get();
    GameObject* p = player.get();
    if (!book || !p) return;
    const HuntWind wind = book->wind();
    const Vec3 stand = p->transform().position(), self = transform().position();
    const float reach = Senses::ScentReach(kind(), wind, book->alertRadii());
    if (GroundDistance(stand, self) > reach || !Senses::Downwind(stand, self, wind)) return;
    Notice({Cause::Scent, stand, reach, engine().time().time + kind().startleSeconds});
}

void Animal::Alarmed(float dt) {
    if (startled()) return Startle(dt);
    const bool charges = alarm_.cause == Cause::Shot && dangerous();
    if (!alarm_.setOff) SetOff();
    if (charges) return Charge();
    if (GroundDistance(transform().position(), alarm_.from) >= alarm_.settleAt) {
        alarm_ = Alarm{};  // well clear: calm again, walking on to its waypoint
        isStop = false;
        return;
    }
    if (alarm_.cause == Cause::Shot) Flee();
    else Withdraw();
}

void Animal::Startle(float dt) {
    NavMeshAgent& a = *agent;
    a.acceleration = kStopAcceleration;
    a.speed = 0;
    const std::string& look = alertAnim.empty() ? Pick(idleAnim, indexOfIdle) : alertAnim;
    if (!ClipPlaying(look)) MakeCurrent(look);
    // The agent would keep it facing the way it walked.
    a.updateRotation = false;
    Vec3 to = alarm_.from - transform().position();
    to.y = 0;
    if (glm::length(to) > 1e-3f)
        transform().SetRotation(
            RotateTowards(transform().rotation(), LookRotation(glm::normalize(to)), kStartleTurn * dt));
}

void Animal::SetOff() {
    alarm_.setOff = true;
    if (auto* a = agent.get()) a->updateRotation = true;
    // A charge runs at the player; the others draw their first stride away.
    if (!(alarm_.cause == Cause::Shot && dangerous()) && *drawing_ == 0) StartRoutine(move());
}

void Animal::Withdraw() {
    NavMeshAgent& a = *agent;
    const std::string& walk = Pick(walkAnim, indexOfWalk);
    if (!ClipPlaying(walk)) MakeCurrent(walk);
    a.acceleration = kCruiseAcceleration;
    a.speed = kind().walkSpeed * kWaryPace * Pace();
    if (a.remainingDistance() < kArrivedAlarmed && *drawing_ == 0) StartRoutine(move());
}

Vec3 Animal::AwayPoint() {
    const Vec3 self = transform().position();
    Vec3 away = self - alarm_.from;
    away.y = 0;
    away = glm::length(away) > 1e-3f ? glm::normalize(away) : transform().forward();
    Vec3 centre = self + away * kFleeStride + engine().random().insideUnitSphere() * kFleeScatter;
    if (auto point = Navigation::SamplePosition(engine(), centre, kFleeStride, kWalkableAreaMask)) return *point;
    return {std::numeric_limits<float>::infinity(), 0, 0};
}

}  // namespace game::wildlife
