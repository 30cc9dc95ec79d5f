/*
 * Runs a creature that wanders between random goals, one pass per frame. Update first lets Decide
 * renew the goal and state, then tests the ground, turns, blends the moving direction and makes a
 * single controller move. Running and standing share that move, so a standing creature still
 * falls. Without a character controller it goes on deciding and turning but stays where it is.
 */
#include "wildlife/Enemy.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/animation/Animation.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"

#include <algorithm>

namespace game::wildlife {

using namespace platform;

namespace {

constexpr int kWorldMin = -200, kWorldMax = 200;  // goals are drawn in [min, max)
constexpr int kThinkMin = 100, kThinkMax = 500;   // frames
constexpr float kTurnRate = 5;
constexpr float kFadeSeconds = 0.3f;
constexpr float kGravity = -90;
constexpr float kProbeSlack = 0.1f;

/// Normalised linear blend of rotations along the shorter arc.
Quat Nlerp(Quat from, Quat to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // A quaternion and its negative are the same rotation; flipping the sign keeps the blend on
    // the shorter way round.
    if (glm::dot(from, to) < 0) to = -to;
    Quat q = from * (1 - t) + to * t;
    // A sum this short has no usable direction to normalise, so the end rotation is returned.
    return glm::length(q) < 1e-6f ? to : glm::normalize(q);
}

}  // namespace

void Enemy::Start() {
    if (!Myself) Myself = &gameObject();
    characterController = gameObject().GetComponent<CharacterController>();
    if (auto* a = Myself->GetComponent<Animation>()) a->PlayQueued(IdlePose);
}

void Enemy::Decide() {
    Random& r = engine().random();
    // The counter starts at 0, so the first frame decides. A draw of 100 is counted down over the
    // next 100 frames, and the frame after those draws again.
    if (timethink <= 0) {
        float x = static_cast<float>(r.Range(kWorldMin, kWorldMax));
        float z = static_cast<float>(r.Range(kWorldMin, kWorldMax));
        targetPosition = {x, 0, z};
        timethink = r.Range(kThinkMin, kThinkMax);
        state = r.Range(0, 2);
    } else {
        --timethink;
    }
}

void Enemy::Turn(float dt) {
    Vec3 toGoal = targetPosition - transform().position();
    if (glm::length(toGoal) < 1e-5f) return;  // at the goal: no way to face, keep the heading
    // At a frame of 0.02 s the blend is 0.1, a tenth of the remaining turn.
    transform().SetRotation(Nlerp(transform().rotation(), LookRotation(toGoal), dt * kTurnRate));
}

void Enemy::Update() {
    const float dt = static_cast<float>(engine().time().deltaTime);
    Decide();
    isGrounded = GroundTest();
    // The goal is drawn at height 0; lifting it to the creature's own height before Turn keeps
    // both the facing and the run level.
    targetPosition.y = transform().position().y;
    Turn(dt);

    Animation* clips = Myself ? Myself->GetComponent<Animation>() : nullptr;
    if (state == 0) {
        if (clips) clips->CrossFade(RunPose, kFadeSeconds);
        Vec3 toGoal = targetPosition - transform().position();
        float len = glm::length(toGoal);
        Vec3 way = len > 1e-5f ? toGoal / len : Vec3{0, 0, 0};
        // Closes a share of the gap each frame, 0.2 at 0.02 s with the default Slip. The clamp
        // keeps a long frame from overshooting the goal direction.
        moveDirection = moveDirection + (way - moveDirection) * std::clamp(dt * Slip, 0.0f, 1.0f);
    } else {
        if (clips) clips->CrossFade(IdlePose, kFadeSeconds);
        moveDirection = {0, 0, 0};
    }
    // Set after the blend, so the vertical part is never eased; Speed scales it in the move as
    // well.
    moveDirection.y = fallvelocity;
    if (auto* cc = characterController.get()) cc->Move(moveDirection * Speed * dt);
    if (!isGrounded) fallvelocity += GravityMult * kGravity * dt;
}

bool Enemy::GroundTest() const {
    auto* collider = gameObject().GetComponent<Collider>();
    // Without a collider the creature counts as airborne, even if the controller reports ground.
    if (!collider) return false;
    if (auto* cc = characterController.get(); cc && cc->isGrounded()) return true;
    // The probe starts inside our own collider: skip its hits.
    for (const RayHit& hit :
         Physics::RaycastAll(engine(), collider->boundsCenter(), -Up(), DistanceToGround + kProbeSlack)) {
        if (&hit.gameObject() != &gameObject()) return true;
    }
    return false;
}

}  // namespace game::wildlife
