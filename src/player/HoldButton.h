#pragma once
// An on-screen control that reports being held: true when a finger goes down on it, false when that
// finger lifts (wherever it lifts) or the control is hidden while held. The fire button is one.
#include "platform/ui/Selectable.h"

namespace game::player {

class HoldButton : public platform::Selectable {
public:
    platform::Event<bool> onHold;
    /// The holding finger lifted: true when it lifted over the control (not sent when the control is
    /// hidden under it).
    platform::Event<bool> onRelease;

    void OnPointerDown(platform::Vec2 screen) override;
    void OnPointerUp(platform::Vec2 screen, bool inside) override;
    void OnDisable() override;
};

}  // namespace game::player
