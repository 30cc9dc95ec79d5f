#pragma once
// A preset that films with the scene's bullet-time camera in its own style: it passes the bullet's
// strikes to the camera, which films the shot when what the strike did is one its rule selects. The
// launch and approach reports tell nothing certain (an animal may step out of the path), so it lets
// them pass.
#include "bulletcam/AS_ActionCamera.h"
#include "weapons/AS_ActionPreset.h"

namespace game::bulletcam {

using namespace game::weapons;

class AS_CameraPreset : public AS_ActionPreset {
public:
    AS_ActionCamera::Style style;

    void TargetStriking(AS_Bullet& bullet, AS_BulletHiter& zone) override;
    void TargetStruck(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) override;

protected:
    explicit AS_CameraPreset(const AS_ActionCamera::Style& s) : style(s) {}

private:
    AS_ActionCamera* Camera() const;
};

}  // namespace game::bulletcam
