#pragma once
// What the pause menu needs of the scene's look controller: its sensitivities.
namespace game {

class LookSensitivity {
public:
    virtual ~LookSensitivity() = default;
    virtual float horizontalSensitivity() const = 0;
    virtual void SetSensitivity(float horizontal, float vertical) = 0;
};

}  // namespace game
