/*
 * Checks how text becomes positioned quads: decoding UTF-8, finding glyphs, breaking lines,
 * aligning the block and measuring it. Most tests share one font, loaded once for the suite, and
 * pass a text, a rect and settings to LayoutText, then inspect the quads, the line count and the
 * bounds. Expected places are given relative to the rect with a small tolerance, because ink does
 * not start exactly where the pen stands. In a layout y grows downwards. The last tests need no
 * shared font: they cover bytes that are no font and the decoder by itself.
 */
#include "platform/text/TextLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace platform;

#ifndef TEST_FONT_PATH
// A build can define another path where the font is installed elsewhere.
#define TEST_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace {

// A file that cannot be opened gives an empty vector and no error; SetUp then reports it through
// the font's valid().
std::vector<std::uint8_t> ReadFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

struct TextLayoutTest : ::testing::Test {
    // One font for the suite: baking atlases is the slow part.
    static inline std::vector<std::uint8_t> bytes;
    // Static because the suite hooks run without a test object. Tests share its atlases, so glyphs
    // drawn by one test may already be there in the next.
    static inline std::unique_ptr<Font> font;
    static void SetUpTestSuite() {
        bytes = ReadFile(TEST_FONT_PATH);
        font = std::make_unique<Font>(bytes);
    }
    static void TearDownTestSuite() {
        // The font goes before the bytes it was made from, so it cannot outlive them.
        font.reset();
        bytes.clear();
    }
    // A fatal failure here makes the framework skip the test's body, so the tests need not check
    // the font again.
    void SetUp() override { ASSERT_TRUE(font->valid()) << "cannot read " << TEST_FONT_PATH; }

    // Rebuilds the text of each line from its quads. Spaces have no quad, so "Level 3" comes back
    // as "Level3". Codepoints are cut to one char, which is enough for the ASCII texts used here.
    static std::vector<std::string> LinesOf(const TextLayout& layout) {
        std::vector<std::string> lines(static_cast<std::size_t>(layout.lineCount));
        for (auto& q : layout.quads) lines[static_cast<std::size_t>(q.line)] += static_cast<char>(q.codepoint);
        return lines;
    }
};

TEST_F(TextLayoutTest, degree_sign_has_a_glyph_with_ink_in_the_atlas) {
    const FontAtlas* atlas = font->Ink(32, std::u32string(U"\u00B0"));
    ASSERT_TRUE(atlas);
    const Glyph& degree = atlas->glyphs[0xB0];
    ASSERT_TRUE(degree.present);
    EXPECT_GT(degree.quad.width, 2);
    EXPECT_GT(degree.quad.height, 2);
    EXPECT_LT(degree.quad.y + degree.quad.height, 0);  // sits above the baseline

    // Some texel under the glyph's rectangle is covered.
    const Texture& t = *atlas->texture;
    // The v coordinate grows upwards like the stored rows, so the bottom right corner gives the
    // lower row number and no row has to be turned round.
    int x0 = static_cast<int>(degree.uvTopLeft.x * t.width), x1 = static_cast<int>(degree.uvBottomRight.x * t.width);
    int y0 = static_cast<int>(degree.uvBottomRight.y * t.height), y1 = static_cast<int>(degree.uvTopLeft.y * t.height);
    int inked = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) inked += t.pixels[(static_cast<std::size_t>(y) * t.width + x) * 4 + 3] > 128;
    EXPECT_GT(inked, 4);

    // Five bytes but four characters, as the degree sign takes two bytes.
    auto layout = LayoutText(*font, "-12\xC2\xB0", {0, 0, 200, 50}, {});
    ASSERT_EQ(layout.quads.size(), 4u);
    EXPECT_EQ(layout.quads.back().codepoint, 0xB0u);
}

