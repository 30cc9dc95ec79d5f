#pragma once
// A row of buttons that shows some of them at a time (the result card's COLLECT and DOUBLE): the ones
// shown sit side by side, centred on the row's middle, so a button left alone is not left off centre.
#include "platform/Component.h"

#include <vector>

namespace platform {
class GameObject;
}

namespace content::menu {

class ButtonRow : public platform::Component {
public:
    /// The buttons, left to right; children of one parent, anchored at the same point.
    std::vector<platform::GameObject*> buttons;
    /// Horizontal distance between the centres of two neighbours.
    float spacing = 300;
    /// Horizontal position of the row's middle.
    float centreX = 0;

    void LateUpdate() override;
};

}  // namespace content::menu
