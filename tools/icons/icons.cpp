// Build-time tool: paints the game's icon (the menu art's own painter) into the files a browser or a
// home screen asks for: the web app manifest's icons, a touch icon and a favicon.
// usage: hunt_icons OUTDIR
#include "content/menu/MenuArt.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// The icon as PNG bytes; the painter's rows run from the bottom, a PNG's from the top.
std::vector<unsigned char> Png(int size, bool maskable) {
    auto texture = content::menu::DrawAppIcon(size, maskable);
    const auto row = static_cast<std::size_t>(size) * 4;
    std::vector<unsigned char> flipped(texture->pixels.size());
    for (int y = 0; y < size; ++y)
        std::copy_n(texture->pixels.begin() + static_cast<std::ptrdiff_t>(row * (size - 1 - y)), row,
                    flipped.begin() + static_cast<std::ptrdiff_t>(row * y));
    std::vector<unsigned char> png;
    stbi_write_png_to_func(
        [](void* out, void* data, int n) {
            auto* bytes = static_cast<unsigned char*>(data);
            static_cast<std::vector<unsigned char>*>(out)->insert(static_cast<std::vector<unsigned char>*>(out)->end(),
                                                                  bytes, bytes + n);
        },
        &png, size, size, 4, flipped.data(), static_cast<int>(row));
    return png;
}

/// An icon file holding one PNG image (every browser reads PNG inside .ico).
std::vector<unsigned char> Ico(int size, const std::vector<unsigned char>& png) {
    auto le16 = [](std::vector<unsigned char>& b, unsigned v) {
        b.push_back(static_cast<unsigned char>(v));
        b.push_back(static_cast<unsigned char>(v >> 8));
    };
    std::vector<unsigned char> ico;
    le16(ico, 0);                                           // reserved
    le16(ico, 1);                                           // an icon
    le16(ico, 1);                                           // one image
    ico.push_back(static_cast<unsigned char>(size % 256));  // 0 means 256
    ico.push_back(static_cast<unsigned char>(size % 256));
    ico.push_back(0);  // no palette
    ico.push_back(0);
    le16(ico, 1);   // planes
    le16(ico, 32);  // bits per pixel
    le16(ico, static_cast<unsigned>(png.size()));
    le16(ico, static_cast<unsigned>(png.size() >> 16));
    le16(ico, 22);  // the image follows this 22-byte header
    le16(ico, 0);
    ico.insert(ico.end(), png.begin(), png.end());
    return ico;
}

bool Write(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTDIR\n", argv[0]);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    bool ok = Write(dir + "icon-192.png", Png(192, false)) && Write(dir + "icon-512.png", Png(512, false)) &&
              Write(dir + "icon-maskable-512.png", Png(512, true)) &&
              // The home screen rounds a touch icon itself: the full-bleed picture.
              Write(dir + "apple-touch-icon.png", Png(180, true)) &&
              Write(dir + "favicon.ico", Ico(32, Png(32, false)));
    return ok ? 0 : 1;
}
