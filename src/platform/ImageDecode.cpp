#include "platform/ImageDecode.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Static so the decoder never clashes with another copy of stb_image elsewhere in the program.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_MAX_DIMENSIONS 16384
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb_image.h>
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {

namespace {

struct StbFree {
    void operator()(stbi_uc* p) const { stbi_image_free(p); }
};

/// The decoder (stb_image 2.27) trusts the code counts of a JPEG's Huffman tables: more than 256
/// codes in one table write past the table's arrays. Walks the markers as the decoder will, scans
/// included (a progressive picture defines tables between its scans), and says whether every table
/// fits. Anything else malformed is left to the decoder's own checks.
bool JpegHuffmanTablesFit(const stbi_uc* p, std::size_t n) {
    auto at = [&](std::size_t i) -> unsigned { return i < n ? p[i] : 0u; };  // the decoder reads 0 past the end
    // Like the decoder, a marker is 0xFF, any number of fill bytes 0xFF, then its code.
    std::size_t i = 0;
    if (at(i) != 0xFF) return true;
    while (i < n && at(i) == 0xFF) ++i;
    if (at(i) != 0xD8) return true;
    ++i;
    while (i + 1 < n) {
        if (at(i) != 0xFF) {
            ++i;  // entropy-coded data of a scan, up to the next marker
            continue;
        }
        unsigned marker = at(i + 1);
        if (marker == 0xFF || marker == 0x00 || (marker >= 0xD0 && marker <= 0xD8) || marker == 0x01) {
            i += marker == 0xFF ? 1 : 2;  // fill byte, stuffed zero, restart or bare marker
            continue;
        }
        if (marker == 0xD9) return true;
        std::size_t length = (at(i + 2) << 8) | at(i + 3);
        if (marker == 0xC4) {
            std::size_t end = i + 2 + length, t = i + 4;
            while (t < end) {
                std::size_t codes = 0;
                for (std::size_t k = 1; k <= 16; ++k) codes += at(t + k);
                if (codes > 256) return false;
                t += 17 + codes;
            }
        }
        i += 2 + std::max<std::size_t>(length, 2);
    }
    return true;
}

/// Walks a PNG's chunks up to IEND before the decoder does. A chunk that claims more bytes than
/// follow it refuses the file (the decoder would first allocate all it claims, up to 2 GB). Empty IDAT
/// chunks carry nothing, yet the decoder copies the first one into a buffer it has not made yet (a null
/// pointer: undefined behaviour); they are left out of `cleaned`, which stays empty when there are none.
bool PngChunksFit(const std::string& bytes, std::optional<std::string>& cleaned) {
    constexpr std::size_t kSignature = 8, kFrame = 12;  // length, type, CRC
    if (bytes.size() < kSignature || bytes.compare(0, kSignature, "\x89PNG\r\n\x1a\n") != 0) return true;
    std::string kept = bytes.substr(0, kSignature);
    bool dropped = false;
    std::size_t i = kSignature;
    while (i + kFrame <= bytes.size()) {
        auto byte = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i + k])); };
        std::uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        if (length > bytes.size() - i - kFrame) return false;
        bool end = bytes.compare(i + 4, 4, "IEND") == 0;
        if (length == 0 && bytes.compare(i + 4, 4, "IDAT") == 0) dropped = true;
        else kept.append(bytes, i, kFrame + length);
        i += kFrame + length;
        if (end) break;
    }
    kept.append(bytes, i, std::string::npos);
    if (dropped) cleaned = std::move(kept);
    return true;
}

/// The size a w x h picture keeps when its long side may be at most `maxSide` (0: no limit).
void FitInside(int w, int h, int maxSide, int& outW, int& outH) {
    outW = w;
    outH = h;
    int longSide = std::max(w, h);
    if (maxSide <= 0 || longSide <= maxSide) return;
    double scale = static_cast<double>(maxSide) / longSide;
    outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    outH = std::max(1, static_cast<int>(std::lround(h * scale)));
}

}  // namespace

std::string DecodeImage(const std::string& given, const ImageLimits& limits, const std::string& name, Texture& out) {
    std::optional<std::string> cleaned;
    if (!PngChunksFit(given, cleaned)) return "not a decodable image: a PNG chunk is longer than the file";
    const std::string& bytes = cleaned ? *cleaned : given;
    if (bytes.empty()) return "empty image";
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return "image too large";
    auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    int len = static_cast<int>(bytes.size());
    // Before anything of the decoder runs: reading the header already builds the tables.
    if (!JpegHuffmanTablesFit(data, bytes.size())) return "not a decodable image: corrupt JPEG Huffman table";
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels))
        return std::string("not a decodable image (PNG or JPEG): ") + stbi_failure_reason();
    if (stbi_is_16_bit_from_memory(data, len)) return "not a decodable image: 16 bits a channel";
    if (w <= 0 || h <= 0 || static_cast<long long>(w) * h > limits.maxPixels)
        return "image of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
               std::to_string(limits.maxPixels) + " pixels";

    std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, len, &w, &h, &channels, 4));
    if (!pixels) return std::string("not a decodable image: ") + stbi_failure_reason();

    int keptW = 0, keptH = 0;
    FitInside(w, h, limits.maxSide, keptW, keptH);
    std::vector<std::uint8_t> kept;
    const std::uint8_t* source = pixels.get();
    if (keptW != w || keptH != h) {
        kept.resize(static_cast<std::size_t>(keptW) * keptH * 4);
        if (!stbir_resize_uint8_srgb(pixels.get(), w, h, 0, kept.data(), keptW, keptH, 0, 4, 3, 0))
            return "image could not be scaled down";
        pixels.reset();  // the full-size picture goes as soon as the small one exists
        source = kept.data();
    }

    out.name = name;
    out.width = keptW;
    out.height = keptH;
    out.pixels.resize(static_cast<std::size_t>(keptW) * keptH * 4);
    std::size_t row = static_cast<std::size_t>(keptW) * 4;
    for (int y = 0; y < keptH; ++y)
        std::memcpy(out.pixels.data() + static_cast<std::size_t>(keptH - 1 - y) * row, source + y * row, row);
    out.version += 1;
    return "";
}

}  // namespace platform
