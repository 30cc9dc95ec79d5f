/*
 * Turns pointer events into button clicks, slider values and toggle flips. The base class tracks
 * the press, and the pointer-up overrides update it before they check again that the control is
 * interactable, as it may have been switched off mid-press. New slider and toggle values are
 * stored and shown before listeners are called.
 */
#include "platform/ui/Selectable.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && GroupStateOf(gameObject()).interactable;
}

Color Selectable::CurrentTint() const {
    if (!IsInteractable()) return disabledColor;
    return pressed_ ? pressedColor : normalColor;
}

void Button::OnPointerUp(Vec2 screen, bool inside) {
    Selectable::OnPointerUp(screen, inside);
    if (inside && IsInteractable()) onClick.Invoke();
}

float Slider::Clamp(float v) const {
    // std::clamp needs its low bound no greater than its high one, so the limits are sorted;
    // minValue may then exceed maxValue.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clamp(v);
    // Compared after rounding: on a whole-number slider at 3, a drag to 3.4 notifies nobody.
    if (v == value_) return;
    value_ = v;
    ShowValue();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    ShowValue();
}

void Slider::ShowValue() {
    float t = normalizedValue();
    if (auto* f = fill.get()) f->fillAmount = t;
    if (auto* h = handle.get()) {
        h->anchorMin = h->anchorMax = vertical ? Vec2{0.5f, t} : Vec2{t, 0.5f};
        h->pivot = {0.5f, 0.5f};
        h->anchoredPosition = {0, 0};
    }
}

float Slider::normalizedValue() const { return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue); }

void Slider::SetFromScreen(Vec2 screen) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->ScreenRect();
    // The floor of one pixel avoids dividing by zero on an empty track. A touch at x = 150 on a
    // track starting at 100 and 200 wide gives t = 0.25, which is 2 on a range of 0 to 8.
    float t = vertical ? (screen.y - r.y) / std::max(1.0f, r.height) : (screen.x - r.x) / std::max(1.0f, r.width);
    SetValue(minValue + std::clamp(t, 0.0f, 1.0f) * (maxValue - minValue));
}

void Slider::OnPointerDown(Vec2 screen) {
    Selectable::OnPointerDown(screen);
    if (IsInteractable()) SetFromScreen(screen);
}

void Slider::OnDrag(Vec2 screen) {
    if (IsInteractable()) SetFromScreen(screen);
}

void Toggle::SetIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    if (graphic) graphic->SetFadeAlpha(on ? 1.0f : 0.0f);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerUp(Vec2 screen, bool inside) {
    Selectable::OnPointerUp(screen, inside);
    if (inside && IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace platform
