/*
 * Turns anchors, pivot, position and size into rectangles. CanvasRect climbs the parents
 * recursively until it meets a canvas or the bare screen, then each level applies its own anchors
 * on the way back down. ScreenRect converts that result to pixels and applies the hierarchy's
 * scale. Nothing is cached, so a changed field counts from the next call.
 */
#include "platform/ui/RectTransform.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    // With anchors on the parent's edges, sizeDelta is a difference from the parent's size. Insets
    // of 6 left and 2 right in a 100-wide parent give width 92 and a centre shifted by 2, so the
    // rectangle spans 6 to 98.
    sizeDelta = {-(left + right), -(bottom + top)};
    anchoredPosition = {(left - right) * 0.5f, (bottom - top) * 0.5f};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

Canvas* RectTransform::canvas() const { return gameObject().GetComponentInParent<Canvas>(); }

Rect RectTransform::CanvasRect() const {
    Rect parentRect;
    Transform* p = transform().parent();
    RectTransform* parentRt = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    // A canvas without a parent rectangle takes the canvas's own size, so its anchors and
    // sizeDelta are ignored.
    if (auto* own = gameObject().GetComponent<Canvas>(); own && !parentRt) return own->CanvasRect();
    if (parentRt) {
        parentRect = parentRt->CanvasRect();
    } else if (auto* c = canvas()) {
        parentRect = c->CanvasRect();
    } else {
        const auto& s = engine().screen();
        parentRect = {0, 0, float(s.width), float(s.height)};
    }
    Vec2 pMin{parentRect.x, parentRect.y}, pSize{parentRect.width, parentRect.height};
    Vec2 aMin = pMin + anchorMin * pSize, aMax = pMin + anchorMax * pSize;
    Vec2 size = (aMax - aMin) + sizeDelta;
    Vec2 pivotPos = aMin + (aMax - aMin) * pivot + anchoredPosition;
    Vec2 min = pivotPos - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

float RectTransform::hierarchyScale() const {
    float s = 1;
    // Only x is read, so a differing y scale has no effect here.
    for (const Transform* t = &transform(); t; t = t->parent()) s *= t->localScale.value().x;
    return s;
}

Rect RectTransform::ScreenRect() const {
    Rect r = CanvasRect();
    float k = 1;
    if (auto* c = canvas()) k = c->scaleFactor();
    Rect px{r.x * k, r.y * k, r.width * k, r.height * k};
    float s = hierarchyScale();
    if (s != 1) {  // scaled about the centre
        Vec2 c = px.center();
        px = {c.x - px.width * s / 2, c.y - px.height * s / 2, px.width * s, px.height * s};
    }
    return px;
}

}  // namespace platform
