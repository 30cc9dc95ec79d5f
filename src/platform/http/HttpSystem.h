#pragma once
// The engine's HTTP service: starts downloads for game code and polls them once a frame, before the
// components' Update, so a routine waiting on a request sees it done in the frame it finished.
// Game code: engine().Service<HttpSystem>().GetText(url), then wait until the handle is done.
#include "platform/System.h"
#include "platform/http/HttpClient.h"

namespace platform {

class Engine;

class HttpSystem : public System {
public:
    explicit HttpSystem(Engine& engine, HttpOptions options = {});

    HttpRequestHandle GetText(const std::string& url);
    HttpRequestHandle GetImage(const std::string& url, ImageRequestOptions image = {});
    HttpClient& client() { return client_; }

    /// Polls the transfers; a failed request is logged as a warning with its cause.
    void EarlyUpdate() override;
    /// A download is running.
    bool busy() const override { return client_.activeCount() > 0; }

private:
    HttpRequestHandle Started(HttpRequestHandle request);
    void LogFailure(const HttpRequest& request);

    Engine& engine_;
    HttpClient client_;
};

}  // namespace platform
