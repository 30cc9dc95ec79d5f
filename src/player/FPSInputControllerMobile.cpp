/*
 * Turns the hunt's touch controls into calls on the GunHanddle and eases the view camera's zoom.
 * The fire control either sets a flag that Update turns into shots or fires once on release,
 * depending on the stored preference. The scope, slider and switch handlers change the gun's state
 * and which controls show, while StepFieldOfView moves the camera frame by frame toward the angle
 * they imply. Awake must find the holder before Start decides whether the switch button shows.
 */
#include "player/FPSInputControllerMobile.h"

#include "bulletcam/AS_ActionCamera.h"
#include "data/GameConstants.h"
#include "weapons/FPSController.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/HuntBook.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace game::player {

using namespace game::data;
using namespace game::wildlife;

using namespace platform;

namespace {

// A reference that is unset or whose object is gone is skipped.
void Show(const Ref<GameObject>& o, bool shown) {
    if (auto* p = o.get()) p->SetActive(shown);
}

}  // namespace

std::string FPSInputControllerMobile::ZoomLabel(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1fx", static_cast<double>(value));
    return buf;
}

float FPSInputControllerMobile::ScopeFov(float magnification) {
    // The slider's value is the true magnification, so its first step already magnifies.
    float m = std::max(1.0f, magnification);
    // Dividing the tangent of the half angle scales the image truly: a magnification of 2 gives
    // about 20.6 degrees from 40, where halving the angle would give 20.
    return 2 * std::atan(std::tan(kWideFov * 0.5f * kDeg2Rad) / m) * kRad2Deg;
}

void FPSInputControllerMobile::Awake() {
    FPSmotor = gameObject().GetComponent<FPSController>();
    gunHanddle = gameObject().GetComponent<GunHanddle>();
    fireOnRelease = IsOn(engine().prefs(), keys::kFireOnRelease);
    PlaceAtStart();
}

// With no points, or when the chosen one is gone, an error is logged and the player stays where it
// already was.
void FPSInputControllerMobile::PlaceAtStart() {
    if (randomPoints.empty()) {
        engine().log().Error("FPSInputControllerMobile on '" + gameObject().name + "': no start points");
        return;
    }
    int a = engine().random().Range(0, static_cast<int>(randomPoints.size()));
    GameObject* point = randomPoints[static_cast<size_t>(a)].get();
    if (!point) {
        engine().log().Error("FPSInputControllerMobile: start point " + std::to_string(a) + " is gone");
        return;
    }
    transform().SetPosition(point->transform().position());
    transform().SetLocalEulerAngles(point->transform().localEulerAngles());
}

void FPSInputControllerMobile::Start() {
    film = engine().FindObjectOfType<AS_ActionCamera>();
    viewButton();
}

void FPSInputControllerMobile::shoot() {
    // The animals that hear it are told by the gun as it fires.
    if (auto* holder = gunHanddle.get()) holder->Shoot();
}

// In release mode holding does nothing, so Update gets no flag to fire on.
void FPSInputControllerMobile::fireHeld(bool held) {
    if (!fireOnRelease) assualtShooting(held);
}

void FPSInputControllerMobile::fireReleased(bool inside) {
    // One shot as the finger lifts, so it can settle the aim first; sliding off the control cancels.
    if (fireOnRelease && inside && !HuntBook::isOver) shoot();
}

void FPSInputControllerMobile::Update() {
    // A held fire control would go on shooting into the film.
    if (auto* camera = film.get(); camera && camera->playing()) shootUp = false;
    // Asks for a shot on each frame while held; the pace is left to the gun.
    if ((shootUp && !HuntBook::isOver) || engine().input().GetKey("f")) shoot();
    if (auto* motor = FPSmotor.get()) motor->Holdbreath(0);
    StepFieldOfView();
}

void FPSInputControllerMobile::StepFieldOfView() {
    const std::string series = engine().prefs().GetString(keys::kCurrentSeries);
    float target;
    if (series == values::kRifle) {
        // A missing slider reads as 0, which ScopeFov raises to 1, leaving the wide view.
        float v = ZoomerSlider ? ZoomerSlider->value() : 0;
        target = isDoingZoom ? ScopeFov(v) : kWideFov;
    } else if (series == values::kShotgun) {
        target = isDoingZoom ? kShotgunZoomFov : kWideFov;
    } else {
        return;
    }
    // No equipped gun (the stored one is not owned): nothing to zoom.
    Gun* gun = gunHanddle ? gunHanddle->CurrentGun.get() : nullptr;
    Camera* cam = gun ? gun->NormalCamera.get() : nullptr;
    if (!cam) return;
    float dt = static_cast<float>(engine().time().deltaTime);
    // At 50 degrees per second, going from 40 to 30 takes 0.2 seconds.
    float next = MoveTowards(cam->fieldOfView, target, kFovSpeed * dt);
    if (next != cam->fieldOfView) cam->fieldOfView = next;
}

void FPSInputControllerMobile::zoomToggle() {
    GunHanddle* holder = gunHanddle.get();
    if (holder) holder->Zoom();
    Gun* gun = holder ? holder->CurrentGun.get() : nullptr;
    // Read back from the gun after Zoom rather than flipped here, so the flag follows what the gun
    // really did; no gun counts as unzoomed.
    isDoingZoom = gun && gun->Zooming;
    if (engine().prefs().GetString(keys::kCurrentSeries) == values::kShotgun) {
        if (gun) gun->SetState(Gun::kReady);
        Show(zoomSliderObj, false);
    } else {
        Show(zoomSliderObj, isDoingZoom);
    }
    Show(SwitchButton, !isDoingZoom && SeveralGuns());
}

// Moves no camera: StepFieldOfView reads the slider itself, and this only keeps the label and
// sliderFov current.
void FPSInputControllerMobile::zooming(float value) {
    zoomValueCurrent = ScopeFov(value);
    if (auto* label = zoomValueTxt.get()) label->text = ZoomLabel(value);
}

void FPSInputControllerMobile::zoomStep(int step) {
    if (step == 0) return;
    if (!isDoingZoom) {
        if (step > 0) zoomToggle();
        return;
    }
    Slider* slider = ZoomerSlider.get();
    if (!slider) return;
    float next = slider->value() + static_cast<float>(step);
    // With a minimum of 1, a step down from 1.4 gives 0.4 and lowers the scope, while from 1.6 it
    // gives 0.6 and is clamped to 1.
    if (next < slider->minValue - 0.5f) {
        zoomToggle();
        return;
    }
    slider->SetValue(std::clamp(next, slider->minValue, slider->maxValue));
}

void FPSInputControllerMobile::weaponChange() {
    GunHanddle* holder = gunHanddle.get();
    if (!holder) return;
    // The scope comes down first, as by SCOPE, so the view, slider and buttons agree with the new gun.
    if (Gun* gun = holder->CurrentGun.get(); gun && gun->Zooming) zoomToggle();
    holder->SwitchGun();
}

void FPSInputControllerMobile::viewButton() { Show(SwitchButton, SeveralGuns()); }

// Either list holding two guns is enough, whichever series is current; without a holder the answer
// is false.
bool FPSInputControllerMobile::SeveralGuns() const {
    GunHanddle* holder = gunHanddle.get();
    return holder && (holder->Sniper.size() > 1 || holder->Assault.size() > 1);
}

}  // namespace game::player
