#pragma once
// Head zone of an animal: damage × DamageMult with hit kind Suffix (2 = head shot), and the hunt
// screen is told which zone was hit (this object's tag, shown before " Shot").
#include "weapons/AS_BulletHiter.h"

namespace game {

class DamageManager;

class Hit_Head : public AS_BulletHiter {
public:
    int Suffix = 2;
    float DamageMult = 3;
    /// When left unset, the DamageManager of RootObject (at Awake).
    platform::Ref<DamageManager> damageManage;

    void Awake() override;
    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
