/*
 * Passes requests on to the HttpClient and logs a warning for each one that fails, whether it was
 * refused at the start or ended badly in a later poll.
 */
#include "platform/http/HttpSystem.h"

#include "platform/Engine.h"

namespace platform {

HttpSystem::HttpSystem(Engine& engine, HttpOptions options) : engine_(engine), client_(options) {}

HttpRequestHandle HttpSystem::GetText(const std::string& url) { return Started(client_.GetText(url)); }
HttpRequestHandle HttpSystem::GetImage(const std::string& url, ImageRequestOptions image) {
    return Started(client_.GetImage(url, image));
}

HttpRequestHandle HttpSystem::Started(HttpRequestHandle request) {
    // A refused request never joins the transfers that Poll returns, so its failure is logged
    // here.
    if (request->done) LogFailure(*request);  // refused before it reached the network
    return request;
}

void HttpSystem::EarlyUpdate() {
    for (const auto& request : client_.Poll())
        if (!request->succeeded()) LogFailure(*request);
}

void HttpSystem::LogFailure(const HttpRequest& request) {
    engine_.log().Warning("HTTP request for " + request.url + " failed: " + request.error);
}

}  // namespace platform
