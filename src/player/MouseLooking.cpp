#include "player/MouseLooking.h"

#include "bulletcam/AS_ActionCamera.h"
#include "data/GameConstants.h"
#include "weapons/FPSController.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

namespace game::player {

using namespace platform;

float MouseLooking::ClampAngle(float angle, float min, float max) { return FPSController::ClampAngle(angle, min, max); }

void MouseLooking::Awake() {
    const Screen& screen = engine().screen();
    bounds = {0, 0, float(screen.width / 6), float(screen.height)};
    Prefs& prefs = engine().prefs();
    if (!prefs.HasKey(keys::kSens)) prefs.SetFloat(keys::kSens, values::kDefaultSens);
}

void MouseLooking::Start() {
    if (auto* body = gameObject().GetComponent<Rigidbody>()) body->freezeRotation = true;
    originalRotation = transform().localRotation;
    sensitivityX = sensitivityY = engine().prefs().GetFloat(keys::kSens, values::kDefaultSens);
    gpc = engine().FindObjectOfType<HuntBook>();
    actionCamera = engine().FindObjectOfType<AS_ActionCamera>();
    holder = gameObject().GetComponentInParent<GunHanddle>();
    options = ControlOptions::Load(engine().prefs());
    scopedSensitivity = engine().prefs().HasKey(keys::kScopeSens) ? options.scopedSensitivity : 0;
    if (options.gyro) engine().input().EnableGyro(true);
}

void MouseLooking::OnDestroy() {
    if (options.gyro) engine().input().EnableGyro(false);
}

bool MouseLooking::Halted() const {
    if (HuntBook::isOver) return true;
    if (auto* controller = gpc.get(); controller && controller->getPauseStatus()) return true;
    auto* camera = actionCamera.get();
    return camera && camera->playing();
}

void MouseLooking::Update() {
    if (Halted()) {
        pendingTurn = {0, 0};  // a drag from before the halt must not turn the view after it
        return;
    }
    stunY += (0 - stunY) / 20;
    sensitivityY = sensitivityX;
    if (const Touch* touch = LookTouch()) Drag(*touch);
    EaseTurn();
    GyroTurn();
    if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    transform().localRotation =
        originalRotation * AngleAxis(rotationX + aimSway.x, Up()) * AngleAxis(rotationY + stunY + aimSway.y, -Right());
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

bool MouseLooking::InLookArea(float x) const {
    // The controls' side of the screen never turns the view; it widens with bigger controls and
    // changes sides with them.
    float band = (1 - kLookAreaWidth) * std::max(1.0f, options.controlSize) * float(engine().screen().width);
    return options.leftHanded ? x > band : x < float(engine().screen().width) - band;
}

const Touch* MouseLooking::LookTouch() const {
    for (const Touch& t : engine().input().touches())
        if (InLookArea(t.position.x)) return &t;
    return nullptr;
}

bool MouseLooking::Scoped() const {
    Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    return gun && gun->Zooming;
}

void MouseLooking::GyroTurn() {
    if (!options.gyro) return;
    // Turning the device left (positive about the screen's up axis) turns the view left; tilting its
    // top away (positive about the right axis) looks up.
    // Real time: the device turned as far while the hunt is frozen.
    Vec3 rate = engine().input().gyroRate() * kRad2Deg * static_cast<float>(engine().time().unscaledDeltaTime);
    rotationX -= rate.y;
    rotationY += rate.x;
}

void MouseLooking::Drag(const Touch& touch) {
    // Finger positions with y growing downward, as the look rule has them.
    Vec2 p{touch.position.x, float(engine().screen().height) - touch.position.y};
    // A finger that slid in from the controls, or took over from a lifted one, starts afresh: the
    // previous position belongs to another finger and would jerk the view.
    bool fresh = touch.phase == TouchPhase::Began || touch.fingerId != finger;
    finger = touch.fingerId;
    if (fresh) {
        controllerPositionNext = controllerPositionTemp = p;
        return;
    }
    controllerPositionNext = p;
    Vec2 delta = controllerPositionNext - controllerPositionTemp;
    controllerPositionTemp = controllerPositionNext;
    // The turn is owed by the pixels moved, never by the frame time: the same drag turns the view
    // alike at any frame rate, at time scale 0 (the tutorial) and however fast the finger goes.
    Vec2 perPixel = degreesPerPixel();
    pendingTurn += Vec2{delta.x * perPixel.x, -delta.y * perPixel.y};
}

Vec2 MouseLooking::degreesPerPixel() const {
    bool fine = Scoped() && scopedSensitivity > 0;
    return Vec2{fine ? scopedSensitivity : sensitivityX, fine ? scopedSensitivity : sensitivityY} * kDegreesPerPixel;
}

void MouseLooking::EaseTurn() {
    // Half of what is owed each sixtieth of a real second: the view eases out over a few frames,
    // also after the finger lifts, and the whole turn is always paid.
    float dt = static_cast<float>(engine().time().unscaledDeltaTime);
    Vec2 turn = pendingTurn * (1 - std::pow(0.5f, dt * kEaseRate));
    if (glm::length(pendingTurn - turn) < kSettled) turn = pendingTurn;
    pendingTurn -= turn;
    rotationX += turn.x;
    rotationY += turn.y;
}

}  // namespace game::player
