#pragma once
// A scroll view: children of `content` are laid out in a grid (or a single row or column) and the
// content is dragged within the view's rectangle.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class RectTransform;

class ScrollLayout : public Component {
public:
    RectTransform* content = nullptr;
    Vec2 cellSize{200, 100};
    Vec2 spacing{10, 10};
    Vec2 padding{10, 10};
    /// Cells per row; 1 = a vertical list.
    int columns = 1;
    bool vertical = true;
    bool horizontal = false;

    /// Positions the active children of `content` and sizes it.
    void Layout();
    /// Moves the content by a drag delta in pixels, kept within range.
    void Scroll(Vec2 pixelDelta);
    Vec2 scrollOffset() const { return offset_; }
    void LateUpdate() override { Layout(); }

private:
    Vec2 ContentSize(int count) const;
    Vec2 offset_{0, 0};
};

}  // namespace platform
