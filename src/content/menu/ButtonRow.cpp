/*
 * Recomputes the row in LateUpdate, so buttons switched on or off regroup without being told.
 */
#include "content/menu/ButtonRow.h"

#include "platform/Object.h"
#include "platform/ui/RectTransform.h"

namespace content::menu {

using namespace platform;

void ButtonRow::LateUpdate() {
    std::vector<RectTransform*> shown;
    for (GameObject* b : buttons)
        if (b->activeSelf())
            if (auto* rect = b->GetComponent<RectTransform>()) shown.push_back(rect);
    // With spacing 300 and centre 0, two buttons stand at -150 and 150, one at 0.
    float x = centreX - spacing * (static_cast<float>(shown.size()) - 1) / 2;
    for (RectTransform* rect : shown) {
        rect->anchoredPosition.x = x;
        x += spacing;
    }
}

}  // namespace content::menu
