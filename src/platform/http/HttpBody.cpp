#include "platform/http/HttpBody.h"

#include <cctype>
#include <cstring>

namespace platform {

bool HasAllowedScheme(const std::string& url) {
    auto starts = [&](const char* prefix) {
        std::size_t n = std::strlen(prefix);
        if (url.size() < n) return false;
        // The prefixes are lower-case already, so only the address is folded.
        for (std::size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

}  // namespace platform
