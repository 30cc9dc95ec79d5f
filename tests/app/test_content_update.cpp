// The start-up content update through the game binary, against the content server tool on loopback:
// what the server publishes reaches the next hunt, what it breaks never does, an unchanged version
// costs nothing, and a start with no server is quick.
#include "DownloadedCopies.h"
#include "EngineFixture.h"
#include "LoopbackPorts.h"
#include "RunGame.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// Tells whether something listens on a loopback port by opening a connection and closing it again;
// no request is sent.
bool Accepts(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
    close(fd);
    return ok;
}

// A file that cannot be opened reads as an empty string, so a log not yet created counts no
// requests and a copy never stored compares as empty.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

/// The built-in document `name` as the server publishes it: `version` first, the first `from` made `to`.
std::string Published(const std::string& name, int version, const std::string& from = "", const std::string& to = "") {
    // Taken from the source tree, so the tests follow the built-in documents. The replaced text
    // must still occur there for a changed document to differ in more than its version.
    std::string text = ReadFile(std::string(HUNT_SOURCE_DIR) + "/src/content/CustomData/" + name + ".xml");
    return testing_support::WithVersion(text, version, from, to);
}

/// hunt_content_server serving `root` on a free loopback port while it lives; its request log in `log`.
struct ContentServerProcess {
    // Stays -1 when no attempt brought up a server. The constructor cannot fail a test by itself,
    // so tests that need the server assert pid > 0 first.
    pid_t pid = -1;
    int port = 0;
    std::string log;

    ContentServerProcess(const std::string& root, const std::string& logFile) : log(logFile) {
        // A port that is free when chosen may be taken before the server binds it, so up to three
        // ports are tried.
        for (int attempt = 0; attempt < 3 && pid < 0; ++attempt) {
            port = http_test::ClosedPort();
            pid_t child = fork();
            if (child == 0) {
                // The server's standard output becomes the request log that Served counts in. Mode
                // "w" empties it, so a new attempt does not inherit lines from the last.
                freopen(log.c_str(), "w", stdout);
                std::string p = std::to_string(port);
                execl(HUNT_CONTENT_SERVER, HUNT_CONTENT_SERVER, "--root", root.c_str(), "--port", p.c_str(), nullptr);
                _exit(127);
            }
            auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            // Ends at whichever comes first: the port accepts, the child has exited, or five
            // seconds are over. Without the check on the child, a server that failed at once would
            // cost the full five seconds.
            while (!Accepts(port) && waitpid(child, nullptr, WNOHANG) == 0 && std::chrono::steady_clock::now() < giveUp)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (Accepts(port)) pid = child;
            else kill(child, SIGKILL), waitpid(child, nullptr, 0);  // the port was taken meanwhile
        }
    }
    ~ContentServerProcess() { Stop(); }
    void Stop() {
        // Makes a second call harmless: a test may stop the server itself, and the destructor
        // calls this again.
        if (pid < 0) return;
        kill(pid, SIGTERM);
        // Waiting until the process is gone means that a game started next finds nobody listening.
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // The port number outlives Stop, so a later start still gets the same address, now without a
    // server behind it.
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/content/"; }
    /// Answered requests for the document `name` so far.
    int Served(const std::string& name) const {
        // The status is part of the searched text, so a request answered with 404 is not counted.
        std::string text = ReadFile(log), line = "GET /content/" + name + ".xml -> 200";
        int n = 0;
        for (std::size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1)) ++n;
        return n;
    }
};

// A returning rifle player goes from the game's first scene through the update and the menu into
// rifle level 1, and counts the deer there.
const char* kStartAndHunt =
    "set pref int PheliDafa 2\n"
    "set pref string \"MK 11_status\" purchased\n"
    "set pref string current_rifle \"MK 11\"\n"
    "wait until scene Main 30\n"
    "print pref RifleLevels_version\n"
    "tap play_to_levels\n"
    "tap autumn\n"
    "tap mission_btns\n"
    "tap PlayGameBtn\n"
    "wait until scene GamePlay 15\n"
    "wait 2\n"
    "print count Deer\n";

}  // namespace

