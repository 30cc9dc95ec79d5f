#include "platform/text/Font.h"

#include <algorithm>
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

namespace {

std::unique_ptr<FontAtlas> Bake(const stbtt_fontinfo& info, std::span<const std::uint8_t> bytes, int pixelSize);

}  // namespace

struct Font::Impl {
    std::span<const std::uint8_t> bytes;
    stbtt_fontinfo info{};
    bool valid = false;
    std::map<int, std::unique_ptr<FontAtlas>> atlases;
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

const FontAtlas* Font::Atlas(int pixelSize) {
    if (!impl_->valid) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxAtlasSize);
    auto& slot = impl_->atlases[pixelSize];
    if (!slot) {
        slot = Bake(impl_->info, impl_->bytes, pixelSize);
        // Text is drawn pixel for pixel from its own size's atlas, so the atlas is never sampled
        // smaller (no mipmaps); it is white, so grey and alpha hold all of it; and the renderer's
        // copy is the only one needed: baking again gives the same pixels should another renderer
        // want them.
        Texture& t = *slot->texture;
        t.mipmaps = false;
        t.storage = Texture::Storage::GreyAlpha;
        t.readable = false;
        t.regenerate = [info = impl_->info, bytes = impl_->bytes, pixelSize](Texture& freed) {
            freed.pixels = std::move(Bake(info, bytes, pixelSize)->texture->pixels);
        };
    }
    return slot.get();
}

namespace {

std::unique_ptr<FontAtlas> Bake(const stbtt_fontinfo& info, std::span<const std::uint8_t> bytes, int pixelSize) {
    auto atlas = std::make_unique<FontAtlas>();
    atlas->pixelSize = pixelSize;
    float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    atlas->ascent = ascent * scale;
    atlas->descent = -descent * scale;
    atlas->lineGap = gap * scale;

    std::vector<stbtt_packedchar> packed[2];
    std::vector<std::uint8_t> coverage;
    int width = 128, height = 128;
    for (;;) {
        coverage.assign(static_cast<std::size_t>(width) * height, 0);
        stbtt_pack_range ranges[2];
        for (int r = 0; r < 2; ++r) {
            packed[r].assign(static_cast<std::size_t>(kRanges[r].count), {});
            ranges[r] = {};
            ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
            ranges[r].first_unicode_codepoint_in_range = kRanges[r].first;
            ranges[r].num_chars = kRanges[r].count;
            ranges[r].chardata_for_range = packed[r].data();
        }
        stbtt_pack_context pc;
        bool ok = stbtt_PackBegin(&pc, coverage.data(), width, height, 0, 1, nullptr) != 0;
        if (ok) {
            stbtt_PackSetOversampling(&pc, 1, 1);
            ok = stbtt_PackFontRanges(&pc, bytes.data(), 0, ranges, 2) != 0;
            stbtt_PackEnd(&pc);
        }
        if (ok) break;
        if (width >= kMaxAtlasSide && height >= kMaxAtlasSide) break;  // keep what fitted
        (width <= height ? width : height) *= 2;
    }

    for (int r = 0; r < 2; ++r) {
        for (int i = 0; i < kRanges[r].count; ++i) {
            const stbtt_packedchar& p = packed[r][static_cast<std::size_t>(i)];
            Glyph& g = atlas->glyphs[static_cast<std::size_t>(kRanges[r].first + i)];
            g.present = p.xadvance > 0 || p.x1 > p.x0;
            g.advance = p.xadvance;
            g.quad = {p.xoff, p.yoff, p.xoff2 - p.xoff, p.yoff2 - p.yoff};
            g.uvTopLeft = {p.x0 / float(width), 1.0f - p.y0 / float(height)};
            g.uvBottomRight = {p.x1 / float(width), 1.0f - p.y1 / float(height)};
        }
    }

    auto texture = std::make_shared<Texture>();
    texture->name = "font-" + std::to_string(pixelSize);
    texture->width = width;
    texture->height = height;
    texture->pixels.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = coverage.data() + static_cast<std::size_t>(y) * width;
        std::uint8_t* dst = texture->pixels.data() + static_cast<std::size_t>(height - 1 - y) * width * 4;
        for (int x = 0; x < width; ++x) {
            dst[4 * x + 0] = 255;
            dst[4 * x + 1] = 255;
            dst[4 * x + 2] = 255;
            dst[4 * x + 3] = src[x];
        }
    }
    texture->version = 1;
    atlas->texture = std::move(texture);
    return atlas;
}

}  // namespace

}  // namespace platform
