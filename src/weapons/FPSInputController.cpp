/*
 * Polls the input once a frame and passes it to the view controller and the gun holder on the same
 * object. Either may be absent: the controller's part is skipped without it, and the gun keys are
 * reached only with a holder.
 */
#include "weapons/FPSInputController.h"

#include "weapons/FPSController.h"
#include "weapons/GunHanddle.h"
#include "wildlife/Animal.h"

#include "platform/Engine.h"
#include "platform/Input.h"

namespace game {

using namespace platform;

void FPSInputController::Awake() {
    FPSmotor = gameObject().GetComponent<FPSController>();
    gunHanddle = gameObject().GetComponent<GunHanddle>();
}

void FPSInputController::Start() {
    // The cursor stays free: the mouse also drags the view as a finger does.
    mouseLock_ = false;
}

void FPSInputController::Update() {
    Input& in = engine().input();
    FPSController* motor = FPSmotor.get();
    GunHanddle* holder = gunHanddle.get();
    if (motor) {
        motor->Aim({in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")});
        motor->Jump(in.GetButton("Jump"));
        // While shift is held the boost is renewed each frame. Releasing it restores the breath
        // target here, but the boost is left to fade in the controller.
        if (in.GetKey("left shift")) {
            motor->Boost(1.4f);
            motor->Holdbreath(0);
        } else {
            motor->Holdbreath(1);
        }
    }
    // The horizontal and vertical axes are read but move nothing: the hunter stands still.
    (void)in.GetAxis("Horizontal");
    (void)in.GetAxis("Vertical");
    if (!holder) return;
    // Reads the held state, so Shoot is called on every frame the button stays down, and the alert
    // is raised whatever Shoot does.
    if (in.GetButton("Fire1")) {
        holder->Shoot();
        Animal::Alert = true;
    }
    if (in.GetButtonDown("Fire2")) holder->Zoom();
    float wheel = in.GetAxis("Mouse ScrollWheel");
    // Only the wheel's direction counts: a fast spin within one frame is still one step.
    if (wheel < 0) holder->ZoomAdjust(-1);
    if (wheel > 0) holder->ZoomAdjust(1);
    if (in.GetKeyDown("r")) holder->Reload();
    if (in.GetKeyDown("q")) holder->SwitchGun();
    if (in.GetKeyDown("z")) holder->OffsetAdjust({0, -1});
    if (in.GetKeyDown("x")) holder->OffsetAdjust({0, 1});
    if (in.GetKeyDown("c")) holder->OffsetAdjust({-1, 0});
    if (in.GetKeyDown("v")) holder->OffsetAdjust({1, 0});
}

}  // namespace game
