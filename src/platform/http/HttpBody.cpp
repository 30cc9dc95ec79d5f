#include "platform/http/HttpBody.h"

#include <cctype>
#include <cstdint>
#include <cstring>

// Static so the decoder never clashes with another copy of stb_image elsewhere in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

bool HasAllowedScheme(const std::string& url) {
    auto starts = [&](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string DecodeImage(const std::string& bytes, long long maxPixels, const std::string& name, Texture& out) {
    if (bytes.empty()) return "empty image";
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return "image too large";
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels))
        return std::string("not a decodable image: ") + stbi_failure_reason();
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > maxPixels)
        return "image of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
               std::to_string(maxPixels) + " pixels";
    stbi_uc* pixels = stbi_load_from_memory(data, len, &w, &h, &channels, 4);
    if (!pixels) return std::string("not a decodable image: ") + stbi_failure_reason();
    out.name = name;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<std::size_t>(w) * h * 4);
    std::size_t row = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(h - 1 - y) * row, pixels + y * row, row);
    stbi_image_free(pixels);
    out.version += 1;
    return "";
}

}  // namespace platform
