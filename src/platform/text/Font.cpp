#include "platform/text/Font.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// Static so the rasteriser never clashes with another copy of stb_truetype elsewhere in the program.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_truetype.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

namespace {

struct Range {
    int first;
    int count;
};
// Printable Latin-1: ASCII and the upper half from the no-break space on (the degree sign is 0xB0).
constexpr Range kRanges[] = {{32, 95}, {160, 96}};
constexpr int kMaxAtlasSide = 4096;

}  // namespace

const Glyph& FontAtlas::Find(char32_t codepoint) const {
    if (codepoint < glyphs.size() && glyphs[codepoint].present) return glyphs[codepoint];
    return glyphs['?'];
}

/// One pixel size: the atlas, and where its glyphs are drawn. Glyphs are drawn as text first shows
/// them, in rows (a pixel apart, as a packer leaves them) in a texture that doubles when full.
struct SizedAtlas {
    struct Place {
        int glyph = 0;              ///< the font's glyph index
        int width = 0, height = 0;  ///< its box, pixels
        int x = -1, y = -1;         ///< top-left in the texture (rows from the top); -1 until drawn
    };
    std::unique_ptr<FontAtlas> atlas;
    float scale = 0;
    std::array<Place, 256> places;
    struct Shelf {
        int x = 0, y = 0, bottom = 0;  ///< the next free spot, and the lowest edge of its row
    } shelf;
};

struct Font::Impl {
    std::span<const std::uint8_t> bytes;
    stbtt_fontinfo info{};
    bool valid = false;
    std::map<int, SizedAtlas> atlases;
    /// Expires with the font: an atlas texture that outlives it can no longer be drawn again.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    SizedAtlas& Sized(int pixelSize);
    SizedAtlas Lay(int pixelSize) const;
    bool Draw(SizedAtlas& sized, char32_t codepoint) const;
    void Raster(const SizedAtlas& sized, const SizedAtlas::Place& place, Texture& t) const;
    void Restore(SizedAtlas& sized) const;
    static bool Repack(SizedAtlas& sized, char32_t codepoint);
};

namespace {

constexpr int kPadding = 1;  ///< empty pixels between glyphs, so filtering never reaches a neighbour

/// Puts a w x h box in the next place along the rows (a new row when this one is full), as
/// stb_truetype's own packer does; false if it does not fit.
bool Shelve(SizedAtlas::Shelf& s, int width, int height, int w, int h, int& x, int& y) {
    if (s.x + w + 2 * kPadding > width) {
        s.x = 0;
        s.y = s.bottom;
    }
    if (s.x + w + 2 * kPadding > width || s.y + h + 2 * kPadding > height) return false;
    x = s.x + kPadding;
    y = s.y + kPadding;
    s.x += w + kPadding;
    s.bottom = std::max(s.bottom, s.y + h + kPadding);
    return true;
}

/// White everywhere, so filtering at a glyph's edge blends in no other colour; no coverage yet.
std::vector<std::uint8_t> Blank(int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 4, 0);
    for (std::size_t i = 0; i < pixels.size(); i += 4) pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
    return pixels;
}

void SetCoordinates(Glyph& g, const SizedAtlas::Place& p, const Texture& t) {
    g.uvTopLeft = {p.x / float(t.width), 1.0f - p.y / float(t.height)};
    g.uvBottomRight = {(p.x + p.width) / float(t.width), 1.0f - (p.y + p.height) / float(t.height)};
}

}  // namespace

Font::Font(std::span<const std::uint8_t> bytes) : impl_(std::make_unique<Impl>()) {
    impl_->bytes = bytes;
    // stb_truetype trusts the offsets it reads; a buffer too small for the table directory is refused here.
    if (bytes.size() < 12) return;
    int offset = stbtt_GetFontOffsetForIndex(bytes.data(), 0);
    if (offset < 0 || static_cast<std::size_t>(offset) >= bytes.size()) return;
    impl_->valid = stbtt_InitFont(&impl_->info, bytes.data(), offset) != 0;
}

