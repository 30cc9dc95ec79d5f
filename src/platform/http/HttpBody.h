#pragma once
// What every HTTP client checks the same way, whichever transport carries the bytes (libcurl natively,
// the browser's fetch on the web).
#include <string>

namespace platform {

/// Only http and https addresses are requested.
bool HasAllowedScheme(const std::string& url);

}  // namespace platform
