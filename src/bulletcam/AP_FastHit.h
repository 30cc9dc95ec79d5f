#pragma once
// A bullet-time preset. The flight at full speed, then a quick cut to the animal falling at full speed.
#include "bulletcam/AS_CameraPreset.h"

namespace game::bulletcam {

class AP_FastHit : public AS_CameraPreset {
public:
    AP_FastHit() : AS_CameraPreset({.cutToStrike = true, .strikeScale = 1, .afterSeconds = 1.2f}) {}
};

}  // namespace game::bulletcam
