/*
 * Hands a bullet's strike to the bullet-time camera in two steps, before and after its damage, and
 * drops both when no camera is found.
 */
#include "bulletcam/AS_CameraPreset.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace game::bulletcam {

AS_ActionCamera* AS_CameraPreset::Camera() const {
    // A camera on the preset's own object wins over one elsewhere.
    if (auto* own = gameObject().GetComponent<AS_ActionCamera>()) return own;
    return engine().FindObjectOfType<AS_ActionCamera>();
}

void AS_CameraPreset::TargetStriking(AS_Bullet& bullet, AS_BulletHiter& zone) {
    if (auto* camera = Camera()) camera->BeforeStrike(bullet, zone);
}

void AS_CameraPreset::TargetStruck(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
    if (auto* camera = Camera()) camera->AfterStrike(style, bullet, zone, point);
}

}  // namespace game::bulletcam
