#include "weapons/Hit_Body.h"

#include "weapons/AS_Bullet.h"
#include "wildlife/DamageManager.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game {

using namespace platform;

void Hit_Body::Awake() {
    AS_BulletHiter::Awake();
    if (!damageManage)
        if (auto* root = RootObject.get()) damageManage = root->GetComponent<DamageManager>();
}

void Hit_Body::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    if (auto* manager = damageManage.get()) {
        float distance = Distance(bullet.pointShoot, hit.point);
        int damage = static_cast<int>(DamageMult * static_cast<float>(bullet.Damage));
        Vec3 velosity = bullet.transform().forward() * static_cast<float>(bullet.HitForce);
        // A strike on an animal the same shot already killed (its head went first) tells nothing new.
        bool alive = manager->hp > 0;
        // The shooting point itself, not a direction: the dead body's push follows it as it always has.
        manager->ApplyDamage(damage, velosity, distance, Suffix, bullet.pointShoot);
        if (alive)
            if (auto* controller = engine().FindObjectOfType<HuntBook>()) controller->getHitPoint(kZoneWord);
    }
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game
