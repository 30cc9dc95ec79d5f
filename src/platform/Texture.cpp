/*
 * Creates textures and manages the life of their pixels. One from Deferred has none until Realize
 * runs its painter; FreePixelsIfUnread releases them, and Regenerate brings them back through the
 * stored callback. The callbacks set here replace only the pixels, so name, size and version stay
 * as they were.
 */
#include "platform/Texture.h"

#include <algorithm>

namespace platform {

namespace {
// Adding 0.5 makes the truncating cast round to nearest: 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }
}  // namespace

std::shared_ptr<Texture> Texture::Solid(const std::string& name, Color c, int w, int h) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = w;
    t->height = h;
    // Sized before the loop, because SetPixel ignores writes while the buffer is too small.
    t->pixels.resize(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) t->SetPixel(x, y, c);
    return t;
}

namespace {
bool Holds(const Texture& t, int x, int y) {
    return x >= 0 && y >= 0 && x < t.width && y < t.height &&
           t.pixels.size() >= static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4;
}
}  // namespace

std::shared_ptr<Texture> Texture::DrawnOnly(std::function<std::shared_ptr<Texture>()> paint) {
    auto t = paint();
    if (!t) return t;
    t->readable = false;
    t->regenerate = [paint = std::move(paint)](Texture& freed) {
        if (auto again = paint()) freed.pixels = std::move(again->pixels);
    };
    return t;
}

std::shared_ptr<Texture> Texture::Deferred(const std::string& name, int width, int height,
                                           std::function<std::shared_ptr<Texture>()> paint) {
    auto t = std::make_shared<Texture>();
    t->name = name;
    t->width = width;
    t->height = height;
    t->readable = false;
    auto fill = [paint = std::move(paint)](Texture& painted) {
        // A picture of any other size is discarded and the pixels stay as they were, since width
        // and height were fixed beforehand.
        if (auto made = paint(); made && made->width == painted.width && made->height == painted.height)
            painted.pixels = std::move(made->pixels);
    };
    // Each member gets its own copy: Realize uses up paint, while regenerate remains for later.
    t->paint = fill;
    t->regenerate = fill;
    return t;
}

void Texture::SetPixel(int x, int y, Color c) {
    if (!Holds(*this, x, y)) return;
    auto* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture::Realize() {
    if (!paint) return;
    // Taken out before the call, so paint is already unset while the painter runs.
    auto made = std::move(paint);
    paint = nullptr;
    made(*this);
}

Color Texture::GetPixel(int x, int y) const {
    if (!Holds(*this, x, y)) return Color::Clear();
    const auto* p = &pixels[static_cast<size_t>((y * width + x) * 4)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::FreePixelsIfUnread() {
    if (readable || pixels.empty()) return;
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    std::vector<std::uint8_t>().swap(pixels);
    freed = true;
}

bool Texture::Regenerate() {
    if (!freed) return true;
    if (!regenerate) return false;
    regenerate(*this);
    // Success is judged by the result: if the callback left no pixels, the texture stays marked as
    // freed and a later call tries again.
    freed = pixels.empty();
    return !freed;
}

}  // namespace platform
