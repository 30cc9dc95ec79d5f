// The development content server: it serves what lies in its folder and nothing else.
#include "EngineFixture.h"

#include <httplib.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

/// hunt_content_server on a port of its own choosing, for the length of one test.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;

    // Starts the server as a child process and blocks until it prints its first line, so no
    // polling is needed before the first request. Port 0 lets the system pick a free port, which
    // that line then reveals. On a failure the port stays 0, and the tests assert on it before
    // they go on.
    explicit ServerProcess(const std::string& root, const std::string& site = "") {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            if (site.empty())
                execl(HUNT_CONTENT_SERVER, HUNT_CONTENT_SERVER, "--root", root.c_str(), "--port", "0", nullptr);
            else
                execl(HUNT_CONTENT_SERVER, HUNT_CONTENT_SERVER, "--root", root.c_str(), "--site", site.c_str(),
                      "--port", "0", nullptr);
            // Reached only when execl fails. _exit leaves without running the test program's exit
            // handlers or flushing its copied buffers a second time; the parent then reads end of
            // file and keeps port 0.
            _exit(127);
        }
        // The parent must drop its own write end, or fgets would wait forever on a child that died
        // before printing anything.
        close(out[1]);
        // The first line names the address: "serving DIR on http://127.0.0.1:PORT/".
        FILE* in = fdopen(out[0], "r");
        char line[4096] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            std::string s = line;
            auto colon = s.rfind(':');
            if (colon != std::string::npos) port = std::atoi(s.c_str() + colon + 1);
        }
        if (in) std::fclose(in);
    }
    ~ServerProcess() {
        // A pid of -1 or 0 would make kill signal a whole set of processes, so a server that never
        // started is left alone. Otherwise waitpid reaps the child, and it is gone before the
        // fixture removes its folder.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    int Status(const std::string& path) const {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get(path);
        // No answer at all gives -1, so a dead server cannot pass for one that says 404.
        return res ? res->status : -1;
    }
    /// The answer as sent: no decoding of its body.
    httplib::Result Get(const std::string& path, const std::string& acceptEncoding) const {
        httplib::Client client("127.0.0.1", port);
        // The copies in these tests are plain text under a compressed name, so a client that tried
        // to decode them would fail.
        client.set_decompress(false);
        return client.Get(path, {{"Accept-Encoding", acceptEncoding}});
    }
};

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

struct ContentServerTest : ::testing::Test {
    // The members are initialised in this order, and root and outside are built from base. They
    // are siblings, so a link from one to the other leaves the served folder while cleanup still
    // needs a single remove.
    fs::path base = testing_support::FreshDir("content-server");
    fs::path root = base / "root";
    fs::path outside = base / "outside";
    ~ContentServerTest() override { fs::remove_all(base); }
};

TEST_F(ContentServerTest, serves_regular_files_inside_its_root_and_no_link_that_leads_out) {
    Write(root / "content" / "RifleLevels.xml", "<Root><Version>2</Version><L/></Root>");
    Write(root / "catalogue.xml", "<MoreGames/>");
    Write(root / "icons" / "a.png", "png");
    Write(outside / "Secret.xml", "secret");
    Write(outside / "b.png", "png");
    fs::create_symlink(outside / "Secret.xml", root / "content" / "Secret.xml");
    fs::create_symlink(root / "content" / "RifleLevels.xml", root / "content" / "Alias.xml");
    fs::create_directory_symlink(outside, root / "icons" / "far");
    fs::create_symlink(outside / "b.png", root / "icons" / "b.png");
    fs::create_directories(root / "content" / "Folder.xml");
    // A named pipe with a servable name: opening one for reading blocks until a writer comes, so
    // the server has to look at the kind of file before it opens it.
    ASSERT_EQ(mkfifo((root / "content" / "Pipe.xml").c_str(), 0600), 0);

    ServerProcess server(root.string());
    ASSERT_GT(server.port, 0);

    struct Case {
        const char* path;
        int status;
    };
    const Case cases[] = {
        {"/content/RifleLevels.xml", 200}, {"/catalogue.xml", 200},    {"/icons/a.png", 200},
        {"/content/Alias.xml", 200},  // a link that stays inside the root
        {"/content/Secret.xml", 404},      {"/icons/b.png", 404},      {"/icons/far/b.png", 404},
        {"/content/Folder.xml", 404},      {"/content/Pipe.xml", 404}, {"/content/../outside/Secret.xml", 404},
        {"/content/Missing.xml", 404},
    };
    for (const auto& c : cases) EXPECT_EQ(server.Status(c.path), c.status) << c.path;
}

