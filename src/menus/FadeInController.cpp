/*
 * Update adds frame time times kRate to the image's alpha, capped at 1, so a fade from 0 takes
 * about 0.67 s.
 */
#include "menus/FadeInController.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game::menus {

namespace {
constexpr float kRate = 1.5f;  // alpha per second
}

void FadeInController::Update() {
    auto* img = gameObject().GetComponent<platform::Image>();
    if (!img) return;
    if (img->color.a < 1) img->color.a = std::min(1.0f, img->color.a + float(engine().time().deltaTime) * kRate);
    if (img->color.a >= 1) SetEnabled(false);
}

}  // namespace game::menus
