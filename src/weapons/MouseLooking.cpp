/*
 * Turns the view with a finger dragged over the left part of the screen. Each frame the chosen
 * touch changes the yaw and pitch, which are then limited and applied on top of the rotation kept
 * at Start. Once the hunt is over or while it is paused, the view holds still.
 */
#include "weapons/MouseLooking.h"

#include "data/GameConstants.h"
#include "wildlife/HuntBook.h"
#include "weapons/FPSController.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/physics/Rigidbody.h"

namespace game {

using namespace platform;

float MouseLooking::ClampAngle(float angle, float min, float max) { return FPSController::ClampAngle(angle, min, max); }

void MouseLooking::SetSensitivity(float horizontal, float vertical) {
    sensitivityX = horizontal;
    sensitivityY = vertical;
}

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
}

void MouseLooking::Update() {
    if (HuntBook::isOver) return;
    if (auto* controller = gpc.get(); controller && controller->getPauseStatus()) return;
    // The kick fades by a twentieth each frame that gets here: 10 becomes 9.5, then 9.025.
    stunY += (0 - stunY) / 20;
    sensitivityY = sensitivityX;
    if (const Touch* touch = LookTouch()) Drag(*touch);
    if (rotationX >= 360 || rotationX <= -360) rotationX = rotationXtemp = 0;
    rotationX = ClampAngle(rotationX, minimumX, maximumX);
    rotationY = ClampAngle(rotationY, minimumY, maximumY);
    // Sway and stun enter only the final rotation, not the stored angles, so they leave no lasting
    // turn once they fade.
    transform().localRotation =
        originalRotation * AngleAxis(rotationX + aimSway.x, Up()) * AngleAxis(rotationY + stunY + aimSway.y, -Right());
    // The next drag builds on the limited angles, so pushing on past a limit stores no excess to
    // undo on the way back.
    rotationXtemp = rotationX;
    rotationYtemp = rotationY;
}

const Touch* MouseLooking::LookTouch() const {
    float limit = kLookAreaWidth * float(engine().screen().width);
    for (const Touch& t : engine().input().touches())
        if (t.position.x < limit) return &t;
    return nullptr;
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
    float dt = static_cast<float>(engine().time().deltaTime);
    controllerPositionNext = p;
    Vec2 delta = p - controllerPositionTemp;
    rotationX = rotationXtemp + delta.x * sensitivityX * dt;
    rotationY = rotationYtemp - delta.y * sensitivityY * dt;
    // The reference closes half the gap each frame: a finger that jumps 100 and rests gives deltas
    // of 100, 50, 25, so the view glides to a stop.
    controllerPositionTemp += (controllerPositionNext - controllerPositionTemp) * 0.5f;
}

}  // namespace game
