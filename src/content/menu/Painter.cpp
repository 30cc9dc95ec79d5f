/*
 * Paints small pictures in memory from shapes given as signed distance functions: negative inside,
 * zero on the edge, positive outside, in pixels. `Fill` turns the distance into coverage for
 * smooth edges and `Blend` lays the colour over what is already there, so later calls cover
 * earlier ones. `Within` limits the fills that follow until it is called again or `Everywhere`
 * lifts it. `Finish` or `Sprite` then turns the result into a texture. Row 0 is the bottom of the
 * picture.
 */
#include "content/menu/Painter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content::menu {

using namespace platform;

Painter::Painter(std::string name, int width, int height, Color clear)
    : name_(std::move(name)),
      width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width * height), clear),
      x1_(width),
      y1_(height) {}

// Rounds outwards, so pixels only partly inside are included, and clamps to the picture, which
// keeps the fills within the buffer. The upper bounds are exclusive: 2.3 to 5.1 gives 2 and 6, so
// pixels 2 to 5 are painted.
void Painter::Within(Vec2 min, Vec2 max) {
    x0_ = std::clamp(static_cast<int>(std::floor(min.x)), 0, width_);
    y0_ = std::clamp(static_cast<int>(std::floor(min.y)), 0, height_);
    x1_ = std::clamp(static_cast<int>(std::ceil(max.x)), 0, width_);
    y1_ = std::clamp(static_cast<int>(std::ceil(max.y)), 0, height_);
}

void Painter::Everywhere() {
    x0_ = y0_ = 0;
    x1_ = width_;
    y1_ = height_;
}

// Puts `c` over the pixel with colours not multiplied by alpha, hence the division by the
// resulting alpha. Half opaque white over half opaque black gives alpha 0.75 and a grey of 0.5 /
// 0.75, about 0.67. `x` and `y` are not checked; callers must keep them inside the picture.
void Painter::Blend(int x, int y, Color c, float coverage) {
    float a = std::clamp(c.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Color& d = pixels_[static_cast<size_t>(y * width_ + x)];
    float outA = a + d.a * (1 - a);
    if (outA <= 0) return;
    d.r = (c.r * a + d.r * d.a * (1 - a)) / outA;
    d.g = (c.g * a + d.g * d.a * (1 - a)) / outA;
    d.b = (c.b * a + d.b * d.a * (1 - a)) / outA;
    d.a = outA;
}

void Painter::Fill(const Sdf& shape, Color color, float softness) {
    Fill(
        shape, [color](Vec2) { return color; }, softness);
}

void Painter::Fill(const Sdf& shape, const std::function<Color(Vec2)>& shade, float softness) {
    // Keeps the division below from being by zero when a hard edge is asked for.
    float soft = std::max(softness, 0.01f);
    // Shapes are distance bounds, so one sample at a block's centre tells whether the block is wholly
    // outside or wholly inside; only blocks on an edge are sampled per pixel.
    constexpr int kBlock = 8;
    // Half the diagonal of a block plus half the soft edge: about 6.16 at softness 1. The shortcut
    // relies on a shape's value changing by at most one per pixel; a steeper function could have
    // blocks skipped or filled wrongly.
    const float reach = kBlock * 0.7072f + soft * 0.5f;
    for (int by = y0_; by < y1_; by += kBlock) {
        for (int bx = x0_; bx < x1_; bx += kBlock) {
            int ex = std::min(bx + kBlock, x1_), ey = std::min(by + kBlock, y1_);
            float centre = shape({(bx + ex) * 0.5f, (by + ey) * 0.5f});
            if (centre > reach) continue;
            bool inside = centre < -reach;
            for (int y = by; y < ey; ++y) {
                for (int x = bx; x < ex; ++x) {
                    Vec2 p{x + 0.5f, y + 0.5f};
                    // The edge itself gets coverage 0.5. At softness 1 it is full from half a
                    // pixel inside and gone half a pixel outside.
                    float coverage = inside ? 1.0f : std::clamp(0.5f - shape(p) / soft, 0.0f, 1.0f);
                    if (coverage > 0) Blend(x, y, shade(p), coverage);
                }
            }
        }
    }
}

// Works up each column and stops at the first uncovered pixel, since coverage only falls with
// height. With the curve at 10.3, row 9 is full, row 10 gets 0.3 and row 11 ends the column.
void Painter::FillBelow(const std::function<float(float)>& curve, Color color) {
    for (int x = x0_; x < x1_; ++x) {
        float top = curve(x + 0.5f);
        for (int y = y0_; y < y1_; ++y) {
            float coverage = std::clamp(0.5f - (y + 0.5f - top), 0.0f, 1.0f);
            if (coverage <= 0) break;
            Blend(x, y, color, coverage);
        }
    }
}

// Covers the whole picture, even when `Within` has set limits. It blends, so translucent colours
// let earlier painting show through.
void Painter::VerticalGradient(Color bottom, Color top) {
    for (int y = 0; y < height_; ++y) {
        Color c = Mix(bottom, top, height_ > 1 ? static_cast<float>(y) / static_cast<float>(height_ - 1) : 0);
        for (int x = 0; x < width_; ++x) Blend(x, y, c, 1);
    }
}

// Taking the absolute distance makes a band centred on the outline: a width of 4 reaches 2 inwards
// and 2 outwards.
void Painter::Stroke(const Sdf& shape, Color color, float width) {
    float half = width / 2;
    Fill([&shape, half](Vec2 p) { return std::abs(shape(p)) - half; }, color);
}

// Copies the pixels and leaves the painter as it was, so painting can go on and a later call gives
// a new texture.
std::shared_ptr<Texture> Painter::Finish() {
    auto t = std::make_shared<Texture>();
    t->name = name_;
    t->width = width_;
    t->height = height_;
    t->pixels.resize(static_cast<size_t>(width_ * height_ * 4));
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) t->SetPixel(x, y, pixels_[static_cast<size_t>(y * width_ + x)]);
    return t;
}