Font::~Font() = default;

bool Font::valid() const { return impl_->valid; }

SizedAtlas& Font::Impl::Sized(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxAtlasSize);
    auto it = atlases.find(pixelSize);
    if (it == atlases.end()) {
        it = atlases.emplace(pixelSize, Lay(pixelSize)).first;
        // The renderer keeps the only copy once uploaded; the glyphs placed so far are drawn
        // again should the pixels be wanted back.
        SizedAtlas& sized = it->second;
        Texture& t = *sized.atlas->texture;
        t.readable = false;
        t.regenerate = [this, font = std::weak_ptr<int>(alive), &sized](Texture&) {
            if (!font.expired()) Restore(sized);
        };
    }
    return it->second;
}

const FontAtlas* Font::Atlas(int pixelSize) {
    if (!impl_->valid) return nullptr;
    return impl_->Sized(pixelSize).atlas.get();
}

const FontAtlas* Font::Ink(int pixelSize, std::span<const char32_t> text) {
    if (!impl_->valid) return nullptr;
    SizedAtlas& sized = impl_->Sized(pixelSize);
    bool drew = false;
    for (char32_t c : text) {
        const FontAtlas& a = *sized.atlas;
        char32_t shown = c < a.glyphs.size() && a.glyphs[c].present ? c : U'?';
        drew |= impl_->Draw(sized, shown);
    }
    if (drew) ++sized.atlas->texture->version;
    return sized.atlas.get();
}

/// Every glyph's metrics at `pixelSize`, as stb_truetype's packer reports them; nothing drawn yet.
SizedAtlas Font::Impl::Lay(int pixelSize) const {
    SizedAtlas sized;
    sized.atlas = std::make_unique<FontAtlas>();
    FontAtlas& atlas = *sized.atlas;
    atlas.pixelSize = pixelSize;
    float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    sized.scale = scale;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas.ascent = ascent * scale;
    atlas.descent = -descent * scale;
    atlas.lineGap = gap * scale;
    for (const Range& r : kRanges)
        for (int codepoint = r.first; codepoint < r.first + r.count; ++codepoint) {
            SizedAtlas::Place& place = sized.places[static_cast<std::size_t>(codepoint)];
            Glyph& g = atlas.glyphs[static_cast<std::size_t>(codepoint)];
            place.glyph = stbtt_FindGlyphIndex(&info, codepoint);
            int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&info, place.glyph, &advance, &lsb);
            stbtt_GetGlyphBitmapBox(&info, place.glyph, scale, scale, &x0, &y0, &x1, &y1);
            place.width = x1 - x0;
            place.height = y1 - y0;
            g.advance = scale * advance;
            g.present = g.advance > 0 || place.width > 0;
            g.quad = {static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(place.width),
                      static_cast<float>(place.height)};
        }
    auto texture = std::make_shared<Texture>();
    texture->name = "font-" + std::to_string(pixelSize);
    texture->version = 1;
    // Drawn pixel for pixel from its own size's atlas, never smaller (no mipmaps), and white, so
    // grey and alpha hold all of it. New glyphs are drawn into its pixels, so they stay.
    texture->mipmaps = false;
    texture->storage = Texture::Storage::GreyAlpha;
    atlas.texture = std::move(texture);
    return sized;
}

/// Draws one glyph into the next free place, white with its coverage in alpha; false if it was drawn
/// before, has no pixels or no longer fits.
bool Font::Impl::Draw(SizedAtlas& sized, char32_t codepoint) const {
    if (codepoint >= sized.places.size()) return false;
    SizedAtlas::Place& place = sized.places[codepoint];
    if (place.x >= 0 || place.width <= 0 || place.height <= 0) return false;
    Restore(sized);
    Texture& t = *sized.atlas->texture;
    SizedAtlas::Shelf shelf = sized.shelf;
    int x = 0, y = 0;
    if (!t.pixels.empty() && Shelve(shelf, t.width, t.height, place.width, place.height, x, y)) {
        sized.shelf = shelf;
        place.x = x;
        place.y = y;
        SetCoordinates(sized.atlas->glyphs[codepoint], place, t);
    } else if (!Repack(sized, codepoint)) {
        return false;
    }
    Raster(sized, place, t);
    return true;
}

