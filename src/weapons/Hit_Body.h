#pragma once
// Body zone of an animal: damage × DamageMult with hit kind Suffix (0 = ordinary hit); a strike on a
// live animal is reported to the hunt as a "Body" shot.
#include "weapons/AS_BulletHiter.h"

namespace game {

class DamageManager;

class Hit_Body : public AS_BulletHiter {
public:
    /// The word the hunt shows before " Shot".
    static constexpr const char* kZoneWord = "Body";
    int Suffix = 0;
    float DamageMult = 1;
    /// When left unset, the DamageManager of RootObject (at Awake).
    platform::Ref<DamageManager> damageManage;

    void Awake() override;
    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game