SpritePtr Painter::Sprite() { return MakeSprite(Finish()); }

float Circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

// `half` includes the rounding: the box is shrunk by `radius` and the distance then reduced by it.
// With half {50, 20}, radius 10 and a point 60 right of the centre, q is {20, -10} and the result
// 10. `radius` should not exceed the smaller half.
float RoundBox(Vec2 p, Vec2 centre, Vec2 half, float radius) {
    Vec2 q = glm::abs(p - centre) - half + Vec2{radius, radius};
    return glm::length(glm::max(q, Vec2{0, 0})) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Capsule(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
    Vec2 pa = p - a, ba = b - a;
    float len2 = glm::dot(ba, ba);
    // The nearest point on the segment, as a fraction from `a` to `b`. When both ends coincide it
    // stays at `a` and the shape is a circle.
    float h = len2 > 0 ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0;
    return glm::length(pa - ba * h) - halfWidth;
}

// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips at each edge crossed, so the points may run either way round. Fewer than three points give
// a huge distance, which `Fill` paints as nothing.
float Polygon(Vec2 p, const std::vector<Vec2>& v) {
    if (v.size() < 3) return std::numeric_limits<float>::max();
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        Vec2 e = v[j] - v[i], w = p - v[i];
        float len2 = glm::dot(e, e);
        Vec2 b = w - e * (len2 > 0 ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) inside = !inside;
    }
    return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float Below(Vec2 p, const std::function<float(float)>& curve) { return p.y - curve(p.x); }

// The smaller or larger of two distances changes no faster than the inputs do, so combined shapes
// still suit the block test in `Fill`.
Sdf Union(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::min(a(p), b(p)); };
}

Sdf Subtract(Sdf a, Sdf b) {
    return [a = std::move(a), b = std::move(b)](Vec2 p) { return std::max(a(p), -b(p)); };
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Up to 1 the colour is scaled towards black, above 1 it is mixed towards white, and alpha stays.
// A channel of 0.4 becomes 0.2 at 0.5 and 0.7 at 1.5; from 2 on the result is white.
Color Shade(Color c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    float t = std::min(f - 1, 1.0f);
    return Mix(c, Color{1, 1, 1, c.a}, t);
}

}  // namespace content::menu
