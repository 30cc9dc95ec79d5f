#pragma once
// Holds the weapon holder for the on-screen canvas (its buttons reach the guns through it).
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game::weapons {
class GunHanddle;
}  // namespace game::weapons

namespace game::player {

using namespace game::weapons;

class FPSCanvasControls : public platform::Component {
public:
    platform::Ref<GunHanddle> gunHanddle;
    void Awake() override;
};

}  // namespace game::player
