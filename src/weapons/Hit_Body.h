#pragma once
// Body zone of an animal: damage × DamageMult with hit kind Suffix (0 = ordinary hit); a strike on a
// live animal is reported to the hunt as a "Body" shot. A bullet that goes on through the body into
// the same animal's heart or lungs strikes as that organ: the organ it reaches decides the shot.
#include "weapons/DamageZone.h"

namespace game::weapons {

class Hit_Body : public DamageZone {
public:
    /// The word the hunt shows before " Shot".
    static constexpr const char* kZoneWord = "Body";

    /// How far behind a body strike the bullet is followed into the animal, metres.
    static constexpr float kOrganReach = 3;

    void OnHit(const platform::RayHit& hit, AS_Bullet& bullet) override;

private:
    /// The hit kind of the first vital zone of this animal the bullet reaches past `hit`, or Suffix.
    int StruckKind(const platform::RayHit& hit, AS_Bullet& bullet) const;
};

}  // namespace game::weapons
