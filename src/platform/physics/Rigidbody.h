#pragma once
// Puts its object under the simulation: the collider on the same object becomes a rigid body and
// the object's transform follows it every physics step. Without a collider it still moves, but
// nothing touches it. Fields are read at each physics step.
#include "platform/Component.h"
#include "platform/physics/PhysicsWorld.h"

#include <optional>
#include <vector>

namespace platform {

class Rigidbody : public Component {
public:
    float mass = 1;
    float drag = 0;  ///< per second, see BodyParams
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;  ///< moved by its transform, pushes others
    bool freezeRotation = false;

    Vec3 velocity() const;
    void SetVelocity(Vec3 velocity);
    Vec3 angularVelocity() const;  ///< radians per second
    void SetAngularVelocity(Vec3 radiansPerSecond);
    /// Before the body is in the world (the first frame of a new object) these wait and apply when it is.
    void AddForce(Vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vec3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;

    BodyParams params() const { return {mass, drag, angularDrag, useGravity, isKinematic, freezeRotation}; }
    /// The world entry this body moves (its collider's, or a shapeless one of its own).
    ColliderId id() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsSystem;
    struct Push {
        bool torque;
        Vec3 amount;
        ForceMode mode;
    };
    PhysicsWorld* world() const;
    ColliderId id_ = kNoCollider;
    bool ownEntry_ = false;  ///< id_ is a shapeless entry made for this body
    std::optional<Vec3> pendingVelocity_, pendingAngularVelocity_;
    std::vector<Push> pending_;
    Vec3 writtenPosition_{0, 0, 0};
    Quat writtenRotation_ = Identity();
};

}  // namespace platform
