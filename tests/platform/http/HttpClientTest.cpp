/*
 * Runs the HTTP client against a real server on the loopback interface and checks what a request
 * handle holds once it is done: body or texture, response code, error and progress. A request is
 * started with GetText or GetImage and moves on as the test calls Poll, which PollUntilDone
 * repeats as a frame loop would. Further tests cover size caps, slow or silent servers, many
 * requests at once, and handles or clients dropped halfway.
 */
#include "platform/http/HttpClient.h"

#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

using namespace platform;

namespace {

using namespace http_test;

/// Polls like the frame loop does until the request is done (or a generous wall-clock guard).
void PollUntilDone(HttpClient& client, const HttpRequestHandle& request, const std::function<void()>& eachFrame = {}) {
    // When the guard runs out the function returns with the request still not done, so callers
    // check `done` or `succeeded()` themselves. The steady clock keeps the limit unaffected by
    // changes to the system time.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!request->done && std::chrono::steady_clock::now() < giveUp) {
        client.Poll();
        // Runs after each Poll, including the one that completes the request, so the callback also
        // sees the final state.
        if (eachFrame) eachFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

// The server is declared first and so destroyed last: the client closes its connections before the
// server stops and joins its thread.
struct HttpClientTest : ::testing::Test {
    LoopbackServer server;
    HttpClient client;
};

TEST_F(HttpClientTest, text_request_delivers_the_body_and_code_200) {
    auto request = client.GetText(server.Url("/hello.txt"));
    // The call returns before any answer is taken in; the request completes during later polls.
    EXPECT_FALSE(request->done);
    EXPECT_FLOAT_EQ(request->progress, 0);

    PollUntilDone(client, request);

    ASSERT_TRUE(request->done);
    EXPECT_TRUE(request->succeeded()) << request->error;
    EXPECT_EQ(request->responseCode, 200);
    EXPECT_EQ(request->text, "<Root><Version>3</Version></Root>");
    EXPECT_FLOAT_EQ(request->progress, 1);
    EXPECT_EQ(client.activeCount(), 0);
}

TEST_F(HttpClientTest, image_request_decodes_into_a_texture_with_the_bottom_row_first) {
    auto request = client.GetImage(server.Url("/icon.png"));
    PollUntilDone(client, request);

    ASSERT_TRUE(request->succeeded()) << request->error;
    ASSERT_TRUE(request->texture);
    const Texture& t = *request->texture;
    EXPECT_EQ(t.width, 2);
    EXPECT_EQ(t.height, 3);
    ASSERT_EQ(t.pixels.size(), 2u * 3u * 4u);
    // Pixels are four bytes each in the order red, green, blue, alpha, so index 0 is red and index
    // 2 is blue.
    EXPECT_EQ(t.pixels[0], 0);  // row 0 is the image's bottom: blue
    EXPECT_EQ(t.pixels[2], 255);
    // Row 2 starts at 2 rows * 2 pixels * 4 bytes = 16.
    EXPECT_EQ(t.pixels[2 * 2 * 4 + 0], 255);  // last row is the top: red
    EXPECT_EQ(t.pixels[2 * 2 * 4 + 2], 0);
    EXPECT_TRUE(request->text.empty());
}

TEST_F(HttpClientTest, only_png_and_jpeg_images_are_decoded) {
    // The 16-bit PNM once overflowed the decoder's buffer; no other container is ever decoded.
    for (const char* path : {"/deep.pnm", "/icon.pgm", "/icon.bmp", "/icon.tga"}) {
        SCOPED_TRACE(path);
        auto request = client.GetImage(server.Url(path));
        PollUntilDone(client, request);
        // The BMP and TGA files hold the same sound picture as /icon.png, so they are refused for
        // their format, not for damage.
        EXPECT_FALSE(request->succeeded());
        EXPECT_NE(request->error.find("not a decodable image"), std::string::npos) << request->error;
        EXPECT_FALSE(request->texture);
    }
}

TEST_F(HttpClientTest, redirect_within_http_is_followed) {
    auto request = client.GetText(server.Url("/to-hello"));
    PollUntilDone(client, request);
    EXPECT_TRUE(request->succeeded()) << request->error;
    EXPECT_EQ(request->text, "<Root><Version>3</Version></Root>");
}

TEST_F(HttpClientTest, failed_requests_are_done_with_an_error_and_no_data) {
    struct Case {
        const char* what;
        std::string url;
        HttpResponseKind kind;
        long code;
    };
    // The code is that of the last answer received: 0 if none came, 200 if the download went well
    // but decoding failed, and 302 if the redirect's target was refused.
    const Case cases[] = {
        {"missing file", server.Url("/nothing-here.xml"), HttpResponseKind::Text, 404},
        {"refused connection", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.xml", HttpResponseKind::Text,
         0},
        {"text that is no image", server.Url("/hello.txt"), HttpResponseKind::Image, 200},
        {"redirect to a local file", server.Url("/to-file"), HttpResponseKind::Text, 302},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = c.kind == HttpResponseKind::Text ? client.GetText(c.url) : client.GetImage(c.url);
        PollUntilDone(client, request);
        ASSERT_TRUE(request->done);
        EXPECT_FALSE(request->succeeded());
        EXPECT_FALSE(request->error.empty());
        EXPECT_EQ(request->responseCode, c.code);
        EXPECT_TRUE(request->text.empty());
        EXPECT_FALSE(request->texture);
        // Progress reaches 1 on failure too. It tells that a request has ended, not that it
        // succeeded.
        EXPECT_FLOAT_EQ(request->progress, 1);
    }
    EXPECT_EQ(client.activeCount(), 0);
}

TEST_F(HttpClientTest, addresses_other_than_http_fail_at_once_without_touching_the_network) {
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/a", "gopher://x", "", "/etc/hostname"}) {
        SCOPED_TRACE(url);
        auto request = client.GetText(url);
        // Done already, without a single Poll. The last two addresses have no scheme at all and
        // are refused the same way.
        EXPECT_TRUE(request->done);
        EXPECT_FALSE(request->error.empty());
        EXPECT_TRUE(request->text.empty());
    }
    EXPECT_EQ(client.activeCount(), 0);
    // Scheme case does not matter.
    auto upper = client.GetText("HTTP://127.0.0.1:" + std::to_string(server.port) + "/hello.txt");
    PollUntilDone(client, upper);
    EXPECT_TRUE(upper->succeeded()) << upper->error;
}

TEST_F(HttpClientTest, answers_over_the_size_caps_fail) {
    // Each cap is well below its file: 1 MB against 2 MB, and 1024 pixels against 4096.
    HttpOptions small;
    small.maxBytes = 1 << 20;   // /large.bin is 2 MB
    small.maxPixels = 32 * 32;  // /big.png is 64 x 64
    HttpClient capped(small);

    auto bytes = capped.GetText(server.Url("/large.bin"));
    auto pixels = capped.GetImage(server.Url("/big.png"));
    // Poll takes no request and serves the whole client, so the picture also moves on while the
    // loop waits for the text.
    PollUntilDone(capped, bytes);
    PollUntilDone(capped, pixels);

    EXPECT_FALSE(bytes->succeeded());
    EXPECT_NE(bytes->error.find("larger than"), std::string::npos) << bytes->error;
    // The part received before the cap was hit is not handed out.
    EXPECT_TRUE(bytes->text.empty());
    EXPECT_FALSE(pixels->succeeded());
    EXPECT_NE(pixels->error.find("pixels"), std::string::npos) << pixels->error;
    EXPECT_FALSE(pixels->texture);

    // The default caps let both through.
    auto whole = client.GetImage(server.Url("/big.png"));
    PollUntilDone(client, whole);
    ASSERT_TRUE(whole->succeeded()) << whole->error;
    EXPECT_EQ(whole->texture->width, 64);
}

TEST_F(HttpClientTest, only_a_server_never_reached_counts_as_unreachable) {
    struct Case {
        const char* what;
        std::string url;
        bool unreachable;
    };
    // Any answer, even a 404, proves the server was reached. The top-level name `.invalid` is
    // reserved and never resolves, so that case fails at the name lookup.
    const Case cases[] = {
        {"refused connection", "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/a.xml", true},
        {"no such name", "http://no-such-host.invalid/a.xml", true},
        {"missing file", server.Url("/nothing-here.xml"), false},
        {"answered", server.Url("/hello.txt"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto request = client.GetText(c.url);
        PollUntilDone(client, request);
        ASSERT_TRUE(request->done);
        EXPECT_EQ(request->unreachable, c.unreachable) << request->error;
    }
}

TEST_F(HttpClientTest, a_trickling_server_is_dropped_by_the_low_speed_abort) {
    HttpOptions impatient;
    // /trickle sends one byte every 200 ms, about 5 bytes a second and far below 64. Its promised
    // 1000 bytes would take 200 s, much longer than PollUntilDone waits, so only the abort can
    // finish the request in time.
    impatient.lowSpeedBytesPerSecond = 64;
    impatient.lowSpeedSeconds = 1;
    HttpClient quick(impatient);
    auto request = quick.GetText(server.Url("/trickle"));
    PollUntilDone(quick, request);
    ASSERT_TRUE(request->done);
    EXPECT_FALSE(request->succeeded());
    // The server did answer, only too slowly, so this does not count as unreachable.
    EXPECT_FALSE(request->unreachable);
    EXPECT_NE(request->error.find("too slow"), std::string::npos) << request->error;
    EXPECT_TRUE(request->text.empty());
}

TEST_F(HttpClientTest, progress_climbs_from_zero_to_one) {
    // Paced by the server, so the loop sees the download under way and not just its end.
    auto request = client.GetText(server.Url("/paced.bin"));
    std::vector<float> seen;
    PollUntilDone(client, request, [&] { seen.push_back(request->progress); });
    ASSERT_TRUE(request->succeeded()) << request->error;
    // 16 pieces of 4 KB.
    EXPECT_EQ(request->text.size(), std::size_t{64} << 10);
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_FLOAT_EQ(seen.back(), 1);
    for (float p : seen) EXPECT_TRUE(p >= 0 && p <= 1);
    std::vector<float> under_way;
    std::copy_if(seen.begin(), seen.end(), std::back_inserter(under_way), [](float p) { return p > 0 && p < 1; });
    // std::unique removes only neighbouring repeats. That is enough here because the values were
    // recorded in rising order, as checked above.
    under_way.erase(std::unique(under_way.begin(), under_way.end()), under_way.end());
    // The server sends 16 pieces 20 ms apart. Asking for only 4 distinct values leaves room for
    // polls that find several pieces at once.
    EXPECT_GE(under_way.size(), 4u) << "distinct values between 0 and 1, of " << seen.size() << " polls";
}

TEST_F(HttpClientTest, many_pictures_decode_in_the_background_and_each_ends_with_its_own) {
    std::vector<HttpRequestHandle> requests;
    // Requests 0, 3, 6 and 9 fetch the icon, 2 pixels wide, and the others the picture 64 pixels
    // wide. The width checked below therefore shows whether a result ended up in the wrong
    // request.
    for (int i = 0; i < 12; ++i) requests.push_back(client.GetImage(server.Url(i % 3 ? "/big.png" : "/icon.png")));
    // All requests are under way together, so those later in the list may already be done when
    // their turn comes.
    for (const auto& r : requests) PollUntilDone(client, r);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(requests[i]->succeeded()) << requests[i]->error;
        EXPECT_EQ(requests[i]->texture->width, i % 3 ? 64 : 2);
        EXPECT_FLOAT_EQ(requests[i]->progress, 1);
    }
    EXPECT_EQ(client.activeCount(), 0);
}

TEST(HttpClientConnections, many_requests_to_a_small_server_do_not_starve_behind_idle_connections) {
    // A server that serves each connection on one of eight threads, as the content server does, and
    // keeps a finished connection open for the next request: a client that opens a connection per
    // request holds all eight with idle ones while the others wait, and those fail as too slow.
    httplib::Server server;
    // The server takes ownership of the pool that this returns.
    server.new_task_queue = [] { return new httplib::ThreadPool(8); };
    server.Get("/icon.png",
               [](const httplib::Request&, httplib::Response& res) { res.set_content(TestPng(), "image/png"); });
    // Binding before the thread starts makes the port known here, and the loop below waits until
    // the server really listens.
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    {
        HttpOptions impatient;
        impatient.lowSpeedSeconds = 2;  // below the server's 5 s keep-alive
        HttpClient client(impatient);
        std::vector<HttpRequestHandle> requests;
        // Three times as many requests as the server has threads, so some must wait for a thread
        // to become free.
        for (int i = 0; i < 24; ++i)
            requests.push_back(client.GetImage("http://127.0.0.1:" + std::to_string(port) + "/icon.png"));
        for (const auto& r : requests) PollUntilDone(client, r);
        int failed = 0;
        for (const auto& r : requests) failed += !r->succeeded();
        EXPECT_EQ(failed, 0) << requests.back()->error;
    }  // the client's connections close, so the server stops at once
    server.stop();
    // A std::thread that is destroyed while still joinable ends the program, and the thread uses
    // `server`, so it must finish first.
    thread.join();
}

TEST_F(HttpClientTest, pictures_dropped_or_still_decoding_when_the_client_goes_are_let_go) {
    // On the heap, so that the test can destroy the client while handles from it are still held.
    auto client2 = std::make_unique<HttpClient>();
    std::vector<HttpRequestHandle> kept;
    for (int i = 0; i < 8; ++i) {
        auto r = client2->GetImage(server.Url("/big.png"));
        // Handles 1, 3, 5 and 7 survive. The even ones die at the end of their pass, with their
        // requests just started.
        if (i % 2) kept.push_back(r);  // the others nobody holds
    }
    PollUntilDone(*client2, kept.front());
    ASSERT_TRUE(kept.front()->succeeded()) << kept.front()->error;
    client2.reset();  // the rest may be queued or decoding: the client neither waits for them nor leaks
}

TEST_F(HttpClientTest, a_request_may_cap_pixels_below_the_client_but_not_above) {
    HttpOptions small;
    small.maxPixels = 32 * 32;
    HttpClient capped(small);
    struct Case {
        // A reference, so that the cases use the two clients themselves and not copies.
        HttpClient& client;
        long long requestPixels;
        bool decoded;
    };
    // The picture has 64 * 64 = 4096 pixels. A cap of 4032 refuses it and one of exactly 4096 lets
    // it through, so the limit itself is allowed. In the last case the request allows 1048576, but
    // the client's own 1024 still holds.
    const Case cases[] = {{client, 63 * 64, false}, {client, 64 * 64, true}, {capped, 1 << 20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requestPixels);
        auto r = c.client.GetImage(server.Url("/big.png"), {0, 0, c.requestPixels});
        PollUntilDone(c.client, r);
        EXPECT_EQ(r->succeeded(), c.decoded) << r->error;
        if (!c.decoded) {
            EXPECT_NE(r->error.find("64x64 exceeds"), std::string::npos) << r->error;
        }
    }
}

TEST_F(HttpClientTest, a_request_nobody_holds_is_aborted) {
    client.GetText(server.Url("/large.bin"));  // handle dropped at once
    // Dropping the handle does not remove the request at once; the next Poll notices that nobody
    // holds it and lets it go.
    EXPECT_EQ(client.activeCount(), 1);
    client.Poll();
    EXPECT_EQ(client.activeCount(), 0);
}

TEST(HttpClientTimeout, a_server_that_never_answers_fails_after_the_timeout) {
    // Listens but never accepts: the connection opens and no answer ever comes.
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed port asks the system for any free one, which getsockname reads back below.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // The system completes connections for a listening socket by itself, up to the backlog, so the
    // client connects although nothing calls accept.
    ASSERT_EQ(listen(fd, 4), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);

    HttpOptions quick;
    quick.connectTimeoutMs = 200;
    // The connect limit of 200 ms is met, so it is this total limit that ends the request.
    quick.totalTimeoutMs = 300;
    HttpClient client(quick);
    auto request = client.GetText("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/x.xml");
    PollUntilDone(client, request);
    // Closed only after the polling, since closing the socket earlier could end the request by a
    // broken connection instead of the timeout.
    close(fd);

    ASSERT_TRUE(request->done);
    EXPECT_FALSE(request->error.empty());
    EXPECT_EQ(request->responseCode, 0);
    EXPECT_TRUE(request->text.empty());
}
