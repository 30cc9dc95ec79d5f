#pragma once
// The first-person controller the guns talk to: switches the gun-view camera, bobs the view camera
// with the player's movement and rolls it on the gun's bolt impulses, and measures each frame's turn
// of the view (the guns' sway follows it). It also keeps the kick, scope-noise and breath values
// handed over by the gun and the weapon holder; its own look angles turn nothing (MouseLooking turns
// the view).
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {
class Camera;
}

namespace game::weapons {

class CharacterMotor;

class FPSController : public platform::Component {
public:
    platform::Ref<CharacterMotor> motor;
    platform::Ref<platform::Camera> FPSCamera;
    platform::Ref<platform::GameObject> FPSmain;
    /// The camera that draws the gun model.
    platform::Ref<platform::Camera> GunView;
    float sensitivityXMult = 1, sensitivityYMult = 1;
    float sensitivityX = 15, sensitivityY = 15;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 3;
    float noiseX = 0.1f, noiseY = 0.1f;
    bool Noise = false;
    /// Movement direction; nothing moves the hunter, so it stays zero.
    platform::Vec3 direction{0, 0, 0};
    /// Turn of the view camera during the last frame, degrees per Euler axis (not wrapped).
    platform::Vec3 rotationDif{0, 0, 0};
    platform::Vec3 positionDif{0, 0, 0};

    /// Switches the gun-view camera on (`visible`) or off.
    void HideGun(bool visible);
    /// The kick of a shot.
    void Stun(float val) { stunY = val; }
    /// A roll impulse of the view camera (Euler degrees) that fades back to rest.
    void CameraForceRotation(platform::Vec3 axis) { localCameraRotationOffset = axis; }
    void Holdbreath(float val) { breathHolderValtarget = val; }
    void Aim(platform::Vec2 dir) { mouseDirection = dir; }
    void Boost(float mult);
    void Jump(bool jump);
    void Move(platform::Vec3) {}

    /// Wraps once into (-360, 360] and clamps to [min, max].
    static float ClampAngle(float angle, float min, float max);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Visible for testing.
    float stun() const { return stunY; }
    float breath() const { return breathHolderVal; }
    float breathTarget() const { return breathHolderValtarget; }
    platform::Vec3 rollOffset() const { return localCameraRotationOffset; }
    platform::Vec3 cameraRestPosition() const { return localCameraPositionTemp; }

    platform::Vec2 aimInput() const { return mouseDirection; }

private:
    platform::Vec2 mouseDirection{0, 0};
    platform::Quat originalRotation = platform::Identity();
    float stunY = 0;
    float breathHolderValtarget = 1;
    float breathHolderVal = 1;
    platform::Vec3 lastRotation{0, 0, 0};
    platform::Vec3 localCameraPositionTemp{0, 0, 0};
    platform::Quat localCameraRotationTemp = platform::Identity();
    platform::Vec3 localCameraRotationOffset{0, 0, 0};
};

}  // namespace game::weapons
