#pragma once
// Ray casts for game code: hits name the collider (and through it the object) they struck.
// Queries see objects where they were at the start of the current phase of the frame (fixed
// step, update): a new collider is there at once, but one moved during this Update is seen at its
// new place after SyncTransforms or from the next phase on.
#include "platform/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

namespace platform {

class Collider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;

struct RayHit {
    Collider* collider = nullptr;
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};
    float distance = 0;
    GameObject& gameObject() const;
    Transform& transform() const;
    Rigidbody* rigidbody() const;
};

class Physics {
public:
    /// The nearest collider on `layerMask` along the ray within `maxDistance`.
    static std::optional<RayHit> Raycast(Engine& engine, Vec3 origin, Vec3 direction,
                                         float maxDistance = kMaxRayDistance, std::uint32_t layerMask = kAllLayers);
    /// Every collider on `layerMask` along the ray within `maxDistance`, once each, nearest first.
    static std::vector<RayHit> RaycastAll(Engine& engine, Vec3 origin, Vec3 direction,
                                          float maxDistance = kMaxRayDistance, std::uint32_t layerMask = kAllLayers);
    /// Pushes every object's current pose, tag, layer and shape to the world now.
    static void SyncTransforms(Engine& engine);
    static Vec3 gravity(Engine& engine);
    static void SetGravity(Engine& engine, Vec3 gravity);
};

}  // namespace platform
