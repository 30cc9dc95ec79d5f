#pragma once
// A loopback catalogue server for the promotion tests: /catalogue.xml from a string the test sets,
// icons under /icons/.
#include "platform/http/LoopbackServer.h"

#include <map>
#include <mutex>

namespace promo_test {

struct CatalogueServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::mutex mutex;
    std::string catalogue;
    std::map<int, std::string> large;

    CatalogueServer() {
        server.Get("/catalogue.xml", [this](const httplib::Request&, httplib::Response& res) {
            std::lock_guard<std::mutex> lock(mutex);
            res.set_content(catalogue, "text/xml");
        });
        // A large square picture, side given in the name (before the general route, which would match).
        server.Get(R"(/icons/side(\d+)\.png)", [this](const httplib::Request& req, httplib::Response& res) {
            int side = std::stoi(req.matches[1]);
            std::lock_guard<std::mutex> lock(mutex);
            std::string& png = large[side];
            if (png.empty()) png = http_test::LargePng(side);
            res.set_content(png, "image/png");
        });
        server.Get(R"(/icons/(\w+)\.png)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(http_test::TestPng(), "image/png");
        });
        server.Get(R"(/icons/broken\.jpg)", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("not an image", "image/jpeg");
        });
        // One request a connection: many icons side by side must not wait on idle kept-alive connections.
        server.set_keep_alive_max_count(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~CatalogueServer() {
        server.stop();
        thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
    void Set(const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        catalogue = text;
    }
    /// One "Game" element; `icon` is a path on this server.
    std::string Game(const std::string& bundle, const std::string& name, const std::string& icon = "/icons/a.png") {
        return "<Game><bundleid>" + bundle + "</bundleid><GameIcon>" + Url(icon) +
               "</GameIcon><PlayStoreLink>https://store.example/" + bundle + "</PlayStoreLink><GameName>" + name +
               "</GameName></Game>";
    }
};

}  // namespace promo_test
