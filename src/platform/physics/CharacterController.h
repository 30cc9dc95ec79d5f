#pragma once
// A capsule mover: Move slides the object along what it meets, climbs steps and walkable slopes,
// and is blocked by walls. Upright whatever the object's rotation. It is a collider too, so rays
// hit it (tag the player "Player" so bullets pass it).
#include "platform/physics/Collider.h"

namespace platform {

class CharacterController : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    float slopeLimit = 45;  ///< degrees
    float stepOffset = 0.3f;
    float skinWidth = 0.02f;
    std::uint32_t collideWith = kAllLayers;

    /// Moves by `delta` now. Does nothing while disabled.
    MoveFlags Move(Vec3 delta);
    /// Touched ground during the last Move.
    bool isGrounded() const { return flags_.below; }
    MoveFlags collisionFlags() const { return flags_; }
    /// What the last Move covered per second of that frame.
    Vec3 velocity() const { return velocity_; }

    Shape MakeShape() const override { return Shape::Capsule(radius, height, center); }
    bool isCharacter() const override { return true; }
    CharacterDesc Desc() const;

private:
    MoveFlags flags_;
    Vec3 velocity_{0, 0, 0};
};

}  // namespace platform
