#include "platform/ui/EventSystem.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollLayout.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace platform {

namespace {

void Collect(GameObject& o, std::vector<Graphic*>& out) {
    if (!o.activeInHierarchy()) return;
    for (auto& c : o.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) out.push_back(g);
    for (auto* child : o.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

const std::vector<Graphic*>& EventSystem::DrawOrder() {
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

Graphic* EventSystem::RaycastTop(Vec2 screen) {
    const auto& order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->enabled() || !g->raycastTarget) continue;
        auto* rt = g->rectTransform();
        if (!rt || !rt->ScreenRect().Contains(screen)) continue;
        if (!GroupStateOf(g->gameObject()).blocksRaycasts) continue;
        return g;
    }
    return nullptr;
}

void EventSystem::EarlyUpdate() {
    for (const Touch& t : engine_.input().touches()) {
        if (t.phase == TouchPhase::Began) {
            Press p;
            p.last = t.position;
            if (Graphic* g = RaycastTop(t.position)) {
                auto* sel = g->gameObject().GetComponentInParent<Selectable>();
                if (sel && sel->IsInteractable()) {
                    p.target = sel;
                    sel->OnPointerDown(t.position);
                }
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
                bool inside = false;
                if (t.phase == TouchPhase::Ended)
                    if (Graphic* g = RaycastTop(t.position))
                        inside = g->gameObject().transform().IsChildOf(sel->transform());
                sel->OnPointerUp(t.position, inside);
            }
            presses_.erase(it);
        }
    }
}

}  // namespace platform
