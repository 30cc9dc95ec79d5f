/*
 * Feeds encoded pictures to DecodeImage and ReadImageHeader and checks what comes out: size,
 * pixels and orientation for good input, the reason given for bad input. The bytes come from three
 * sources: PNGs encoded on the spot, literals for shapes the encoder helper is not used for, and
 * files from the fuzzing folders in the source tree. DecodeImage returns an empty string on
 * success and otherwise a reason, and the tests match on part of that reason, so each refusal is
 * shown to happen for the expected cause.
 */
#include "platform/ImageDecode.h"
#include "platform/ImageHeader.h"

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
    // The buffer starts zeroed, so green needs no assignment below.
    std::vector<unsigned char> rgba(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            unsigned char* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Row 0 is the top of the picture. With a height of 1 the half is 0, and the single
            // row counts as lower, so it is blue.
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

std::string ReadFile(const std::string& path) {
    // The path is built from the source directory, so the tests do not depend on the working
    // directory. A file that cannot be opened gives an empty string, which the decoder reports as
    // "empty" and so fails the case that asked for it.
    std::ifstream in(std::string(HUNT_SOURCE_DIR) + "/tests/fuzz/" + path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// An input the icon fuzz target once crashed on.
std::string Regression(const std::string& name) { return ReadFile("regressions/icon/" + name); }
/// One of the icon fuzz target's seeds.
std::string Corpus(const std::string& name) { return ReadFile("corpus/icon/" + name); }

/// A PNG whose header claims 100000 x 100000 pixels, with 16 bytes of image data: only a decoder that checks
/// the size before decoding refuses it for its size.
const std::string kHugePng(
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x01\x86\xa0\x00\x01\x86\xa0\x08"
    "\x06\x00\x00\x00\xa8\x52\x0b\xc8\x00\x00\x00\x0b\x49\x44\x41\x54\x78\x9c\x63\x60\x40\x05\x00\x00\x10"
    "\x00\x01\x39\xbd\x8f\x65",
    56);

/// `jpeg` with the size in its frame header replaced.
std::string WithJpegSize(std::string jpeg, int w, int h) {
    // Starts after the two-byte start marker and takes the first byte pair FF C0 to FF C2, which
    // opens a frame header. The bound keeps the writes up to i + 8 inside the string. With no such
    // pair the bytes come back unchanged.
    for (std::size_t i = 2; i + 9 < jpeg.size(); ++i) {
        auto marker = static_cast<unsigned char>(jpeg[i + 1]);
        if (static_cast<unsigned char>(jpeg[i]) != 0xFF || marker < 0xC0 || marker > 0xC2) continue;
        // After the marker come two bytes of length and one of sample precision, then height
        // before width, high byte first. A width of 60000 is stored as EA 60.
        jpeg[i + 5] = static_cast<char>(h >> 8);
        jpeg[i + 6] = static_cast<char>(h & 0xFF);
        jpeg[i + 7] = static_cast<char>(w >> 8);
        jpeg[i + 8] = static_cast<char>(w & 0xFF);
        break;
    }
    return jpeg;
}

}  // namespace

TEST(ImageDecodeTest, a_large_picture_is_scaled_down_to_its_long_side_keeping_the_aspect) {
    struct Case {
        int w, h, maxSide, keptW, keptH;
    };
    // The long side is brought down to the limit and the other follows: 512 x 128 into 256 gives
    // 256 x 64. A picture already small enough is not enlarged, a limit of 0 turns scaling off,
    // and 300 x 2 into 100, where the height would be 0.67, still keeps one row.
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
        // A picture squeezed to very few rows may mix red and blue, so colours are checked only
        // where the outer rows lie clear of the middle.
        if (c.keptH >= 4) {
            // Texture rows count from the bottom, the reverse of the PNG's, so the red top half
            // ends in the last row.
            EXPECT_EQ(t.GetPixel(0, c.keptH - 1).r, 1.0f) << "the top stays on top";
            EXPECT_EQ(t.GetPixel(0, 0).b, 1.0f);
        }
        EXPECT_EQ(t.version, 1);
    }
}

TEST(ImageDecodeTest, jpegs_and_deep_pngs_decode_and_jpegs_are_scaled_to_the_long_side) {
    struct Case {
        const char* what;
        std::string bytes;
        int maxSide, keptW, keptH;
    };
    // The picture is 96 x 40. A quarter is exactly 24 x 10; for a long side of 30 the nearest
    // larger step is half, 48 x 20, and the final height of 40 * 30 / 96 = 12.5 is rounded up to
    // 13.
    const Case cases[] = {
        {"JPEG at full size", Corpus("rgb_96x40.jpg"), 0, 96, 40},
        {"JPEG decoded at a quarter", Corpus("rgb_96x40.jpg"), 24, 24, 10},
        {"JPEG decoded at half, then scaled", Corpus("rgb_96x40.jpg"), 30, 30, 13},
        {"PNG at 16 bits a channel", kDeepPng, 0, 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t;
        ASSERT_EQ(DecodeImage(c.bytes, {1 << 24, c.maxSide}, "icon", t), "");
        EXPECT_EQ(t.width, c.keptW);
        EXPECT_EQ(t.height, c.keptH);
        ASSERT_EQ(t.pixels.size(), static_cast<std::size_t>(c.keptW) * c.keptH * 4);
        EXPECT_EQ(t.GetPixel(0, 0).a, 1.0f) << "opaque";
    }
}

TEST(ImageDecodeTest, pictures_that_are_too_large_or_of_another_format_are_refused) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* why;
    };
    // A maximum of 65535 means two bytes a sample, so 25 samples need 50 bytes. With 51 present
    // the picture is refused for its format, not for being short.
    const std::string pnm = std::string("P5\n25 1\n65535\n") + std::string(51, '\x10');
    // The limit below is 64 * 64 = 4096 pixels, which 64 x 65 passes by one row. The PNG cut at 40
    // bytes keeps its signature and header chunk, 33 bytes together, so its size is acceptable and
    // the decoding itself has to fail.
    const Case cases[] = {
        {"more pixels than allowed", Png(64, 65), "exceeds"},
        {"16-bit PNM", pnm, "not a decodable image"},
        {"8-bit PGM", std::string("P5\n2 2\n255\n") + std::string(4, '\x80'), "not a decodable image"},
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), "not a decodable image"},
        {"truncated PNG", Png(8, 8).substr(0, 40), "not a decodable image"},
        {"header claims more pixels than allowed, with none behind it", kHugePng, "exceeds"},
        {"JPEG header claims more pixels than allowed", WithJpegSize(Corpus("rgb_96x40.jpg"), 60000, 60000), "exceeds"},
        // Inputs that once broke an earlier decoder.
        {"JPEG with an overfull Huffman table", Regression("jpeg_huffman_overflow.jpg"), "not a decodable image"},
        {"the same after fill bytes", Regression("jpeg_huffman_overflow_after_fill_bytes.jpg"),
         "not a decodable image"},
        {"PNG chunk longer than the file", Regression("png_chunk_claims_2gb.png"), "not a decodable image"},
        {"PNG with an empty first IDAT", Regression("png_empty_first_idat.png"), "not a decodable image"},
        {"the same cut short", Regression("png_empty_idat_cut_short.png"), "not a decodable image"},
        {"nothing", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Texture t;
        std::string why = DecodeImage(c.bytes, {64 * 64, 0}, "icon", t);
        EXPECT_NE(why.find(c.why), std::string::npos) << why;
        // A refusal leaves the texture as it was constructed, with no size and no pixels half
        // filled in.
        EXPECT_EQ(t.width, 0);
        EXPECT_TRUE(t.pixels.empty());
    }
}

