#include "weapons/Hit_Body.h"

#include "weapons/AS_Bullet.h"

#include "platform/physics/Physics.h"

namespace game {

using namespace platform;

void Hit_Body::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    // The shooting point itself, not a direction: the dead body's push follows it as it always has.
    ApplyStrike(hit, bullet, bullet.pointShoot);
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game
