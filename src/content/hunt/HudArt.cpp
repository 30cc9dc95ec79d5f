/*
 * Paints the hunt's icons, radar face and countdown ring from distance functions, and dresses
 * controls and sliders with them. An icon goes from its list of parts through one evaluator into a
 * Painter, which fills layer upon layer and hands back a texture. HudArt wraps these drawings in
 * deferred textures, and the dressing functions take their sprites from it. Coordinates are in
 * pixels with y pointing up.
 */
#include "content/hunt/HudArt.h"

#include "content/menu/MenuWidgets.h"
#include "content/menu/Painter.h"

#include "platform/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <cmath>
#include <vector>

namespace content::hunt {

using namespace platform;
using menu::Capsule;
using menu::Circle;
using menu::Painter;
using menu::RoundBox;
using menu::Sdf;

namespace {

constexpr int kIconSide = 96, kRadarSide = 256, kRingSide = 128;
constexpr float kPi = 3.14159265f;

// Icons are lists of parts, each added to the shape or cut out of what came before it; one evaluator
// draws them all, so each picture costs data, not code.
struct Part {
    enum Kind { Disc, Ring, Line, Box, Triangle } kind;
    // What b and c hold depends on the kind: a line's other end, a box's half extents, a
    // triangle's remaining corners, or a ring's radius in b.x with size as half its stroke.
    Vec2 a, b{}, c{};
    float size = 0;  ///< radius, half width, or (box) corner radius
    bool cut = false;
};
using Shape = std::vector<Part>;

float TriangleDistance(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    std::vector<Vec2> corners{a, b, c};
    return menu::Polygon(p, corners);
}

float PartDistance(const Part& part, Vec2 p) {
    switch (part.kind) {
        case Part::Disc: return Circle(p, part.a, part.size);
        // Distance to the circle's line, less half the stroke. With radius 27 and half width 5, a
        // point 30 from the centre gives |30 - 27| - 5 = -2, which is inside.
        case Part::Ring: return std::abs(Circle(p, part.a, part.b.x)) - part.size;
        case Part::Line: return Capsule(p, part.a, part.b, part.size);
        case Part::Box: return RoundBox(p, part.a, part.b, part.size);
        case Part::Triangle: return TriangleDistance(p, part.a, part.b, part.c);
    }
    // Far outside everything, so an unknown kind neither adds to a shape nor cuts from it.
    return 1e9f;
}

// Negative means inside. Adding takes the smaller distance; cutting takes the larger of d and -e,
// so a point at d = -4 that lies 1 deep in the cut becomes 1, outside. Order matters: a cut acts
// only on the parts listed before it, and an empty shape stays at 1e9.
float ShapeDistance(const Shape& shape, Vec2 p) {
    float d = 1e9f;
    for (const Part& part : shape) {
        float e = PartDistance(part, p);
        d = part.cut ? std::max(d, -e) : std::min(d, e);
    }
    return d;
}

/// The shape as the painter takes it, moved by `offset`.
Sdf ShapeSdf(Shape shape, Vec2 offset = {0, 0}) {
    // The function owns its shape, so it stays valid after the caller's copy is gone. Moving the
    // shape means sampling backwards: with offset {1.5, -2.5}, the point (49.5, 45.5) reads the
    // shape at (48, 48).
    return [shape = std::move(shape), offset](Vec2 p) { return ShapeDistance(shape, p - offset); };
}

Part Ring(Vec2 centre, float radius, float halfWidth) { return {Part::Ring, centre, {radius, 0}, {}, halfWidth}; }
Part Line(Vec2 a, Vec2 b, float halfWidth) { return {Part::Line, a, b, {}, halfWidth}; }
Part Box(Vec2 centre, Vec2 half, float corner) { return {Part::Box, centre, half, {}, corner}; }
Part Tri(Vec2 a, Vec2 b, Vec2 c, bool cut = false) { return {Part::Triangle, a, b, c, 0, cut}; }
Part Disc(Vec2 centre, float radius) { return {Part::Disc, centre, {}, {}, radius}; }

Shape ReloadShape() {
    // Three quarters of a ring turning anticlockwise, its arrowhead where it ends.
    const Vec2 c{48, 48};
    // The gap runs from 25 to 95 degrees. The cutting triangle reaches 80 out along both angles,
    // so even its far side passes beyond the ring's outer edge at 32. The arrowhead points into
    // the gap and must therefore come after the cut, or it would be cut away too.
    const float r = 27, gapFrom = 25 * kPi / 180, gapTo = 95 * kPi / 180;
    Vec2 radial{std::cos(gapFrom), std::sin(gapFrom)}, tangent{-radial.y, radial.x};
    Vec2 end = c + radial * r;
    return {Ring(c, r, 5), Tri(c, c + radial * 80.0f, c + Vec2{std::cos(gapTo), std::sin(gapTo)} * 80.0f, true),
            Tri(end + radial * 13.0f, end - radial * 13.0f, end + tangent * 16.0f)};
}

Shape ShapeOf(HudIcon icon) {
    const Vec2 c{48, 48};
    switch (icon) {
        // The cross lines start 11 from the centre, and their round ends reach in to 8, which
        // leaves 4 pixels clear around the dot of radius 4.
        case HudIcon::Scope:
            return {Ring(c, 29, 4),
                    Line(c + Vec2{11, 0}, c + Vec2{40, 0}, 3),
                    Line(c - Vec2{11, 0}, c - Vec2{40, 0}, 3),
                    Line(c + Vec2{0, 11}, c + Vec2{0, 40}, 3),
                    Line(c - Vec2{0, 11}, c - Vec2{0, 40}, 3),
                    Disc(c, 4)};
        case HudIcon::Reload: return ReloadShape();
        case HudIcon::Fire:
            // A cartridge standing up: the rounded bullet, the case, the rim.
            return {Line({48, 52}, {48, 70}, 12), Tri({36, 66}, {60, 66}, {48, 88}), Box({48, 36}, {14, 18}, 2),
                    Box({48, 15}, {16, 4}, 1.5f)};
        case HudIcon::Switch:
            return {Line({18, 62}, {62, 62}, 4.5f), Tri({60, 76}, {60, 48}, {80, 62}), Line({34, 34}, {78, 34}, 4.5f),
                    Tri({36, 48}, {36, 20}, {16, 34})};
        // The cut box covers x 42 to 62 and y 72 to 84, the ring's upper left quarter. What
        // remains is a hook rising from the top stroke, whose own upper edge at 68 stays clear of
        // the cut.
        case HudIcon::Breath:
            // Three strokes of air, the top one curling at its end.
            return {Line({16, 64}, {58, 64}, 4), Line({16, 48}, {70, 48}, 4), Line({16, 32}, {54, 32}, 4),
                    Ring({62, 72}, 8, 4), Part{Part::Box, {52, 78}, {10, 6}, {}, 0, true}};
        case HudIcon::Pause: break;
    }
    // The two pause bars, also the picture for a value outside the enum.
    return {Box({35, 48}, {9, 27}, 3), Box({61, 48}, {9, 27}, 3)};
}

const char* NameOf(HudIcon icon) {
    switch (icon) {
        case HudIcon::Scope: return "iconScope";
        case HudIcon::Reload: return "iconReload";
        case HudIcon::Fire: return "iconFire";
        case HudIcon::Switch: return "iconSwitch";
        case HudIcon::Breath: return "iconBreath";
        case HudIcon::Pause: return "iconPause";
    }
    return "icon";
}

// Takes a plain function pointer, so a drawing that must capture something, as the icons do, calls
// Texture::Deferred itself. The side given here has to match the one the drawing function gives
// its Painter.
SpritePtr Deferred(const std::string& name, int side, std::shared_ptr<Texture> (*draw)()) {
    return MakeSprite(Texture::Deferred(name, side, side, draw));
}

/// Where a control's icon and caption sit, as fractions of the control (min and max corners).
struct Slot {
    Vec2 min, max;
};

// Anchors at the slot's corners with a zero sizeDelta make the rectangle exactly the slot, and it
// follows the control's size. On a control 200 wide, 0.04 to 0.38 spans 8 to 76.
void Fit(GameObject& o, Slot slot) {
    RectTransform& r = ui::RectOf(o);
    r.anchorMin = slot.min;
    r.anchorMax = slot.max;
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {0, 0};
    r.sizeDelta = {0, 0};
}

}  // namespace

std::shared_ptr<Texture> DrawHudIcon(HudIcon icon) {
    Painter paint(NameOf(icon), kIconSide, kIconSide);
    Shape shape = ShapeOf(icon);
    // A soft shadow under the light shape keeps it readable on any face and any scenery.
    paint.Fill(ShapeSdf(shape, {1.5f, -2.5f}), Color{0, 0, 0, 0.45f}, 3);
    paint.Fill(ShapeSdf(shape), menu::kInk);
    // A shape is filled in one colour, so the red dot is a fill of its own, painted last. Its
    // radius of 3 leaves a light rim of 1 pixel around it.
    if (icon == HudIcon::Scope) paint.Fill(ShapeSdf({Disc({48, 48}, 3)}), Color{0.9f, 0.2f, 0.15f, 1});
    return paint.Finish();
}

// Half the side is 128. The wedge opens 84 to each side over a height of 116, about 36 degrees
// either way, and the widest ring ends at 121, inside the face. The layers are translucent and
// build on one another, so the face is filled first.
std::shared_ptr<Texture> DrawRadarFace() {
    const float s = kRadarSide, h = s / 2;
    const Vec2 c{h, h};
    Painter paint("radarFace", kRadarSide, kRadarSide);
    paint.Fill(ShapeSdf({Box(c, {h - 1, h - 1}, 30)}), Color{0.04f, 0.09f, 0.06f, 0.78f});
    // The view's wedge: what lies ahead is up the map. Rings and cross stay inside the face.
    paint.Fill(ShapeSdf({Tri(c, {h - 84, s - 12}, {h + 84, s - 12})}), Color{0.6f, 0.9f, 0.6f, 0.1f}, 2);
    paint.Fill(ShapeSdf({Ring(c, 40, 1), Ring(c, 80, 1), Ring(c, 120, 1)}), Color{1, 1, 1, 0.13f});
    paint.Fill(ShapeSdf({Line(c - Vec2{h - 8, 0}, c + Vec2{h - 8, 0}, 0.8f),
                         Line(c - Vec2{0, h - 8}, c + Vec2{0, h - 8}, 0.8f)}),
               Color{1, 1, 1, 0.1f});
    paint.Stroke(ShapeSdf({Box(c, {h - 2, h - 2}, 29)}), Color{1, 1, 1, 0.22f}, 2.5f);
    return paint.Finish();
}

std::shared_ptr<Texture> DrawRing() {
    // The radius is 56 and the half width 6, so the stroke runs from 50 to 62 and leaves 2 pixels
    // to the texture's edge.
    const float h = kRingSide / 2.0f;
    Painter paint("countdownRing", kRingSide, kRingSide);
    paint.Fill(ShapeSdf({Ring({h, h}, h - 8, 6)}), Color::White(), 1.5f);
    return paint.Finish();
}

HudArt::HudArt() : menu(std::make_shared<menu::MenuArt>()) {
    radar = Deferred("radarFace", kRadarSide, DrawRadarFace);
    ring = Deferred("countdownRing", kRingSide, DrawRing);
    // Sprites are stored at the icon's enum value, the index Icon() reads. A new icon needs an
    // entry here as well as in ShapeOf and NameOf. The drawing captures its icon by value because
    // it may run after the loop has ended.
    const HudIcon all[] = {HudIcon::Scope,  HudIcon::Reload, HudIcon::Fire,
                           HudIcon::Switch, HudIcon::Breath, HudIcon::Pause};
    for (HudIcon icon : all)
        icons_[static_cast<int>(icon)] =
            MakeSprite(Texture::Deferred(NameOf(icon), kIconSide, kIconSide, [icon] { return DrawHudIcon(icon); }));
}

SpritePtr HudArt::Icon(HudIcon icon) const { return icons_[static_cast<int>(icon)]; }

// Expects the control's size and caption to be set already: the size picks the button art and the
// layout, and the caption decides whether the icon shares the space. The label is found by name,
// the control's own plus "Label".
void DressControl(HudArt& art, GameObject& control, menu::Look look, HudIcon icon) {
    RectTransform& rect = ui::RectOf(control);
    if (auto* face = control.GetComponent<Image>()) {
        face->sprite = art.menu->Button(look, rect.sizeDelta);
        // White leaves the sprite's own colours untinted.
        face->color = Color::White();
    }
    Text* caption = nullptr;
    if (Transform* label = control.transform().Find(control.name + "Label"))
        caption = label->gameObject().GetComponent<Text>();
    // A missing label and an empty one count alike: the icon then takes the middle of the control
    // alone.
    bool captioned = caption && !caption->text.empty();
    bool tall = rect.sizeDelta.y >= 100;
    Image& picture =
        ui::MakeImage(control, control.name + "Icon", {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::White(), art.Icon(icon));
    // The icon lies over the control and must not take the presses meant for it.
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    if (!captioned) {
        Fit(picture.gameObject(), {{0.15f, 0.12f}, {0.85f, 0.88f}});
        return;
    }
    // From 100 high the caption goes under the icon, otherwise to its right. At 120 high the icon
    // spans about 43 to 113 and the caption 5 to 46; their slots overlap slightly.
    Fit(picture.gameObject(), tall ? Slot{{0.15f, 0.36f}, {0.85f, 0.94f}} : Slot{{0.04f, 0.1f}, {0.38f, 0.9f}});
    Fit(caption->gameObject(), tall ? Slot{{0.04f, 0.04f}, {0.96f, 0.38f}} : Slot{{0.36f, 0}, {0.98f, 1}});
    caption->bold = true;
    caption->color = menu::kInk;
    caption->fontSize = tall ? 22 : 20;
    caption->bestFit = true;
    caption->minSize = 12;
}

// Track, fill and handle are each optional. The track's card is made for the slider's current
// size, so set that first.
void DressSlider(HudArt& art, Slider& slider) {
    if (auto* track = slider.gameObject().GetComponent<Image>()) {
        track->sprite = art.menu->Card(ui::RectOf(slider.gameObject()).sizeDelta, Color{0, 0, 0, 0.6f});
        track->color = Color::White();
    }
    if (Image* fill = slider.fill.get()) fill->color = menu::kAccent;
    if (RectTransform* handle = slider.handle.get()) {
        if (auto* image = handle->gameObject().GetComponent<Image>()) {
            image->sprite = art.menu->knob;
            image->color = Color::White();
        }
        // Later siblings are drawn on top, which keeps the knob above the fill.
        handle->transform().SetAsLastSibling();
    }
}

}  // namespace content::hunt
