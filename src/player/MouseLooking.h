#pragma once
// Turns the view by finger drags: the first touch left of the right fifth of the screen turns its
// object about the up axis (horizontal drags) and the left axis (vertical drags). A drag owes the
// view a turn by the pixels it moved; the view pays it off half per sixtieth of a second, so it eases
// out over a few frames and the whole turn arrives whatever the frame rate.
#include "data/ControlOptions.h"

#include "platform/Component.h"
#include "platform/Gui.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <memory>

namespace platform {
struct Touch;
}

namespace game::wildlife {
class HuntBook;
}  // namespace game::wildlife
namespace game::weapons {
class GunHanddle;
}  // namespace game::weapons
namespace game::bulletcam {
class AS_ActionCamera;
}  // namespace game::bulletcam

namespace game::player {

using namespace game::data;
using namespace game::wildlife;
using namespace game::weapons;
using namespace game::bulletcam;

class MouseLooking : public platform::Component {
public:
    /// Touches at or right of this fraction of the screen width never turn the view.
    static constexpr float kLookAreaWidth = 0.8f;
    /// Degrees of turn per pixel of drag at sensitivity 1 (as a drag turned at 60 frames a second).
    static constexpr float kDegreesPerPixel = 2.0f / 60;

    /// Degrees per pixel per second of drag; both come from the preference "sens".
    float sensitivityX = 1, sensitivityY = 1;
    float minimumX = -360, maximumX = 360;
    float minimumY = -60, maximumY = 60;
    float delayMouse = 1;
    std::shared_ptr<platform::Texture> tex;
    /// Degrees per pixel per second while the scope is up, from the preference "ScopeSens"; 0 = the
    /// plain sensitivity, until the player sets one.
    float scopedSensitivity = 0;
    /// Extra (yaw, pitch) in degrees on top of the player's turn: the scope's sway.
    platform::Vec2 aimSway{0, 0};

    void Stun(float val) { stunY = val; }
    /// The (yaw, pitch) degrees a drag of one pixel turns the view now (the scope's own when it is up).
    platform::Vec2 degreesPerPixel() const;
    /// Same rule as FPSController::ClampAngle.
    static float ClampAngle(float angle, float min, float max);

    void Awake() override;
    void Start() override;
    void Update() override;

    void OnDestroy() override;

    // Visible for testing.
    float yaw() const { return rotationX; }
    float pitch() const { return rotationY; }
    /// Whether a touch at screen x may turn the view.
    bool InLookArea(float x) const;

private:
    /// The touch that turns the view this frame, or null.
    const platform::Touch* LookTouch() const;
    void Drag(const platform::Touch& touch);
    /// The device's turn since the last frame, when gyroscope aiming is on.
    void GyroTurn();
    /// Pays off part of the turn the drags owe.
    void EaseTurn();
    bool Halted() const;
    bool Scoped() const;

    static constexpr float kEaseRate = 60;  // halvings of the owed turn per second
    static constexpr float kSettled = 1e-4f;

    float rotationX = 0, rotationY = 0;
    float rotationXtemp = 0, rotationYtemp = 0;
    platform::Quat originalRotation = platform::Identity();
    float stunY = 0;
    platform::Vec2 controllerPositionTemp{0, 0};
    platform::Vec2 controllerPositionNext{0, 0};
    /// Degrees of turn (yaw, pitch) the drags owe the view.
    platform::Vec2 pendingTurn{0, 0};
    /// The finger the previous position belongs to.
    int finger = -1;
    platform::Rect bounds;
    int width = 0;
    platform::Ref<HuntBook> gpc;
    /// The scene's bullet camera: the view holds still while it films.
    platform::Ref<AS_ActionCamera> actionCamera;
    platform::Ref<GunHanddle> holder;
    ControlOptions options;
};

}  // namespace game::player
