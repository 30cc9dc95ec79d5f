/*
 * Turns a strike on a zone into one damage call on the animal's manager and tells the derived zone
 * what it hit.
 */
#include "weapons/DamageZone.h"

#include "weapons/AS_Bullet.h"
#include "wildlife/DamageManager.h"

#include "platform/physics/Physics.h"

namespace game::weapons {

using namespace platform;

void DamageZone::Awake() {
    // The base must run first: it fills in RootObject, which the lookup below reads.
    AS_BulletHiter::Awake();
    if (!damageManage)
        if (auto* root = RootObject.get()) damageManage = root->GetComponent<DamageManager>();
}

DamageZone::Strike DamageZone::ApplyStrike(const RayHit& hit, AS_Bullet& bullet, Vec3 dir, int suffix) {
    auto* manager = damageManage.get();
    if (!manager) return {};
    // Health is read before the damage lands, so a killing shot still reports wasAlive.
    Strike strike{true, manager->hp > 0};
    float distance = Distance(bullet.pointShoot, hit.point);
    // Fractions are dropped: 10 * 1.25 gives 12.
    int damage = static_cast<int>(DamageMult * static_cast<float>(bullet.Damage));
    Vec3 velosity = bullet.transform().forward() * static_cast<float>(bullet.HitForce);
    manager->ApplyDamage(damage, velosity, distance, suffix < 0 ? Suffix : suffix, dir);
    return strike;
}

}  // namespace game::weapons
