#pragma once
// The on-screen controls of the hunt: places the player at a random start point, serves the fire and
// scope buttons, the zoom slider and the weapon-switch button, drives the view camera's field of view
// for the zoom and alarms the animals at every shot.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Slider;
class Text;
}  // namespace platform

namespace game::weapons {
class FPSController;
class GunHanddle;
}  // namespace game::weapons
namespace game::bulletcam {
class AS_ActionCamera;
}  // namespace game::bulletcam

namespace game::player {

using namespace game::weapons;
using namespace game::bulletcam;

class FPSInputControllerMobile : public platform::Component {
public:
    /// Field of view of the unzoomed view, and of a zoomed shotgun.
    static constexpr float kWideFov = 40;
    static constexpr float kShotgunZoomFov = 30;
    /// Degrees per second the field of view moves toward its target.
    static constexpr float kFovSpeed = 50;

    std::shared_ptr<platform::Texture> ImgButton;
    float TouchSensMult = 0.05f;
    platform::Ref<platform::Text> zoomValueTxt;
    platform::Ref<platform::GameObject> left, right;
    /// Possible start points: the player takes one's position and local rotation.
    std::vector<platform::Ref<platform::GameObject>> randomPoints;
    platform::Ref<platform::GameObject> zoomSliderObj;
    bool isDoingZoom = false;
    platform::Ref<platform::Slider> ZoomerSlider;
    platform::Ref<platform::GameObject> SwitchButton;
    /// Fire when the finger lifts from the fire control instead of while it is held (the preference
    /// "FireOnRelease", read at creation).
    bool fireOnRelease = false;

    /// Fire control pressed (true) or released.
    void assualtShooting(bool s) { shootUp = s; }
    /// The fire control held or let go, in either firing mode.
    void fireHeld(bool held);
    /// The finger lifted from the fire control, over it (`inside`) or slid off.
    void fireReleased(bool inside);
    /// One shot of the equipped gun; alarms the herd.
    void shoot();
    /// Scope button.
    void zoomToggle();
    /// Zoom slider moved.
    void zooming(float value);
    /// One step of zoom from the mouse wheel: up raises the scope, then moves the slider up; down
    /// moves it down, and past its first step lowers the scope.
    void zoomStep(int step);
    void weaponChange();
    /// Shows the switch button when the series holds more than one gun.
    void viewButton();
    void zoominPress(bool z) { isZooming = z; }
    void goToLeft(bool l) { isLeft = l; }
    void goToRight(bool r) { isRight = r; }

    /// "2.5x" for 2.5.
    static std::string ZoomLabel(float value);
    /// Field of view of the rifle scope at a magnification (the zoom slider's value) over the wide view.
    static float ScopeFov(float magnification);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Visible for testing.
    bool firing() const { return shootUp; }
    float sliderFov() const { return zoomValueCurrent; }
    GunHanddle* holder() const { return gunHanddle.get(); }

private:
    void PlaceAtStart();
    bool SeveralGuns() const;
    void StepFieldOfView();

    platform::Ref<GunHanddle> gunHanddle;
    platform::Ref<FPSController> FPSmotor;
    /// The scene's bullet camera: a held fire control is let go when it starts to film.
    platform::Ref<AS_ActionCamera> film;
    platform::Vec3 tempLeft{0, 0, 0}, tempRight{0, 0, 0};
    bool isLeft = false, isRight = false;
    bool shootUp = false;
    float zoomValueCurrent = 0;
    bool isZooming = false;
};

}  // namespace game::player
