#pragma once
// Pictures encoded in memory for the tests that serve or decode them (stb_image_write, one copy per test
// program: the implementation is static to the file that includes this).
#include <cstddef>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace testing_support {

/// The PNG file of a w x h picture of 8-bit RGBA pixels, row by row from the top.
inline std::string EncodePng(const unsigned char* rgba, int w, int h) {
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba, w * 4, w, h, 4, &len);
    std::string out(reinterpret_cast<char*>(png), static_cast<std::size_t>(len));
    STBIW_FREE(png);
    return out;
}

}  // namespace testing_support