TEST_F(TextLayoutTest, an_atlas_is_drawn_pixel_for_pixel_and_loses_nothing_kept_as_grey_and_alpha) {
    auto layout = LayoutText(*font, "Grey 31", {0, 0, 300, 60}, {.fontSize = 31});
    ASSERT_FALSE(layout.quads.empty());
    // Equal heights mean the quad is drawn at the size of the glyph in the atlas, with no scaling.
    EXPECT_EQ(layout.quads[0].rect.height, font->Atlas(31)->glyphs['G'].quad.height) << "pixel for pixel";
    const Texture& t = *layout.texture;
    EXPECT_FALSE(t.mipmaps) << "never drawn smaller than itself";
    EXPECT_EQ(t.storage, Texture::Storage::GreyAlpha);
    int inked = 0;
    for (size_t i = 0; i + 3 < t.pixels.size(); i += 4) {
        // Checked for empty texels too: with colour white everywhere, only alpha carries
        // information and grey with alpha stores it all.
        ASSERT_TRUE(t.pixels[i] == 255 && t.pixels[i + 1] == 255 && t.pixels[i + 2] == 255) << "white at " << i / 4;
        inked += t.pixels[i + 3] > 128;
    }
    EXPECT_GT(inked, 50);
    // The renderer frees it once uploaded; the glyphs drawn so far come back as they were.
    Texture& atlas = *layout.texture;
    EXPECT_FALSE(atlas.readable);
    // A copy, since the vector in the texture is about to be emptied.
    auto pixels = atlas.pixels;
    atlas.FreePixelsIfUnread();
    EXPECT_TRUE(atlas.pixels.empty());
    // Has to draw the glyphs again from the font, as the pixels are gone by now; byte for byte
    // equality also proves that none of them moved.
    ASSERT_TRUE(atlas.Regenerate());
    EXPECT_EQ(atlas.pixels, pixels);
}

TEST_F(TextLayoutTest, characters_outside_latin1_are_drawn_as_a_question_mark) {
    TextSettings s;
    s.fontSize = 20;
    auto euro = LayoutText(*font, "\xE2\x82\xAC", {0, 0, 100, 40}, s);
    // Comparing the place in the atlas as well as the rect shows it is the same glyph and not one
    // that merely has the same size.
    auto question = LayoutText(*font, "?", {0, 0, 100, 40}, s);
    ASSERT_EQ(euro.quads.size(), 1u);
    EXPECT_EQ(euro.quads[0].rect, question.quads[0].rect);
    EXPECT_EQ(euro.quads[0].uvTopLeft, question.quads[0].uvTopLeft);
}

TEST_F(TextLayoutTest, newline_starts_a_second_line_one_line_height_lower) {
    TextSettings s;
    s.fontSize = 24;
    const FontAtlas* atlas = font->Atlas(24);
    // A carriage return before the newline must add neither a line nor a quad, so both texts give
    // the same result.
    for (const char* text : {"Level 3\nSpring", "Level 3\r\nSpring"}) {
        auto layout = LayoutText(*font, text, {0, 0, 400, 200}, s);
        EXPECT_EQ(layout.lineCount, 2);
        auto lines = LinesOf(layout);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Level3");
        EXPECT_EQ(lines[1], "Spring");
        const GlyphQuad& firstL = layout.quads.front();  // 'L'
        // "Level3" fills quads 0 to 5, as the space has none, so the second line starts at 6.
        const GlyphQuad& firstS = layout.quads[6];       // 'S'
        // Lower edges are compared because both letters stand on the baseline while their tops may
        // differ; the tolerance takes in the round foot of the 'S'.
        EXPECT_NEAR((firstS.rect.y + firstS.rect.height) - (firstL.rect.y + firstL.rect.height), atlas->lineHeight(),
                    1.5f);
    }
}

