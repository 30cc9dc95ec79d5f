/*
 * Start records the camera's resting pose, and the fixed step keeps easing the camera toward that
 * pose plus bob and roll. Update runs once a frame to fade the boost, kick and breath values and
 * to measure how far the view turned. Other components feed it through small setters whose effects
 * then die away or settle here.
 */
#include "weapons/FPSController.h"

#include "weapons/Blend.h"
#include "weapons/CharacterMotor.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/physics/Rigidbody.h"

#include <cmath>

namespace game::weapons {

using namespace platform;

namespace {

/// Bob of a camera or gun: amplitude and frequency by the motor's speed.
struct Bob {
    float frequency;
    float amplitude;
};

// The speed passed in is half the motor's, so the strong bob starts above 6 units per second. At 1
// or below the frequency is 0, and the cosine term then holds the camera a steady 0.3 above its
// recorded position.
Bob CameraBob(float speed) {
    if (speed > 3) return {1.8f, 2};
    return {speed > 1 ? 1.0f : 0.0f, 1};
}

}  // namespace

void FPSController::HideGun(bool visible) {
    if (auto* cam = GunView.get()) cam->SetEnabled(visible);
}

void FPSController::Boost(float mult) {
    if (auto* m = motor.get()) m->boostMult = mult;
}

void FPSController::Jump(bool jump) {
    if (auto* m = motor.get()) m->inputJump = jump;
}

float FPSController::ClampAngle(float angle, float min, float max) {
    // One turn at most is removed: 370 becomes 10, while 725 becomes 365 and is left to the clamp.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void FPSController::Start() {
    if (!FPSCamera) FPSCamera = gameObject().GetComponentInChildren<Camera>();
    if (auto* cam = FPSCamera.get()) {
        localCameraPositionTemp = cam->transform().localPosition;
        localCameraRotationTemp = cam->transform().localRotation;
        lastRotation = cam->transform().eulerAngles();
    }
    if (!motor) motor = gameObject().GetComponent<CharacterMotor>();
    // Keeps physics contacts from turning the body, and the view with it.
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->freezeRotation = true;
    originalRotation = transform().localRotation;
}

void FPSController::Update() {
    float dt = static_cast<float>(engine().time().deltaTime);
    if (auto* m = motor.get()) m->boostMult += (1 - m->boostMult) * dt;
    // These two fade by a fixed share per frame, not per second: with a target of 0, breath goes
    // 1, 0.9, 0.81.
    stunY += (0 - stunY) / 20;
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10;
    if (auto* cam = FPSCamera.get()) {
        Vec3 now = cam->transform().eulerAngles();
        rotationDif = now - lastRotation;
        lastRotation = now;
    }
}

void FPSController::FixedUpdate() {
    auto* cam = FPSCamera.get();
    if (!cam) return;
    float step = static_cast<float>(engine().time().fixedDeltaTime);
    float speed = motor ? glm::length(motor->velocity()) * 0.5f : 0;
    Bob bob = CameraBob(speed);
    // The roll impulse shrinks by three times the step: a 0.02 s step removes 6 percent of it.
    localCameraRotationOffset = Lerp(localCameraRotationOffset, Vec3{0, 0, 0}, step * 3);
    float t = static_cast<float>(engine().time().time);
    Vec3 target = localCameraPositionTemp + Vec3{bob.amplitude * 0.2f * std::sin(bob.frequency * t * 5),
                                                 bob.amplitude * 0.3f * std::cos(bob.frequency * t * 10), 0};
    Transform& ct = cam->transform();
    // Easing toward the target, not jumping to it, smooths the switch between bob strengths.
    ct.localPosition = Lerp(ct.localPosition, target, step * 3);
    // The offset is added to the recorded rotation, not the current one, so rolls cannot build up.
    Quat rest = Euler(EulerAngles(localCameraRotationTemp) + localCameraRotationOffset);
    ct.localRotation = Nlerp(ct.localRotation, rest, step * 3);
}

}  // namespace game::weapons
