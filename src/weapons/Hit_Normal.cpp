/*
 * Adds the sound at the struck point before the base class's handling.
 */
#include "weapons/Hit_Normal.h"

#include "platform/physics/Physics.h"

namespace game::weapons {

void Hit_Normal::OnHit(const platform::RayHit& hit, AS_Bullet& bullet) {
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game::weapons
