/*
 * Turns the scope state, the breath and the camera's field of view into one drifting offset each
 * frame and hands it to the look component as extra degrees. HoldBreath merely records the wish;
 * Update acts on it. Update's order matters: the scope is read first, the breath step uses it, and
 * the share and amplitude then ease toward what the breath allows.
 */
#include "player/ScopeSway.h"

#include "player/MouseLooking.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"

#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/ui/Graphic.h"

#include <cmath>

namespace game::player {

using namespace platform;

namespace {

/// Eases the sway's size toward its target over about a quarter second.
constexpr float kEase = 4;
constexpr float kTwoPi = 6.28318531f;

}  // namespace

float ScopeSway::Magnification(float fov, float wide) {
    if (fov <= 0 || wide <= 0) return 1;
    // Compares half-angle tangents: wide 40 and fov 10 give 0.364 / 0.0875, about 4.2 times.
    return std::tan(wide * 0.5f * kDeg2Rad) / std::tan(fov * 0.5f * kDeg2Rad);
}

void ScopeSway::HoldBreath(bool held) { wantHold_ = held; }

bool ScopeSway::Scoped() const {
    GunHanddle* h = holder.get();
    Gun* gun = h ? h->CurrentGun.get() : nullptr;
    return gun && gun->Zooming;
}

void ScopeSway::BreathStep(float dt) {
    if (pauseLeft_ > 0) pauseLeft_ = std::max(0.0f, pauseLeft_ - dt);
    if (!wantHold_) mustLetGo_ = false;
    bool hold = wantHold_ && !mustLetGo_ && scoped_ && pauseLeft_ <= 0 && heldFor_ < holdSeconds;
    if (holding_ && !hold) {
        // Any hold, let go or run out, needs its pause; a control still held must be let go first.
        pauseLeft_ = pauseSeconds;
        // Cleared here so that the next hold gets the full holdSeconds again.
        heldFor_ = 0;
        mustLetGo_ = wantHold_;
    }
    holding_ = hold;
    if (holding_) heldFor_ += dt;
}

const char* ScopeSway::BreathCaption() const {
    if (holding_) return "STEADY";
    if (pauseLeft_ > 0) return "OUT OF\nBREATH";
    return "HOLD\nBREATH";
}

float ScopeSway::TargetShare() const {
    if (holding_) return heldShare;
    if (pauseLeft_ > 0) return outOfBreathShare;
    return 1;
}

void ScopeSway::Update() {
    float dt = static_cast<float>(engine().time().deltaTime);
    scoped_ = Scoped();
    if (auto* control = breathControl.get(); control && control->activeSelf() != scoped_) control->SetActive(scoped_);
    BreathStep(dt);
    if (auto* label = breathLabel.get(); label && label->text != BreathCaption()) label->text = BreathCaption();
    // The cap at 1 stops a frame longer than a quarter second from overshooting the target.
    share_ += (TargetShare() - share_) * std::min(1.0f, kEase * dt);
    Camera* cam = view.get();
    float m = cam ? Magnification(cam->fieldOfView, wideFov) : 1;
    // At magnification 4 and a share of 1 this is 0.2 * 2 = 0.4 degrees.
    float target = scoped_ ? swayDegrees * std::sqrt(std::max(1.0f, m)) * share_ : 0;
    amplitude_ += (target - amplitude_) * std::min(1.0f, kEase * dt);
    // Slow, never quite repeating drift: a few sines of unrelated periods.
    float t = static_cast<float>(engine().time().time);
    const float k = kTwoPi;
    Vec2 wander{std::sin(k * 0.23f * t) + 0.4f * std::sin(k * 0.61f * t + 1.3f),
                0.7f * std::sin(k * 0.31f * t + 0.4f) + 0.3f * std::sin(k * 0.83f * t + 2.1f)};
    // The yaw sines sum to at most 1.4, so dividing by it keeps yaw within amplitude_.
    offset_ = wander * (amplitude_ / 1.4f);
    if (auto* l = look.get()) l->aimSway = offset_;
}

}  // namespace game::player
