#pragma once
// The scope's sway: while scoped the aim wanders slowly, more at higher magnification. Holding the
// breath steadies it for a few seconds; after that (or after letting go) the hunter needs a pause
// before holding it again. The sway turns the view itself, so shots go where the scope points.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace platform {
class Camera;
class Text;
}  // namespace platform

namespace game::weapons {
class GunHanddle;
}  // namespace game::weapons

namespace game::player {

using namespace game::weapons;

class MouseLooking;

class ScopeSway : public platform::Component {
public:
    /// Sway in degrees at 1x; it grows with the square root of the magnification.
    float swayDegrees = 0.2f;
    /// Share of the sway left while the breath is held, and while catching breath afterwards.
    float heldShare = 0.15f, outOfBreathShare = 1.5f;
    /// Longest hold, and the pause a hold needs before the next.
    float holdSeconds = 4, pauseSeconds = 3;
    /// Field of view of the unscoped view (1x).
    float wideFov = 40;

    platform::Ref<GunHanddle> holder;
    platform::Ref<MouseLooking> look;
    platform::Ref<platform::Camera> view;
    /// The HOLD BREATH control, shown only while scoped, and its label, which tells the breath's state.
    platform::Ref<platform::GameObject> breathControl;
    platform::Ref<platform::Text> breathLabel;

    /// The HOLD BREATH control or Shift: pressed (true) or let go.
    void HoldBreath(bool held);

    /// How many times a field of view magnifies over `wideFov`.
    static float Magnification(float fov, float wideFov);

    void Update() override;

    /// The control's label: "HOLD\nBREATH", "STEADY" while held, "OUT OF\nBREATH" during the pause.
    const char* BreathCaption() const;

    // Visible for testing.
    bool scoped() const { return scoped_; }
    bool holdingBreath() const { return holding_; }
    bool catchingBreath() const { return pauseLeft_ > 0; }
    /// The sway's size now, degrees.
    float amplitude() const { return amplitude_; }
    platform::Vec2 offset() const { return offset_; }

private:
    bool Scoped() const;
    void BreathStep(float dt);
    float TargetShare() const;

    bool scoped_ = false;
    bool wantHold_ = false;
    bool holding_ = false;
    bool mustLetGo_ = false;
    float heldFor_ = 0;
    float pauseLeft_ = 0;
    float share_ = 1;
    float amplitude_ = 0;
    platform::Vec2 offset_{0, 0};
};

}  // namespace game::player
