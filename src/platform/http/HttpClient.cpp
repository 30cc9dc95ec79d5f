/*
 * Drives downloads through one libcurl multi handle, which moves on when Poll is called. Start
 * ties a request to a Transfer and its easy handle; during Poll, libcurl's callbacks collect the
 * body and the byte counts there. Finish then turns the result into text or an error, or passes a
 * picture to the decoder thread, whose outcome FinishDecoding picks up in the same or a later
 * Poll. A Transfer stays listed while it has either an easy handle or a decode job. Requests are
 * written on the polling thread alone, so they carry no lock.
 */
#include "platform/http/HttpClient.h"

#include "platform/ImageDecode.h"
#include "platform/http/BackgroundDecoder.h"
#include "platform/http/HttpBody.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// Global set-up has to come before other libcurl use; call_once lets several clients be
// constructed, even on different threads, with a single initialisation.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

/// One running download and what it has received so far.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    CURL* easy = nullptr;
    std::string body;
    std::size_t maxBytes = 0;
    ImageLimits limits;                   // images only
    std::shared_ptr<DecodeJob> decoding;  // the downloaded picture, while it is being decoded
    // Remembers that OnData itself broke off the transfer, which libcurl reports as a mere write
    // error.
    bool tooLarge = false;
    curl_off_t received = 0;
    curl_off_t expected = 0;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    static size_t OnData(char* data, size_t size, size_t count, void* self) {
        auto& t = *static_cast<Transfer*>(self);
        std::size_t n = size * count;
        // Checked before appending, so the body never outgrows the cap; an answer of exactly
        // maxBytes still passes.
        if (t.body.size() + n > t.maxBytes) {
            t.tooLarge = true;
            return 0;  // aborts the transfer
        }
        t.body.append(data, n);
        return n;
    }
    static int OnProgress(void* self, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
        auto& t = *static_cast<Transfer*>(self);
        t.expected = dltotal;
        t.received = dlnow;
        // Anything but 0 would abort the transfer.
        return 0;
    }
};

}  // namespace

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    std::vector<std::unique_ptr<Transfer>> transfers;
    BackgroundDecoder decoder;

    // Handles go first, while the transfers their callbacks point to still exist. The decoder
    // member is destroyed after this body and waits there for a picture in progress.
    ~Impl() {
        for (auto& t : transfers) Release(*t);
        if (multi) curl_multi_cleanup(multi);
    }
    void Release(Transfer& t) {
        if (!t.easy) return;
        // An easy handle must leave the multi handle before it is cleaned up. Setting it to null
        // makes a second call do nothing and tells Poll that the network part is over.
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
    }
};

HttpClient::HttpClient(HttpOptions options) : options_(options), impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
    if (impl_->multi && options_.maxHostConnections > 0)
        curl_multi_setopt(impl_->multi, CURLMOPT_MAX_HOST_CONNECTIONS, options_.maxHostConnections);
}

HttpClient::~HttpClient() = default;

HttpRequestHandle HttpClient::Start(const std::string& url, HttpResponseKind kind, ImageRequestOptions image) {
    auto request = NewRequest(url, kind);
    auto fail = [&](std::string why) {
        FailRequest(*request, std::move(why));
        return request;
    };
    if (request->done) return request;
    if (!impl_->multi) return fail("HTTP is unavailable");

    auto t = std::make_unique<Transfer>();
    // The Transfer holds one reference and the returned handle another; Poll recognises an
    // abandoned request by the count falling back to 1.
    t->request = request;
    RequestCaps caps = CapsOf(options_, image);
    t->maxBytes = caps.maxBytes;
    t->limits = caps.image;
    t->easy = curl_easy_init();
    if (!t->easy) return fail("HTTP is unavailable");
    CURL* e = t->easy;
    curl_easy_setopt(e, CURLOPT_URL, url.c_str());
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, options_.maxRedirects);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, options_.connectTimeoutMs);
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, options_.totalTimeoutMs);
    if (options_.lowSpeedBytesPerSecond > 0 && options_.lowSpeedSeconds > 0) {
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, options_.lowSpeedBytesPerSecond);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, options_.lowSpeedSeconds);
    }
    // Keeps libcurl from using signals for timeouts, which do not mix with a program that runs
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    // Refuses an answer by its announced length before the body is read. OnData still counts,
    // since a length may be absent or describe compressed data.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->maxBytes));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::OnData);
    // libcurl keeps this raw pointer. It stays valid when the unique_ptr moves into the vector and
    // when the vector grows, because the Transfer itself does not move.
    curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::OnProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
    if (curl_multi_add_handle(impl_->multi, e) != CURLM_OK) {
        // The handle never joined the multi handle, so it is cleaned up directly instead of
        // through Release.
        curl_easy_cleanup(e);
        return fail("HTTP request could not be started");
    }
    impl_->transfers.push_back(std::move(t));
    return request;
}

