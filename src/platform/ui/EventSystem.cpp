#include "platform/ui/EventSystem.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollLayout.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

void Collect(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    for (auto* child : o.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

const std::vector<Graphic*>& EventSystem::DrawOrder() const {
    // Made again only when the scene changed or a root canvas's sorting order did: the renderer
    // asks every frame, and walking the hierarchy with a cast per component is not free.
    bool same = version_ == engine_.sceneVersion();
    for (const Root& r : roots_) same = same && r.canvas->sortingOrder == r.sortingOrder;
    if (same) return order_;
    roots_.clear();
    for (auto* c : engine_.ObjectsOfType<Canvas>()) {
        auto* parent = c->transform().parent();
        if (!parent || !parent->gameObject().GetComponentInParent<Canvas>()) roots_.push_back({c, c->sortingOrder});
    }
    std::stable_sort(roots_.begin(), roots_.end(),
                     [](const Root& a, const Root& b) { return a.sortingOrder < b.sortingOrder; });
    order_.clear();
    for (const Root& r : roots_) Collect(r.canvas->gameObject(), order_);
    version_ = engine_.sceneVersion();
    return order_;
}

namespace {

Selectable* InteractableOf(const Graphic& g) {
    auto* sel = g.gameObject().GetComponentInParent<Selectable>();
    return sel && sel->IsInteractable() ? sel : nullptr;
}

bool TakesTouches(const Graphic& g) {
    // What is not drawn cannot be what the finger meant: the renderer skips the same graphics.
    return g.enabled() && g.raycastTarget && g.Drawn() && g.rectTransform() &&
           GroupStateOf(g.gameObject()).blocksRaycasts;
}

float Distance(Rect r, Vec2 p) {
    float dx = std::max({r.x - p.x, 0.0f, p.x - (r.x + r.width)});
    float dy = std::max({r.y - p.y, 0.0f, p.y - (r.y + r.height)});
    return std::sqrt(dx * dx + dy * dy);
}

Rect Union(Rect a, Rect b) {
    if (a.width <= 0 || a.height <= 0) return b;
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// `r` grown about its centre to at least `side` pixels each way, moved onto the screen where it would
/// reach past an edge (a control at the edge grows inward).
Rect AtLeast(Rect r, float side, Vec2 screen) {
    Vec2 c = r.center();
    float w = std::max(r.width, side), h = std::max(r.height, side);
    // Onto the screen as far as it goes, but always around the control itself.
    auto place = [](float centre, float size, float from, float length, float edge) {
        float at = std::clamp(centre - size / 2, 0.0f, std::max(0.0f, edge - size));
        return std::clamp(at, from + length - size, from);
    };
    return {place(c.x, w, r.x, r.width, screen.x), place(c.y, h, r.y, r.height, screen.y), w, h};
}

}  // namespace

Graphic* EventSystem::RaycastTop(Vec2 screen) const {
    const auto& order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (TakesTouches(*g) && g->rectTransform()->ScreenRect().Contains(screen)) return g;
    }
    return nullptr;
}

Selectable* EventSystem::TouchTarget(Vec2 screen) const {
    const auto& order = DrawOrder();
    // The topmost graphic under the point: its selectable, if any, takes the touch.
    std::size_t hit = 0;  // graphics from this index on are drawn above what is under the point
    for (std::size_t i = order.size(); i-- > 0;) {
        Graphic* g = order[i];
        if (!TakesTouches(*g) || !g->rectTransform()->ScreenRect().Contains(screen)) continue;
        if (Selectable* sel = InteractableOf(*g)) return sel;
        if (g->gameObject().GetComponentInParent<Selectable>()) return nullptr;  // a control that is off
        hit = i + 1;
        break;
    }
    // Near a small control: the rect of each one drawn above that, from all its graphics.
    std::map<Selectable*, Rect> rects;
    for (std::size_t i = hit; i < order.size(); ++i)
        if (Selectable* sel = TakesTouches(*order[i]) ? InteractableOf(*order[i]) : nullptr)
            rects[sel] = Union(rects[sel], order[i]->rectTransform()->ScreenRect());
    const Vec2 size{float(engine_.screen().width), float(engine_.screen().height)};
    Selectable* nearest = nullptr;
    float best = 0;
    for (auto& [sel, rect] : rects) {
        float k = 1;
        if (auto* c = sel->gameObject().GetComponentInParent<Canvas>()) k = c->scaleFactor();
        if (!AtLeast(rect, minTouchSize * k, size).Contains(screen)) continue;
        float d = Distance(rect, screen);
        if (!nearest || d < best) nearest = sel, best = d;
    }
    return nearest;
}

Vec2 EventSystem::TouchExtent(const Selectable& target) const {
    auto* rt = target.gameObject().GetComponent<RectTransform>();
    if (!rt) return {0, 0};
    const Vec2 c = rt->ScreenRect().center();
    const auto& s = engine_.screen();
    // Quarter-pixel steps out from the centre, each way, while the touch still lands on the target.
    constexpr float kStep = 0.25f;
    auto reach = [&](Vec2 direction) {
        float n = 0;
        for (Vec2 p = c + direction * kStep; p.x >= 0 && p.y >= 0 && p.x <= float(s.width) && p.y <= float(s.height);
             p += direction * kStep) {
            if (TouchTarget(p) != &target) break;
            ++n;
        }
        return n * kStep;
    };
    if (TouchTarget(c) != &target) return {0, 0};
    return {reach({1, 0}) + reach({-1, 0}), reach({0, 1}) + reach({0, -1})};
}

void EventSystem::EarlyUpdate() {
    for (const Touch& t : engine_.input().touches()) {
        if (t.phase == TouchPhase::Began) {
            Press p;
            p.last = t.position;
            if (Selectable* sel = TouchTarget(t.position)) {
                p.target = sel;
                sel->OnPointerDown(t.position);
                p.scroll = sel->gameObject().GetComponentInParent<ScrollLayout>();
            } else if (Graphic* g = RaycastTop(t.position)) {
                p.scroll = g->gameObject().GetComponentInParent<ScrollLayout>();
            }
            presses_[t.fingerId] = p;
            continue;
        }
        auto it = presses_.find(t.fingerId);
        if (it == presses_.end()) continue;
        Press& p = it->second;
        if (t.phase == TouchPhase::Moved) {
            if (p.target) p.target->OnDrag(t.position);
            if (p.scroll && !dynamic_cast<Slider*>(p.target.get())) p.scroll->Scroll(t.position - p.last);
            p.last = t.position;
        } else if (t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled) {
            if (auto* sel = p.target.get()) {
                bool inside = t.phase == TouchPhase::Ended && TouchTarget(t.position) == sel;
                sel->OnPointerUp(t.position, inside);
            }
            presses_.erase(it);
        }
    }
}

}  // namespace platform
