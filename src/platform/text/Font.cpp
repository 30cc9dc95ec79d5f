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

/// One pixel size: the atlas, and what drawing a glyph into it needs.
struct SizedAtlas {
    struct Place {
        int glyph = 0;     ///< the font's glyph index
        int x = 0, y = 0;  ///< top-left in the atlas, rows from the top
        int width = 0, height = 0;
        bool inked = false;
    };
    std::unique_ptr<FontAtlas> atlas;
    float scale = 0;
    std::array<Place, 256> places;
};

struct Font::Impl {
    std::span<const std::uint8_t> bytes;
    stbtt_fontinfo info{};
    bool valid = false;
    std::map<int, SizedAtlas> atlases;

    SizedAtlas& Sized(int pixelSize);
    SizedAtlas Lay(int pixelSize) const;
    bool Draw(SizedAtlas& sized, char32_t codepoint) const;
};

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
    if (it == atlases.end()) it = atlases.emplace(pixelSize, Lay(pixelSize)).first;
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

/// Places every glyph as stb_truetype's packer does (the same rows in the same order, one pixel apart,
/// in the smallest power-of-two texture they fit), without drawing any.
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

    std::vector<stbtt_packedchar> unused[2];
    stbtt_pack_range ranges[2];
    for (int r = 0; r < 2; ++r) {
        unused[r].assign(static_cast<std::size_t>(kRanges[r].count), {});
        ranges[r] = {};
        ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
        ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
        ranges[r].num_chars = kRanges[r].count;
        ranges[r].chardata_for_range = unused[r].data();
    }
    constexpr int kPadding = 1;
    std::vector<stbrp_rect> rects(static_cast<std::size_t>(kRanges[0].count + kRanges[1].count));
    int width = 128, height = 128;
    for (bool gathered = false;;) {
        stbtt_pack_context pc{};
        if (!stbtt_PackBegin(&pc, nullptr, width, height, 0, kPadding, nullptr)) break;
        stbtt_PackSetOversampling(&pc, 1, 1);
        if (!gathered) stbtt_PackFontRangesGatherRects(&pc, &info, ranges, 2, rects.data());
        gathered = true;
        stbtt_PackFontRangesPackRects(&pc, rects.data(), static_cast<int>(rects.size()));
        stbtt_PackEnd(&pc);
        bool all = std::all_of(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; });
        if (all || (width >= kMaxAtlasSide && height >= kMaxAtlasSide)) break;  // else keep what fitted
        (width <= height ? width : height) *= 2;
    }

    std::size_t k = 0;
    int missing = -1;  // the first code point without a glyph: later ones share its drawing
    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < kRanges[r].count; ++i, ++k) {
            int codepoint = kRanges[r].first + i;
            const stbrp_rect& rect = rects[k];
            Glyph& g = atlas.glyphs[static_cast<std::size_t>(codepoint)];
            SizedAtlas::Place& place = sized.places[static_cast<std::size_t>(codepoint)];
            if (!rect.was_packed) continue;  // no room left: an empty glyph, as the packer leaves it
            if (rect.w == 0 && rect.h == 0) {
                if (missing >= 0) {
                    g = atlas.glyphs[static_cast<std::size_t>(missing)];
                    place = sized.places[static_cast<std::size_t>(missing)];
                }
                continue;
            }
            int glyph = stbtt_FindGlyphIndex(&info, codepoint);
            if (glyph == 0 && missing < 0) missing = codepoint;
            // The pixel of padding is left and above each glyph's box.
            place = {glyph, rect.x + kPadding, rect.y + kPadding, rect.w - kPadding, rect.h - kPadding, false};
            int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
            stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
            float xoff = static_cast<float>(x0), yoff = static_cast<float>(y0);
            g.advance = scale * advance;
            g.present = g.advance > 0 || place.width > 0;
            g.quad = {xoff, yoff, static_cast<float>(x0 + place.width) - xoff,
                      static_cast<float>(y0 + place.height) - yoff};
            g.uvTopLeft = {place.x / float(width), 1.0f - place.y / float(height)};
            g.uvBottomRight = {(place.x + place.width) / float(width), 1.0f - (place.y + place.height) / float(height)};
        }
    }

    auto texture = std::make_shared<Texture>();
    texture->name = "font-" + std::to_string(pixelSize);
    texture->width = width;
    texture->height = height;
    texture->version = 1;
    atlas.texture = std::move(texture);
    return sized;
}

/// Draws one glyph into its place, white with its coverage in alpha, as the packer would have drawn it;
/// false if it was drawn before or has no pixels.
bool Font::Impl::Draw(SizedAtlas& sized, char32_t codepoint) const {
    if (codepoint >= sized.places.size()) return false;
    SizedAtlas::Place& place = sized.places[codepoint];
    if (place.inked || place.width <= 0 || place.height <= 0) return false;
    place.inked = true;
    Texture& t = *sized.atlas->texture;
    if (t.pixels.empty()) {  // white everywhere, so filtering at a glyph's edge blends no other colour
        t.pixels.resize(static_cast<std::size_t>(t.width) * t.height * 4);
        for (std::size_t i = 0; i < t.pixels.size(); i += 4) t.pixels[i] = t.pixels[i + 1] = t.pixels[i + 2] = 255;
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(place.width) * place.height, 0);
    stbtt_MakeGlyphBitmapSubpixel(&info, coverage.data(), place.width, place.height, place.width, sized.scale,
                                  sized.scale, 0, 0, place.glyph);
    for (int y = 0; y < place.height; ++y) {
        // Textures keep the bottom row first.
        std::uint8_t* dst =
            t.pixels.data() + (static_cast<std::size_t>(t.height - 1 - (place.y + y)) * t.width + place.x) * 4;
        const std::uint8_t* src = coverage.data() + static_cast<std::size_t>(y) * place.width;
        for (int x = 0; x < place.width; ++x) dst[4 * x + 3] = src[x];
    }
    return true;
}

}  // namespace platform
