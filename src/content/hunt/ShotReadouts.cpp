/*
 * Builds the wind and range read-outs and connects them to the components that drive them. The
 * wind arrow is a set of painted pictures, one for each direction, so the indicator receives a
 * list of sprites in clockwise order from up. The range text finds the weapon holder in the scene
 * while being built, so the player must exist by then.
 */
#include "content/hunt/ShotReadouts.h"

#include "hunt/RangeReadout.h"
#include "hunt/WindIndicator.h"
#include "weapons/GunHanddle.h"

#include "platform/Engine.h"
#include "platform/Texture.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

#include <cmath>
#include <string>

namespace content::hunt {

using namespace platform;

namespace {

constexpr int kArrowSide = 64;
const Color kInk{1, 1, 1, 0.95f};
const Color kOutline{0, 0, 0, 0.6f};

/// Whether (x, y), in texels from the middle with y up, lies within `grow` texels of an arrow
/// pointing up: a shaft and a head.
bool OnArrow(float x, float y, float grow) {
    // The head narrows from a half width of 12.4 at the neck to 0 at the tip. Even with a grow of
    // 2 the tip reaches 28, inside the picture's half side of 32 at any turn.
    const float shaftHalf = 3.5f + grow, tail = -24 - grow, neck = 6, tip = 26 + grow;
    if (y >= tail && y <= neck && std::abs(x) <= shaftHalf) return true;
    float headHalf = (tip - y) * 0.62f;
    return y >= neck - grow && y <= tip && std::abs(x) <= headHalf;
}

std::string ArrowName(int index) { return "wind_arrow_" + std::to_string(index); }

std::shared_ptr<Texture> PaintArrow(int index) {
    auto t = std::make_shared<Texture>();
    t->name = ArrowName(index);
    t->width = t->height = kArrowSide;
    t->pixels.assign(static_cast<size_t>(kArrowSide) * kArrowSide * 4, 0);
    // Clockwise from up: a texel of the turned arrow is a texel of the upright one turned back.
    float a = float(index) * (360.0f / kWindArrows) * kDeg2Rad;
    float c = std::cos(a), s = std::sin(a);
    for (int py = 0; py < kArrowSide; ++py)
        for (int px = 0; px < kArrowSide; ++px) {
            float x = px + 0.5f - kArrowSide * 0.5f, y = kArrowSide * 0.5f - (py + 0.5f);
            // With index 6 the angle is 90 degrees, so ux = -y and uy = x: a texel 26 to the right
            // maps to the upright tip, and the arrow points right.
            float ux = x * c - y * s, uy = x * s + y * c;
            // The ink is tested first, since the grown shape covers it too; other texels stay
            // transparent.
            if (OnArrow(ux, uy, 0)) t->SetPixel(px, py, kInk);
            else if (OnArrow(ux, uy, 2)) t->SetPixel(px, py, kOutline);
        }
    return t;
}

}  // namespace

GameObject& BuildWindIndicator(GameObject& root) {
    GameObject& wind = ui::MakeRect(root, "Wind", {0, 1}, {40, -150}, {120, 130});
    auto* indicator = wind.AddComponent<game::hunt::WindIndicator>();
    for (int i = 0; i < kWindArrows; ++i)
        indicator->arrows.push_back(
            MakeSprite(Texture::Deferred(ArrowName(i), kArrowSide, kArrowSide, [i] { return PaintArrow(i); })));
    Image& arrow = ui::MakeImage(wind, "windArrow", {0.5f, 1}, {0, 0}, {84, 84}, Color::White(), indicator->arrows[0]);
    arrow.raycastTarget = false;
    indicator->arrow = &arrow;
    indicator->speedTxt = &ui::MakeText(wind, "windTxt", "0 m/s", {0.5f, 0}, {0, 0}, {120, 40}, 28);
    return wind;
}

void BuildRangeReadout(GameObject& root) {
    // In the scope, under the holdover marks.
    Text& range = ui::MakeText(root, "rangeTxt", "", {0.5f, 0.5f}, {0, -200}, {200, 50}, 34, TextAnchor::MiddleCenter,
                               {1, 0.9f, 0.45f, 1});
    // Disables the text alone; its object stays active and carries the RangeReadout.
    range.SetEnabled(false);
    auto* readout = range.gameObject().AddComponent<game::hunt::RangeReadout>();
    readout->rangeTxt = &range;
    readout->holder = root.engine().FindObjectOfType<game::weapons::GunHanddle>(true);
}

}  // namespace content::hunt
