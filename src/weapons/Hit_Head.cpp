/*
 * Applies the strike first, because only a strike that took effect is named to the hunt screen;
 * the impact sound and the base class's handling follow for every hit.
 */
#include "weapons/Hit_Head.h"

#include "weapons/AS_Bullet.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game::weapons {

using namespace game::wildlife;

using namespace platform;

void Hit_Head::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    if (ApplyStrike(hit, bullet, bullet.pointShoot - hit.point).applied)
        if (auto* controller = engine().FindObjectOfType<HuntBook>()) controller->getHitPoint(gameObject().tag);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game::weapons
