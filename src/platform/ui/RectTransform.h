#pragma once
// Layout of a UI object inside its parent's rectangle: anchors, pivot, position and size in canvas
// units. Screen rectangles are in pixels with the origin at the bottom-left.
#include "platform/Component.h"
#include "platform/Gui.h"
#include "platform/Math.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};

    /// Stretch to fill the parent, with optional insets (left, bottom, right, top).
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
    /// Fixed size at a position relative to an anchor point of the parent (pivot = anchor).
    void Place(Vec2 anchor, Vec2 position, Vec2 size);

    /// Rectangle in canvas units.
    Rect CanvasRect() const;
    /// Rectangle in screen pixels (origin bottom-left).
    Rect ScreenRect() const;
    Canvas* canvas() const;
    /// The uniform scale of the object and its parents (pop-up animations).
    float hierarchyScale() const;
};

}  // namespace platform
