/*
 * Feeds DecodeImage with pictures made in memory and with stored bad inputs, and checks both
 * outcomes. Success is an empty string and a filled texture; refusal is a reason and a texture
 * left as it was. The limits go in with each call as a pixel count and a longest side, where a
 * side of 0 turns scaling off.
 */
#include "platform/ImageDecode.h"

#include "PictureBytes.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace platform;

namespace {

/// A w x h PNG, red in its top half and blue below.
std::string Png(int w, int h) {
    // The buffer starts at zero, so green is never written. Widening before the multiplication
    // keeps the byte count out of int arithmetic.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // The division rounds down, so an odd height gives blue the extra row: 65 rows make 32
            // red and 33 blue.
            bool top = y < h / 2;
            p[0] = top ? 255 : 0;
            p[2] = top ? 0 : 255;
            p[3] = 255;
        }
    return testing_support::EncodePng(rgba.data(), w, h);
}

/// A 2 x 1 grey PNG at 16 bits a channel.
const std::string kDeepPng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x02\x00\x00\x00\x01\x10\x00\x00"
    "\x00\x00\x81\xd9\xfc\x15\x00\x00\x00\x0d\x49\x44\x41\x54\x78\x9c\x63\x10\x32\x59\x7d\x16\x00\x03\x0c\x01\xbf"
    "\x6e\xb9\xc6\x5d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    70);

/// An input the icon fuzz target once crashed on.
std::string Regression(const std::string& name) {
    // Binary mode keeps the bytes unchanged. A file that cannot be opened gives an empty string,
    // which is then refused with another reason than the row expects, so the test fails visibly.
    std::ifstream in(std::string(HUNT_SOURCE_DIR) + "/tests/fuzz/regressions/icon/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

}  // namespace

TEST(ImageDecodeTest, a_large_picture_is_scaled_down_to_its_long_side_keeping_the_aspect) {
    struct Case {
        int w, h, maxSide, keptW, keptH;
    };
    // 512x128 into 256 is halved to 256x64, and 100x1000 into 250 is quartered to 25x250. A small
    // picture is not enlarged. 300x2 into 100 would leave two thirds of a row, so the height is
    // held at 1.
    const Case cases[] = {
        {512, 128, 256, 256, 64}, {100, 1000, 250, 25, 250}, {64, 64, 256, 64, 64},
        {300, 2, 100, 100, 1},    {512, 128, 0, 512, 128},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " into " + std::to_string(c.maxSide));
        Texture t;
        ASSERT_EQ(DecodeImage(Png(c.w, c.h), {1 << 24, c.maxSide}, "icon", t), "");
        EXPECT_EQ(t.width, c.keptW);
        EXPECT_EQ(t.height, c.keptH);
        ASSERT_EQ(t.pixels.size(), static_cast<std::size_t>(c.keptW) * c.keptH * 4);
        // A result of a single row has no separate top and bottom to compare.
        if (c.keptH >= 4) {
            // Row 0 of GetPixel is the bottom one, so the red half is found at the highest row.
            EXPECT_EQ(t.GetPixel(0, c.keptH - 1).r, 1.0f) << "the top stays on top";
            EXPECT_EQ(t.GetPixel(0, 0).b, 1.0f);
        }
        EXPECT_EQ(t.version, 1);
    }
}

TEST(ImageDecodeTest, pictures_that_are_too_large_deep_or_of_another_format_are_refused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    // 25 samples of two bytes need 50 bytes and 51 are given, so the refusal cannot come from
    // missing data.
    const std::string pnm = std::string("P5\n25 1\n65535\n") + std::string(51, '\x10');
    const Case cases[] = {
        {"more pixels than allowed", Png(64, 65), "exceeds"},
        {"16 bits a channel", kDeepPng, "16 bits"},
        {"16-bit PNM", pnm, "not a decodable image"},
        {"8-bit PGM", std::string("P5\n2 2\n255\n") + std::string(4, '\x80'), "not a decodable image"},
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), "not a decodable image"},
        {"truncated PNG", Png(8, 8).substr(0, 40), "not a decodable image"},
        // More than 256 codes in one Huffman table: the decoder would write past the table.
        {"JPEG with an overfull Huffman table", Regression("jpeg_huffman_overflow.jpg"), "Huffman"},
        {"the same after fill bytes", Regression("jpeg_huffman_overflow_after_fill_bytes.jpg"), "Huffman"},
        // The decoder would first allocate the 2 GB the chunk claims.
        {"PNG chunk longer than the file", Regression("png_chunk_claims_2gb.png"), "longer than the file"},
        {"nothing", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t;
        // The limit is 4096 pixels, which 64x65 passes with 4160. Only part of the reason is
        // matched, leaving the rest of the wording free.
        std::string why = DecodeImage(c.bytes, {64 * 64, 0}, "icon", t);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        EXPECT_EQ(t.width, 0);
        EXPECT_TRUE(t.pixels.empty());
    }
}
