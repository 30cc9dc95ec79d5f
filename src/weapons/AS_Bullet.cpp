/*
 * Carries one bullet from launch to its end and tells an optional camera preset what it meets.
 * Awake fetches the preset; Start fixes the curve `path_`, casts a first ray from the muzzle and,
 * if that strikes nothing, looks ahead for zones to announce. FixedUpdate then places the bullet
 * on the curve, casts a ray back over the stretch just flown and hands accepted strikes to
 * HandleStrike. `hittedList` and `hitcount` last for the whole flight, so overlapping rays do not
 * count a collider twice. Once `destroyed` is set, no further rays are cast.
 */
#include "weapons/AS_Bullet.h"

#include "weapons/AS_ActionPreset.h"
#include "weapons/AS_BulletHiter.h"
#include "weapons/BulletWatch.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace game::weapons {

using namespace game::wildlife;

using namespace platform;

namespace {

// Slow steps are stretched to this length: a 0.5 m step still casts 2 m, overlapping earlier
// steps, which hitedCheck makes harmless.
constexpr float kMinRayLength = 2;
/// Chord of the launch-time path prediction, metres.
constexpr float kPredictionChord = 10;
constexpr float kConeDot = 0.5f;  // strikes outside 60 degrees of the launch direction are dropped
constexpr double kEffectLife = 7;
constexpr double kTraceLife = 10;
// Delay between the final strike and the removal of the bullet object.
constexpr double kEndedLife = 3;

constexpr std::uint32_t kStrikeMask = static_cast<std::uint32_t>(AS_Bullet::ignoreWalkThru);

bool Contains(const std::vector<std::string>& list, const std::string& tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// Builds a readable name for a trace object: length 2 along +z gives "laser 2 direction (0.0, 0.0,
// 1.0)".
std::string TraceName(float length, Vec3 d) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "laser %g direction (%.1f, %.1f, %.1f)", static_cast<double>(length),
                  static_cast<double>(d.x), static_cast<double>(d.y), static_cast<double>(d.z));
    return buf;
}

}  // namespace

// ------------------------------------------------------------------------------------ checks

bool AS_Bullet::tagCheck(const std::string& tag) const { return !Contains(IgnoreTag, tag); }

bool AS_Bullet::tagDestroyerCheck(const std::string& tag) const { return Contains(DestroyerTag, tag); }

// Tests and records in one call: the first call for a collider returns true, later ones false.
// Call it after the other filters, or a hit they reject would block a valid strike on the same
// collider later.
bool AS_Bullet::hitedCheck(Collider* collider) {
    for (auto& ref : hittedList)
        if (ref.get() == collider) return false;
    hittedList.emplace_back(collider);
    return true;
}

// Null means the collider is plain scenery, without damage handling.
AS_BulletHiter* AS_Bullet::ZoneOf(Collider& collider) { return collider.gameObject().GetComponent<AS_BulletHiter>(); }

// The bullet's own tag is refused too, so bullets sharing a tag do not detect each other.
bool AS_Bullet::Detectable(const RayHit& hit) const {
    if (!hit.collider) return false;
    const std::string& tag = hit.collider->gameObject().tag;
    return tagCheck(tag) && tag != gameObject().tag;
}

// ------------------------------------------------------------------------------------ lifecycle

void AS_Bullet::Awake() {
    // The first ray, the cone test and the strike distances are measured from this position, while
    // the curve begins where the bullet stands in Start.
    initialPosition = transform().position();
    if (auto* watch = engine().FindObjectOfType<BulletWatch>()) {
        actionPreset = watch->GetPresets();
        if (auto* preset = actionPreset.get()) preset->Shoot(gameObject());
    }
    if (auto* renderer = gameObject().GetComponent<MeshRenderer>()) renderer->visible = true;
}

// Needs a Rigidbody and throws without one. The path must be complete before the detection calls,
// because PredictionTrajectory samples it.
void AS_Bullet::Start() {
    auto* body = gameObject().GetComponent<Rigidbody>();
    if (!body) throw std::runtime_error("a bullet needs a physics body to fly");
    initialDirection = transform().forward();
    initialVelocity = initialDirection * MuzzleVelocity;
    pointShoot = latestPosition = transform().position();
    body->mass = 1;
    body->drag = 0;
    body->angularDrag = 0;
    // The body only carries it: the bullet moves itself along its path, so the rays, the holdover
    // marks and the bullet camera see one and the same curve.
    body->isKinematic = true;
    path_ = {pointShoot, initialVelocity, body->useGravity ? Physics::gravity(engine()) : Vec3{0, 0, 0}, Vec3{0, 0, 0}};
    if (auto* book = engine().FindObjectOfType<HuntBook>()) path_.wind = book->wind().Velocity();
    flightTime_ = 0;
    hited = firsthited = destroyed = false;
    // A target within reach of the first ray is struck at once and gets no FirstDetected.
    // Otherwise a falling bullet is predicted along its curve and a weightless one along a
    // straight ray.
    if (!RayShoot(true)) {
        if (body->useGravity) PredictionTrajectory();
        else FirstDetectTarget();
    }
    engine().Destroy(&gameObject(), LifeTime);
    transform().SetRotation(LookRotation(initialVelocity));
}

