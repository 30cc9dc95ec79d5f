/*
 * Turns a bullet's reports into calls on a bullet-time camera. Both detection reports go to
 * Consider with this preset's style, a strike goes to Strike and the bullet's end to BulletEnded.
 * The camera is looked up again for each report, and without one the report is dropped.
 */
#include "weapons/AS_CameraPreset.h"

#include "platform/Engine.h"
#include "platform/Object.h"

namespace game {

// A camera on the preset's own object wins over one found elsewhere in the scene.
AS_ActionCamera* AS_CameraPreset::Camera() const {
    if (auto* own = gameObject().GetComponent<AS_ActionCamera>()) return own;
    return engine().FindObjectOfType<AS_ActionCamera>();
}

void AS_CameraPreset::FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
    if (auto* camera = Camera()) camera->Consider(style, bullet, zone, point);
}

void AS_CameraPreset::TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
    if (auto* camera = Camera()) camera->Consider(style, bullet, zone, point);
}

void AS_CameraPreset::TargetHited(AS_Bullet& bullet, AS_BulletHiter&, platform::Vec3 point) {
    if (auto* camera = Camera()) camera->Strike(bullet, point);
}

void AS_CameraPreset::OnBulletDestroy() {
    if (auto* camera = Camera()) camera->BulletEnded();
}

}  // namespace game
