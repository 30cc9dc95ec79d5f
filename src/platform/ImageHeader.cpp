#include "platform/ImageHeader.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

namespace {

std::uint32_t Big(const std::string& b, std::size_t at, int n) {
    std::uint32_t v = 0;
    for (int k = 0; k < n; ++k) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(k)]);
    return v;
}

ImageHeader Png(const std::string& b) {
    // Signature, then IHDR first: length 13, type, width, height.
    if (b.size() < 24 || b.compare(12, 4, "IHDR") != 0) return {};
    return {ImageFormat::Png, Big(b, 16, 4), Big(b, 20, 4)};
}

bool IsFrameHeader(unsigned marker) {
    // SOF0-SOF15, but C4 (Huffman tables), C8 (reserved) and CC (arithmetic conditioning) are not frames.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

ImageHeader Jpeg(const std::string& b) {
    // Segments after the start marker, each 0xFF, code, 2-byte length (which counts itself), up to the frame.
    std::size_t i = 2;
    while (i + 4 <= b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return {};
        unsigned marker = static_cast<unsigned char>(b[i + 1]);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        std::size_t length = Big(b, i + 2, 2);
        if (IsFrameHeader(marker)) {
            // Length, precision, height, width.
            if (length < 7 || i + 9 > b.size()) return {};
            return {ImageFormat::Jpeg, Big(b, i + 7, 2), Big(b, i + 5, 2)};
        }
        if (marker == 0xD9 || marker == 0xDA || length < 2) return {};  // an end or a scan before any frame
        i += 2 + length;
    }
    return {};
}

}  // namespace

std::string CheckImageSize(long long w, long long h, long long maxPixels) {
    if (w > 0 && h > 0 && w * h <= maxPixels) return "";
    return "image of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " + std::to_string(maxPixels) +
           " pixels";
}

void FitInside(int w, int h, int maxSide, int& outW, int& outH) {
    outW = w;
    outH = h;
    int longSide = std::max(w, h);
    if (maxSide <= 0 || longSide <= maxSide) return;
    double scale = static_cast<double>(maxSide) / longSide;
    outW = std::max(1, static_cast<int>(std::lround(w * scale)));
    outH = std::max(1, static_cast<int>(std::lround(h * scale)));
}

ImageFormat ImageFormatOf(const std::string& bytes) {
    if (bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) return ImageFormat::Png;
    if (bytes.size() >= 3 && bytes.compare(0, 3, "\xFF\xD8\xFF") == 0) return ImageFormat::Jpeg;
    return ImageFormat::None;
}

ImageHeader ReadImageHeader(const std::string& bytes) {
    switch (ImageFormatOf(bytes)) {
        case ImageFormat::Png: return Png(bytes);
        case ImageFormat::Jpeg: return Jpeg(bytes);
        default: return {};
    }
}

}  // namespace platform
