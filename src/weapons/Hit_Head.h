#pragma once
// Head zone of an animal: damage × DamageMult with hit kind Suffix (2 = head shot), and the hunt
// screen is told which zone was hit (this object's tag, shown before " Shot").
#include "weapons/DamageZone.h"

namespace game::weapons {

class Hit_Head : public DamageZone {
public:
    Hit_Head() {
        Suffix = 2;
        DamageMult = 3;
    }

    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game::weapons
