#pragma once
// Root of a UI tree, scaled from its reference resolution to the screen by height, and the canvas
// group that fades a subtree and switches its input.
#include "platform/Component.h"
#include "platform/Gui.h"

namespace platform {

class Canvas : public Component {
public:
    int sortingOrder = 0;
    Vec2 referenceResolution{1280, 720};
    /// 0 matches width, 1 matches height.
    float matchWidthOrHeight = 1;
    /// False: the canvas is the part of the screen inside its safe insets (buttons and text stay clear
    /// of a notch); true: the whole screen, for what must cover it all (a scope's mask).
    bool coversInsets = false;

    /// Canvas units to pixels.
    float scaleFactor() const;
    /// The whole canvas in canvas units.
    Rect CanvasRect() const;

private:
    /// The part of the screen the canvas covers, in pixels.
    Rect PixelRect() const;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// Shown: alpha 1 with input on; hidden: alpha 0 with input off.
    void Show(bool shown) {
        alpha = shown ? 1.0f : 0.0f;
        interactable = shown;
        blocksRaycasts = shown;
    }
};

/// What the canvas groups above an object allow.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const GameObject& object);

}  // namespace platform