struct ContentUpdateRun : ::testing::Test {
    // Must stay the first member: the paths below are built from it, and members are initialised
    // in the order of their declaration.
    std::string dir = FreshDir("content-update");
    std::string data = dir + "data/";
    std::string root = dir + "server/";
    std::unique_ptr<ContentServerProcess> server;

    ContentUpdateRun() {
        // Has to exist before Publish, because an output stream creates the file but not its
        // folder.
        std::filesystem::create_directories(root + "content");
        server = std::make_unique<ContentServerProcess>(root, dir + "server.log");
    }
    ~ContentUpdateRun() override {
        // The server goes first, since its root and its log lie in the folder removed next.
        server.reset();
        std::filesystem::remove_all(dir);
    }
    // Replaces any earlier text of the document. The stream closes within the statement, so the
    // next start is served the whole file.
    void Publish(const std::string& name, const std::string& text) {
        std::ofstream(root + "content/" + name + ".xml") << text;
    }
    // Every start in a test uses the same data folder, so a second one behaves as a returning
    // player with the copies and preferences of the first.
    testing_support::GameRun Start(const std::string& script) {
        return RunGame(data, script, "--setting content.server_url=" + server->Base());
    }
    std::string Stored(const std::string& name) { return ReadFile(data + name + ".xml"); }
};

TEST_F(ContentUpdateRun, a_raised_level_document_sets_the_next_hunt_and_stays_when_the_server_is_gone) {
    ASSERT_GT(server->pid, 0);
    // Only the first match is changed, which is the herd of level 1, the level that the script
    // hunts in.
    Publish("RifleLevels", Published("RifleLevels", 2, "<deer>2</deer>", "<deer>5</deer>"));
    auto updated = Start(kStartAndHunt);
    EXPECT_EQ(updated.status, 0) << updated.out;
    EXPECT_EQ(updated.Value("RifleLevels_version"), "2");
    EXPECT_EQ(updated.Value("Deer"), "5") << "built in, rifle level 1 has 2 deer";

    server->Stop();
    // The address is the same but nobody answers. Counting 5 deer instead of the built-in 2 shows
    // that the stored copy was used.
    auto offline = Start(kStartAndHunt);
    EXPECT_EQ(offline.status, 0) << offline.out;
    EXPECT_EQ(offline.Value("Deer"), "5") << "the downloaded copy plays without the server";
}

