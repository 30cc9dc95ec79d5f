/*
 * Wraps the platform's UI factory so that the menu's screens share one set of fonts, colours and
 * drawn pictures. Each builder makes a child under the given parent, adjusts it and returns a
 * reference to it, which the caller may use to change it further. The overloads taking a `Place`
 * unpack it and forward to the longer ones, so a change of behaviour belongs in the latter.
 * Buttons and cards ask `MenuArt` for a picture of their exact size; pictures, cards, bars and the
 * backdrop let touches through.
 */
#include "content/menu/MenuWidgets.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Render.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

namespace {
// The header's height; panels keep clear of it.
constexpr float kHeaderHeight = 84;
}  // namespace

Text& Label(GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor, Vec2 pos, Vec2 size,
            int fontSize, TextAnchor align, Color color, bool bold) {
    Text& t = ui::MakeText(parent, name, text, anchor, pos, size, fontSize, align, color);
    t.bold = bold;
    return t;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& text, const Place& place, int fontSize,
            TextAnchor align, Color color, bool bold) {
    return Label(parent, name, text, place.anchor, place.pos, place.size, fontSize, align, color, bold);
}

// The tint is white so that the drawn face shows in its own colours; the look comes only from the
// sprite. MakeButton builds the label as a child called `name` plus "Label", which is how it is
// found and restyled here. Callers that rename the label must do so afterwards.
Button& FaceButton(MenuArt& art, GameObject& parent, const std::string& name, const std::string& label, Place place,
                   Face face, std::function<void()> onClick) {
    Button& b = ui::MakeButton(parent, name, label, place.anchor, place.pos, place.size, Color::White(), face.fontSize);
    if (auto* image = b.gameObject().GetComponent<Image>()) image->sprite = art.Button(face.look, place.size);
    if (auto* text = b.gameObject().transform().Find(name + "Label")) {
        if (auto* t = text->gameObject().GetComponent<Text>()) {
            t->bold = true;
            t->color = kInk;
        }
    }
    // An empty std::function throws when it is called, so a button without an action gets no
    // listener at all.
    if (onClick) b.onClick.AddListener(std::move(onClick));
    return b;
}

// The sprite keeps its proportions inside `size`, so a box of another shape leaves part of itself
// empty instead of distorting the picture.
Image& Picture(GameObject& parent, const std::string& name, const SpritePtr& sprite, Vec2 anchor, Vec2 pos, Vec2 size) {
    Image& image = ui::MakeImage(parent, name, anchor, pos, size, Color::White(), sprite);
    image.raycastTarget = false;
    image.preserveAspect = true;
    return image;
}

Image& Picture(GameObject& parent, const std::string& name, const SpritePtr& sprite, const Place& place) {
    return Picture(parent, name, sprite, place.anchor, place.pos, place.size);
}

GameObject& Card(MenuArt& art, GameObject& parent, const std::string& name, const Place& place, Color fill) {
    return Card(art, parent, name, place.anchor, place.pos, place.size, fill);
}

// `fill` is painted into the sprite, hence the white tint: tinting with `fill` as well would apply
// the colour twice. The picture is drawn for this size, so resizing the card later would stretch
// its rounded corners.
GameObject& Card(MenuArt& art, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                 Color fill) {
    Image& image = ui::MakeImage(parent, name, anchor, pos, size, Color::White(), art.Card(size, fill));
    image.raycastTarget = false;
    return image.gameObject();
}

void MenuCamera(Engine& engine) {
    GameObject& cam = engine.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    auto* camera = cam.AddComponent<Camera>();
    camera->clearFlags = CameraClear::SolidColor;
    camera->backgroundColor = {0.05f, 0.09f, 0.07f, 1};
}

// Stretch makes the picture follow the root's size, so 1280 by 720 is only what it starts with.
void Backdrop(const MenuArt& art, GameObject& root) {
    Image& backdrop = ui::MakeImage(root, "backdrop", {0.5f, 0.5f}, {0, 0}, {1280, 720}, Color::White(), art.backdrop);
    ui::RectOf(backdrop.gameObject()).Stretch();
    backdrop.raycastTarget = false;
}

// The panel leaves the header's 84 units free at the top. It starts hidden, so the caller has to
// show it.
CanvasGroup& MenuPanel(GameObject& parent, const std::string& name) {
    CanvasGroup& panel = ui::MakePanel(parent, name);
    ui::RectOf(panel.gameObject()).Stretch(0, 0, 0, kHeaderHeight);
    panel.Show(false);
    return panel;
}

Text& PanelTitle(GameObject& panel, const std::string& name, const std::string& text) {
    return Label(panel, name, text, {0.5f, 1}, {0, -12}, {760, 64}, 44, TextAnchor::MiddleCenter, kInk, true);
}

// The caption is 28 high and its centre lies 14 above the value's top edge, so the two boxes just
// touch. With `size.y` 60 the value spans -30 to 30 around `pos` and the caption 30 to 58.
Text& CaptionedValue(GameObject& parent, const std::string& name, const std::string& caption, Vec2 pos, Vec2 size) {
    Label(parent, name + "Caption", caption, {0.5f, 0.5f}, pos + Vec2{0, size.y * 0.5f + 14}, {size.x, 28}, 17,
          TextAnchor::MiddleCenter, kDim);
    return Label(parent, name, "", {0.5f, 0.5f}, pos, size, 32, TextAnchor::MiddleCenter, kInk, true);
}

// The track is made first, at the same place and size, so that the fill lies over it. Only the
// fill is returned: moving or hiding it leaves the track, named `name` plus "Track", where it is.
Image& Bar(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color fill) {
    Image& track = ui::MakeImage(parent, name + "Track", anchor, pos, size, {0, 0, 0, 0.55f});
    track.raycastTarget = false;
    Image& bar = ui::MakeImage(parent, name, anchor, pos, size, fill);
    bar.raycastTarget = false;
    bar.fillMethod = FillMethod::Horizontal;
    bar.fillAmount = 0;
    return bar;
}

Image& Bar(GameObject& parent, const std::string& name, const Place& place, Color fill) {
    return Bar(parent, name, place.anchor, place.pos, place.size, fill);
}

}  // namespace content::menu
