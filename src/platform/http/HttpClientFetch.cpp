// HttpClient in the browser: the same interface over emscripten_fetch. The browser does the
// transfer, redirects, decompression and TLS; the callbacks arrive between frames on the main thread,
// and Poll() hands the finished requests to the game as the libcurl client does.
#include "platform/http/HttpClient.h"

#include "platform/ImageDecode.h"
#include "platform/http/HttpBody.h"

#include <emscripten/em_asm.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

/// One running download.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    std::size_t maxBytes = 0;
    long long maxPixels = 0;
    int maxSide = 0;        // images only
    bool finished = false;  ///< the browser is done with it (success, error or abort)
    bool closing = false;   ///< we are closing it; its error callback is ours, not the network's
};

void Finish(Transfer& t, emscripten_fetch_t* f, bool ok) {
    HttpRequest& r = *t.request;
    r.responseCode = f->status;
    if (t.closing) {
        r.error = "aborted";
    } else if (f->numBytes > t.maxBytes || f->totalBytes > t.maxBytes) {
        r.error = "answer from " + r.url + " is larger than " + std::to_string(t.maxBytes) + " bytes";
    } else if (!ok && f->status == 0) {
        r.error = "cannot reach " + r.url;  // the browser tells no more (network, CORS or timeout)
    } else if (!ok || f->status < 200 || f->status > 299) {
        r.error = "HTTP " + std::to_string(f->status) + " from " + r.url;
    } else if (r.kind == HttpResponseKind::Image) {
        auto texture = std::make_shared<Texture>();
        r.error = DecodeImage(std::string(f->data, static_cast<std::size_t>(f->numBytes)), {t.maxPixels, t.maxSide},
                              r.url, *texture);
        if (r.error.empty()) r.texture = std::move(texture);
    } else {
        r.text.assign(f->data, static_cast<std::size_t>(f->numBytes));
    }
    r.progress = 1;
    t.finished = true;
}

void OnSuccess(emscripten_fetch_t* f) { Finish(*static_cast<Transfer*>(f->userData), f, true); }
void OnError(emscripten_fetch_t* f) { Finish(*static_cast<Transfer*>(f->userData), f, false); }

void OnProgress(emscripten_fetch_t* f) {
    auto& t = *static_cast<Transfer*>(f->userData);
    if (f->totalBytes > 0)
        t.request->progress = std::clamp(float(f->dataOffset + f->numBytes) / float(f->totalBytes), 0.0f, 0.99f);
}

}  // namespace

struct HttpClient::Impl {
    std::vector<std::unique_ptr<Transfer>> transfers;
    ~Impl() {
        for (auto& t : transfers) Close(*t);
    }
    static void Close(Transfer& t) {
        if (!t.fetch) return;
        t.closing = !t.finished;
        // emscripten_fetch_close frees the fetch but leaves its XMLHttpRequest running, whose late answer
        // would write into the freed fetch and call back into a freed transfer: it is aborted first,
        // with its handlers gone (abort fires neither load nor error). Close then reports "aborted".
        if (t.closing)
            EM_ASM(
                {
                    var xhr = Fetch.xhrs[$0 - 1];
                    if (!xhr) return;
                    xhr.onload = xhr.onerror = xhr.ontimeout = xhr.onprogress = xhr.onreadystatechange = null;
                    xhr.abort();
                },
                t.fetch->id);
        emscripten_fetch_close(t.fetch);
        t.fetch = nullptr;
    }
};

HttpClient::HttpClient(HttpOptions options) : options_(options), impl_(std::make_unique<Impl>()) {}

HttpClient::~HttpClient() = default;

HttpRequestHandle HttpClient::GetText(const std::string& url) { return Start(url, HttpResponseKind::Text, {}); }

HttpRequestHandle HttpClient::GetImage(const std::string& url, ImageRequestOptions image) {
    return Start(url, HttpResponseKind::Image, image);
}

HttpRequestHandle HttpClient::Start(const std::string& url, HttpResponseKind kind, ImageRequestOptions image) {
    auto request = std::make_shared<HttpRequest>();
    request->url = url;
    request->kind = kind;
    if (!HasAllowedScheme(url)) {
        request->error = "only http and https addresses can be requested: '" + url + "'";
        request->done = true;
        request->progress = 1;
        return request;
    }
    auto t = std::make_unique<Transfer>();
    t->request = request;
    t->maxBytes = image.maxBytes > 0 ? std::min(image.maxBytes, options_.maxBytes) : options_.maxBytes;
    t->maxPixels = options_.maxPixels;
    t->maxSide = image.maxSide;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(options_.totalTimeoutMs);
    attr.onsuccess = &OnSuccess;
    attr.onerror = &OnError;
    attr.onprogress = &OnProgress;
    attr.userData = t.get();
    t->fetch = emscripten_fetch(&attr, url.c_str());
    impl_->transfers.push_back(std::move(t));
    return request;
}

std::vector<HttpRequestHandle> HttpClient::Poll() {
    std::vector<HttpRequestHandle> finished;
    for (auto& t : impl_->transfers) {
        if (!t->finished && t->request.use_count() == 1) Impl::Close(*t);  // nobody can read it any more
        if (!t->finished) continue;
        t->request->done = true;  // published here, once a frame, as the native client does
        if (!t->closing) finished.push_back(t->request);
        Impl::Close(*t);
    }
    std::erase_if(impl_->transfers, [](const std::unique_ptr<Transfer>& t) { return t->fetch == nullptr; });
    return finished;
}

int HttpClient::activeCount() const { return static_cast<int>(impl_->transfers.size()); }

}  // namespace platform