TEST_F(ContentUpdateRun, a_broken_download_keeps_the_old_copy_and_play) {
    ASSERT_GT(server->pid, 0);
    std::string good = Published("RifleLevels", 2, "<deer>2</deer>", "<deer>5</deer>");
    Publish("RifleLevels", good);
    // Puts version 2 in place first, so that every broken document below has an older good copy to
    // spare.
    ASSERT_EQ(Start(kStartAndHunt).Value("Deer"), "5");

    struct Case {
        const char* what;
        std::string text;
    };
    // The first case is well formed and newer than the stored version 2, so only its herd of 9000
    // can get it refused. The others fail earlier, as text that is no document or by their version
    // number.
    const Case cases[] = {
        {"a herd out of range", Published("RifleLevels", 3, "<deer>2</deer>", "<deer>9000</deer>")},
        {"not XML", "<html><body>502 Bad Gateway"},
        {"a negative version", Published("RifleLevels", -3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Publish("RifleLevels", c.text);
        auto run = Start(kStartAndHunt);
        EXPECT_EQ(run.status, 0) << run.out;
        // The version preference and the stored file are both checked, as they must stay in step.
        // Each refusal leaves version 2 behind, so the cases do not depend on their order.
        EXPECT_EQ(run.Value("RifleLevels_version"), "2");
        EXPECT_EQ(run.Value("Deer"), "5");
        EXPECT_EQ(Stored("RifleLevels"), good);
    }
}

TEST_F(ContentUpdateRun, an_unchanged_version_downloads_nothing) {
    ASSERT_GT(server->pid, 0);
    for (const char* name : {"PlayerLevels", "RifleLevels", "ShotgunLevels"}) Publish(name, Published(name, 4));
    const char* toMenu =
        "set pref int PheliDafa 2\nwait until scene Main 30\nwait until idle\nprint pref ShotgunLevels_version\n";
    auto first = Start(toMenu);
    ASSERT_EQ(first.Value("ShotgunLevels_version"), "4") << first.out;
    // Taken between the two starts. The log shows the same 200 line for a download and for a
    // version check, so the unchanged file time is what proves that the second start wrote
    // nothing.
    auto written = std::filesystem::last_write_time(data + "RifleLevels.xml");

    auto second = Start(toMenu);
    EXPECT_EQ(second.status, 0) << second.out;
    for (const char* name : {"PlayerLevels", "RifleLevels", "ShotgunLevels"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(server->Served(name), 2) << "one download, then one version check";
        EXPECT_EQ(Stored(name), Published(name, 4));
    }
    EXPECT_EQ(std::filesystem::last_write_time(data + "RifleLevels.xml"), written) << "nothing written again";
}

TEST_F(ContentUpdateRun, the_offline_start_reaches_the_menu_soon_after_the_splash) {
    server->Stop();
    std::string script;
    // Prints the scene once per frame, so counting lines counts frames: 1200 of them at 1/60 s
    // cover 20 seconds of game time.
    for (int i = 0; i < 1200; ++i) script += "print scene\nframes 1\n";
    auto run = Start(script);
    std::istringstream lines(run.out);
    std::string line;
    int frame = 0, splashFrames = 0;
    // Stops at the first menu frame with that line still in `line`. If the output ends before it,
    // `line` holds something else and the assertion below fails.
    while (std::getline(lines, line) && line != "scene=Main") {
        if (line == "scene=splash") ++splashFrames;
        // Counts every frame before the menu, those of the splash included, so the difference
        // between the two counters is the time spent between splash and menu.
        if (line.rfind("scene=", 0) == 0) ++frame;
    }
    ASSERT_EQ(line, "scene=Main") << "the menu was never reached";
    // A figure for the record, not a bound: game time at 1/60 s frames.
    RecordProperty("splash_seconds", std::to_string(splashFrames / 60.0));
    RecordProperty("offline_start_seconds", std::to_string(frame / 60.0));
    std::printf("offline start: first menu frame after %.2f s of game time (the splash takes %.2f s)\n", frame / 60.0,
                splashFrames / 60.0);
}

TEST_F(ContentUpdateRun, whatever_the_network_does_the_first_menu_frame_comes_within_two_seconds_of_the_splash) {
    http_test::StallingServer stalled;
    struct Case {
        const char* what;
        std::string server;  // the content server address the game is given
    };
    const Case cases[] = {
        {"every document missing", server->Base()},  // the tool serves an empty folder: 404 for each
        {"stalled", "http://127.0.0.1:" + std::to_string(stalled.port) + "/content/"},
        {"offline", "http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/content/"},
    };
    std::string script;
    for (int i = 0; i < 1200; ++i) script += "print scene\nframes 1\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts as a new player; copies or preferences left by the case before could
        // change how the start goes.
        std::filesystem::remove_all(data);
        auto run = RunGame(data, script, "--setting content.server_url=" + c.server);
        std::istringstream lines(run.out);
        std::string line;
        int afterSplash = 0;
        bool splashOver = false;
        while (std::getline(lines, line) && line != "scene=Main") {
            if (line == "scene=splash") continue;
            // Only scenes between the splash and the menu get here. With 90 such frames, for
            // instance, the menu came 1.5 seconds after the splash; the bound below is 120 frames.
            if (line.rfind("scene=", 0) == 0) splashOver = true, ++afterSplash;
        }
        ASSERT_EQ(line, "scene=Main") << "the menu was never reached";
        // Requires at least one frame of another scene before the menu, so a splash followed
        // directly by the menu would fail here.
        EXPECT_TRUE(splashOver);
        // Game time at 1/60 s frames.
        EXPECT_LE(afterSplash, 2 * 60) << "the menu came " << afterSplash / 60.0 << " s after the splash";
        std::printf("%s: first menu frame %.2f s after the splash\n", c.what, afterSplash / 60.0);
    }
}
