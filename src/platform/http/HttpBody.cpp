/*
 * Sets up requests, caps and error texts without touching a transport. NewRequest checks the
 * address and ends a refused one through FailRequest, so a client has to look at done before it
 * starts a transfer.
 */
#include "platform/http/HttpBody.h"

#include <algorithm>
#include <cctype>
#include <cstring>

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

std::shared_ptr<HttpRequest> NewRequest(const std::string& url, HttpResponseKind kind) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->kind = kind;
    if (!HasAllowedScheme(url)) FailRequest(*request, "only http and https addresses can be requested: '" + url + "'");
    return request;
}

void FailRequest(HttpRequest& request, std::string why) {
    request.error = std::move(why);
    request.done = true;
    request.progress = 1;
}

RequestCaps CapsOf(const HttpOptions& client, const ImageRequestOptions& image) {
    RequestCaps caps;
    // A request can tighten the client's cap but not raise it: with a client cap of 8 MiB, asking
    // for 1 MiB gives 1 MiB, while 16 MiB or 0 gives 8 MiB.
    caps.maxBytes = image.maxBytes > 0 ? std::min(image.maxBytes, client.maxBytes) : client.maxBytes;
    caps.image.maxPixels = image.maxPixels > 0 ? std::min(image.maxPixels, client.maxPixels) : client.maxPixels;
    caps.image.maxSide = image.maxSide;
    return caps;
}

std::string TooLargeError(const std::string& url, std::size_t maxBytes) {
    return "answer from " + url + " is larger than " + std::to_string(maxBytes) + " bytes";
}

std::string StatusError(long code, const std::string& url) { return "HTTP " + std::to_string(code) + " from " + url; }

}  // namespace platform
