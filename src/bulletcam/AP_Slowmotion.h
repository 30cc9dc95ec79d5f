#pragma once
// A bullet-time preset. No camera moves: the player's own view slows down around the flight and the strike.
#include "bulletcam/AS_CameraPreset.h"

namespace game::bulletcam {

class AP_Slowmotion : public AS_CameraPreset {
public:
    AP_Slowmotion() : AS_CameraPreset({.flightSeconds = 1.2f, .strikeScale = 0.3f, .afterSeconds = 1.0f}) {}
};

}  // namespace game::bulletcam
