#include "weapons/Hit_Body.h"

#include "data/HitZones.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Hit_Vital.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/physics/Physics.h"

namespace game::weapons {

using namespace game::wildlife;

using namespace platform;

int Hit_Body::StruckKind(const RayHit& hit, AS_Bullet& bullet) const {
    Vec3 along = bullet.transform().forward();
    for (const RayHit& behind : Physics::RaycastAll(engine(), hit.point, along, kOrganReach)) {
        auto* organ = behind.gameObject().GetComponent<Hit_Vital>();
        if (organ && organ->damageManage.get() == damageManage.get()) return organ->Suffix;
    }
    return Suffix;
}

void Hit_Body::OnHit(const RayHit& hit, AS_Bullet& bullet) {
    int kind = damageManage ? StruckKind(hit, bullet) : Suffix;
    // The shooting point itself, not a direction: the dead body's push follows it as it always has.
    Strike strike = ApplyStrike(hit, bullet, bullet.pointShoot, kind);
    // A strike on an animal the same shot already killed (its head went first) tells nothing new.
    if (strike.applied && strike.wasAlive)
        if (auto* controller = engine().FindObjectOfType<HuntBook>())
            controller->getHitPoint(kind == Suffix ? kZoneWord : game::data::ZoneWord(kind));
    AddAudio(hit.point);
    AS_BulletHiter::OnHit(hit, bullet);
}

}  // namespace game::weapons
