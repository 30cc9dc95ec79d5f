#pragma once
// Decoding of pictures that come from outside (downloaded icons): PNG through libpng, JPEG through
// libjpeg-turbo, nothing else. The size in the header is checked before any pixel is decoded.
// Native builds only; the browser decodes with its own decoder (HttpClientFetch.cpp).
#include "platform/Texture.h"

#include <string>

namespace platform {

struct ImageLimits {
    long long maxPixels = 4096LL * 4096LL;  ///< a larger picture is refused before it is decoded
    int maxSide = 0;                        ///< a longer side is scaled down to this; 0 keeps the size
};

/// Decodes PNG or JPEG `bytes` into `out` (RGBA, rows bottom to top, aspect kept when scaled).
/// Returns "" on success, else why the picture was refused; `out` is then unchanged.
std::string DecodeImage(const std::string& bytes, const ImageLimits& limits, const std::string& name, Texture& out);

}  // namespace platform
