#pragma once
// Fades the image on its own object up to full alpha once enabled, then disables itself.
#include "platform/Component.h"

namespace game::menus {

class FadeInController : public platform::Component {
public:
    void Update() override;
};

}  // namespace game::menus
