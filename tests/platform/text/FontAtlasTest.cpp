// Glyphs are drawn into an atlas when text first shows them: each has the metrics and the pixels that
// packing and drawing the whole atlas at once with stb_truetype gives it.
#include "platform/Resources.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The reference: the whole atlas packed and drawn by stb_truetype, a copy of its own in this file.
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

using namespace platform;

namespace {

// A face that can't be opened gives an empty vector, not an error: the stream's iterator is then
// at its end from the start.
std::vector<std::uint8_t> DejaVu(const std::string& face = "DejaVuSans") {
    std::ifstream in("/usr/share/fonts/truetype/dejavu/" + face + ".ttf", std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The result of PackAll: one byte of coverage a texel, and for each of the two character ranges a
// list of places and metrics, indexed by codepoint minus the first of the range.
struct WholeAtlas {
    int width = 128, height = 128;
    std::vector<std::uint8_t> coverage;  ///< rows from the top
    std::vector<stbtt_packedchar> chars[2];
};

// The ranges are 32 to 126 and 160 to 255, 191 characters in all. The codes between them, 127 to
// 159, are control characters and have no glyph to draw.
constexpr int kFirst[2] = {32, 160}, kCount[2] = {95, 96};

/// Every printable Latin-1 glyph packed at once, doubling the texture until all fit.
WholeAtlas PackAll(const std::vector<std::uint8_t>& font, int pixelSize) {
    WholeAtlas a;
    for (;;) {
        // Each try starts from a cleared buffer of the new size, as a try that failed may already
        // have drawn some of the glyphs.
        a.coverage.assign(static_cast<std::size_t>(a.width) * a.height, 0);
        stbtt_pack_range ranges[2];
        for (int r = 0; r < 2; ++r) {
            a.chars[r].assign(static_cast<std::size_t>(kCount[r]), {});
            ranges[r] = {};
            // STBTT_POINT_SIZE makes the size count for the em square; a plain number would be
            // taken as the height from ascent to descent and give smaller glyphs.
            ranges[r].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
            ranges[r].first_unicode_codepoint_in_range = kFirst[r];
            ranges[r].num_chars = kCount[r];
            // stb_truetype writes its results straight into the vector, which therefore must keep
            // its size until the packing is done.
            ranges[r].chardata_for_range = a.chars[r].data();
        }
        stbtt_pack_context pc{};
        // A stride of 0 means rows without gaps, and the 1 is the empty texel kept between glyphs.
        stbtt_PackBegin(&pc, a.coverage.data(), a.width, a.height, 0, 1, nullptr);
        stbtt_PackSetOversampling(&pc, 1, 1);
        bool ok = stbtt_PackFontRanges(&pc, font.data(), 0, ranges, 2) != 0;
        stbtt_PackEnd(&pc);
        // The packing context is closed before this, on success and failure alike. After a failure
        // the shorter side doubles, the width first when both are equal: 128 x 128, 256 x 128, 256
        // x 256.
        if (ok) return a;
        (a.width <= a.height ? a.width : a.height) *= 2;
    }
}

std::u32string Printable() {
    std::u32string all;
    for (int r = 0; r < 2; ++r)
        for (int i = 0; i < kCount[r]; ++i) all += static_cast<char32_t>(kFirst[r] + i);
    return all;
}

// The texture has four bytes a pixel, with the coverage in the fourth, and its rows are stored
// from the bottom. In a texture 256 high, row 0 from the top is therefore row 255 of the data.
int Alpha(const Texture& t, int x, int yFromTop) {
    return t.pixels[(static_cast<std::size_t>(t.height - 1 - yFromTop) * t.width + x) * 4 + 3];
}

}  // namespace

TEST(FontAtlas, glyphs_drawn_when_shown_have_the_metrics_and_pixels_of_the_whole_atlas_drawn_at_once) {
    auto bytes = DejaVu();
    for (int size : {9, 26, 52, 84, 128}) {
        SCOPED_TRACE(size);
        WholeAtlas whole = PackAll(bytes, size);
        Font font(bytes);
        // The atlas and its texture are taken before any glyph is drawn and read after the texture
        // has grown, so the font must keep both objects in place while it draws.
        const FontAtlas* atlas = font.Atlas(size);
        ASSERT_TRUE(atlas);
        const Texture& t = *atlas->texture;
        // A few glyphs first, so the rest move them when the texture fills and grows.
        font.Ink(size, std::u32string(U"\u00B0WgHUNT"));
        font.Ink(size, Printable());
        ASSERT_EQ(t.pixels.size(), static_cast<std::size_t>(t.width) * t.height * 4);
        // Drawing bit by bit must not cost more room than packing everything in one go.
        EXPECT_LE(t.width * t.height, whole.width * whole.height);
        // Equal totals catch what the comparison glyph by glyph can't see: ink left behind at the
        // old place of a glyph that was moved would make ours larger.
        long ours = 0, theirs = 0;  // all the ink: nothing drawn but the glyphs
        for (std::size_t i = 0; i < t.pixels.size(); i += 4) {
            ours += t.pixels[i + 3];
            ASSERT_EQ(t.pixels[i] + t.pixels[i + 1] + t.pixels[i + 2], 3 * 255) << "white under the coverage";
        }
        for (std::uint8_t c : whole.coverage) theirs += c;
        EXPECT_EQ(ours, theirs);
        for (int r = 0; r < 2; ++r)
            for (int i = 0; i < kCount[r]; ++i) {
                int codepoint = kFirst[r] + i;
                SCOPED_TRACE(codepoint);
                const stbtt_packedchar& p = whole.chars[r][static_cast<std::size_t>(i)];
                const Glyph& g = atlas->glyphs[static_cast<std::size_t>(codepoint)];
                // The numbers are compared exactly, without a tolerance: the font has to reach the
                // same floats as stb_truetype, not just close ones.
                ASSERT_EQ(g.advance, p.xadvance);
                ASSERT_EQ(g.quad, Rect(p.xoff, p.yoff, p.xoff2 - p.xoff, p.yoff2 - p.yoff));
                // A glyph without ink, like the space, still counts as present because it moves
                // the pen on.
                ASSERT_EQ(g.present, p.xadvance > 0 || p.x1 > p.x0);
                int w = p.x1 - p.x0, h = p.y1 - p.y0;
                // A blank glyph has no texels to compare; its metrics were checked above.
                if (w <= 0 || h <= 0) continue;
                // The glyph's texels, from the top-left, against the whole atlas's.
                int x0 = int(std::lround(g.uvTopLeft.x * t.width)),
                    y0 = int(std::lround((1 - g.uvTopLeft.y) * t.height));
                ASSERT_EQ(int(std::lround(g.uvBottomRight.x * t.width)) - x0, w);
                ASSERT_EQ(int(std::lround((1 - g.uvBottomRight.y) * t.height)) - y0, h);
                // The two atlases may put a glyph in different places, so texels are matched by
                // their distance from the glyph's own corner in each.
                int differing = 0;
                for (int y = 0; y < h; ++y)
                    for (int x = 0; x < w; ++x)
                        differing += Alpha(t, x0 + x, y0 + y) !=
                                     whole.coverage[static_cast<std::size_t>(p.y0 + y) * whole.width + p.x0 + x];
                ASSERT_EQ(differing, 0);
            }
    }
}

TEST(FontAtlas, measuring_draws_nothing_and_a_layout_draws_only_its_own_glyphs_once) {
    auto bytes = DejaVu();
    Font font(bytes);
    // This asks for the metrics at size 40 first, so the atlas taken next is one that measuring
    // has already used.
    MeasureText(font, "Pick a season", 40);
    const FontAtlas* atlas = font.Atlas(40);
    ASSERT_TRUE(atlas);
    const Texture& t = *atlas->texture;
    EXPECT_TRUE(t.pixels.empty()) << "measuring needs the metrics only";

    // Texels with ink inside the places of `glyphs`, and outside all of them.
    auto inked = [&](std::u32string glyphs) {
        auto placeOf = [&](int x, int yFromTop) {
            for (char32_t c : glyphs) {
                const Glyph& g = atlas->glyphs[c];
                int x0 = int(g.uvTopLeft.x * t.width + 0.5f), x1 = int(g.uvBottomRight.x * t.width + 0.5f);
                int y0 = int((1 - g.uvTopLeft.y) * t.height + 0.5f),
                    y1 = int((1 - g.uvBottomRight.y) * t.height + 0.5f);
                // The right and bottom edges are excluded: a glyph at x 10 to 14 owns texels 10 to
                // 13, and ink at 14 counts as outside.
                if (x >= x0 && x < x1 && yFromTop >= y0 && yFromTop < y1) return true;
            }
            return false;
        };
        std::pair<int, int> n{0, 0};
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (Alpha(t, x, y) > 0) ++(placeOf(x, y) ? n.first : n.second);
        return n;
    };

    TextSettings s;
    s.fontSize = 40;
    ASSERT_EQ(LayoutText(font, "HUNT", {0, 0, 400, 100}, s).quads.size(), 4u);
    auto [in, out] = inked(U"HUNT");
    EXPECT_GT(in, 200);
    EXPECT_EQ(out, 0);

    // A copy of the number is needed, as t refers to the live texture.
    int version = t.version;
    LayoutText(font, "HUNT", {0, 0, 400, 100}, s);
    EXPECT_EQ(t.version, version) << "nothing new drawn, nothing to upload again";
    // Two glyphs are new here, the S and the question mark, but one layout raises the version by
    // only one, so it costs a single upload.
    LayoutText(font, "HUNTS \xE2\x82\xAC", {0, 0, 400, 100}, s);  // a new letter, and the euro drawn as '?'
    EXPECT_EQ(t.version, version + 1);
    // The question mark has to be in this list: it was drawn in place of the euro, and its ink
    // would otherwise count as outside.
    auto [in2, out2] = inked(U"HUNTS?");
    EXPECT_GT(in2, in + 100);
    EXPECT_EQ(out2, 0);
}

TEST(FontAtlas, glyphs_added_after_the_renderer_freed_the_pixels_keep_the_ones_drawn_before) {
    auto bytes = DejaVu();
    Font freed(bytes), kept(bytes);
    // Both fonts are given the same texts in the same order, so their atlases should come out
    // alike; only one of them loses its pixels in between.
    for (Font* f : {&freed, &kept}) f->Ink(30, std::u32string(U"EXIT"));
    Texture& t = *freed.Atlas(30)->texture;
    t.pixels.clear();  // as a renderer that keeps the only copy once uploaded
    // The T is in the first text and not in this one, so it is missing from the result unless
    // glyphs drawn earlier are drawn again along with the new ones.
    for (Font* f : {&freed, &kept}) f->Ink(30, std::u32string(U"EXPERIENCE 0/100"));
    const Texture& k = *kept.Atlas(30)->texture;
    ASSERT_EQ(t.width, k.width);
    ASSERT_EQ(t.height, k.height);
    EXPECT_TRUE(t.pixels == k.pixels);
}

// The fonts built in are cut to the characters drawn: each of those keeps its outline and metrics.
TEST(FontAtlas, the_built_in_fonts_draw_every_printable_latin_1_glyph_as_the_whole_fonts_do) {
    Resources resources;
    for (std::string face : {"DejaVuSans", "DejaVuSans-Bold"}) {
        SCOPED_TRACE(face);
        auto whole = DejaVu(face);
        auto cut = resources.LoadBytes("Fonts/" + face);
        ASSERT_TRUE(cut.has_value());
        EXPECT_LT(cut->size() * 10, whole.size()) << "the rest of the font is left out";
        const auto* cutBytes = reinterpret_cast<const unsigned char*>(cut->data());
        stbtt_fontinfo a{}, b{};
        // stbtt_InitFont keeps a pointer to the font's bytes and copies nothing, so both buffers
        // have to live as long as a and b are used.
        ASSERT_TRUE(stbtt_InitFont(&a, whole.data(), stbtt_GetFontOffsetForIndex(whole.data(), 0)));
        ASSERT_TRUE(stbtt_InitFont(&b, cutBytes, stbtt_GetFontOffsetForIndex(cutBytes, 0)));
        const float sa = stbtt_ScaleForMappingEmToPixels(&a, 40), sb = stbtt_ScaleForMappingEmToPixels(&b, 40);
        // The scale is 40 divided by the units of the em square, so equal scales mean equal units,
        // and the metrics below can be compared as plain integers.
        ASSERT_EQ(sa, sb);
        for (char32_t c : Printable()) {
            SCOPED_TRACE(static_cast<int>(c));
            int ga = stbtt_FindGlyphIndex(&a, static_cast<int>(c)), gb = stbtt_FindGlyphIndex(&b, static_cast<int>(c));
            // A font cut down may number its glyphs differently, so the indices themselves aren't
            // compared, only whether each font has the character; 0 is the glyph for a missing
            // one.
            ASSERT_EQ(ga != 0, gb != 0);
            int advA = 0, lsbA = 0, advB = 0, lsbB = 0;
            stbtt_GetGlyphHMetrics(&a, ga, &advA, &lsbA);
            stbtt_GetGlyphHMetrics(&b, gb, &advB, &lsbB);
            ASSERT_EQ(advA, advB);
            int wa = 0, ha = 0, wb = 0, hb = 0, xa = 0, ya = 0, xb = 0, yb = 0;
            unsigned char* pa = stbtt_GetGlyphBitmap(&a, sa, sa, ga, &wa, &ha, &xa, &ya);
            unsigned char* pb = stbtt_GetGlyphBitmap(&b, sb, sb, gb, &wb, &hb, &xb, &yb);
            EXPECT_EQ(std::vector<int>({wa, ha, xa, ya}), std::vector<int>({wb, hb, xb, yb}));
            // A blank glyph has no bitmap to read, so the test for a zero area must come before
            // std::equal. The sizes come first for the same reason: equal sizes keep the
            // comparison within both bitmaps.
            bool same = wa == wb && ha == hb && (wa * ha == 0 || std::equal(pa, pa + wa * ha, pb));
            stbtt_FreeBitmap(pa, nullptr);
            stbtt_FreeBitmap(pb, nullptr);
            // The result is kept in a variable and asserted only after both bitmaps are freed,
            // because a failed ASSERT returns from the test at once.
            ASSERT_TRUE(same) << "the glyph's pixels";
        }
    }
}
