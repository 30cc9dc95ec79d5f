#pragma once
// A small raster painter for the menu art: shapes given as signed distances (negative inside, in
// pixels) are blended over the picture with a one-pixel soft edge, so icons stay smooth when the
// UI scales them. Coordinates are pixels with the origin at the bottom-left, as textures store rows.
#include "platform/Math.h"
#include "platform/Texture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace content::menu {

using Sdf = std::function<float(platform::Vec2)>;

class Painter {
public:
    Painter(std::string name, int width, int height, platform::Color clear = platform::Color::Clear());

    int width() const { return width_; }
    int height() const { return height_; }

    /// Limits the following fills to a box (pixels); shapes outside it are cut off.
    void Within(platform::Vec2 min, platform::Vec2 max);
    /// Fills the whole picture again.
    void Everywhere();

    /// Blends `color` where `shape` is inside, with `softness` pixels of edge.
    void Fill(const Sdf& shape, platform::Color color, float softness = 1);
    /// Blends a colour chosen per pixel where `shape` is inside.
    void Fill(const Sdf& shape, const std::function<platform::Color(platform::Vec2)>& shade, float softness = 1);
    /// Everything below the curve y = f(x), with the curve evaluated once per column.
    void FillBelow(const std::function<float(float)>& curve, platform::Color color);
    /// A vertical gradient over the whole picture, bottom colour to top colour.
    void VerticalGradient(platform::Color bottom, platform::Color top);
    /// Outline of `shape`, `width` pixels wide, centred on its edge.
    void Stroke(const Sdf& shape, platform::Color color, float width);

    std::shared_ptr<platform::Texture> Finish();
    platform::SpritePtr Sprite();

private:
    void Blend(int x, int y, platform::Color c, float coverage);
    std::string name_;
    int width_, height_;
    std::vector<platform::Color> pixels_;
    int x0_ = 0, y0_ = 0, x1_, y1_;
};

// Shapes.
float Circle(platform::Vec2 p, platform::Vec2 centre, float radius);
/// A box of half size `half` with corners rounded by `radius`.
float RoundBox(platform::Vec2 p, platform::Vec2 centre, platform::Vec2 half, float radius);
/// A thick line from a to b with rounded ends.
float Capsule(platform::Vec2 p, platform::Vec2 a, platform::Vec2 b, float halfWidth);
/// A convex or concave polygon (even-odd inside test), corners in order.
float Polygon(platform::Vec2 p, const std::vector<platform::Vec2>& corners);
/// Everything below the curve y = f(x).
float Below(platform::Vec2 p, const std::function<float(float)>& curve);

Sdf Union(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);

/// Linear mix of two colours.
platform::Color Mix(platform::Color a, platform::Color b, float t);
/// A colour scaled toward black (f < 1) or white (f > 1).
platform::Color Shade(platform::Color c, float f);

}  // namespace content::menu
