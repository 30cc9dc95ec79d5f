/*
 * Forwards game code's ray casts and gravity calls to the world held by the engine's physics
 * service. Both casts first call SyncIfStale, so that poses, tags and layers are pushed before the
 * world is searched, then turn each raw hit into one that names its collider.
 */
#include "platform/physics/Physics.h"

#include "platform/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

GameObject& RayHit::gameObject() const { return collider->gameObject(); }
Transform& RayHit::transform() const { return collider->transform(); }
Rigidbody* RayHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

namespace {

// The cast holds because PhysicsSystem stores the Collider itself as the user pointer of the
// entries it makes for colliders.
RayHit Named(const RaycastHit& h) { return {static_cast<Collider*>(h.user), h.point, h.normal, h.distance}; }

}  // namespace

std::optional<RayHit> Physics::Raycast(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask) {
    auto& system = engine.Service<PhysicsSystem>();
    system.SyncIfStale();
    auto hit = system.world().Raycast(origin, direction, maxDistance, layerMask);
    // An entry without a user pointer, such as a body's own shapeless one, has no collider to
    // name.
    if (!hit || !hit->user) return std::nullopt;
    return Named(*hit);
}

std::vector<RayHit> Physics::RaycastAll(Engine& engine, Vec3 origin, Vec3 direction, float maxDistance,
                                        std::uint32_t layerMask) {
    auto& system = engine.Service<PhysicsSystem>();
    system.SyncIfStale();
    std::vector<RayHit> out;
    for (const auto& h : system.world().RaycastAll(origin, direction, maxDistance, layerMask))
        if (h.user) out.push_back(Named(h));
    return out;
}

void Physics::SyncTransforms(Engine& engine) { engine.Service<PhysicsSystem>().SyncTransforms(); }

Vec3 Physics::gravity(Engine& engine) { return engine.Service<PhysicsSystem>().world().gravity(); }

void Physics::SetGravity(Engine& engine, Vec3 gravity) { engine.Service<PhysicsSystem>().world().SetGravity(gravity); }

}  // namespace platform