namespace {

// Tells a server that cannot be reached from one that failed later. A timeout counts only if the
// connect time is still 0; one that strikes while the body is arriving does not.
bool NeverConnected(CURL* easy, CURLcode result) {
    if (result == CURLE_COULDNT_RESOLVE_HOST || result == CURLE_COULDNT_RESOLVE_PROXY ||
        result == CURLE_COULDNT_CONNECT)
        return true;
    // A connect that timed out (packets dropped on the way) never reached the server either.
    curl_off_t connected = 0;
    return result == CURLE_OPERATION_TIMEDOUT &&
           curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected) == CURLE_OK && connected == 0;
}

/// Fills in the request of a finished transfer; a downloaded picture is handed to `decoder`, and the
/// request stays running until it is decoded. Returns whether the request is done.
bool Finish(Transfer& t, CURLcode result, BackgroundDecoder& decoder) {
    HttpRequest& r = *t.request;
    long code = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &code);
    r.responseCode = code;
    // Tested ahead of the general failure branch, so that the abort made by OnData gets the size
    // error rather than libcurl's write error.
    if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        r.error = TooLargeError(r.url, t.maxBytes);
    } else if (result != CURLE_OK) {
        r.error = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(result);
        r.unreachable = NeverConnected(t.easy, result);
    } else if (code < 200 || code > 299) {
        r.error = StatusError(code, r.url);
    } else if (r.kind == HttpResponseKind::Image) {
        t.decoding = std::make_shared<DecodeJob>();
        t.decoding->bytes = std::move(t.body);
        t.decoding->limits = t.limits;
        t.decoding->name = r.url;
        decoder.Submit(t.decoding);
        // Neither done nor progress is set yet: the decode job now keeps the Transfer listed after
        // Poll releases its easy handle.
        return false;
    } else {
        r.text = std::move(t.body);
    }
    t.body.clear();
    r.progress = 1;
    r.done = true;
    return true;
}

/// The request of a transfer whose picture has been decoded is done.
bool FinishDecoding(Transfer& t) {
    // The acquire load pairs with the decoder's release store; until it yields true, error and
    // texture belong to the decoder thread.
    if (!t.decoding || !t.decoding->done.load(std::memory_order_acquire)) return false;
    HttpRequest& r = *t.request;
    r.error = std::move(t.decoding->error);
    r.texture = std::move(t.decoding->texture);
    t.decoding.reset();
    r.progress = 1;
    r.done = true;
    return true;
}

}  // namespace

std::vector<HttpRequestHandle> HttpClient::Poll() {
    std::vector<HttpRequestHandle> finished;
    auto& impl = *impl_;
    if (!impl.multi || impl.transfers.empty()) return finished;

    // Nobody can read an abandoned request, so stop spending the network and the decoder on it.
    for (auto& t : impl.transfers) {
        // A count of 1 is the Transfer's own reference. With its handle and job both gone, the
        // transfer is erased at the end of this call and is not among those returned.
        if (t->request.use_count() != 1) continue;
        impl.Release(*t);
        if (t->decoding) t->decoding->cancelled = true;
        t->decoding.reset();
    }

    int running = 0;
    curl_multi_perform(impl.multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(impl.multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        for (auto& t : impl.transfers) {
            if (t->easy != msg->easy_handle) continue;
            // Finish must come before Release: it queries the easy handle, and the message is no
            // longer valid once that handle is removed.
            if (Finish(*t, msg->data.result, impl.decoder)) finished.push_back(t->request);
            impl.Release(*t);
            break;
        }
    }
    // Runs after the network step, so a picture handed over above can be reported in this same
    // call if its decoding is quick enough.
    for (auto& t : impl.transfers)
        if (FinishDecoding(*t)) finished.push_back(t->request);
    for (auto& t : impl.transfers) {
        // Without an announced length progress stays as it was, as it does while a picture is
        // being decoded. Otherwise 512 of 2048 bytes gives 0.25, and the 0.99 ceiling leaves 1 to
        // requests that are done.
        if (!t->easy || t->expected <= 0) continue;
        t->request->progress =
            std::clamp(static_cast<float>(t->received) / static_cast<float>(t->expected), 0.0f, 0.99f);
    }
    std::erase_if(impl.transfers, [](const std::unique_ptr<Transfer>& t) { return !t->easy && !t->decoding; });
    return finished;
}

// Pictures still being decoded count too, and an abandoned request counts until the next Poll
// drops it.
int HttpClient::activeCount() const { return static_cast<int>(impl_->transfers.size()); }

}  // namespace platform
