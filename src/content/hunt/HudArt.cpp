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

Sdf Triangle(Vec2 a, Vec2 b, Vec2 c) {
    std::vector<Vec2> corners{a, b, c};
    return [corners](Vec2 p) { return menu::Polygon(p, corners); };
}

Sdf ScopeShape() {
    const Vec2 c{48, 48};
    Sdf shape = [c](Vec2 p) { return std::abs(Circle(p, c, 29)) - 4; };
    for (Vec2 d : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
        shape = menu::Union(shape, [c, d](Vec2 p) { return Capsule(p, c + d * 11.0f, c + d * 40.0f, 3); });
    return menu::Union(shape, [c](Vec2 p) { return Circle(p, c, 4); });
}

Sdf ReloadShape() {
    // Three quarters of a ring turning anticlockwise, its arrowhead where it ends.
    const Vec2 c{48, 48};
    const float r = 27, gapFrom = 25 * kPi / 180, gapTo = 95 * kPi / 180;
    Sdf ring = [c, r](Vec2 p) { return std::abs(Circle(p, c, r)) - 5; };
    Sdf gap = Triangle(c, c + Vec2{std::cos(gapFrom), std::sin(gapFrom)} * 80.0f,
                       c + Vec2{std::cos(gapTo), std::sin(gapTo)} * 80.0f);
    Vec2 radial{std::cos(gapFrom), std::sin(gapFrom)}, tangent{-radial.y, radial.x};
    Vec2 end = c + radial * r;
    Sdf head = Triangle(end + radial * 13.0f, end - radial * 13.0f, end + tangent * 16.0f);
    return menu::Union(menu::Subtract(ring, gap), head);
}

Sdf FireShape() {
    // A cartridge standing up: the rounded bullet, the case, the rim.
    Sdf bullet = [](Vec2 p) { return Capsule(p, {48, 52}, {48, 70}, 12); };
    Sdf tip = Triangle({36, 66}, {60, 66}, {48, 88});
    Sdf body = [](Vec2 p) { return RoundBox(p, {48, 36}, {14, 18}, 2); };
    Sdf rim = [](Vec2 p) { return RoundBox(p, {48, 15}, {16, 4}, 1.5f); };
    return menu::Union(menu::Union(menu::Union(bullet, tip), body), rim);
}

Sdf SwitchShape() {
    Sdf top = [](Vec2 p) { return Capsule(p, {18, 62}, {62, 62}, 4.5f); };
    Sdf topHead = Triangle({60, 76}, {60, 48}, {80, 62});
    Sdf bottom = [](Vec2 p) { return Capsule(p, {34, 34}, {78, 34}, 4.5f); };
    Sdf bottomHead = Triangle({36, 48}, {36, 20}, {16, 34});
    return menu::Union(menu::Union(top, topHead), menu::Union(bottom, bottomHead));
}

Sdf BreathShape() {
    // Three strokes of air, the middle one curling back at its end.
    Sdf shape = [](Vec2 p) {
        return std::min(
            {Capsule(p, {16, 64}, {62, 64}, 4), Capsule(p, {16, 48}, {70, 48}, 4), Capsule(p, {16, 32}, {54, 32}, 4)});
    };
    Sdf curl = [](Vec2 p) { return std::max(std::abs(Circle(p, {70, 58}, 10)) - 4, 58 - p.y); };
    Sdf curlDown = [](Vec2 p) { return std::max(std::abs(Circle(p, {70, 58}, 10)) - 4, p.x - 70); };
    return menu::Union(shape, menu::Union(curl, curlDown));
}

Sdf PauseShape() {
    return [](Vec2 p) { return std::min(RoundBox(p, {35, 48}, {9, 27}, 3), RoundBox(p, {61, 48}, {9, 27}, 3)); };
}

Sdf ShapeOf(HudIcon icon) {
    switch (icon) {
        case HudIcon::Scope: return ScopeShape();
        case HudIcon::Reload: return ReloadShape();
        case HudIcon::Fire: return FireShape();
        case HudIcon::Switch: return SwitchShape();
        case HudIcon::Breath: return BreathShape();
        case HudIcon::Pause: return PauseShape();
    }
    return PauseShape();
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

SpritePtr Deferred(const std::string& name, int side, std::shared_ptr<Texture> (*draw)()) {
    return MakeSprite(Texture::Deferred(name, side, side, draw));
}

/// Where a control's icon and caption sit, as fractions of the control (min and max corners).
struct Slot {
    Vec2 min, max;
};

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
    Sdf shape = ShapeOf(icon);
    // A soft shadow under the light shape keeps it readable on any face and any scenery.
    paint.Fill([shape](Vec2 p) { return shape(p + Vec2{-1.5f, 2.5f}); }, Color{0, 0, 0, 0.45f}, 3);
    paint.Fill(shape, menu::kInk);
    if (icon == HudIcon::Scope) paint.Fill([](Vec2 p) { return Circle(p, {48, 48}, 3); }, Color{0.9f, 0.2f, 0.15f, 1});
    return paint.Finish();
}

std::shared_ptr<Texture> DrawRadarFace() {
    const float s = kRadarSide, h = s / 2;
    const Vec2 c{h, h};
    Painter paint("radarFace", kRadarSide, kRadarSide);
    Sdf face = [c, h](Vec2 p) { return RoundBox(p, c, {h - 1, h - 1}, 30); };
    paint.Fill(face, Color{0.04f, 0.09f, 0.06f, 0.78f});
    // The view's wedge: what lies ahead is up the map.
    Sdf wedge = Triangle(c, {h - 95, s}, {h + 95, s});
    paint.Fill([face, wedge](Vec2 p) { return std::max(face(p), wedge(p)); }, Color{0.6f, 0.9f, 0.6f, 0.1f}, 2);
    for (float r : {40.0f, 80.0f, 120.0f})
        paint.Stroke([c, r, face](Vec2 p) { return std::max(Circle(p, c, r), face(p) - 2); }, Color{1, 1, 1, 0.13f}, 2);
    paint.Fill(
        [c, h, face](Vec2 p) {
            return std::max(std::min(Capsule(p, c - Vec2{h, 0}, c + Vec2{h, 0}, 0.8f),
                                     Capsule(p, c - Vec2{0, h}, c + Vec2{0, h}, 0.8f)),
                            face(p) + 4);
        },
        Color{1, 1, 1, 0.1f});
    paint.Stroke([c, h](Vec2 p) { return RoundBox(p, c, {h - 2, h - 2}, 29); }, Color{1, 1, 1, 0.22f}, 2.5f);
    return paint.Finish();
}

std::shared_ptr<Texture> DrawRing() {
    const float h = kRingSide / 2.0f;
    Painter paint("countdownRing", kRingSide, kRingSide);
    paint.Fill([h](Vec2 p) { return std::abs(Circle(p, {h, h}, h - 8)) - 6; }, Color::White(), 1.5f);
    return paint.Finish();
}

HudArt::HudArt() : menu(std::make_shared<menu::MenuArt>()) {
    radar = Deferred("radarFace", kRadarSide, DrawRadarFace);
    ring = Deferred("countdownRing", kRingSide, DrawRing);
    const HudIcon all[] = {HudIcon::Scope,  HudIcon::Reload, HudIcon::Fire,
                           HudIcon::Switch, HudIcon::Breath, HudIcon::Pause};
    for (HudIcon icon : all)
        icons_[static_cast<int>(icon)] =
            MakeSprite(Texture::Deferred(NameOf(icon), kIconSide, kIconSide, [icon] { return DrawHudIcon(icon); }));
}

SpritePtr HudArt::Icon(HudIcon icon) const { return icons_[static_cast<int>(icon)]; }

void DressControl(HudArt& art, GameObject& control, menu::Look look, HudIcon icon) {
    RectTransform& rect = ui::RectOf(control);
    if (auto* face = control.GetComponent<Image>()) {
        face->sprite = art.menu->Button(look, rect.sizeDelta);
        face->color = Color::White();
    }
    Text* caption = nullptr;
    if (Transform* label = control.transform().Find(control.name + "Label"))
        caption = label->gameObject().GetComponent<Text>();
    bool captioned = caption && !caption->text.empty();
    bool tall = rect.sizeDelta.y >= 100;
    Image& picture =
        ui::MakeImage(control, control.name + "Icon", {0.5f, 0.5f}, {0, 0}, {0, 0}, Color::White(), art.Icon(icon));
    picture.raycastTarget = false;
    picture.preserveAspect = true;
    if (!captioned) {
        Fit(picture.gameObject(), {{0.15f, 0.12f}, {0.85f, 0.88f}});
        return;
    }
    Fit(picture.gameObject(), tall ? Slot{{0.15f, 0.36f}, {0.85f, 0.94f}} : Slot{{0.04f, 0.1f}, {0.38f, 0.9f}});
    Fit(caption->gameObject(), tall ? Slot{{0.04f, 0.04f}, {0.96f, 0.38f}} : Slot{{0.36f, 0}, {0.98f, 1}});
    caption->bold = true;
    caption->color = menu::kInk;
    caption->fontSize = tall ? 22 : 20;
    caption->bestFit = true;
    caption->minSize = 12;
}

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
        handle->transform().SetAsLastSibling();
    }
}

}  // namespace content::hunt
