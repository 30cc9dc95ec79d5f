#pragma once
// The player's movement component as the camera controller and the guns see it: how fast the player
// moves, the speed-boost multiplier and the jump input. The hunter stands on a fixed stand, so it
// only measures the movement its object makes (a start point placement counts as a jump, not a run).
#include "platform/Component.h"
#include "platform/Math.h"

namespace game::weapons {

class CharacterMotor : public platform::Component {
public:
    /// Speed-boost multiplier; the camera controller eases it back toward 1.
    float boostMult = 1;
    /// The jump input (held).
    bool inputJump = false;

    /// World units per second the object moved during the last frame.
    platform::Vec3 velocity() const { return velocity_; }

    void Start() override;
    void LateUpdate() override;

private:
    platform::Vec3 last_{0, 0, 0};
    platform::Vec3 velocity_{0, 0, 0};
};

}  // namespace game::weapons
