#pragma once
// A bullet-time preset. The flight at full speed from the player's eyes, then a cut to the strike in deep
// slow motion.
#include "bulletcam/AS_CameraPreset.h"

namespace game::bulletcam {

class AP_HitSlowPreset : public AS_CameraPreset {
public:
    AP_HitSlowPreset() : AS_CameraPreset({.cutToStrike = true, .strikeScale = 0.15f, .afterSeconds = 2.2f}) {}
};

}  // namespace game::bulletcam
