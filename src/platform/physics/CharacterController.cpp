/*
 * Moves a capsule through the physics world and copies the result to the object. Move syncs the
 * world with the transform first, so the sweep starts where the object is now, then stores flags
 * and velocity for the getters.
 */
#include "platform/physics/CharacterController.h"

#include "platform/Engine.h"
#include "platform/physics/PhysicsSystem.h"

#include <cmath>

namespace platform {

CharacterDesc CharacterController::Desc() const {
    Vec3 s = glm::abs(transform().lossyScale());
    CharacterDesc d;
    // The larger horizontal scale wins: radius 0.5 at scale (1, 2, -3) gives 1.5, and height 2
    // gives 4.
    d.radius = radius * std::max(s.x, s.z);
    d.height = height * s.y;
    d.center = center * s;
    d.slopeLimit = slopeLimit;
    d.stepOffset = stepOffset;
    d.skinWidth = skinWidth;
    d.collideWith = collideWith;
    return d;
}

MoveFlags CharacterController::Move(Vec3 delta) {
    auto* system = engine().GetSystem<PhysicsSystem>();
    if (!system || id() == kNoCollider || !isActiveAndEnabled()) return {};
    system->SyncIfStale();
    system->SyncPose(*this);
    PhysicsWorld& w = system->world();
    Vec3 before = w.Position(id());
    flags_ = w.MoveCharacter(id(), delta);
    Vec3 after = w.Position(id());
    transform().SetPosition(after);
    double dt = engine().time().deltaTime;
    // Uses the distance really covered, not `delta`; a zero frame time gives zero velocity.
    velocity_ = dt > 0 ? (after - before) / static_cast<float>(dt) : Vec3{0, 0, 0};
    // The world already has us there; this only records it so the next sync sees no move.
    system->SyncPose(*this);
    return flags_;
}

}  // namespace platform
