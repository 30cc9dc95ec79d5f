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
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
    for (auto* child : o.transform().children()) Collect(child->gameObject(), out);
}

}  // namespace

std::vector<Graphic*> EventSystem::DrawOrder() const {
    std::vector<Canvas*> roots;
    for (auto* c : engine_.FindObjectsOfType<Canvas>()) {
        auto* parent = c->transform().parent();
        if (!parent || !parent->gameObject().GetComponentInParent<Canvas>()) roots.push_back(c);
    }
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<Graphic*> out;
    for (auto* c : roots) Collect(c->gameObject(), out);
    return out;
}

Graphic* EventSystem::RaycastTop(Vec2 screen) const {
    auto order = DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        // What is not drawn cannot be what the finger meant: the renderer skips the same graphics.
        if (!g->raycastTarget || !g->Drawn()) continue;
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
