#pragma once
// Body zone of an animal: damage × DamageMult with hit kind Suffix (0 = ordinary hit).
#include "weapons/DamageZone.h"

namespace game {

class Hit_Body : public DamageZone {
public:
    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