/// Draws a placed glyph's coverage into the alpha of its place.
void Font::Impl::Raster(const SizedAtlas& sized, const SizedAtlas::Place& place, Texture& t) const {
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(place.width) * place.height, 0);
    stbtt_MakeGlyphBitmapSubpixel(&info, coverage.data(), place.width, place.height, place.width, sized.scale,
                                  sized.scale, 0, 0, place.glyph);
    for (int row = 0; row < place.height; ++row) {
        std::uint8_t* dst =
            t.pixels.data() + (static_cast<std::size_t>(t.height - 1 - (place.y + row)) * t.width + place.x) * 4;
        const std::uint8_t* src = coverage.data() + static_cast<std::size_t>(row) * place.width;
        for (int col = 0; col < place.width; ++col) dst[4 * col + 3] = src[col];
    }
}

/// Draws the glyphs placed so far again when the pixels are gone (a renderer may free them once it
/// has uploaded them), so that more can be added.
void Font::Impl::Restore(SizedAtlas& sized) const {
    Texture& t = *sized.atlas->texture;
    std::size_t need = static_cast<std::size_t>(t.width) * t.height * 4;
    if (need == 0 || t.pixels.size() == need) return;
    t.pixels = Blank(t.width, t.height);
    for (const SizedAtlas::Place& p : sized.places)
        if (p.x >= 0) Raster(sized, p, t);
}

/// Lays every glyph drawn so far and `codepoint` out afresh, in code point order, in the smallest
/// texture of the doubling sizes that holds them all, and moves the drawn ones there.
bool Font::Impl::Repack(SizedAtlas& sized, char32_t codepoint) {
    std::vector<std::size_t> order;
    for (std::size_t c = 0; c < sized.places.size(); ++c)
        if (sized.places[c].x >= 0 || c == codepoint) order.push_back(c);
    Texture& t = *sized.atlas->texture;
    std::vector<std::pair<int, int>> at(order.size());
    int width = std::max(t.width, 128), height = std::max(t.height, 128);
    SizedAtlas::Shelf shelf;
    for (;;) {
        shelf = {};
        std::size_t placed = 0;
        while (placed < order.size()) {
            const SizedAtlas::Place& p = sized.places[order[placed]];
            if (!Shelve(shelf, width, height, p.width, p.height, at[placed].first, at[placed].second)) break;
            ++placed;
        }
        if (placed == order.size()) break;
        if (width >= kMaxAtlasSide && height >= kMaxAtlasSide) return false;
        (width <= height ? width : height) *= 2;
    }
    std::vector<std::uint8_t> pixels = Blank(width, height);
    for (std::size_t i = 0; i < order.size(); ++i) {
        SizedAtlas::Place& p = sized.places[order[i]];
        if (p.x >= 0)  // rows are kept bottom first
            for (int row = 0; row < p.height; ++row)
                std::memcpy(
                    pixels.data() +
                        (static_cast<std::size_t>(height - 1 - (at[i].second + row)) * width + at[i].first) * 4,
                    t.pixels.data() + (static_cast<std::size_t>(t.height - 1 - (p.y + row)) * t.width + p.x) * 4,
                    static_cast<std::size_t>(p.width) * 4);
        p.x = at[i].first;
        p.y = at[i].second;
    }
    t.pixels = std::move(pixels);
    t.width = width;
    t.height = height;
    sized.shelf = shelf;
    for (std::size_t c : order) SetCoordinates(sized.atlas->glyphs[c], sized.places[c], t);
    return true;
}

}  // namespace platform
