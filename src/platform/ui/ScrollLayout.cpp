/*
 * Places the active children of the content in rows from the top left, sizes the content to hold
 * them, and shifts it by the scroll offset. Scroll changes only the offset and then lays out
 * again; the per-frame Layout overwrites positions set on the children elsewhere.
 */
#include "platform/ui/ScrollLayout.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace platform {

Vec2 ScrollLayout::ContentSize(int count) const {
    int cols = std::max(1, columns);
    // Rounds up, so a part-filled row counts: 7 cells in 3 columns make (7 + 2) / 3 = 3 rows.
    int rows = (count + cols - 1) / cols;
    return {padding.x * 2 + cols * cellSize.x + std::max(0, cols - 1) * spacing.x,
            padding.y * 2 + rows * cellSize.y + std::max(0, rows - 1) * spacing.y};
}

void ScrollLayout::Layout() {
    if (!content) return;
    int cols = std::max(1, columns);
    int i = 0;
    for (auto* child : content->transform().children()) {
        auto& o = child->gameObject();
        // Skipped children don't advance i, so they leave no gap.
        if (!o.activeSelf()) continue;
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt) continue;
        int row = i / cols, col = i % cols;
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->sizeDelta = cellSize;
        // Y grows upwards from the top-left anchor, so lower rows need negative values.
        rt->anchoredPosition = {padding.x + col * (cellSize.x + spacing.x),
                                -(padding.y + row * (cellSize.y + spacing.y))};
        ++i;
    }
    Vec2 size = ContentSize(i);
    content->anchorMin = content->anchorMax = {0, 1};
    content->pivot = {0, 1};
    content->sizeDelta = size;
    content->anchoredPosition = {-offset_.x, offset_.y};
}

void ScrollLayout::Scroll(Vec2 pixelDelta) {
    auto* view = gameObject().GetComponent<RectTransform>();
    if (!content || !view) return;
    float k = 1;
    if (auto* c = view->canvas()) k = c->scaleFactor();
    Vec2 d = pixelDelta / k;
    Rect viewRect = view->CanvasRect();
    Vec2 size = content->sizeDelta;
    // The inner max keeps the upper bound at zero when the content is smaller than the view, as
    // std::clamp needs ordered bounds.
    if (horizontal) offset_.x = std::clamp(offset_.x - d.x, 0.0f, std::max(0.0f, size.x - viewRect.width));
    if (vertical) offset_.y = std::clamp(offset_.y + d.y, 0.0f, std::max(0.0f, size.y - viewRect.height));
    Layout();
}

}  // namespace platform
