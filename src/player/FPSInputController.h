#pragma once
// Keyboard and mouse for the same weapon operations as the touch controls, as desktop shooters have
// them: the mouse drags the view (as a finger does), a left click (or held Ctrl) fires, the right button scopes, the
// wheel zooms, R reloads, Q switches, Shift holds the breath, Z/X/C/V trim the aim. A drag never fires.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace game::weapons {
class FPSController;
class GunHanddle;
}  // namespace game::weapons

namespace game::player {

using namespace game::weapons;

class FPSInputControllerMobile;
class ScopeSway;

class FPSInputController : public platform::Component {
public:
    void Awake() override;
    void Start() override;
    void Update() override;

    /// Whether the cursor is locked to the window; cleared at start.
    bool mouseLocked() const { return mouseLock_; }

    /// A press that moves no further than this many pixels before its release is a click, not a drag.
    static constexpr float kClickSlop = 8;

private:
    void MouseFireStep();
    void Fire();
    void ScopeStep();
    void WheelStep();

    platform::Ref<GunHanddle> gunHanddle;
    platform::Ref<FPSController> FPSmotor;
    /// The on-screen controls, so scope, zoom and switch keep them in step; may be absent.
    platform::Ref<FPSInputControllerMobile> touch;
    platform::Ref<ScopeSway> sway;
    bool mouseLock_ = true;
    // The left button's press: where it went down, whether it has become a drag, whether it began on
    // a control (whose own click it is).
    bool pressed_ = false;
    bool dragged_ = false;
    bool onControl_ = false;
    platform::Vec2 pressedAt_{0, 0};
};

}  // namespace game::player
