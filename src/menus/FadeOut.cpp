/*
 * Start looks up the object's canvas group once, and Update does nothing without it.
 */
#include "menus/FadeOut.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"

#include <algorithm>

namespace game::menus {

void FadeOut::Start() { cg = gameObject().GetComponent<platform::CanvasGroup>(); }

void FadeOut::Update() {
    auto* group = cg.get();
    if (!group) return;
    float step = float(engine().time().deltaTime) * speed;
    if (fadeOut) group->alpha += step;
    if (fadeIn) group->alpha += step;
    // Clamped after both steps: 0.9 plus two steps of 0.1 ends at 1.
    group->alpha = std::clamp(group->alpha, 0.0f, 1.0f);
}

}  // namespace game::menus
