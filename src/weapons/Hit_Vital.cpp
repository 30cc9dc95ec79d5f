/*
 * Applies the strike first, since its result decides whether the hunt screen hears of it; sound
 * and base handling follow for every hit.
 */
#include "weapons/Hit_Vital.h"

#include "weapons/AS_Bullet.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game::weapons {

using namespace game::wildlife;

using namespace platform;

void Hit_Vital::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    // Thrown away from the shooter, as by a head shot.
    Strike strike = ApplyStrike(hit, bullet, bullet.pointShoot - hit.point);
    // A further hit on an animal already dead names no organ.
    if (strike.applied && strike.wasAlive)
        if (auto* controller = engine().FindObjectOfType<HuntBook>())
            controller->getHitPoint(game::data::ZoneWord(Suffix));
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game::weapons