TEST(ImageHeaderTest, the_format_and_size_are_read_from_the_header_alone) {
    struct Case {
        const char* what;
        std::string bytes;
        ImageFormat format;
        long long w, h;
    };
    std::string jpeg = Corpus("rgb_96x40.jpg");
    // Claimed sizes are reported as they stand, even where no pixels back them; judging them is
    // left to the decoder. The width of 60000 needs its high byte read as unsigned. The PNG cut at
    // 20 bytes ends right after its width, and a header without a height yields no format at all.
    const Case cases[] = {
        {"PNG", Png(7, 3), ImageFormat::Png, 7, 3},
        {"PNG claiming more than it holds", kHugePng, ImageFormat::Png, 100000, 100000},
        {"JPEG", jpeg, ImageFormat::Jpeg, 96, 40},
        {"JPEG with another size in its frame", WithJpegSize(jpeg, 60000, 2), ImageFormat::Jpeg, 60000, 2},
        {"JPEG cut before its frame", jpeg.substr(0, 20), ImageFormat::None, 0, 0},
        {"PNG cut in its header", Png(7, 3).substr(0, 20), ImageFormat::None, 0, 0},
        {"GIF", std::string("GIF89a\x01\x00\x01\x00\x00\x00\x00;", 14), ImageFormat::None, 0, 0},
        {"nothing", "", ImageFormat::None, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ImageHeader header = ReadImageHeader(c.bytes);
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.w);
        EXPECT_EQ(header.height, c.h);
    }
}
