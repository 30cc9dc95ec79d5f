/*
 * Keeps the clock and score as plain numbers and copies them into text widgets; a missing widget
 * skips its drawing while time and score still advance. Kill and strike feedback is faded in at
 * once, and a routine started on the owner later fades it out.
 */
#include "hunt/HuntHud.h"

#include "data/GameConstants.h"

#include "platform/Component.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <cstdio>

namespace game::hunt {

using namespace game::data;

using namespace platform;

std::string HuntHud::ClockText(float seconds) {
    // Both parts round down: 89.9 gives m = 1 and s = 29, shown as 1:29.
    int m = static_cast<int>(std::floor(seconds / 60));
    int s = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(m)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
    return buf;
}

const char* HuntHud::TargetLabel(const std::string& series) {
    return series == values::kRifle ? "Deer(s) Remaining" : "Animal(s) Remaining";
}

void HuntHud::ShowClock() {
    auto* t = GameTimerTxt.get();
    if (!t) return;
    t->text = ClockText(time);
    // Chosen again at every draw, so the normal colour returns once time rises above the limit;
    // exactly 10 already warns.
    t->color = time <= kWarningSeconds ? warningColor : clockColor;
}

bool HuntHud::Tick(float dt) {
    time -= dt;
    // Clamp before drawing: a clock that ran past 0 in one frame must read 0:00, not -1:59.
    bool expired = time < 1;
    // Below 1 the rounded-down text would read 0:00 anyway: 1.01 less a 0.02 frame leaves 0.99 and
    // expires. Clearing `isGameStarted` keeps the controller from ticking again.
    if (expired) {
        time = 0;
        isGameStarted = false;
    }
    ShowClock();
    return expired;
}

void HuntHud::ShowTarget(int remaining, const std::string& series) {
    if (auto* t = targetText.get()) t->text = std::to_string(remaining);
    if (auto* t = progressTxt.get()) t->text = TargetLabel(series);
}

void HuntHud::AddScore(Component& owner, int score) {
    if (auto* t = pointsTxt.get()) {
        t->text = "+" + std::to_string(score);
        t->CrossFadeAlpha(1, 0.1f, true);
        owner.StartRoutine(HidePoints());
    }
    myScore += score;
    if (auto* t = scoreTxt.get()) t->text = std::to_string(myScore);
}

void HuntHud::HitPoint(Component& owner, const std::string& name, long frame) {
    if (auto* m = hitMarker.get()) {
        m->CrossFadeAlpha(1, 0.02f, true);
        owner.StartRoutine(HideHitMarker());
    }
    auto* t = hitText.get();
    if (!t) return;
    // Order within a frame does not matter: "Body" after another zone is dropped here, and another
    // zone after "Body" overwrites it below.
    if (name == "Body" && headFrame_ == frame) return;
    if (name != "Body") headFrame_ = frame;
    t->text = name + " Shot";
    t->CrossFadeAlpha(1, 0.2f, true);
    owner.StartRoutine(HideHitText());
}

// The routines run on the hud's owner, which holds the hud: they end with both.

Routine HuntHud::HidePoints() {
    co_await WaitRealSeconds(1.2);
    if (auto* t = pointsTxt.get()) t->CrossFadeAlpha(0, 0.3f, true);
}

Routine HuntHud::HideHitMarker() {
    co_await WaitRealSeconds(0.25);
    if (auto* m = hitMarker.get()) m->CrossFadeAlpha(0, 0.15f, true);
}

Routine HuntHud::HideHitText() {
    co_await WaitSeconds(2);
    if (auto* t = hitText.get()) t->CrossFadeAlpha(0, 0.2f, true);
}

}  // namespace game::hunt
