/*
 * Sends calls about a body to its entry in the physics world, and works on fields of its own while
 * there is none. The velocity methods ask world() first: without an entry they set and read the
 * pending values, so a velocity set early can be read back.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

PhysicsWorld* Rigidbody::world() const {
    auto* s = engine().GetSystem<PhysicsSystem>();
    // Looked up afresh on each call, so an id the world no longer holds gives null, not a stale
    // entry.
    return s && id_ != kNoCollider && s->world().Contains(id_) ? &s->world() : nullptr;
}

Vec3 Rigidbody::velocity() const {
    if (auto* w = world()) return w->Velocity(id_);
    return pendingVelocity_.value_or(Vec3{0, 0, 0});
}

void Rigidbody::SetVelocity(Vec3 v) {
    if (auto* w = world()) w->SetVelocity(id_, v);
    else pendingVelocity_ = v;
}

Vec3 Rigidbody::angularVelocity() const {
    if (auto* w = world()) return w->AngularVelocity(id_);
    return pendingAngularVelocity_.value_or(Vec3{0, 0, 0});
}

void Rigidbody::SetAngularVelocity(Vec3 v) {
    if (auto* w = world()) w->SetAngularVelocity(id_, v);
    else pendingAngularVelocity_ = v;
}

void Rigidbody::AddForce(Vec3 force, ForceMode mode) {
    // Waiting pushes queue in call order, while a waiting velocity keeps just the last value set.
    if (auto* w = world()) w->AddForce(id_, force, mode);
    else pending_.push_back({false, force, mode});
}

void Rigidbody::AddTorque(Vec3 torque, ForceMode mode) {
    if (auto* w = world()) w->AddTorque(id_, torque, mode);
    else pending_.push_back({true, torque, mode});
}

bool Rigidbody::IsSleeping() const {
    auto* w = world();
    return w && w->IsSleeping(id_);
}

void Rigidbody::OnEnable() { engine().Service<PhysicsSystem>().Add(*this); }

void Rigidbody::OnDisable() {
    if (auto* s = engine().GetSystem<PhysicsSystem>()) s->Remove(*this);
}

}  // namespace platform
