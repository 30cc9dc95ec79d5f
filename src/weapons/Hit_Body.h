#pragma once
// Body zone of an animal: damage × DamageMult with hit kind Suffix (0 = ordinary hit); a strike on a
// live animal is reported to the hunt as a "Body" shot.
#include "weapons/DamageZone.h"

namespace game::weapons {

class Hit_Body : public DamageZone {
public:
    /// The word the hunt shows before " Shot".
    static constexpr const char* kZoneWord = "Body";

    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;
};

}  // namespace game::weapons
