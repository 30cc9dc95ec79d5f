#pragma once
// HTTP downloads of text and images that run in the background and are polled once a frame. Images
// are decoded in the background too: a request is done once its picture is.
// Only http and https addresses are fetched (redirects included); TLS peers are always verified.
#include "platform/Texture.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct HttpOptions {
    long connectTimeoutMs = 10000;  ///< an address that does not answer fails after this
    long totalTimeoutMs = 30000;    ///< a whole request fails after this
    /// A transfer slower than this many bytes a second for `lowSpeedSeconds` fails (a stalled or
    /// trickling server, or one whose Content-Length promises more than it sends); 0 = never.
    long lowSpeedBytesPerSecond = 64;
    long lowSpeedSeconds = 5;
    std::size_t maxBytes = 8u << 20;        ///< a longer answer fails (counted after decompression)
    long long maxPixels = 4096LL * 4096LL;  ///< a larger image fails before it is decoded
    long maxRedirects = 5;
    /// Connections open to one server at a time, each reused by the requests queued behind it (a
    /// browser's number). A connection a request for each would hold every thread of a small server
    /// idle between requests while the rest wait and fail as too slow.
    long maxHostConnections = 6;
};

enum class HttpResponseKind { Text, Image };

/// Caps of one image request, tighter than the client's.
struct ImageRequestOptions {
    int maxSide = 0;           ///< a longer side is scaled down to this when decoded; 0 keeps the size
    std::size_t maxBytes = 0;  ///< a longer answer fails; 0: the client's cap
    long long maxPixels = 0;   ///< a picture of more pixels fails before it is decoded; 0: the client's cap
};

/// One request. The client fills it in while polling; callers read it.
struct HttpRequest {
    std::string url;
    HttpResponseKind kind = HttpResponseKind::Text;
    bool done = false;
    float progress = 0;  ///< 0..1 of the download; 1 once done
    std::string error;   ///< empty while running and on success
    /// Failed before any connection was made: refused, no route, no such name. The server cannot
    /// be reached at all, so other requests to it would fail the same way.
    bool unreachable = false;
    long responseCode = 0;             ///< 0 when no answer arrived
    std::string text;                  ///< the body of a successful text request
    std::shared_ptr<Texture> texture;  ///< the decoded image of a successful image request

    bool succeeded() const { return done && error.empty(); }
};
using HttpRequestHandle = std::shared_ptr<const HttpRequest>;

class HttpClient {
public:
    explicit HttpClient(HttpOptions options = {});
    ~HttpClient();  // aborts whatever is still running
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET whose body is kept as text. A refused address is done at once with an error.
    HttpRequestHandle GetText(const std::string& url) { return Start(url, HttpResponseKind::Text, {}); }
    /// Starts a GET whose body is decoded (PNG or JPEG only) into an RGBA texture.
    HttpRequestHandle GetImage(const std::string& url, ImageRequestOptions image = {}) {
        return Start(url, HttpResponseKind::Image, image);
    }

    /// Moves every transfer on without blocking and marks the finished ones done; returns those.
    /// Once a frame. A request whose handle nobody holds any more is aborted.
    std::vector<HttpRequestHandle> Poll();

    /// Requests started and not yet done.
    int activeCount() const;
    const HttpOptions& options() const { return options_; }

private:
    struct Impl;
    HttpRequestHandle Start(const std::string& url, HttpResponseKind kind, ImageRequestOptions image);

    HttpOptions options_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
