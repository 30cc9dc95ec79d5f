// The size a UI text is drawn at: the player's text size scales it, and a text that would then not
// fit, or a translation longer than the English, shrinks to the room the English had.
#include "platform/text/TextFit.h"

#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

using namespace platform;

#ifndef TEST_FONT_PATH
// A build can name another font by defining this itself. The tests measure their boxes with the
// same font they draw with, so most sizes do not hang on its exact widths.
#define TEST_FONT_PATH "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

// The font is read once and shared by all the tests of the suite, while each test gets a Text of
// its own and can change it freely.
struct TextFitTest : ::testing::Test {
    static inline std::vector<std::uint8_t> bytes;
    static inline std::unique_ptr<Font> font;
    static void SetUpTestSuite() {
        std::ifstream in(TEST_FONT_PATH, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        font = std::make_unique<Font>(bytes);
    }
    static void TearDownTestSuite() {
        font.reset();
        bytes.clear();
    }
    // A file that can't be read shows up here as an invalid font, and each test stops with the
    // path in its message before it measures anything.
    void SetUp() override { ASSERT_TRUE(font->valid()) << "cannot read " << TEST_FONT_PATH; }

    Text text;
    /// A one-line box `slack` times as wide as `english` is at 20 px.
    Vec2 BoxFor(const std::string& english, float slack) {
        // Besides giving the box, this makes `english` the text's own string and resets its size
        // and wrapping. In Size("PLAY", BoxFor("PLAY", 2), 1) the argument is worked out first, so
        // ShownSize already sees the new settings.
        text.text = english;
        text.fontSize = 20;
        text.wordWrap = false;
        Vec2 m = MeasureText(*font, english, 20);
        return {m.x * slack, m.y * 1.5f};
    }
    int Size(const std::string& shown, Vec2 box, float scale) { return ShownSize(*font, text, shown, box, 1, scale); }
    // Half a pixel of overhang is allowed on both sides of the box, as measured widths are seldom
    // whole numbers.
    bool Fits(const std::string& shown, int size, Vec2 box) {
        Vec2 m = MeasureText(*font, shown, size);
        return m.x <= box.x + 0.5f && m.y <= box.y + 0.5f;
    }
};

TEST_F(TextFitTest, english_at_the_normal_size_is_drawn_as_it_always_was_even_past_its_box) {
    EXPECT_EQ(Size("PLAY", BoxFor("PLAY", 2), 1), 20);
    EXPECT_EQ(Size("PLAY", BoxFor("PLAY", 0.5f), 1), 20) << "a caption wider than its box by design stays";
}

TEST_F(TextFitTest, a_larger_text_size_grows_the_text_as_far_as_its_box_allows_and_a_smaller_shrinks_it) {
    // With room to spare the size is simply scaled: 20 x 1.3 = 26, and 20 x 0.85 = 17 below.
    EXPECT_EQ(Size("PLAY", BoxFor("PLAY", 2), 1.3f), 26);
    EXPECT_EQ(Size("PLAY", BoxFor("PLAY", 2), 0.85f), 17);
    // The box is 1.1 times the width at size 20, too narrow for 26, so the growth has to stop
    // somewhere between.
    Vec2 tight = BoxFor("PLAY", 1.1f);
    int grown = Size("PLAY", tight, 1.3f);
    EXPECT_GE(grown, 20);
    EXPECT_LT(grown, 26);
    EXPECT_TRUE(Fits("PLAY", grown, tight));
    EXPECT_EQ(Size("PLAY", BoxFor("PLAY", 0.5f), 1.3f), 20) << "no worse than the normal size: the room it took";
}

TEST_F(TextFitTest, a_translation_longer_than_the_english_shrinks_into_the_room_the_english_had) {
    Vec2 box = BoxFor("PLAY", 1.2f);
    int size = Size("SPIELEN", box, 1);
    EXPECT_LT(size, 20);
    EXPECT_TRUE(Fits("SPIELEN", size, box));
    EXPECT_EQ(Size("JUGAR", BoxFor("EXIT", 3), 1), 20) << "one that fits keeps the size";
    Vec2 narrow = BoxFor("PLAY AGAIN", 0.5f);  // the English overflows: a translation may take as much room
    // The room is the larger of the box and what the English takes at size 20. The box alone, half
    // that width, would force the word to shrink.
    int wide = Size("NOCHMAL", narrow, 1);
    EXPECT_TRUE(Fits("NOCHMAL", wide, {MeasureText(*font, "PLAY AGAIN", 20).x, narrow.y}));
    EXPECT_EQ(wide, 20);
}

TEST_F(TextFitTest, a_best_fit_text_fits_its_own_box_at_any_text_size_down_to_its_minimum) {
    Vec2 box = BoxFor("CONTINUE", 1);
    text.bestFit = true;
    text.minSize = 10;
    for (float scale : {0.85f, 1.0f, 1.3f}) {
        int size = Size("CONTINUAR", box, scale);
        EXPECT_TRUE(Fits("CONTINUAR", size, box)) << scale;
        // The scaled size, rounded, is the upper limit even when the box has room: 17, 20 and 26
        // for the three scales.
        EXPECT_LE(size, int(20 * scale + 0.5f)) << scale;
    }
    // At the minimum the text may still run past its box; the size stops at 10 all the same.
    EXPECT_EQ(Size("A VERY MUCH LONGER TEXT THAN ITS BOX HOLDS", box, 1), 10) << "never below the minimum";
}

TEST_F(TextFitTest, a_wrapped_translation_shrinks_rather_than_break_a_word_in_two) {
    text.text = "SCOPE";
    text.fontSize = 20;
    text.wordWrap = true;
    // At size 20 the word needs 1 / 0.8 = 1.25 times the width of the box. The height would let it
    // break over two lines, so only the rule about whole words makes it shrink.
    Vec2 box{MeasureText(*font, "ZIELFERNROHR", 20).x * 0.8f, 60};  // room for two lines, not the whole word
    int size = Size("ZIELFERNROHR", box, 1);
    EXPECT_LT(size, 20);
    EXPECT_LE(MeasureText(*font, "ZIELFERNROHR", size).x, box.x + 0.5f) << "one line, the word whole";
    // The box is one pixel wider than the longer of the two words, so the line can break at the
    // space and nothing has to shrink.
    EXPECT_EQ(Size("ATEM ANHALTEN", {MeasureText(*font, "ANHALTEN", 20).x + 1, 60}, 1), 20)
        << "two whole words on two lines keep the size";
}
