// Serves a folder the way the game expects its content server:
//   GET /content/<Name>.xml   versioned content documents   (<root>/content/<Name>.xml)
//   GET /catalogue.xml        the more-games catalogue        (<root>/catalogue.xml)
//   GET /icons/<file>         catalogue icons, png or jpg     (<root>/icons/<file>)
// Names are plain words, and a file is served only when it is a regular file whose real location (every
// symbolic link resolved) lies inside the folder, so a request can never reach outside it.
// With --site DIR it also serves the web game: the files of DIR by name (the page, script, wasm,
// manifest, service worker and icons), each as its build-time brotli (NAME.br) or gzip (NAME.gz) copy
// when there is one the browser takes. Every answer can be revalidated (ETag, no-cache), and the
// content answers carry CORS headers so a game on another origin can read them.
//
//   hunt_content_server --root DIR [--site DIR] [--port 8080 (0: any free port)] [--bind 127.0.0.1]
#include <httplib.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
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
    if (!res.has_header("Content-Encoding")) {
        res.set_content(body, type);
        return;
    }
    // Compressed already: a body of known length from a provider, which the server sends as it is
    // (it would compress a text type once more from set_content).
    auto shared = std::make_shared<std::string>(body);
    res.set_content_provider(shared->size(), type,
                             [shared](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                 return sink.write(shared->data() + offset, length);
                             });
}

/// True when the Accept-Encoding header takes `coding` (listed, and not with q=0).
bool Accepts(const std::string& header, const std::string& coding) {
    std::istringstream items(header);
    std::string item;
    while (std::getline(items, item, ',')) {
        auto semi = item.find(';');
        std::string name = item.substr(0, semi);
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (name != coding) continue;
        if (semi == std::string::npos) return true;
        std::string params = item.substr(semi + 1);
        auto q = params.find("q=");
        return q == std::string::npos || std::strtod(params.c_str() + q + 2, nullptr) > 0;
    }
    return false;
}

/// The web game's file types, by extension; other files of the site folder are not served.
const char* SiteType(const std::string& name) {
    static const std::pair<const char*, const char*> types[] = {{".html", "text/html; charset=utf-8"},
                                                                {".js", "application/javascript"},
                                                                {".wasm", "application/wasm"},
                                                                {".webmanifest", "application/manifest+json"},
                                                                {".png", "image/png"},
                                                                {".ico", "image/x-icon"}};
    for (auto [extension, type] : types)
        if (name.ends_with(extension)) return type;
    return nullptr;
}

/// A file of the web game, as the compressed copy made at build time that the browser takes best.
void ServeSite(const httplib::Request& req, httplib::Response& res, const std::filesystem::path& site,
               const std::string& name) {
    const char* type = SiteType(name);
    if (!type) {
        res.status = 404;
        return;
    }
    const std::string accepted = req.get_header_value("Accept-Encoding");
    std::optional<std::string> body;
    for (auto [coding, suffix] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
        if (!Accepts(accepted, coding) || !(body = ReadFile(site, site / (name + suffix)))) continue;
        res.set_header("Content-Encoding", coding);
        break;
    }
    if (!body) body = ReadFile(site, site / name);
    if (!body) {
        res.status = 404;
        return;
    }
    res.set_header("Vary", "Accept-Encoding");
    SendCached(req, res, *body, type);
}

}  // namespace

int main(int argc, char** argv) {
    auto options = ParseArgs(argc, argv);
    if (!options) {
        std::cerr << "usage: hunt_content_server --root DIR [--site DIR] [--port 8080] [--bind 127.0.0.1]\n";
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
        server.Get(R"(/([A-Za-z0-9_-]+(\.[a-z0-9]+)+))", [site](const httplib::Request& req, httplib::Response& res) {
            ServeSite(req, res, site, req.matches[1].str());
        });
        server.Get("/", [site](const httplib::Request& req, httplib::Response& res) {
            ServeSite(req, res, site, "index.html");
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