void AS_Bullet::FixedUpdate() {
    if (flying_) {
        // Position is computed from the total flight time, not added up step by step, so changing
        // the step length in slow motion does not bend the curve.
        flightTime_ += static_cast<float>(engine().time().fixedDeltaTime);
        Vec3 next = path_.At(flightTime_);
        runningmMagnitude = Distance(latestPosition, next);
        transform().SetPosition(next);
        Vec3 v = path_.VelocityAt(flightTime_);
        if (glm::length(v) > 1e-6f) transform().SetRotation(LookRotation(v));
    }
    if (!destroyed) {
        RayShoot(false);
        if (!hited) RunningDetectTarget();
    }
    // Must come last: RayShoot needs the previous position to form this step's chord.
    latestPosition = transform().position();
}

// ------------------------------------------------------------------------------------ strikes

std::vector<RayHit> AS_Bullet::Cast(Vec3 start, Vec3 d, float length) const {
    return Physics::RaycastAll(engine(), start, d, length, kStrikeMask);
}

// Gathers the hits of one ray, filters and sorts them, then handles them nearest first. Returns
// true only if a strike was handled, not merely if something was in the way.
bool AS_Bullet::RayShoot(bool first) {
    Vec3 d = initialDirection;
    float length = FirstRaylength;
    if (!first) {
        // This step's chord of the curve, ending at the bullet.
        Vec3 chord = transform().position() - latestPosition;
        d = glm::length(chord) > 1e-6f ? glm::normalize(chord) : transform().forward();
        length = runningmMagnitude;
    }
    length = std::max(length, kMinRayLength);
    Vec3 start = first ? initialPosition : transform().position() - d * length;
    if (lineRenderer) TraceRay(start, d, length);

    std::vector<RayHit> raw = Cast(start, d, length);
    std::vector<casthit> accepted;
    for (size_t i = 0; i < raw.size(); ++i) {
        Collider* collider = raw[i].collider;
        if (!collider) continue;
        Vec3 toPoint = raw[i].point - initialPosition;
        // The cosine of the angle off the launch direction: 1 m ahead and 1 m aside gives 0.71 and
        // passes, 1 m ahead and 2 m aside gives 0.45 and is dropped. A stretched ray early in the
        // flight can start behind the muzzle; hits there come out negative and are dropped as
        // well.
        float along = glm::length(toPoint) > 0 ? glm::dot(glm::normalize(toPoint), initialDirection) : 0;
        if (!(along > kConeDot)) continue;
        const std::string& tag = collider->gameObject().tag;
        if (!tagCheck(tag) || tag == gameObject().tag) continue;
        if (!hitedCheck(collider)) continue;
        // The index leads back to the raw hit after sorting: raw distances 12, 5 and 9 are handled
        // as indices 1, 2, 0.
        accepted.push_back({static_cast<int>(i), Distance(initialPosition, raw[i].point), collider->gameObject().name});
    }
    std::stable_sort(accepted.begin(), accepted.end(),
                     [](const casthit& a, const casthit& b) { return a.distance < b.distance; });

    // Handling a strike can end the struck object (a kill); its colliders stay in this list.
    std::vector<Ref<Collider>> live;
    for (auto& c : accepted) live.emplace_back(raw[static_cast<size_t>(c.index)].collider);
    bool handled = false;
    // The limit spans the whole flight: with HitCountMax 3 and two strikes behind it, the bullet
    // handles one more here.
    for (size_t k = 0; k < accepted.size() && hitcount < HitCountMax; ++k) {
        if (!live[k]) continue;
        HandleStrike(raw[static_cast<size_t>(accepted[k].index)], d, first);
        handled = true;
    }
    // The preset hears of the end before removal is scheduled, so it can still read the bullet's
    // position. FixedUpdate casts no more after this, so the call comes once.
    if (handled && destroyed) {
        if (auto* preset = actionPreset.get()) preset->OnBulletDestroy();
        engine().Destroy(&gameObject(), kEndedLife);
    }
    return handled;
}

