#include "weapons/Hit_Body.h"

#include "weapons/AS_Bullet.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game::weapons {

using namespace game::wildlife;

using namespace platform;

void Hit_Body::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    // The shooting point itself, not a direction: the dead body's push follows it as it always has.
    Strike strike = ApplyStrike(hit, bullet, bullet.pointShoot);
    // A strike on an animal the same shot already killed (its head went first) tells nothing new.
    if (strike.applied && strike.wasAlive)
        if (auto* controller = engine().FindObjectOfType<HuntBook>()) controller->getHitPoint(kZoneWord);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game::weapons
