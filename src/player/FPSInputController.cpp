#include "player/FPSInputController.h"

#include "bulletcam/AS_ActionCamera.h"
#include "player/FPSInputControllerMobile.h"
#include "player/ScopeSway.h"
#include "weapons/FPSController.h"
#include "weapons/GunHanddle.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/EventSystem.h"

namespace game::player {

using namespace game::wildlife;
using namespace game::bulletcam;

using namespace platform;

void FPSInputController::Awake() {
    FPSmotor = gameObject().GetComponent<FPSController>();
    gunHanddle = gameObject().GetComponent<GunHanddle>();
    touch = gameObject().GetComponent<FPSInputControllerMobile>();
    sway = gameObject().GetComponentInChildren<ScopeSway>(true);
}

void FPSInputController::Start() {
    // The cursor stays free: the mouse also drags the view as a finger does.
    mouseLock_ = false;
}

void FPSInputController::Update() {
    Input& in = engine().input();
    FPSController* motor = FPSmotor.get();
    GunHanddle* holder = gunHanddle.get();
    bool breath = in.GetKey("left shift");
    if (motor) {
        motor->Aim({in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")});
        motor->Jump(in.GetButton("Jump"));
        if (breath) {
            motor->Boost(1.4f);
            motor->Holdbreath(0);
        } else {
            motor->Holdbreath(1);
        }
    }
    // Only the key's own changes: the on-screen control reports its own.
    if (auto* s = sway.get()) {
        if (in.GetKeyDown("left shift")) s->HoldBreath(true);
        if (in.GetKeyUp("left shift")) s->HoldBreath(false);
    }
    // The horizontal and vertical axes are read but move nothing: the hunter stands still.
    (void)in.GetAxis("Horizontal");
    (void)in.GetAxis("Vertical");
    if (!holder) return;
    // The keyboard's fire button ("Fire1" without the mouse) fires while held, as the gun's rate allows.
    if (in.GetKey("left ctrl")) Fire();
    MouseFireStep();
    ScopeStep();
    WheelStep();
    if (in.GetKeyDown("r")) holder->Reload();
    if (in.GetKeyDown("q")) {
        if (auto* t = touch.get()) t->weaponChange();
        else holder->SwitchGun();
    }
    if (in.GetKeyDown("z")) holder->OffsetAdjust({0, -1});
    if (in.GetKeyDown("x")) holder->OffsetAdjust({0, 1});
    if (in.GetKeyDown("c")) holder->OffsetAdjust({-1, 0});
    if (in.GetKeyDown("v")) holder->OffsetAdjust({1, 0});
}

void FPSInputController::MouseFireStep() {
    // The left button also drags the view as a finger: it fires on release, and only when it was a
    // click on the view (not a drag, not a press on a control).
    Input& in = engine().input();
    Vec2 at = in.mousePosition();
    if (in.GetKeyDown("mouse 0")) {
        pressed_ = true;
        dragged_ = false;
        pressedAt_ = at;
        auto* events = engine().GetSystem<EventSystem>();
        onControl_ = events && events->IsPointerOverUI(at);
        // A click on the bullet camera's film only skips it.
        if (auto* film = engine().FindObjectOfType<AS_ActionCamera>(); film && film->holdsInput()) onControl_ = true;
    }
    if (!pressed_) return;
    if (glm::length(at - pressedAt_) > kClickSlop) dragged_ = true;
    if (!in.GetKeyUp("mouse 0")) return;
    pressed_ = false;
    if (dragged_ || onControl_ || HuntBook::isOver) return;
    Fire();
}

void FPSInputController::Fire() {
    if (auto* t = touch.get()) t->shoot();
    else if (GunHanddle* holder = gunHanddle.get()) holder->Shoot();
}

void FPSInputController::ScopeStep() {
    if (!engine().input().GetButtonDown("Fire2")) return;
    if (auto* t = touch.get()) t->zoomToggle();
    else if (GunHanddle* holder = gunHanddle.get()) holder->Zoom();
}

void FPSInputController::WheelStep() {
    float wheel = engine().input().GetAxis("Mouse ScrollWheel");
    if (wheel == 0) return;
    int step = wheel > 0 ? 1 : -1;
    FPSInputControllerMobile* t = touch.get();
    if (!t) {
        if (GunHanddle* holder = gunHanddle.get()) holder->ZoomAdjust(step);
        return;
    }
    // The wheel moves the zoom slider: up raises the scope and magnifies, down past the first
    // step lowers it.
    t->zoomStep(step);
}

}  // namespace game::player
