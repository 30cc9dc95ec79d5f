#pragma once
// What the pause menu needs of the scene's look controller: its sensitivities. A component, so the
// pause menu holds it in a Ref and finds it by this type.
#include "platform/Component.h"

namespace game {

class LookSensitivity : public platform::Component {
public:
    virtual float horizontalSensitivity() const = 0;
    virtual void SetSensitivity(float horizontal, float vertical) = 0;
};

}  // namespace game