TEST_F(TextLayoutTest, alignment_places_the_block_at_the_edges_or_centre_of_the_rect) {
    const Rect rect{100, 50, 400, 200};
    struct Case {
        TextAnchor anchor;
        int column;  // 0 left, 1 centre, 2 right
        int row;     // 0 upper, 1 middle, 2 lower
    };
    const Case cases[] = {
        {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
        {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
        {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        TextSettings s;
        s.fontSize = 30;
        s.alignment = c.anchor;
        auto layout = LayoutText(*font, "Cash 250\nGold 5", rect, s);
        const Rect& b = layout.bounds;
        // The gaps between block and rect on each side: an aligned edge has a gap near 0, and a
        // centred block has equal gaps on both sides.
        float left = b.x - rect.x, right = rect.x + rect.width - (b.x + b.width);
        float top = b.y - rect.y, bottom = rect.y + rect.height - (b.y + b.height);
        // Guards against an empty block, which could pass the gap checks without any text laid
        // out.
        ASSERT_GT(b.width, 50);
        switch (c.column) {
            case 0: EXPECT_NEAR(left, 0, 1); break;
            case 1: EXPECT_NEAR(left, right, 1); break;
            case 2: EXPECT_NEAR(right, 0, 1); break;
        }
        switch (c.row) {
            case 0: EXPECT_NEAR(top, 0, 1); break;
            case 1: EXPECT_NEAR(top, bottom, 1); break;
            case 2: EXPECT_NEAR(bottom, 0, 1); break;
        }
        for (auto& q : layout.quads) {  // the ink stays inside the block, give or take a bearing
            EXPECT_GE(q.rect.x, b.x - 2);
            EXPECT_LE(q.rect.x + q.rect.width, b.x + b.width + 2);
        }
    }
}

TEST_F(TextLayoutTest, centred_lines_are_centred_each_on_its_own) {
    TextSettings s;
    s.fontSize = 20;
    s.alignment = TextAnchor::UpperCenter;
    auto layout = LayoutText(*font, "a much longer first line\nshort", {0, 0, 500, 100}, s);
    // Starts beyond any real position, so the first quad of a line sets both ends.
    float minX[2] = {1e9f, 1e9f}, maxX[2] = {-1e9f, -1e9f};
    for (auto& q : layout.quads) {
        minX[q.line] = std::min(minX[q.line], q.rect.x);
        maxX[q.line] = std::max(maxX[q.line], q.rect.x + q.rect.width);
    }
    // The rect runs from 0 to 500, so each line's middle belongs at 250. Aligning the short line
    // to the left edge of the long one would fail here.
    for (int l = 0; l < 2; ++l) EXPECT_NEAR((minX[l] + maxX[l]) / 2, 250, 2.5f) << "line " << l;
}

TEST_F(TextLayoutTest, word_wrap_breaks_at_spaces_inside_the_width) {
    TextSettings s;
    s.fontSize = 16;
    const Rect rect{10, 0, 120, 400};
    auto layout = LayoutText(*font, "kill the stag before the clock runs out", rect, s);
    EXPECT_GT(layout.lineCount, 2);
    for (auto& q : layout.quads) EXPECT_LE(q.rect.x + q.rect.width, rect.x + rect.width + 1);
    // Every line is a run of whole words: each break fell on a space.
    const std::vector<std::string> words = {"kill", "the", "stag", "before", "the", "clock", "runs", "out"};
    // Goes on from line to line, so the words must come in order with none skipped or repeated.
    std::size_t next = 0;
    for (const auto& line : LinesOf(layout)) {
        // Takes whole words until the line's length is reached. Had a line ended inside a word,
        // `built` would be longer than the line and the comparison would fail.
        std::string built;
        while (next < words.size() && built.size() < line.size()) built += words[next++];
        EXPECT_EQ(built, line);
    }
    // All eight words were used, so the end of the text was not dropped.
    EXPECT_EQ(next, words.size());

    // Wrapping is on by default, as the layout above shows; without it the text stays on one line
    // even though it is wider than the rect.
    s.wordWrap = false;
    EXPECT_EQ(LayoutText(*font, "kill the stag before the clock runs out", rect, s).lineCount, 1);
}

TEST_F(TextLayoutTest, a_word_wider_than_the_rect_is_broken_inside) {
    TextSettings s;
    s.fontSize = 16;
    const Rect rect{0, 0, 60, 400};
    auto layout = LayoutText(*font, "Congratulations", rect, s);
    EXPECT_GT(layout.lineCount, 1);
    for (auto& q : layout.quads) EXPECT_LE(q.rect.x + q.rect.width, rect.width + 1);
    // One quad for each of the 15 letters: a break inside a word neither drops a letter nor adds a
    // hyphen.
    EXPECT_EQ(layout.quads.size(), 15u);
}

TEST_F(TextLayoutTest, measure_grows_with_the_size_and_counts_lines) {
    Vec2 small = MeasureText(*font, "Hunt 42\xC2\xB0", 12);
    Vec2 big = MeasureText(*font, "Hunt 42\xC2\xB0", 24);
    Vec2 huge = MeasureText(*font, "Hunt 42\xC2\xB0", 2 * Font::kMaxAtlasSize);  // drawn from a scaled atlas
    EXPECT_GT(small.x, 0);
    EXPECT_NEAR(big.x / small.x, 2.0f, 0.25f);
    EXPECT_NEAR(big.y / small.y, 2.0f, 0.25f);
    // Width should grow in proportion to the size even past the largest atlas; the wide tolerance
    // takes in rounding at the small size, which the ratio magnifies.
    EXPECT_NEAR(huge.x / big.x, 2.0f * Font::kMaxAtlasSize / 24.0f, 1.0f);

    Vec2 two = MeasureText(*font, "Hunt\n42", 12);
    EXPECT_NEAR(two.y, 2 * small.y, 0.01f);
    // The last argument is the width to wrap at; the calls above leave it out and get one line for
    // each line of the text.
    Vec2 wrapped = MeasureText(*font, "one two three four", 12, 40);
    EXPECT_LE(wrapped.x, 40);
    EXPECT_GT(wrapped.y, small.y);
    EXPECT_EQ(MeasureText(*font, "", 12), Vec2(0, 0));
}

TEST(Font, unreadable_bytes_give_no_atlas_and_an_empty_layout) {
    // No bytes at all, a run of one repeated byte, and a few bytes far too short for a font.
    for (std::vector<std::uint8_t> junk : {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>(64, 0xAB),
                                           std::vector<std::uint8_t>{0, 1, 0, 0, 0, 0}}) {
        Font bad(junk);
        EXPECT_FALSE(bad.valid());
        EXPECT_EQ(bad.Atlas(12), nullptr);
        // A font that is not valid can still be passed to layout and measuring, which give nothing
        // instead of failing.
        EXPECT_TRUE(LayoutText(bad, "Hello", {0, 0, 100, 100}, {}).quads.empty());
        EXPECT_EQ(MeasureText(bad, "Hello", 12), Vec2(0, 0));
    }
}

TEST(DecodeUtf8, reads_valid_sequences_and_replaces_broken_ones) {
    struct Case {
        const char* text;
        std::vector<char32_t> expected;
    };
    // Broken input gives one U+FFFD for each byte that cannot be used, so the overlong pair gives
    // two and the surrogate three, and decoding goes on at the next byte. The degree sign's
    // literal is split before the C because a hex escape would otherwise take that letter as
    // another digit.
    const Case cases[] = {
        {"Ab", {'A', 'b'}},
        {"\xC2\xB0"
         "C",
         {0xB0, 'C'}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\xA6\x8C", {0x1F98C}},
        {"\xC2", {0xFFFD}},                          // cut short
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},              // overlong '/'
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},  // surrogate
        {"\xB0x", {0xFFFD, 'x'}},                    // stray continuation byte
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(DecodeUtf8(c.text), c.expected);
    }
}
