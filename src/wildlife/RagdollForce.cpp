/*
 * Gives the parts one shared velocity in place of their own, so they set off together without
 * relative motion.
 */
#include "wildlife/RagdollForce.h"

#include "platform/Object.h"
#include "platform/physics/Rigidbody.h"

namespace game::wildlife {

void RagdollForce::Start() {
    for (auto* body : gameObject().GetComponentsInChildren<platform::Rigidbody>(true))
        body->SetVelocity(startingVelocity * forceMultiplier);
}

}  // namespace game::wildlife