TEST_F(ContentServerTest, a_catalogue_linked_from_outside_is_not_served) {
    Write(outside / "catalogue.xml", "<MoreGames/>");
    fs::create_directories(root);
    // The name is one the server does hand out when it is a regular file in the root, so the 404
    // here comes from where the link leads.
    fs::create_symlink(outside / "catalogue.xml", root / "catalogue.xml");
    ServerProcess server(root.string());
    ASSERT_GT(server.port, 0);
    EXPECT_EQ(server.Status("/catalogue.xml"), 404);
}

// The web game's files go out as the compressed copy made at build time that the browser takes best,
// byte for byte (never compressed a second time), each with its own type.
TEST_F(ContentServerTest, serves_the_web_game_as_the_build_time_copy_the_browser_takes) {
    const fs::path site = base / "site";
    // Each copy's text says which file it is, so the body of an answer shows which one was picked.
    Write(site / "index.html", "page");
    Write(site / "index.html.br", "page in brotli");
    Write(site / "index.html.gz", "page in gzip");
    Write(site / "hunt.js", "script");
    Write(site / "hunt.js.gz", "script in gzip");
    Write(site / "hunt.webmanifest", "{}");
    Write(site / "icon-192.png", "png");
    Write(site / "favicon.ico", "ico");
    Write(site / "notes.txt", "not part of the game");
    fs::create_directories(root);
    ServerProcess server(root.string(), site.string());
    ASSERT_GT(server.port, 0);

    struct Case {
        const char* path;
        const char* accepts;
        const char* body;
        const char* encoding;
        const char* type;
    };
    // The third case names brotli first but with q=0, which means refused, so the gzip copy must
    // win although a brotli copy exists. Files without compressed copies go out plain even when
    // the browser accepts br.
    const Case cases[] = {
        {"/", "gzip, deflate, br", "page in brotli", "br", "text/html; charset=utf-8"},
        {"/index.html", "gzip", "page in gzip", "gzip", "text/html; charset=utf-8"},
        {"/index.html", "br;q=0, gzip;q=0.5", "page in gzip", "gzip", "text/html; charset=utf-8"},
        {"/index.html", "identity", "page", "", "text/html; charset=utf-8"},
        {"/hunt.js", "br, gzip", "script in gzip", "gzip", "application/javascript"},  // no brotli copy
        {"/hunt.js", "", "script", "", "application/javascript"},
        {"/hunt.webmanifest", "br", "{}", "", "application/manifest+json"},
        {"/icon-192.png", "br", "png", "", "image/png"},
        {"/favicon.ico", "br", "ico", "", "image/x-icon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.accepts);
        auto res = server.Get(c.path, c.accepts);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, c.body);
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding);
        // An absent header and an empty one both read as "", so the count is what proves that a
        // plain answer carries no Content-Encoding.
        EXPECT_EQ(res->get_header_value_count("Content-Encoding"), *c.encoding ? 1u : 0u);
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
        // Expected on plain answers too, since a shared cache must not give one browser's variant
        // to another that accepts something else.
        EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding");
    }
    // The first two exist in the site folder: a file outside the game's set is refused, and a
    // compressed copy cannot be asked for by its own name.
    for (const char* path : {"/notes.txt", "/index.html.br", "/missing.js", "/../root/x.html"})
        EXPECT_EQ(server.Status(path), 404) << path;
}
