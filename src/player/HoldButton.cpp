#include "player/HoldButton.h"

namespace game::player {

using namespace platform;

void HoldButton::OnPointerDown(Vec2 screen) {
    Selectable::OnPointerDown(screen);
    onHold.Invoke(true);
}

void HoldButton::OnPointerUp(Vec2 screen, bool inside) {
    bool wasHeld = pressed_;
    Selectable::OnPointerUp(screen, inside);
    if (!wasHeld) return;
    onHold.Invoke(false);
    onRelease.Invoke(inside);
}

void HoldButton::OnDisable() {
    // Hidden under a finger (the hunt ended): let go now, not when the finger lifts.
    if (!pressed_) return;
    pressed_ = false;
    onHold.Invoke(false);
}

}  // namespace game::player
