// HttpClient in the browser: the same interface over emscripten_fetch. The browser does the
// transfer, redirects, decompression and TLS; the callbacks arrive between frames on the main thread,
// and Poll() hands the finished requests to the game as the libcurl client does. Pictures are decoded
// by the browser's own decoder, off the main thread (createImageBitmap), once their header shows a PNG
// or JPEG of an allowed size.
#include "platform/http/HttpClient.h"

#include "platform/ImageHeader.h"
#include "platform/http/HttpBody.h"

#include <emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Decodes `len` bytes at `ptr` into slot `id` of the page's picture table, scaled to w x h. The slot's
// state goes from 0 (decoding) to 1 (pixels ready, RGBA rows top to bottom) or -1 (not decodable).
EM_JS(void, hunt_image_decode, (int id, const unsigned char* ptr, int len, int w, int h), {
    var images = Module.huntImages = Module.huntImages || {};
    var slot = images[id] = {state : 0};
    var blob = new Blob([HEAPU8.slice(ptr, ptr + len)]);
    createImageBitmap(blob, {
        resizeWidth : w,
        resizeHeight : h,
        resizeQuality : "high",
        premultiplyAlpha : "none",
        colorSpaceConversion : "none"
    })
        .then(function(bitmap) {
            var canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
            var context = canvas.getContext("2d");
            context.drawImage(bitmap, 0, 0);
            slot.pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
            bitmap.close();
            slot.state = 1;
        })
        .catch(function() { slot.state = -1; });
});
EM_JS(int, hunt_image_state, (int id), {
    var slot = Module.huntImages && Module.huntImages[id];
    return slot ? slot.state : -1;
});
// Copies the ready pixels of slot `id` to `out` and empties the slot.
EM_JS(void, hunt_image_take, (int id, unsigned char* out), {
    var slot = Module.huntImages[id];
    if (slot.pixels) HEAPU8.set(slot.pixels, out);
    delete Module.huntImages[id];
});
EM_JS(void, hunt_image_drop, (int id), {
    if (Module.huntImages) delete Module.huntImages[id];
});

namespace platform {

namespace {

/// One running download.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    emscripten_fetch_t* fetch = nullptr;
    std::size_t maxBytes = 0;
    ImageLimits limits;     // images only
    bool finished = false;  ///< the browser is done with it (success, error or abort)
    bool closing = false;   ///< we are closing it; its error callback is ours, not the network's
    int decoding = 0;       ///< the picture table's slot while the browser decodes the picture; 0 none
    int decodeW = 0, decodeH = 0;
};

int NextImageSlot() {
    static int next = 0;
    return ++next;
}

/// Hands a downloaded picture to the browser's decoder, or says why it is refused.
std::string StartDecoding(Transfer& t, const std::string& bytes) {
    ImageHeader header = ReadImageHeader(bytes);
    if (header.format == ImageFormat::None) return "not a decodable image (PNG or JPEG)";
    if (std::string why = CheckImageSize(header.width, header.height, t.limits.maxPixels); !why.empty()) return why;
    FitInside(static_cast<int>(header.width), static_cast<int>(header.height), t.limits.maxSide, t.decodeW, t.decodeH);
    t.decoding = NextImageSlot();
    hunt_image_decode(t.decoding, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                      t.decodeW, t.decodeH);
    return "";
}

/// True once the browser is done with the picture; the request then holds its texture or its error.
bool FinishDecoding(Transfer& t) {
    int state = hunt_image_state(t.decoding);
    if (state == 0) return false;
    HttpRequest& r = *t.request;
    if (state == 1) {
        auto texture = std::make_shared<Texture>();
        texture->name = r.url;
        texture->width = t.decodeW;
        texture->height = t.decodeH;
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(t.decodeW) * t.decodeH * 4);
        hunt_image_take(t.decoding, rows.data());
        texture->pixels.resize(rows.size());
        std::size_t row = static_cast<std::size_t>(t.decodeW) * 4;
        for (int y = 0; y < t.decodeH; ++y)  // bottom row first, as textures are
            std::memcpy(texture->pixels.data() + static_cast<std::size_t>(t.decodeH - 1 - y) * row,
                        rows.data() + y * row, row);
        texture->version += 1;
        r.texture = std::move(texture);
    } else {
        hunt_image_drop(t.decoding);
        r.error = "not a decodable image: the browser could not decode " + r.url;
    }
    t.decoding = 0;
    return true;
}

void Finish(Transfer& t, emscripten_fetch_t* f, bool ok) {
    HttpRequest& r = *t.request;
    r.responseCode = f->status;
    if (t.closing) {
        r.error = "aborted";
    } else if (f->numBytes > t.maxBytes || f->totalBytes > t.maxBytes) {
        r.error = TooLargeError(r.url, t.maxBytes);
    } else if (!ok && f->status == 0) {
        r.error = "cannot reach " + r.url;  // the browser tells no more (network, CORS or timeout)
    } else if (!ok || f->status < 200 || f->status > 299) {
        r.error = StatusError(f->status, r.url);
    } else if (r.kind == HttpResponseKind::Image) {
        r.error = StartDecoding(t, std::string(f->data, static_cast<std::size_t>(f->numBytes)));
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
        if (t.decoding) hunt_image_drop(t.decoding);
        t.decoding = 0;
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

HttpRequestHandle HttpClient::Start(const std::string& url, HttpResponseKind kind, ImageRequestOptions image) {
    auto request = NewRequest(url, kind);
    if (request->done) return request;
    auto t = std::make_unique<Transfer>();
    t->request = request;
    RequestCaps caps = CapsOf(options_, image);
    t->maxBytes = caps.maxBytes;
    t->limits = caps.image;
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
        bool abandoned = t->request.use_count() == 1;  // nobody can read it any more
        if (abandoned && (!t->finished || t->decoding)) {
            Impl::Close(*t);
            continue;
        }
        if (!t->finished || (t->decoding && !FinishDecoding(*t))) continue;
        t->request->done = true;  // published here, once a frame, as the native client does
        if (!t->closing) finished.push_back(t->request);
        Impl::Close(*t);
    }
    std::erase_if(impl_->transfers,
                  [](const std::unique_ptr<Transfer>& t) { return t->fetch == nullptr && !t->decoding; });
    return finished;
}

int HttpClient::activeCount() const { return static_cast<int>(impl_->transfers.size()); }

}  // namespace platform
