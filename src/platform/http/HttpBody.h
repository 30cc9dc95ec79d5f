#pragma once
// What every HTTP client does the same way, whichever transport carries the bytes (libcurl natively,
// the browser's fetch on the web): which addresses may be requested and how an image body is decoded.
#include "platform/Texture.h"

#include <string>

namespace platform {

/// Only http and https addresses are requested.
bool HasAllowedScheme(const std::string& url);

/// Decodes `bytes` into `out` (rows bottom to top, as textures keep them). Returns an error text or "".
std::string DecodeImage(const std::string& bytes, long long maxPixels, const std::string& name, Texture& out);

}  // namespace platform
