#include "weapons/Hit_Head.h"

#include "wildlife/HuntBook.h"
#include "weapons/AS_Bullet.h"
#include "wildlife/DamageManager.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game {

using namespace platform;

void Hit_Head::Awake() {
    AS_BulletHiter::Awake();
    if (!damageManage)
        if (auto* root = RootObject.get()) damageManage = root->GetComponent<DamageManager>();
}

void Hit_Head::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    if (auto* manager = damageManage.get()) {
        float distance = Distance(bullet.pointShoot, hit.point);
        Vec3 dir = bullet.pointShoot - hit.point;
        int damage = static_cast<int>(DamageMult * static_cast<float>(bullet.Damage));
        Vec3 velosity = bullet.transform().forward() * static_cast<float>(bullet.HitForce);
        manager->ApplyDamage(damage, velosity, distance, Suffix, dir);
        if (auto* controller = engine().FindObjectOfType<HuntBook>())
            controller->getHitPoint(gameObject().tag);
    }
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game
