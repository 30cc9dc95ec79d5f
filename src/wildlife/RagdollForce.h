#pragma once
// Gives a fresh dead body its first push: before its first frame every rigid body of the body
// takes the shot's direction times `forceMultiplier` as its velocity.
#include "platform/Component.h"
#include "platform/Math.h"

namespace game::wildlife {

class RagdollForce : public platform::Component {
public:
    /// Set by the kill, before the body's first frame: the shot's direction, normalised.
    platform::Vec3 startingVelocity{0, 0, 0};
    float forceMultiplier = 1;

    void Start() override;
};

}  // namespace game::wildlife
