/*
 * Works out how canvas units map to screen pixels, and folds the enabled canvas groups on an
 * object and its ancestors into one alpha and two input switches. Results are computed afresh on
 * each call.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"

#include <cmath>

namespace platform {

float Canvas::scaleFactor() const {
    const auto& s = engine().screen();
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    float w = std::log2(float(s.width) / referenceResolution.x);
    float h = std::log2(float(s.height) / referenceResolution.y);
    // Blends the two ratios as logarithms: ratios of 2 and 1 with a match of 0.5 give 2^0.5, about
    // 1.41, not 1.5.
    return std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
}

Rect Canvas::CanvasRect() const {
    const auto& s = engine().screen();
    float k = scaleFactor();
    return {0, 0, float(s.width) / k, float(s.height) / k};
}

GroupState GroupStateOf(const GameObject& object) {
    GroupState st;
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const auto& groups = t->gameObject().components();
        bool stop = false;
        for (auto& c : groups) {
            auto* g = dynamic_cast<CanvasGroup*>(c.get());
            if (!g || !g->enabled()) continue;
            st.alpha *= g->alpha;
            st.interactable = st.interactable && g->interactable;
            st.blocksRaycasts = st.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Checked after the whole object, so its other groups still count.
        if (stop) break;
    }
    return st;
}

}  // namespace platform
