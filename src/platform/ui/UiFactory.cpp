/*
 * Builds UI objects in layers: a placed child comes first, images and texts go on it, and buttons,
 * sliders and toggles are put together from those. Each child copies its parent's layer, so the
 * one set on the canvas runs down the tree. In sliders and toggles the decorative images have
 * raycastTarget off, which leaves the control's own background image to take the touches.
 */
#include "platform/ui/UiFactory.h"

#include "platform/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

#include <algorithm>

namespace platform::ui {

RectTransform& RectOf(GameObject& o) {
    // Reuses a rect transform that is already there, so calling this again on the same object does
    // not add a second one.
    if (auto* rt = o.GetComponent<RectTransform>()) return *rt;
    return *o.AddComponent<RectTransform>();
}

Canvas& MakeCanvas(Engine& engine, const std::string& name, int sortingOrder) {
    engine.Service<EventSystem>();
    GameObject& o = engine.CreateObject(name);
    o.layer = 5;
    auto* rt = o.AddComponent<RectTransform>();
    rt->Stretch();
    auto* c = o.AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return *c;
}

GameObject& MakeRect(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject& o = parent.AddChild(name);
    o.layer = parent.layer;
    RectOf(o).Place(anchor, pos, size);
    return o;
}

CanvasGroup& MakePanel(GameObject& parent, const std::string& name, Color background) {
    GameObject& o = parent.AddChild(name);
    o.layer = parent.layer;
    RectOf(o).Stretch();
    // A fully clear background gets no image, so the panel itself takes no touches; with an image,
    // it catches touches across its whole area while drawn. The canvas group is added either way.
    if (background.a > 0) {
        auto* img = o.AddComponent<Image>();
        img->color = background;
    }
    return *o.AddComponent<CanvasGroup>();
}

Image& MakeImage(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                 SpritePtr sprite) {
    GameObject& o = MakeRect(parent, name, anchor, pos, size);
    auto* img = o.AddComponent<Image>();
    img->color = color;
    img->sprite = std::move(sprite);
    return *img;
}

Text& MakeText(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
               int fontSize, TextAnchor align, Color color) {
    GameObject& o = MakeRect(parent, name, anchor, pos, size);
    auto* t = o.AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = align;
    t->color = color;
    return *t;
}

Button& MakeButton(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                   Vec2 size, Color background, int fontSize) {
    Image& img = MakeImage(parent, name, anchor, pos, size, background);
    auto* b = img.gameObject().AddComponent<Button>();
    b->targetGraphic = &img;
    if (!label.empty()) {
        auto& t = MakeText(img.gameObject(), name + "Label", label, {0.5f, 0.5f}, {0, 0}, size, fontSize);
        // Replaces the fixed placement made just above, so the label follows the button's size,
        // inset by 6 at the sides and 4 at the top and bottom.
        RectOf(t.gameObject()).Stretch(6, 4, 6, 4);
        t.bestFit = true;
    }
    return *b;
}

Slider& MakeSlider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, float min, float max,
                   float value) {
    Image& track = MakeImage(parent, name, anchor, pos, size, {0.15f, 0.15f, 0.15f, 0.8f});
    auto* s = track.gameObject().AddComponent<Slider>();
    s->targetGraphic = &track;
    s->minValue = min;
    s->maxValue = max;
    // The limits must be set first because this clamps to them: a value of 5 would become 1 under
    // the default range of 0 to 1. Neither fill nor handle is set yet, so only the number is
    // stored here.
    s->SetValueWithoutNotify(value);
    Image& fill = MakeImage(track.gameObject(), name + "Fill", {0, 0.5f}, {0, 0}, size, {0.9f, 0.7f, 0.2f, 1});
    fill.raycastTarget = false;
    RectOf(fill.gameObject()).Stretch(2, 2, 2, 2);
    fill.fillMethod = FillMethod::Horizontal;
    s->fill = &fill;
    // Drawn over the fill, a little taller than the track so it reads as something to drag.
    float knob = std::min(size.x, size.y) * 1.2f;
    // A 300 x 40 track gets a 48 x 48 knob. The anchor given here is provisional, as the slider
    // moves it to the value.
    Image& handle =
        MakeImage(track.gameObject(), name + "Handle", {0, 0.5f}, {0, 0}, {knob, knob}, {0.95f, 0.95f, 0.92f, 1});
    handle.raycastTarget = false;
    s->handle = &RectOf(handle.gameObject());
    // Repeated now that the fill and handle are attached, so both show the value at once rather
    // than from Start on. No listener is called.
    s->SetValueWithoutNotify(value);
    return *s;
}

Toggle& MakeToggle(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 pos,
                   Vec2 size, bool on) {
    GameObject& o = MakeRect(parent, name, anchor, pos, size);
    auto* bg = o.AddComponent<Image>();
    // Practically unseen, but above Graphic::kInvisibleAlpha (0.001), so the whole rectangle,
    // label included, can take touches. At alpha 0 it would count as not drawn and be passed over.
    bg->color = {0, 0, 0, 0.01f};
    auto* t = o.AddComponent<Toggle>();
    // Anchored at the left edge: the box fills the first size.y pixels, the label the rest.
    Image& box = MakeImage(o, name + "Box", {0, 0.5f}, {size.y * 0.1f, 0}, {size.y * 0.8f, size.y * 0.8f},
                           {0.9f, 0.9f, 0.9f, 1});
    box.raycastTarget = false;
    Image& check = MakeImage(box.gameObject(), name + "Check", {0.5f, 0.5f}, {0, 0}, {size.y * 0.5f, size.y * 0.5f},
                             {0.2f, 0.6f, 0.2f, 1});
    check.raycastTarget = false;
    t->targetGraphic = &box;
    t->graphic = &check;
    t->SetIsOnWithoutNotify(on);
    // SetIsOnWithoutNotify stores the flag without touching the check mark, so its alpha is
    // matched to the state here; later changes through SetIsOn do both.
    check.SetFadeAlpha(on ? 1.0f : 0.0f);
    if (!label.empty()) {
        // In a 300 x 50 toggle the box is 40 wide and starts at 5, and the label starts at 50 and
        // is 250 wide.
        MakeText(o, name + "Label", label, {0, 0.5f}, {size.y, 0}, {size.x - size.y, size.y}, 26,
                 TextAnchor::MiddleLeft);
    }
    return *t;
}

}  // namespace platform::ui
