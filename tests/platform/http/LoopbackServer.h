#pragma once
// A real HTTP server (cpp-httplib) on a free loopback port, with the content the HTTP tests fetch.
#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace http_test {

/// A 2 x 3 PNG: top row red, middle green, bottom blue.
inline std::string TestPng() {
    const unsigned char rgba[] = {
        255, 0, 0, 255, 255, 0, 0, 255,  //
        0, 255, 0, 255, 0, 255, 0, 255,  //
        0, 0, 255, 255, 0, 0, 255, 255,
    };
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba, 2 * 4, 2, 3, 4, &len);
    std::string out(reinterpret_cast<char*>(png), static_cast<std::size_t>(len));
    STBIW_FREE(png);
    return out;
}

inline std::string LargePng(int side) {
    std::vector<unsigned char> rgba(static_cast<std::size_t>(side) * side * 4, 128);
    int len = 0;
    unsigned char* png = stbi_write_png_to_mem(rgba.data(), side * 4, side, side, 4, &len);
    std::string out(reinterpret_cast<char*>(png), static_cast<std::size_t>(len));
    STBIW_FREE(png);
    return out;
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
        server.Get("/icon.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(TestPng(), "image/png");
        });
        server.Get("/big.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(LargePng(64), "image/png");
        });
        server.Get("/large.bin", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(2 << 20, 'x'), "application/octet-stream");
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
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/hello.txt");
        });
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

/// A port on which nothing listens (bound, then closed).
inline int ClosedPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    close(fd);
    return ntohs(addr.sin_port);
}

}  // namespace http_test
