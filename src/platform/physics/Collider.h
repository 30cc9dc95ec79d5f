#pragma once
// A collider keeps a shape of the physics world in step with its object: pose, scale, tag and layer.
// The kinds (BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, TerrainCollider,
// CharacterController) only say what shape they are.
#include "platform/Component.h"
#include "platform/StepCadence.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

class Collider;
class Rigidbody;

/// A collision reported to the components of each object involved.
struct Collision {
    Collider* collider = nullptr;  ///< the other object's collider
    Vec3 point{0, 0, 0};
    Vec3 normal{0, 0, 0};     ///< pointing toward the receiving object
    float relativeSpeed = 0;  ///< m/s the two closed at
    GameObject& gameObject() const;
    Rigidbody* rigidbody() const;
};

/// Implemented by components that want to hear when their object's collider starts touching another.
class CollisionReceiver {
public:
    virtual ~CollisionReceiver() = default;
    virtual void OnCollisionEnter(const Collision& collision) = 0;
};

class Collider : public Component {
public:
    /// Offset of the shape from the object's origin, in the object's local space.
    Vec3 center{0, 0, 0};
    /// For an object that only moves or changes at the turns of a cadence (one stepped every few
    /// frames): the physics system then brings the collider up to date with it (pose, shape, tag,
    /// layer) only at the first sync after each turn, and leaves it alone in between. Queries still
    /// see it where its object is.
    StepCadence cadence;

    /// The rigid body on this object that moves this collider, if any.
    Rigidbody* attachedRigidbody() const;
    /// The shape's centre in world space.
    Vec3 boundsCenter() const;
    /// Id in the physics world while enabled; kNoCollider otherwise.
    ColliderId id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

    /// The shape in the object's local space, before scale.
    virtual Shape MakeShape() const = 0;
    virtual bool isCharacter() const { return false; }

private:
    friend class PhysicsSystem;
    ColliderId id_ = kNoCollider;
    Shape built_;  ///< what the world entry was made from, to notice edits
    Vec3 syncedPosition_{0, 0, 0};
    Quat syncedRotation_ = Identity();
    std::uint64_t syncedVersion_ = 0;  ///< the transform's world version last pushed to the world
    std::string syncedTag_;
    int syncedLayer_ = 0;
};

}  // namespace platform
