#pragma once
// One weapon in the player's hands. It fires bullets from the centre of the view camera along its
// forward axis, runs the firing cycle (ready, cooldown, working the bolt, reloading), raises and
// lowers the scope, sways with the view's turns and draws the crosshair or the scope picture. The
// touch controls and the weapon holder drive it; it reads no input itself.
#include "weapons/BulletPath.h"

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Template.h"
#include "platform/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animation;
class Camera;
class Gui;
class Image;
}  // namespace platform

namespace game::wildlife {
class HuntBook;
}  // namespace game::wildlife

namespace game::weapons {

using namespace game::wildlife;

class FPSController;

class Gun : public platform::Component {
public:
    /// Firing-cycle states.
    enum State { kReady = 0, kCooldown = 1, kBolt = 2, kReloadRequested = 3, kReloading = 4 };

    bool Active = true;
    platform::Template Bullets;
    float LifeTimeBullet = 5;
    platform::Template Shell;
    platform::Ref<platform::GameObject> ShellSpawn;
    platform::Ref<platform::Camera> NormalCamera;
    float FireRate = 0.2f;
    float KickPower = 10;
    std::vector<float> ZoomFOVLists;
    int IndexZoom = 0;
    /// Aim correction in thousandths, added to every bullet's direction.
    platform::Vec2 Offset{0, 0};
    /// Launch speed given to each bullet, metres a second; 0 keeps the bullet template's own and
    /// fires along the sight line. The zero and the sight solutions take its bullets to fall.
    float MuzzleVelocity = 0;
    /// Metres out at which the scope's centre meets the path: bullets leave tilted up by the angle
    /// that brings them back to the sight line there. 0 = not zeroed.
    float ZeroRange = 0;
    float CooldownTime = 0.8f;
    /// Point of the bolt clip (0..1) at which the spent case flies out.
    float BoltTime = 0.35f;
    std::shared_ptr<platform::Texture> CrosshairImg;
    std::shared_ptr<platform::Texture> CrosshairZoom;
    /// Holdover: ranges (metres) marked on the scope's vertical hair where the bullet then falls
    /// to, with this mark drawn at each (optional) and the range written beside it.
    std::vector<float> HoldoverRanges;
    std::shared_ptr<platform::Texture> HoldoverMark;
    bool HideGunWhileZooming = true;
    platform::AudioClipPtr SoundGunFire, SoundBoltEnd, SoundBoltStart, SoundReloadStart, SoundReloadEnd;
    float MouseSensitive = 1;
    bool Zooming = false;
    /// Chambers the next cartridge itself (no cooldown, no bolt, no scope overlay).
    bool SemiAuto = false;
    bool InfinityAmmo = true;
    int BulletNum = 1;
    /// Random scatter per pellet, in thousandths.
    int Spread = 0;
    /// Metres its shot carries to the animals' ears.
    float HearingRadius = 50;
    int Clip = 30;
    int ClipSize = 30;
    /// Cartridge in the chamber: 1 ready, 0 empty.
    int AmmoIn = 1;
    int AmmoPack = 90;
    int AmmoPackMax = 90;
    /// Field of view `SetActive` gives back to the view camera.
    float fovTemp = 0;
    std::string IdlePose = "Idle", ShootPose = "Shoot", Z_ShootPose = "Shoot", ReloadPose = "Reload", BoltPose = "Bolt",
                ZoomPose = "Zoom", ZoomOutPose = "ZoomOut";
    platform::Ref<platform::Animation> anim;
    platform::Ref<FPSController> FPSmotor;
    platform::Ref<platform::Image> zoomScope;
    platform::Ref<platform::Image> zoomBg;

    /// Equips the gun (shown, lowered to rise into place, view's field of view restored) or puts it away.
    void SetActive(bool active);
    /// Fires once if the gun is ready.
    void Shoot();
    /// In the ready state only, when the magazine has room and the reserve has rounds: asks for a
    /// reload that tops the magazine up from the reserve.
    void Reload();
    /// Raises or lowers the scope.
    void Zoom();
    /// Steps the zoom up; past the last step lowers the scope.
    void ZoomToggle();
    /// Steps the zoom up (`plus` > 0) or down; beyond either end lowers the scope.
    void ZoomDelta(int plus);
    void OffsetAdjust(platform::Vec2 adj) { Offset += adj; }
    /// Back to ready at once (for animation events).
    void ChangeState() { gunState = kReady; }
    /// Degrees above the sight line its bullets leave at (the zero), 0 when not zeroed.
    float ZeroElevation() const;
    /// The direction a bullet leaves in for a sight looking along `forward` (with `right` its right
    /// hand): tilted up by the zero, before spread and offset.
    platform::Vec3 LaunchDirection(platform::Vec3 forward, platform::Vec3 right) const;
    /// The path a bullet of this gun flies from `start` sighted along `forward`, in `wind`.
    BulletPath PathFor(platform::Vec3 start, platform::Vec3 forward, platform::Vec3 right, platform::Vec3 wind) const;
    /// Where to put the sight's centre so that a bullet fired from `eye` strikes `target` in `wind`:
    /// `target` itself for a gun without a muzzle speed.
    platform::Vec3 SightFor(platform::Vec3 eye, platform::Vec3 target, platform::Vec3 wind) const;
    /// Metres below the scope's centre the bullet is `range` metres out on a level shot.
    float HoldUnder(float range) const;
    /// Pixels below the screen's centre of the holdover mark for `range` in the view as it is now.
    float HoldoverPixels(float range) const;

    /// Waits `time` seconds, then shows the scope.
    platform::Routine pleaseWaitUnitlZoomAnim(float time);

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnGUI() override;

    // Visible for testing and for the touch controls (the shotgun's scope button readies it).
    int state() const { return gunState; }
    void SetState(int state) { gunState = state; }
    bool scopeUp() const { return isScope; }
    platform::Vec3 restPosition() const { return positionTemp; }
    /// Game time of the last shot fired (0 before any); the muzzle flash watches it.
    double lastShot() const { return timefire; }

private:
    void PlaySound(const platform::AudioClipPtr& clip);
    void PlayOnly(const std::string& clip);
    void CrossFadeDefault(const std::string& clip);
    void FireBullet(platform::Camera& camera);
    void ThrowShell();
    void LowerScope();
    void RaiseScope();
    void FadeScope(float alpha, float duration);
    void DrawHoldover(platform::Gui& gui, float width, float height) const;
    void StepState();
    void StepReady();
    void StepBolt();
    void StepReloadRequested();
    void StepReloading();
    bool HuntHalted() const;
    bool CameraLive() const;

    float MouseSensitiveZoom = 0.5f;
    bool boltout = false;
    double timefire = 0;
    int gunState = kReady;
    platform::Ref<platform::AudioSource> audiosource;
    double cooldowntime = 0;
    platform::Quat rotationTemp = platform::Identity();
    platform::Vec3 positionTemp{0, 0, 0};
    platform::Ref<HuntBook> gpc;
    bool isScope = false;
};

}  // namespace game::weapons
