#pragma once
// Keeps the banner advert off the scope picture: hidden while the equipped gun is scoped, shown
// again when the scope comes down.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game::weapons {
class GunHanddle;
}  // namespace game::weapons

namespace game::hunt {

using namespace game::weapons;

class ScopedBanner : public platform::Component {
public:
    /// The weapon holder whose equipped gun is watched; found on the same object when not set.
    platform::Ref<GunHanddle> holder;

    void Start() override;
    void LateUpdate() override;

private:
    bool scoped_ = false;
};

}  // namespace game::hunt
