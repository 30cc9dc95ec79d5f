// The icon tool writes every icon the web app asks for, each a picture of the size it is named for.
#include "EngineFixture.h"
#include "platform/ImageDecode.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

float AlphaAt(const platform::Texture& t, int x, int y) { return t.GetPixel(x, y).a; }

}  // namespace

TEST(IconsTest, paints_each_icon_at_its_size_the_maskable_one_to_every_corner) {
    fs::path dir = testing_support::FreshDir("icons");
    ASSERT_EQ(std::system((std::string(HUNT_ICONS) + " " + dir.string()).c_str()), 0);
    struct Case {
        const char* file;
        int size;
        bool fullBleed;  // opaque to the corners; otherwise the corners are round and clear
    };
    const Case cases[] = {{"icon-192.png", 192, false},
                          {"icon-512.png", 512, false},
                          {"icon-maskable-512.png", 512, true},
                          {"apple-touch-icon.png", 180, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        platform::Texture t;
        ASSERT_EQ(platform::DecodeImage(Read(dir / c.file), {}, c.file, t), "");
        ASSERT_EQ(t.width, c.size);
        ASSERT_EQ(t.height, c.size);
        EXPECT_EQ(AlphaAt(t, 0, 0), c.fullBleed ? 1.0f : 0.0f);
        EXPECT_EQ(AlphaAt(t, c.size - 1, c.size - 1), c.fullBleed ? 1.0f : 0.0f);
        EXPECT_EQ(AlphaAt(t, c.size / 2, c.size / 2), 1.0f);
    }
    // The favicon: an icon directory of one 32-pixel image whose bytes are a PNG.
    std::string ico = Read(dir / "favicon.ico");
    ASSERT_GT(ico.size(), 22u);
    EXPECT_EQ(ico.substr(0, 6), std::string("\0\0\1\0\1\0", 6));
    EXPECT_EQ(static_cast<unsigned char>(ico[6]), 32);
    platform::Texture favicon;
    ASSERT_EQ(platform::DecodeImage(ico.substr(22), {}, "favicon", favicon), "");
    EXPECT_EQ(favicon.width, 32);
    fs::remove_all(dir);
}
