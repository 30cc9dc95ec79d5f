#pragma once
// What the body and head zones share: a strike hands the bullet's damage × DamageMult, with the hit
// kind Suffix, to the DamageManager of the animal the zone belongs to.
#include "weapons/AS_BulletHiter.h"

namespace game::wildlife {
class DamageManager;
}  // namespace game::wildlife

namespace game::weapons {

using namespace game::wildlife;

class DamageZone : public AS_BulletHiter {
public:
    int Suffix = 0;
    float DamageMult = 1;
    /// When left unset, the DamageManager of RootObject (at Awake).
    platform::Ref<DamageManager> damageManage;

    void Awake() override;

protected:
    struct Strike {
        bool applied = false;   ///< there was a DamageManager to take it
        bool wasAlive = false;  ///< the animal had health left before it
    };
    /// Applies the strike's damage, with `dir` for the dead body's push, as a hit of kind `suffix`
    /// (this zone's Suffix when negative).
    Strike ApplyStrike(const platform::RayHit& hit, AS_Bullet& bullet, platform::Vec3 dir, int suffix = -1);
};

}  // namespace game::weapons
