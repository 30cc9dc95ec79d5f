/*
 * Fits the root to the ground found by a downward ray: lifts it if it is below, leans it to the
 * hit's normal. Start does so once, LateUpdate each frame while it ages the body. Making the body
 * kinematic sets held_, which ends both.
 */
#include "wildlife/RestOnGround.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace game::wildlife {

using namespace platform;

void RestOnGround::Start() { Settle(); }

void RestOnGround::LateUpdate() {
    if (held_) return;
    age_ += static_cast<float>(engine().time().deltaTime);
    // Settle comes first in the test so that the fitting goes on before settleAfter too.
    if (!Settle() || age_ < settleAfter) return;
    auto* body = gameObject().GetComponent<Rigidbody>();
    if (body && (glm::length(body->velocity()) < settleSpeed || age_ >= holdAfter)) {
        body->isKinematic = true;
        held_ = true;
    }
}

bool RestOnGround::Settle() {
    Transform& t = transform();
    Vec3 at = t.position();
    for (const RayHit& hit : Physics::RaycastAll(engine(), at + Up() * reach, -Up(), reach * 2, groundLayers)) {
        if (hit.transform().IsChildOf(t)) continue;  // its own box and parts
        if (at.y < hit.point.y) t.SetPosition({at.x, hit.point.y, at.z});
        // Keeps the heading; only the lean follows the ground.
        Vec3 ahead = t.forward();
        ahead.y = 0;
        Quat heading = glm::length(ahead) > 1e-4f ? LookRotation(ahead) : Identity();
        t.SetRotation(FromToRotation(Up(), hit.normal) * heading);
        // Uses the height before the lift: a root 0.3 under the ground gives -0.3 and counts as on
        // it.
        return at.y - hit.point.y < 0.05f;
    }
    return false;
}

}  // namespace game::wildlife
