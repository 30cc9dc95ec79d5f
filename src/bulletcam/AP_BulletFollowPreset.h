#pragma once
// A bullet-time preset. Rides behind the bullet in slow motion all the way, then watches the strike and the
// fall from beside the animal, still slowed.
#include "bulletcam/AS_CameraPreset.h"

namespace game::bulletcam {

class AP_BulletFollowPreset : public AS_CameraPreset {
public:
    AP_BulletFollowPreset()
        : AS_CameraPreset({.followBullet = true,
                           .flightSeconds = 2.2f,
                           .cutToStrike = true,
                           .strikeScale = 0.25f,
                           .afterSeconds = 2.2f}) {}
};

}  // namespace game::bulletcam
