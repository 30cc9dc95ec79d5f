#pragma once
// What a new bullet asks of the scene's bullet-time camera, which sits above the weapons: the preset
// that will report on its flight. A component, so the bullet finds it by this type.
#include "platform/Component.h"

namespace game::weapons {

class AS_ActionPreset;

class BulletWatch : public platform::Component {
public:
    /// The preset for the next bullet; null when nothing is to watch it.
    virtual AS_ActionPreset* GetPresets() = 0;
};

}  // namespace game::weapons
