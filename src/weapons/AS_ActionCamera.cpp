#include "weapons/AS_ActionCamera.h"

#include "weapons/AS_ActionPreset.h"

namespace game {

AS_ActionPreset* AS_ActionCamera::GetPresets() {
    for (auto& ref : Presets)
        if (auto* preset = ref.get(); preset && preset->isActiveAndEnabled()) return preset;
    return nullptr;
}

}  // namespace game
