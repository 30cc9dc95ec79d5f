#pragma once
// A vital zone of an animal, its heart or its lungs (Suffix kHeartHit or kLungsHit): its strike kills
// at once, and the hunt screen is told which organ was struck ("Heart Shot").
#include "data/HitZones.h"
#include "weapons/DamageZone.h"

namespace game::weapons {

class Hit_Vital : public DamageZone {
public:
    Hit_Vital() { Suffix = game::data::kHeartHit; }

    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game::weapons
