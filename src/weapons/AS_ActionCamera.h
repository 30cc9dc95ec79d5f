#pragma once
// The optional bullet-time camera of a scene: hands each new bullet the preset that will follow it.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <vector>

namespace game {

class AS_ActionPreset;

class AS_ActionCamera : public platform::Component {
public:
    std::vector<platform::Ref<AS_ActionPreset>> Presets;

    /// The preset for the next bullet: the first live, enabled one; null when none.
    virtual AS_ActionPreset* GetPresets();
};

}  // namespace game
