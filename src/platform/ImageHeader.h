#pragma once
// The format and size of a picture, read from its header alone. For decoders that cannot be asked
// before they decode (the browser's): a picture too large is refused before it is handed over.
#include <string>

namespace platform {

enum class ImageFormat { None, Png, Jpeg };

struct ImageHeader {
    ImageFormat format = ImageFormat::None;
    long long width = 0, height = 0;  ///< 0 when the header holds no size
};

/// The format by the signature alone.
ImageFormat ImageFormatOf(const std::string& bytes);

/// What `bytes` say about themselves: PNG by its signature and first chunk (IHDR), JPEG by its start
/// marker and first frame header. Anything else, or a header cut short, is ImageFormat::None.
ImageHeader ReadImageHeader(const std::string& bytes);

/// "" when a w x h picture may be decoded under a cap of `maxPixels`, else why it is refused.
std::string CheckImageSize(long long w, long long h, long long maxPixels);

/// The size a w x h picture keeps when its long side may be at most `maxSide` (0: no limit), aspect kept.
void FitInside(int w, int h, int maxSide, int& outW, int& outH);

}  // namespace platform
