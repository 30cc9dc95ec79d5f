#pragma once
// What every HTTP client does the same way, whichever transport carries the bytes (libcurl natively,
// the browser's fetch on the web): the addresses it takes, a request's caps and its error texts.
#include "platform/ImageDecode.h"
#include "platform/http/HttpClient.h"

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

/// Only http and https addresses are requested.
bool HasAllowedScheme(const std::string& url);

/// A new request for `url`; one whose address is refused comes back done, with its error.
std::shared_ptr<HttpRequest> NewRequest(const std::string& url, HttpResponseKind kind);
/// Ends `request` with the error `why`.
void FailRequest(HttpRequest& request, std::string why);

/// The caps of one request: the client's, tightened by an image request's own.
struct RequestCaps {
    std::size_t maxBytes = 0;
    ImageLimits image;
};
RequestCaps CapsOf(const HttpOptions& client, const ImageRequestOptions& image);

/// The errors of an answer that is too long and of one whose status is not a success.
std::string TooLargeError(const std::string& url, std::size_t maxBytes);
std::string StatusError(long code, const std::string& url);

}  // namespace platform
