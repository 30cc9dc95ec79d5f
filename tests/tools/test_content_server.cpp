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

    // Starts the server as a child process with its standard output on a pipe, then waits for the
    // first line to learn the port. Port 0 lets the system pick a free one. If any step fails,
    // port stays 0, which the tests check before sending requests.
    explicit ServerProcess(const std::string& root) {
        int out[2];
        if (pipe(out) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(HUNT_CONTENT_SERVER, HUNT_CONTENT_SERVER, "--root", root.c_str(), "--port", "0", nullptr);
            // Reached only when execl fails. _exit leaves without running the exit handlers or
            // flushing the buffers copied from the test process.
            _exit(127);
        }
        // The parent must give up its write end, or fgets would wait forever for a child that died
        // without printing a line.
        close(out[1]);
        // The first line names the address: "serving DIR on http://127.0.0.1:PORT/".
        FILE* in = fdopen(out[0], "r");
        char line[4096] = {};
        if (in && std::fgets(line, sizeof line, in)) {
            std::string s = line;
            // The last colon is the one before the port, as "http:" and perhaps the folder name
            // hold earlier ones. atoi stops at the closing slash, so ":45678/" gives 45678.
            auto colon = s.rfind(':');
            if (colon != std::string::npos) port = std::atoi(s.c_str() + colon + 1);
        }
        if (in) std::fclose(in);
    }
    ~ServerProcess() {
        // The guard matters because kill with -1 or 0 would signal many processes instead of one
        // child.
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    int Status(const std::string& path) const {
        httplib::Client client("127.0.0.1", port);
        auto res = client.Get(path);
        // No answer gives -1, which cannot pass for a 200 or a 404.
        return res ? res->status : -1;
    }
};

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

struct ContentServerTest : ::testing::Test {
    // Declared first because root and outside are built from it, and members are initialised in
    // order of declaration.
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
    // Opening a pipe for reading normally blocks until a writer comes, so the server has to refuse
    // it by its file type.
    ASSERT_EQ(mkfifo((root / "content" / "Pipe.xml").c_str(), 0600), 0);

    // A local of the test body, so the server is stopped before the fixture's destructor removes
    // its folder.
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
    // The link needs an existing folder to be made in, and Write has created only the outside one.
    fs::create_directories(root);
    fs::create_symlink(outside / "catalogue.xml", root / "catalogue.xml");
    ServerProcess server(root.string());
    ASSERT_GT(server.port, 0);
    EXPECT_EQ(server.Status("/catalogue.xml"), 404);
}
