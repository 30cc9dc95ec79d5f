/*
 * Shows the distance to the animal under the scope's centre. Each LateUpdate asks AnimalInSight
 * for a range only while the gun is zooming with its scope up, and an empty answer hides the text.
 */
#include "hunt/RangeReadout.h"

#include "weapons/AS_Bullet.h"
#include "weapons/DamageZone.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/DamageManager.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace game::hunt {

using namespace platform;

// 211.6 gives "212 m"; a negative distance is shown as "0 m".
std::string RangeReadout::RangeLabel(float metres) {
    return std::to_string(static_cast<int>(std::lround(std::max(0.0f, metres)))) + " m";
}

std::optional<float> RangeReadout::AnimalInSight(const Gun& gun) {
    Camera* cam = gun.NormalCamera.get();
    if (!cam) return std::nullopt;
    const Transform& eye = cam->transform();
    // What a bullet would strike first: the rays' own layers, never the hunter himself.
    for (const RayHit& hit : Physics::RaycastAll(gun.engine(), eye.position(), eye.forward(), kReach,
                                                 static_cast<std::uint32_t>(AS_Bullet::ignoreWalkThru))) {
        // The first hit that is not the player decides, so this relies on the hits coming nearest
        // first.
        if (!hit.collider || hit.collider->gameObject().tag == "Player") continue;
        auto* zone = hit.collider->gameObject().GetComponent<DamageZone>();
        DamageManager* animal = zone ? zone->damageManage.get() : nullptr;
        if (animal && animal->hp > 0) return hit.distance;
        // A tree, a rock or a dead animal in front ends the search, even with a living animal
        // behind it.
        return std::nullopt;
    }
    return std::nullopt;
}

void RangeReadout::LateUpdate() {
    Text* t = rangeTxt.get();
    if (!t) return;
    GunHanddle* h = holder.get();
    Gun* gun = h ? h->CurrentGun.get() : nullptr;
    std::optional<float> range;
    if (gun && gun->Zooming && gun->scopeUp()) range = AnimalInSight(*gun);
    t->SetEnabled(range.has_value());
    if (!range) return;
    std::string label = RangeLabel(*range);
    // Assigned only on a change, so a steady aim leaves the text untouched.
    if (t->text != label) t->text = std::move(label);
}

}  // namespace game::hunt
