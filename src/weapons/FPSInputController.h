#pragma once
// Keyboard and mouse for the same weapon operations as the touch controls (desktop builds).
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class FPSController;
class GunHanddle;

class FPSInputController : public platform::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Whether the cursor is locked to the window; cleared at start.
    bool mouseLocked() const { return mouseLock_; }

private:
    platform::Ref<GunHanddle> gunHanddle;
    platform::Ref<FPSController> FPSmotor;
    bool mouseLock_ = true;
};

}  // namespace game
