#pragma once
// Images in memory (RGBA, 8 bits a channel, rows bottom to top), uploaded by the renderer on demand.
#include "platform/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  ///< width * height * 4
    int version = 0;                   ///< bump after changing pixels so the renderer re-uploads
    bool repeat = false;
    bool smooth = true;
    /// Makes the pixels when they are first needed (the renderer calls Realize before an upload), for
    /// a picture that is costly to make and may never be shown. Width and height are known before.
    std::function<void(Texture&)> paint;

    /// Runs and drops `paint`, if there is one.
    void Realize();

    static std::shared_ptr<Texture> Solid(const std::string& name, Color c, int w = 4, int h = 4);
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
};

/// A region of a texture drawn by UI images. Null texture = a plain white rectangle.
struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
};
using SpritePtr = std::shared_ptr<Sprite>;

inline SpritePtr MakeSprite(std::shared_ptr<Texture> t) {
    auto s = std::make_shared<Sprite>();
    s->name = t ? t->name : "";
    s->texture = std::move(t);
    return s;
}

}  // namespace platform
