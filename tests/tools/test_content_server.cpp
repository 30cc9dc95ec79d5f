// The development content server: it serves what lies in its folder and nothing else.
#include "EngineFixture.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

/// hunt_content_server on a port of its own choosing, for the length of one test.
struct ServerProcess {
    pid_t pid = -1;
    int port = 0;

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
            _exit(127);
        }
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
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    int Status(const std::string& path) const {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get(path);
        return res ? res->status : -1;
    }
    /// The answer as sent: no decoding of its body.
    httplib::Result Get(const std::string& path, const std::string& acceptEncoding) const {
        httplib::Client client("127.0.0.1", port);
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
    fs::create_symlink(outside / "catalogue.xml", root / "catalogue.xml");
    ServerProcess server(root.string());
    ASSERT_GT(server.port, 0);
    EXPECT_EQ(server.Status("/catalogue.xml"), 404);
}

TEST_F(ContentServerTest, a_folder_swapped_for_a_link_while_requests_run_never_serves_what_lies_outside) {
    Write(root / "content" / "Doc.xml", "inside");
    Write(outside / "Doc.xml", "secret");
    fs::create_directory_symlink(outside, root / "content.swap");
    ServerProcess server(root.string());
    ASSERT_GT(server.port, 0);

    // The content folder and a link to the folder outside trade places, each time in one atomic
    // exchange, over and over while the requests run.
    std::atomic<bool> done{false};
    std::thread swapper([&] {
        std::string a = (root / "content").string(), b = (root / "content.swap").string();
        while (!done) {
            renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE);
            std::this_thread::yield();
        }
    });
    // Four clients, 1,500 requests each: against a check made before the open, dozens get through.
    std::atomic<int> served{0}, refused{0}, leaked{0};
    std::vector<std::thread> clients;
    for (int c = 0; c < 4; ++c)
        clients.emplace_back([&] {
            httplib::Client client("127.0.0.1", server.port);
            client.set_keep_alive(true);
            for (int i = 0; i < 1500; ++i) {
                auto res = client.Get("/content/Doc.xml");
                if (!res) continue;
                if (res->status == 200 && res->body == "inside") ++served;
                else if (res->status == 404) ++refused;
                if (res->body.find("secret") != std::string::npos) ++leaked;
            }
        });
    for (auto& t : clients) t.join();
    done = true;
    swapper.join();
    EXPECT_EQ(leaked, 0) << served << " served, " << refused << " refused";
    EXPECT_GT(served, 0) << "the file inside was served while the link led to it";
}

namespace {

/// A client that sends its request a byte at a time; false once the server has closed the connection.
struct Trickler {
    int fd = -1;
    size_t sent = 0;
    explicit Trickler(int port) {
        fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            close(fd);
            fd = -1;
        }
    }
    ~Trickler() {
        if (fd >= 0) close(fd);
    }
    bool Open() const {
        if (fd < 0) return false;
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 0) <= 0) return true;
        char c;
        return recv(fd, &c, 1, MSG_PEEK | MSG_DONTWAIT) > 0;
    }
    void SendByte() {
        static const std::string request = "GET /catalogue.xml HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
        char c = sent < request.size() ? request[sent] : 'a';
        if (send(fd, &c, 1, MSG_NOSIGNAL) == 1) ++sent;
    }
};

}  // namespace

TEST_F(ContentServerTest, clients_that_trickle_a_byte_every_two_seconds_are_dropped_and_others_are_served) {
    Write(root / "catalogue.xml", "<MoreGames/>");
    ServerProcess server(root.string());
    ASSERT_GT(server.port, 0);
    std::vector<std::unique_ptr<Trickler>> slow;
    for (int i = 0; i < 24; ++i) slow.push_back(std::make_unique<Trickler>(server.port));
    // Five bytes each, two seconds apart: a server that waits on them has every worker taken.
    int dropped = 0;
    for (int round = 0; round < 5 && dropped < int(slow.size()); ++round) {
        for (auto& t : slow)
            if (t->Open()) t->SendByte();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        dropped = int(std::count_if(slow.begin(), slow.end(), [](const auto& t) { return !t->Open(); }));
    }
    EXPECT_EQ(dropped, int(slow.size())) << "each slow client is closed within its read timeout";
    httplib::Client client("127.0.0.1", server.port);
    client.set_read_timeout(10, 0);
    auto res = client.Get("/catalogue.xml");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

// The web game's files go out as the compressed copy made at build time that the browser takes best,
// byte for byte (never compressed a second time), each with its own type.
TEST_F(ContentServerTest, serves_the_web_game_as_the_build_time_copy_the_browser_takes) {
    const fs::path site = base / "site";
    Write(site / "index.html", "page");
    Write(site / "index.html.br", "page in brotli");
    Write(site / "index.html.gz", "page in gzip");
    Write(site / "hunt.js", "script");
    Write(site / "hunt.js.gz", "script in gzip");
    Write(site / "hunt.webmanifest", "{}");
    Write(site / "icon-192.png", "png");
    Write(site / "favicon.ico", "ico");
    Write(site / "notes.txt", "not part of the game");
    Write(site / "LICENSE.txt", "licence");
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
        {"/LICENSE.txt", "", "licence", "", "text/plain; charset=utf-8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.accepts);
        auto res = server.Get(c.path, c.accepts);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 200);
        EXPECT_EQ(res->body, c.body);
        EXPECT_EQ(res->get_header_value("Content-Encoding"), c.encoding);
        EXPECT_EQ(res->get_header_value_count("Content-Encoding"), *c.encoding ? 1u : 0u);
        EXPECT_EQ(res->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(res->get_header_value("Vary"), "Accept-Encoding");
    }
    for (const char* path : {"/notes.txt", "/index.html.br", "/missing.js", "/../root/x.html"})
        EXPECT_EQ(server.Status(path), 404) << path;
}
