#pragma once
// The scope's range read-out: while the equipped gun's scope is up and its centre lies on a living
// animal, the animal's distance ("212 m"); hidden otherwise.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <optional>
#include <string>

namespace platform {
class Text;
}  // namespace platform

namespace game::weapons {
class Gun;
class GunHanddle;
}  // namespace game::weapons

namespace game::hunt {

using namespace game::weapons;

class RangeReadout : public platform::Component {
public:
    /// Farthest the read-out ranges, metres.
    static constexpr float kReach = 1000;

    platform::Ref<GunHanddle> holder;
    platform::Ref<platform::Text> rangeTxt;

    /// "212 m": to the nearest metre.
    static std::string RangeLabel(float metres);
    /// Metres from `gun`'s view to the living animal at its centre, if one is there (whatever stands
    /// in front of it hides it).
    static std::optional<float> AnimalInSight(const Gun& gun);

    void LateUpdate() override;
};

}  // namespace game::hunt
