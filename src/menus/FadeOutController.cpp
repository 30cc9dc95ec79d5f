/*
 * OnEnable resets the image to opaque black and Update lowers its alpha to 0, so enabling the
 * component again replays the whole fade.
 */
#include "menus/FadeOutController.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game::menus {

namespace {
constexpr float kRate = 0.5f;  // alpha per second: a full fade takes 2 s
}

void FadeOutController::OnEnable() {
    if (auto* img = gameObject().GetComponent<platform::Image>()) img->color = {0, 0, 0, 1};
}

void FadeOutController::Update() {
    auto* img = gameObject().GetComponent<platform::Image>();
    if (!img) return;
    if (img->color.a > 0) img->color.a = std::max(0.0f, img->color.a - float(engine().time().deltaTime) * kRate);
    // Tested after the step, so the frame that reaches 0 is also the last.
    if (img->color.a <= 0) SetEnabled(false);
}

}  // namespace game::menus
