#pragma once
// Scenery zone: a strike only plays an impact sound and leaves a mark.
#include "weapons/AS_BulletHiter.h"

namespace game::weapons {

class Hit_Normal : public AS_BulletHiter {
public:
    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game::weapons
