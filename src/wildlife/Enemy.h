#pragma once
// A simple ground creature that needs no navigation mesh: it picks a random spot of the world, turns
// toward it and runs there or stands, changing its mind after a random number of frames, and falls
// under its own gravity when off the ground. Moves with a character controller; plays a run and an
// idle clip.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

namespace platform {
class CharacterController;
}

namespace game::wildlife {

class Enemy : public platform::Component {
public:
    float GravityMult = 1;
    /// How fast the moving direction turns toward the goal, per second.
    float Slip = 10;
    /// Vertical speed factor; grows downward while airborne and is never reset.
    float fallvelocity = 0;
    platform::Vec3 moveDirection{0, 0, 0};
    /// The object whose animation player is used; this object when unset.
    platform::Ref<platform::GameObject> Myself;
    /// World units per second.
    float Speed = 3;
    /// Not used by this component.
    std::vector<platform::AudioClipPtr> footstepSound;
    platform::Vec3 targetPosition{0, 0, 0};
    /// Frames left before the next decision.
    int timethink = 0;
    std::string RunPose = "Run";
    std::string IdlePose = "Idle";
    /// 0 runs to the goal, 1 stands.
    int state = 0;
    platform::Ref<platform::CharacterController> characterController;
    /// Ground probe length beyond the collider's centre.
    float DistanceToGround = 0.1f;
    bool isGrounded = false;

    void Start() override;
    void Update() override;

    /// On the ground: the controller touched it, or a short ray down from the collider's centre hits.
    bool GroundTest() const;

private:
    void Decide();
    void Turn(float dt);
};

}  // namespace game::wildlife
