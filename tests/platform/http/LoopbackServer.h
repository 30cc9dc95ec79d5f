#pragma once
// A real HTTP server (cpp-httplib) on a free loopback port, with the content the HTTP tests fetch.
#include "LoopbackPorts.h"
#include "PictureBytes.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace http_test {

/// A 2 x 3 PNG: top row red, middle green, bottom blue.
inline std::string TestPng() {
    const unsigned char rgba[] = {
        255, 0,   0,   255, 255, 0,   0,   255,  //
        0,   255, 0,   255, 0,   255, 0,   255,  //
        0,   0,   255, 255, 0,   0,   255, 255,
    };
    return testing_support::EncodePng(rgba, 2, 3);
}

/// A 16-bit grey PNM of 65 bytes: once decoded past the end of its buffer.
inline std::string DeepPnm() {
    std::string out = "P5\n25 1\n65535\n";
    for (int i = 0; i < 51; ++i) out += static_cast<char>(i);
    return out;
}

/// The same 2 x 3 picture as TestPng() in another container ("bmp", "tga" or 8-bit "pgm").
inline std::string TestImageAs(const std::string& format) {
    if (format == "pgm") return std::string("P5\n2 3\n255\n") + std::string(6, '\x80');
    const unsigned char rgb[] = {255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255};
    std::string out;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
    };
    if (format == "bmp") stbi_write_bmp_to_func(append, &out, 2, 3, 3, rgb);
    if (format == "tga") stbi_write_tga_to_func(append, &out, 2, 3, 3, rgb);
    return out;
}

inline std::string LargePng(int side) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * 4, 128);
    return testing_support::EncodePng(rgba.data(), side, side);
}

/// A content server on a free loopback port for the length of one test.
struct LoopbackServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;

    LoopbackServer() {
        server.Get("/hello.txt", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("<Root><Version>3</Version></Root>", "text/xml");
        });
        server.Get("/icon.png",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content(TestPng(), "image/png"); });
        server.Get("/deep.pnm", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(DeepPnm(), "image/x-portable-anymap");
        });
        server.Get(R"(/icon\.(bmp|tga|pgm))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(TestImageAs(req.matches[1]), "application/octet-stream");
        });
        server.Get("/big.png",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content(LargePng(64), "image/png"); });
        server.Get("/large.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 << 20, 'x'), "application/octet-stream");
        });
        // 64 KB in 16 pieces 20 ms apart, its length announced: a download a poll loop sees in progress.
        server.Get("/paced.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(64 << 10, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         std::this_thread::sleep_for(std::chrono::milliseconds(offset ? 20 : 0));
                                         return sink.write(std::string(4 << 10, 'x').data(), 4 << 10);
                                     });
        });
        // Trickles bytes until the client hangs up: only an abort ends it.
        server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
                return sink.write(std::string(1024, 'x').data(), 1024);
            });
        });
        // Promises 1000 bytes and sends one every 200 ms: a slow server, or one whose length lies.
        server.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "text/xml", [](size_t, size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                return sink.is_writable() && sink.write("<", 1);
            });
        });
        server.Get("/to-file",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/hostname"); });
        server.Get("/to-hello",
                   [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello.txt"); });
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

}  // namespace http_test
