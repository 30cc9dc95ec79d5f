// Serves a folder the way the game expects its content server:
//   GET /content/<Name>.xml   versioned content documents   (<root>/content/<Name>.xml)
//   GET /catalogue.xml        the more-games catalogue        (<root>/catalogue.xml)
//   GET /icons/<file>         catalogue icons, png or jpg     (<root>/icons/<file>)
// Names are plain words, and a file is served only when it is a regular file whose real location (every
// symbolic link resolved) lies inside the folder, so a request can never reach outside it.
// With --site DIR it also serves the web game (DIR/index.html, hunt.js, hunt.wasm, the wasm
// gzipped when hunt.wasm.gz is there and the browser takes gzip). Every answer can be revalidated
// (ETag, no-cache), and the content answers carry CORS headers so a game on another origin can read them.
//
//   hunt_content_server --root DIR [--site DIR] [--port 8080 (0: any free port)] [--bind 127.0.0.1]
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

namespace {

constexpr std::uintmax_t kMaxFileBytes = 32u << 20;  // the web game's wasm is the largest file

struct Options {
    std::string root;
    std::string site;
    std::string bind = "127.0.0.1";
    int port = 8080;
};

std::optional<Options> ParseArgs(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string key = argv[i];
        std::string value = argv[i + 1];
        if (key == "--root") {
            o.root = value;
        } else if (key == "--site") {
            o.site = value;
        } else if (key == "--bind") {
            o.bind = value;
        } else if (key == "--port") {
            char* end = nullptr;
            long port = std::strtol(value.c_str(), &end, 10);
            if (*end != '\0' || port < 0 || port > 65535) return std::nullopt;
            o.port = static_cast<int>(port);
        } else {
            return std::nullopt;
        }
    }
    if ((argc - 1) % 2 != 0 || o.root.empty()) return std::nullopt;
    return o;
}

/// True when `path` (canonical) is `root` (canonical) or lies below it.
bool Inside(const std::filesystem::path& root, const std::filesystem::path& path) {
    auto [r, p] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    return r == root.end();
}

/// Only a regular file whose real location, every link resolved, is inside `root` is read.
std::optional<std::string> ReadFile(const std::filesystem::path& root, const std::filesystem::path& requested) {
    std::error_code ec;
    const std::filesystem::path path = std::filesystem::canonical(requested, ec);
    if (ec || !Inside(root, path) || !std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    auto size = std::filesystem::file_size(path, ec);
    if (ec || size > kMaxFileBytes) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void Serve(httplib::Response& res, const std::filesystem::path& root, const std::filesystem::path& path,
           const char* type) {
    auto body = ReadFile(root, path);
    if (!body) {
        res.status = 404;
        return;
    }
    res.set_content(*body, type);
}

const char* ImageType(const std::string& extension) { return extension == "png" ? "image/png" : "image/jpeg"; }

/// A validator for the body: the browser keeps its copy while this stays the same.
std::string ETagOf(const std::string& body) { return "\"" + std::to_string(std::hash<std::string>{}(body)) + "\""; }

/// Answers 304 when the browser's copy is current; otherwise sends the body.
void SendCached(const httplib::Request& req, httplib::Response& res, const std::string& body, const char* type) {
    std::string etag = ETagOf(body);
    res.set_header("ETag", etag);
    res.set_header("Cache-Control", "no-cache");
    if (req.get_header_value("If-None-Match") == etag) {
        res.status = 304;
        return;
    }
    res.set_content(body, type);
}

/// The web game's files. text and JavaScript are compressed by the server on the fly; the wasm
/// (which it does not compress) is sent as the gzip file made at build time.
void ServeSite(const httplib::Request& req, httplib::Response& res, const std::filesystem::path& site,
               const std::string& name, const char* type) {
    bool gzip = name == "hunt.wasm" && req.get_header_value("Accept-Encoding").find("gzip") != std::string::npos;
    auto body = ReadFile(site, site / (gzip ? name + ".gz" : name));
    if (!body && gzip) {
        gzip = false;
        body = ReadFile(site, site / name);
    }
    if (!body) {
        res.status = 404;
        return;
    }
    if (gzip) res.set_header("Content-Encoding", "gzip");
    res.set_header("Vary", "Accept-Encoding");
    SendCached(req, res, *body, type);
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseArgs(argc, argv);
    if (!options) {
        std::cerr << "usage: hunt_content_server --root DIR [--port 8080] [--bind 127.0.0.1]\n";
        return 2;
    }
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::canonical(options->root, ec);
    if (ec || !std::filesystem::is_directory(root)) {
        std::cerr << "no folder '" << options->root << "'\n";
        return 2;
    }

    httplib::Server server;
    server.Get(R"(/content/([A-Za-z0-9_-]+)\.xml)", [&](const httplib::Request& req, httplib::Response& res) {
        Serve(res, root, root / "content" / (req.matches[1].str() + ".xml"), "text/xml");
    });
    server.Get("/catalogue.xml", [&](const httplib::Request&, httplib::Response& res) {
        Serve(res, root, root / "catalogue.xml", "text/xml");
    });
    server.Get(R"(/icons/([A-Za-z0-9_-]+)\.(png|jpg))", [&](const httplib::Request& req, httplib::Response& res) {
        Serve(res, root, root / "icons" / (req.matches[1].str() + "." + req.matches[2].str()),
              ImageType(req.matches[2].str()));
    });
    if (!options->site.empty()) {
        const std::filesystem::path site = std::filesystem::canonical(options->site, ec);
        if (ec) {
            std::cerr << "no folder '" << options->site << "'\n";
            return 2;
        }
        const std::pair<const char*, const char*> files[] = {{"index.html", "text/html; charset=utf-8"},
                                                             {"hunt.js", "application/javascript"},
                                                             {"hunt.wasm", "application/wasm"},
                                                             {"LICENSE.txt", "text/plain; charset=utf-8"},
                                                             {"THIRD-PARTY-NOTICES.txt", "text/plain; charset=utf-8"}};
        for (auto [name, type] : files)
            server.Get(std::string("/") + name, [site, name = std::string(name), type = type](
                                                    const httplib::Request& req, httplib::Response& res) {
                ServeSite(req, res, site, name, type);
            });
        server.Get("/", [site](const httplib::Request& req, httplib::Response& res) {
            ServeSite(req, res, site, "index.html", "text/html; charset=utf-8");
        });
    }
    // The content is public and read-only: any page may read it.
    server.set_post_routing_handler([](const httplib::Request& req, httplib::Response& res) {
        if (req.path.rfind("/content/", 0) == 0 || req.path == "/catalogue.xml" || req.path.rfind("/icons/", 0) == 0)
            res.set_header("Access-Control-Allow-Origin", "*");
        if (!res.has_header("Cache-Control")) res.set_header("Cache-Control", "no-cache");
    });
    server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        std::printf("%s %s -> %d\n", req.method.c_str(), req.path.c_str(), res.status);
        std::fflush(stdout);
    });

    // Port 0: any free port; the line below names it.
    int port = options->port;
    if (port == 0) port = server.bind_to_any_port(options->bind);
    else if (!server.bind_to_port(options->bind, port)) port = -1;
    if (port <= 0) {
        std::cerr << "cannot listen on " << options->bind << ":" << options->port << "\n";
        return 1;
    }
    std::printf("serving %s on http://%s:%d/\n", options->root.c_str(), options->bind.c_str(), port);
    std::fflush(stdout);
    return server.listen_after_bind() ? 0 : 1;
}
