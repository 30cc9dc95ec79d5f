/*
 * Works out how many pixels a canvas unit covers from the usable part of the screen, and folds the
 * canvas groups above an object into one state.
 */
#include "platform/ui/Canvas.h"

#include "platform/Engine.h"

#include <cmath>

namespace platform {

Rect Canvas::PixelRect() const {
    const auto& s = engine().screen();
    Rect whole{0, 0, float(s.width), float(s.height)};
    if (coversInsets) return whole;
    // Insets that leave too little are taken as wrong and ignored.
    const Insets& in = s.safeInsets;
    Rect safe{in.left, in.bottom, whole.width - in.left - in.right, whole.height - in.bottom - in.top};
    return safe.width >= whole.width / 2 && safe.height >= whole.height / 2 ? safe : whole;
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    Rect px = PixelRect();
    float w = std::log2(px.width / referenceResolution.x);
    float h = std::log2(px.height / referenceResolution.y);
    // Mixing the logarithms blends the two ratios geometrically: 2560 x 720 against 1280 x 720
    // gives w = 1 and h = 0, so a match of 0.5 scales by about 1.41.
    return std::pow(2.0f, w + (h - w) * matchWidthOrHeight);
}

Rect Canvas::CanvasRect() const {
    Rect px = PixelRect();
    float k = scaleFactor();
    return {px.x / k, px.y / k, px.width / k, px.height / k};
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
        // Checked after the object's own components, so a group that ignores its parents still
        // applies itself; a disabled group neither counts nor stops the walk.
        if (stop) break;
    }
    return st;
}

}  // namespace platform
