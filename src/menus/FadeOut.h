#pragma once
// A canvas-group fader: each frame moves the group's alpha by frame time x speed once for each of
// fadeOut and fadeIn that is set; the sign of speed gives the direction.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class CanvasGroup;
}

namespace game::menus {

class FadeOut : public platform::Component {
public:
    bool fadeOut = false;
    bool fadeIn = false;
    float speed = 1;
    platform::Ref<platform::CanvasGroup> cg;

    void Start() override;
    void Update() override;
};

}  // namespace game::menus
