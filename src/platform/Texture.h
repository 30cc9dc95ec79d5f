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
    /// Smooth textures only: false for one never drawn smaller than its size (a glyph atlas drawn
    /// pixel for pixel), whose smaller levels would never be sampled.
    bool mipmaps = true;
    /// How the renderer keeps it: every channel, or for a grey image (a white glyph atlas with
    /// its coverage in alpha) the red channel as the grey level and alpha, in half the memory.
    enum class Storage { Rgba, GreyAlpha };
    Storage storage = Storage::Rgba;
    /// False: the renderer frees `pixels` once it has uploaded them; the size stays.
    bool readable = true;
    /// Set by the renderer when it freed the pixels of a texture that is not readable.
    bool freed = false;
    /// Paints the freed pixels again when they are needed again (another renderer); without it
    /// such a texture is reported there and drawn white.
    std::function<void(Texture&)> regenerate;
    /// Makes the pixels when they are first needed (the renderer calls Realize before an upload), for
    /// a picture that is costly to make and may never be shown. Width and height are known before.
    std::function<void(Texture&)> paint;

    /// Runs and drops `paint`, if there is one.
    void Realize();

    static std::shared_ptr<Texture> Solid(const std::string& name, Color c, int w = 4, int h = 4);
    /// The texture `paint` makes, as one only drawn: not readable, painted again by `paint` when
    /// its freed pixels are needed. `paint` must make the same pixels every time.
    static std::shared_ptr<Texture> DrawnOnly(std::function<std::shared_ptr<Texture>()> paint);
    /// As DrawnOnly, but painted only when first drawn (Realize), for one that may never be (a
    /// scope's reticle): until then it has a size and no pixels. `paint` must make it at that size.
    static std::shared_ptr<Texture> Deferred(const std::string& name, int width, int height,
                                             std::function<std::shared_ptr<Texture>()> paint);
    /// Both ignore a pixel outside the image or outside `pixels` (freed, or not yet sized).
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    /// Frees `pixels` if the texture is not readable.
    void FreePixelsIfUnread();
    /// Paints the pixels of a freed texture again through `regenerate`; false if it cannot.
    bool Regenerate();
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
