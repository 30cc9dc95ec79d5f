#pragma once
// Routes touches to the UI: the topmost ray-cast target under a touch receives it, and the selectable
// on it or above it (if interactable) is pressed, dragged and, when released over itself, clicked.
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/System.h"

#include <cstdint>
#include <map>
#include <vector>

namespace platform {

class Canvas;
class Engine;
class Graphic;
class ScrollLayout;
class Selectable;

class EventSystem : public System {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}

    /// Graphics of active objects in drawing order (first drawn first): canvases by sorting order,
    /// then the hierarchy. Disabled ones are in it: the caller skips them. Kept until the scene or a
    /// root canvas's sorting order changes.
    const std::vector<Graphic*>& DrawOrder();
    /// The topmost graphic that takes ray casts at a screen point, or null.
    Graphic* RaycastTop(Vec2 screen);
    /// Whether a touch at this point lands on the UI (so the game view ignores it).
    bool IsPointerOverUI(Vec2 screen) { return RaycastTop(screen) != nullptr; }

    void EarlyUpdate() override;
    void OnSceneUnloaded() override { presses_.clear(); }

private:
    struct Press {
        Ref<Selectable> target;
        Ref<ScrollLayout> scroll;
        Vec2 last{0, 0};
    };
    Engine& engine_;
    std::map<int, Press> presses_;
    struct Root {
        Canvas* canvas;
        int sortingOrder;
    };
    std::vector<Root> roots_;                    ///< root canvases, in the order `order_` was made in
    std::uint64_t version_ = ~std::uint64_t(0);  ///< the engine's scene version `order_` was made at
    std::vector<Graphic*> order_;
};

}  // namespace platform