// Applies one strike: push, effect, damage, then the count. The tag is copied and the struck
// object held through a Ref because dealing damage may destroy it.
void AS_Bullet::HandleStrike(const RayHit& hit, Vec3 d, bool first) {
    (first ? firsthited : hited) = true;
    Collider& collider = *hit.collider;
    Ref<GameObject> struck = &collider.gameObject();
    const std::string tag = collider.gameObject().tag;
    if (auto* body = hit.rigidbody()) body->AddForce(d * static_cast<float>(HitForce));

    GameObject* effect = nullptr;
    AS_BulletHiter* zone = ZoneOf(collider);
    Quat struckRotation = collider.transform().rotation();
    if (!zone) {
        if (ParticleHit) effect = &engine().Instantiate(ParticleHit, hit.point, struckRotation);
    } else {
        // A zone's own effect replaces the bullet's; a zone without one shows none.
        if (zone->ParticleHit) effect = &engine().Instantiate(zone->ParticleHit, hit.point, struckRotation);
        Ref<AS_ActionPreset> preset = actionPreset;
        if (auto* p = preset.get(); p && !firsthited) p->TargetHited(*this, *zone, hit.point);
        if (auto* p = preset.get()) p->TargetStriking(*this, *zone);
        // The bullet is moved to the strike point before the damage, so zone and preset handlers
        // find it there.
        transform().SetPosition(hit.point);
        zone->OnHit(hit, *this);
        if (auto* o = struck.get()) o->SendMessageUpwards(DamageMethodName, static_cast<float>(Damage), false);
        gameObject().SendMessageUpwards(DoHitMethodName, {}, false);
        if (auto* p = preset.get()) p->TargetStruck(*this, *zone, hit.point);
    }
    if (effect) {
        // The effect faces out of the surface; without a usable normal it keeps the struck
        // object's rotation.
        if (glm::length(hit.normal) > 1e-6f) effect->transform().SetRotation(LookRotation(hit.normal));
        // Sticky effects travel with the struck object, provided it survived the damage.
        if (auto* o = struck.get(); o && ParticleSticky) effect->transform().SetParent(&o->transform());
        engine().Destroy(effect, kEffectLife);
    }
    ++hitcount;
    if (DestroyWhenHit || hitcount >= HitCountMax || tagDestroyerCheck(tag)) destroyed = true;
}

void AS_Bullet::TraceRay(Vec3 start, Vec3 d, float length) {
    GameObject& trace = engine().Instantiate(lineRenderer, start, LookRotation(d));
    trace.name = TraceName(length, d);
    // Stretches the trace along its forward axis to the ray's length.
    trace.transform().localScale = {1, 1, length};
    engine().Destroy(&trace, kTraceLife);
}

// ------------------------------------------------------------------------------------ camera hooks

void AS_Bullet::FirstDetectTarget() {
    auto* preset = actionPreset.get();
    if (!preset) return;
    for (const RayHit& hit : Cast(transform().position(), transform().forward(), DetectorLength)) {
        if (firsthited) return;
        if (!Detectable(hit)) continue;
        if (auto* zone = ZoneOf(*hit.collider)) preset->FirstDetected(*this, *zone, hit.point);
    }
}

// Looks ahead along the current heading on each step until one zone is reported; `targetdetected`
// then keeps it quiet for the rest of the flight.
void AS_Bullet::RunningDetectTarget() {
    auto* preset = actionPreset.get();
    if (!preset || targetdetected) return;
    for (const RayHit& hit : Cast(transform().position(), transform().forward(), RunningRaylength)) {
        if (firsthited) return;
        if (!Detectable(hit)) continue;
        if (auto* zone = ZoneOf(*hit.collider)) {
            targetdetected = true;
            preset->TargetDetected(*this, *zone, hit.point);
            return;
        }
    }
}

void AS_Bullet::PredictionTrajectory() {
    if (!actionPreset) return;
    float speed = glm::length(initialVelocity);
    // Also guards the division below.
    if (speed <= 0) return;
    // The path itself, in chords of about ten metres, as far as the detector reaches.
    float delta = kPredictionChord / speed;
    Vec3 position = path_.At(0);
    // Whole chords only: a DetectorLength of 95 gives 9 chords, about 90 m. At 500 m/s each covers
    // 0.02 s of flight.
    for (int i = 1; i <= static_cast<int>(DetectorLength / kPredictionChord); ++i) {
        Vec3 next = path_.At(delta * float(i));
        if (RayPrediction(position, next, initialPosition, delta)) return;
        position = next;
    }
}

// Returns true at the first zone on the chord, which ends the prediction. Colliders without a zone
// are passed over, and ignored tags are not consulted here.
bool AS_Bullet::RayPrediction(Vec3 lastpos, Vec3 currentpos, Vec3 /*initialPosition*/, float /*delta*/) {
    Vec3 span = currentpos - lastpos;
    float length = glm::length(span);
    if (length <= 0) return false;
    for (const RayHit& hit : Cast(lastpos, span / length, length)) {
        if (!hit.collider) continue;
        AS_BulletHiter* zone = ZoneOf(*hit.collider);
        if (!zone) continue;
        if (auto* preset = actionPreset.get(); preset && !firsthited) preset->FirstDetected(*this, *zone, hit.point);
        return true;
    }
    return false;
}

}  // namespace game::weapons
