#pragma once
// A preset that films with the scene's bullet-time camera in its own style: it passes the bullet's
// reports to the camera, which decides whether the shot is one to film.
#include "weapons/AS_ActionCamera.h"
#include "weapons/AS_ActionPreset.h"

namespace game {

class AS_CameraPreset : public AS_ActionPreset {
public:
    AS_ActionCamera::Style style;

    void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) override;
    /// A second chance for a bullet whose launch detection saw nothing (an animal stepped in).
    void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) override;
    void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) override;
    void OnBulletDestroy() override;

protected:
    explicit AS_CameraPreset(const AS_ActionCamera::Style& s) : style(s) {}

private:
    AS_ActionCamera* Camera() const;
};

}  // namespace game
