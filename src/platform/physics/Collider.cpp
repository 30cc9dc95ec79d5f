/*
 * Registers each collider with the physics system while it is enabled, and finds the object, body
 * and world-space centre behind it. Disabling looks the system up by pointer, so it does nothing
 * once there is no system to leave.
 */
#include "platform/physics/Collider.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

GameObject& Collision::gameObject() const { return collider->gameObject(); }
Rigidbody* Collision::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

Rigidbody* Collider::attachedRigidbody() const { return gameObject().GetComponent<Rigidbody>(); }

Vec3 Collider::boundsCenter() const { return transform().TransformPoint(center); }

void Collider::OnEnable() { engine().Service<PhysicsSystem>().Add(*this); }

void Collider::OnDisable() {
    if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Remove(*this);
}

}  // namespace platform
