#pragma once
// A bullet-time preset. Waits beside the animal and watches the bullet come in slowly; the fall plays at
// full speed.
#include "bulletcam/AS_CameraPreset.h"

namespace game::bulletcam {

class AP_SlowHitPreset : public AS_CameraPreset {
public:
    AP_SlowHitPreset()
        : AS_CameraPreset({.watchTarget = true,
                           .flightSeconds = 1.6f,
                           .cutToStrike = true,
                           .strikeScale = 1,
                           .afterSeconds = 1.6f}) {}
};

}  // namespace game::bulletcam
