#pragma once
// Fades the image on its own object from opaque black to transparent in 2 s once enabled, then
// disables itself.
#include "platform/Component.h"

namespace game::menus {

class FadeOutController : public platform::Component {
public:
    void OnEnable() override;
    void Update() override;
};

}  // namespace game::menus
