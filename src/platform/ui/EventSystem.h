#pragma once
// Routes touches to the UI: the topmost ray-cast target under a touch receives it, and the selectable
// on it or above it (if interactable) is pressed, dragged and, when released over itself, clicked. A
// touch that misses every small control by a little still presses the nearest one (TouchTarget).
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
    const std::vector<Graphic*>& DrawOrder() const;
    /// The topmost graphic that takes ray casts at a screen point, or null.
    Graphic* RaycastTop(Vec2 screen) const;
    /// Whether a touch at this point lands on the UI (so the game view ignores it).
    bool IsPointerOverUI(Vec2 screen) const { return RaycastTop(screen) != nullptr; }

    /// The smallest touch target, in canvas units: 96 is 48 CSS pixels (about 9 mm) on the smallest
    /// phone held sideways (360 CSS pixels tall). A control drawn smaller is pressed from that far around.
    float minTouchSize = 96;
    /// The interactable selectable a touch at this point presses: the one under it; else, of those whose
    /// touch area (their rect grown to minTouchSize) holds the point and that are drawn above whatever
    /// is under it, the nearest. Null when none.
    Selectable* TouchTarget(Vec2 screen) const;
    /// How far a selectable's touch area reaches through its centre, in pixels: across and up.
    Vec2 TouchExtent(const Selectable& target) const;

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
    // DrawOrder's cache.
    mutable std::vector<Root> roots_;                    ///< root canvases, in the order `order_` was made in
    mutable std::uint64_t version_ = ~std::uint64_t(0);  ///< the engine's scene version `order_` was made at
    mutable std::vector<Graphic*> order_;
};

}  // namespace platform
