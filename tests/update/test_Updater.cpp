/*
 * Drives the updater screen frame by frame against real HTTP servers on the loopback address, and
 * checks what ends up on disk, in the version keys, in the log and on screen. A test fills the
 * server's table, Create builds the screen with a StartUp that walks the file list, and StepUntil
 * steps the engine while recording the progress text until the Main scene is up. The table is
 * shared with the server's threads, so both sides take its mutex. Documents and failures have to
 * be in place before Create, which already stores version keys and takes in late answers from an
 * earlier start.
 */
#include "EngineFixture.h"
#include "LoopbackPorts.h"
#include "platform/http/LoopbackServer.h"

#include "data/ContentCheck.h"
#include "update/BackgroundUpdate.h"
#include "update/StartUp.h"

#include "platform/Files.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiFactory.h"

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace game::data;
using namespace game::update;
using namespace platform;
using testing_support::EngineTest;

namespace {

// Fourteen records that pass the range check as a level table and as a player-level table alike, so
// one body serves every file of the walk.
std::string UsableBody() {
    std::string body;
    for (int i = 1; i <= 14; ++i)
        body += "<xp_" + std::to_string(i) + "><deer>2</deer><time>150</time><xp_need>100</xp_need></xp_" +
                std::to_string(i) + ">";
    return body;
}

// A body such as "<old/>" marks a stored copy: Doc(3, "<old/>") and Doc(3) have the same version
// but different text, so a needless overwrite shows up in a comparison.
std::string Doc(int version, const std::string& body = UsableBody()) {
    return "<Root><Version>" + std::to_string(version) + "</Version><Levels>" + body + "</Levels></Root>";
}

/// Serves /content/<name>.xml from a table the test can change, counting the requests per file.
struct ContentServer {
    httplib::Server server;
    std::thread thread;
    int port = 0;
    // Guards the tables, the trickle set and the delay below, because the handler runs on the
    // server's own threads while the test changes or reads them.
    std::mutex mutex;
    std::map<std::string, std::string> docs;
    std::map<std::string, int> hits;
    std::map<std::string, int> failuresLeft;  // answer 500 this many times first
    std::set<std::string> trickle;            // answer these a byte at a time
    int delayMs = 0;                          // a slow server: every answer waits this long

    ContentServer() {
        // The pattern takes a single word after /content/, so an address like
        // /content/missing/PlayerLevels.xml never gets here: the library answers 404 and no hit is
        // counted.
        server.Get(R"(/content/(\w+)\.xml)", [this](const httplib::Request& req, httplib::Response& res) {
            int delay = 0;
            {
                std::lock_guard<std::mutex> lock(mutex);
                delay = delayMs;
            }
            // The wait happens between the two locks; sleeping with the mutex held would make slow
            // answers queue behind each other and block Put and Hits as well.
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            std::lock_guard<std::mutex> lock(mutex);
            std::string name = req.matches[1];
            // Counted before the outcome is chosen, so answers of 500 and 404 are hits too. A file
            // that fails once and is then fetched ends at 2.
            ++hits[name];
            if (failuresLeft[name] > 0) {
                --failuresLeft[name];
                res.status = 500;
                return;
            }
            if (trickle.count(name)) {
                // Promises 1000 bytes and sends one every 200 ms.
                res.set_content_provider(1000, "text/xml", [](size_t, size_t, httplib::DataSink& sink) {
                    // The library calls this after the handler has returned and released the
                    // mutex, so the sleeps hold up no other request. The full body would take 1000
                    // * 0.2 = 200 s; returning false once the client has gone ends it early.
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    return sink.is_writable() && sink.write("<", 1);
                });
                return;
            }
            auto it = docs.find(name);
            if (it == docs.end()) {
                res.status = 404;
                return;
            }
            res.set_content(it->second, "text/xml");
        });
        // Binding first makes the port known before the thread starts. The wait afterwards keeps a
        // test from using or stopping a server that is not yet running.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~ContentServer() {
        // Stopping makes listen_after_bind return, which the join waits for. Without the join,
        // destroying a running std::thread would terminate the program.
        server.stop();
        thread.join();
    }
    std::string Base() const { return "http://127.0.0.1:" + std::to_string(port) + "/content/"; }
    void Put(const std::string& name, const std::string& text) {
        std::lock_guard<std::mutex> lock(mutex);
        docs[name] = text;
    }
    int Hits(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex);
        return hits[name];
    }
};

// A base class of its own so that the server is built before EngineTest and destroyed after it. As
// a member of the fixture it would go first, while the engine could still have requests under way.
struct WithServer {
    ContentServer server;
};

// The order is the order of the walk, so "[2/3]" in a progress line speaks of RifleLevels.
const std::vector<std::string> kFiles = {"PlayerLevels", "RifleLevels", "ShotgunLevels"};

}  // namespace

// The Refs turn null when the scene change destroys the updater's objects. InMain and Record rely
// on that, so a test has to check line before reading it in a condition that outlives the screen.
struct UpdaterTest : WithServer, EngineTest {
    Ref<StartUp> s;
    Ref<Text> line;
    Ref<Image> bar;
    std::vector<std::string> lines;  // every distinct progress line, in order

    UpdaterTest() {
        // The Updater scene is left empty because Create builds the screen by hand with each
        // test's own addresses. Main holds just a marker object, which InMain looks for.
        engine.scenes().Add("Updater", [](Engine&) {});
        engine.scenes().Add("Main", [](Engine& e) { e.CreateObject("MainMarker"); });
    }
    /// The screen for `files`, each fetched from `base` unless `urls` gives its address. Unless
    /// `gameTimes`, the walk has 15 s and holds a failure 1.5 s, so a loaded machine cannot cut it short.
    void Create(const std::string& base, const std::vector<std::string>& files = kFiles,
                const std::vector<std::string>& urls = {}, bool gameTimes = false) {
        Engine::BuildScope scope(engine);
        Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
        line = Ref<Text>(&ui::MakeText(canvas.gameObject(), "progress", "", {0.5f, 0.5f}, {0, 0}, {800, 50}));
        bar = Ref<Image>(&ui::MakeImage(canvas.gameObject(), "bar", {0.5f, 0.5f}, {0, 0}, {800, 20}));
        barFill = 0;
        s = Ref<StartUp>(engine.CreateObject("StartUp").AddComponent<StartUp>());
        s->files = files;
        // The two lists run in parallel, so a caller that passes its own addresses has to give one
        // for each file.
        s->url = urls;
        if (urls.empty())
            for (const auto& f : files) s->url.push_back(UpdateFileUrl(base, f));
        s->progress = line.get();
        s->bar = bar.get();
        if (!gameTimes) {
            s->budgetSeconds = 15;
            s->failureHoldSeconds = 1.5f;
        }
    }
    float barFill = 0;  // the bar as last seen on the updater screen
    bool InMain() { return !s && engine.Find("MainMarker") != nullptr; }
    // Adds a line only when the text differs from the last one, so a text that returns after
    // another is stored again. The bar's fill is copied here because the bar is gone by the time
    // the tests look at it. A text replaced within a single step is not seen.
    void Record() {
        if (!line) return;
        if (lines.empty() || lines.back() != line->text) lines.push_back(line->text);
        if (bar) barFill = bar->fillAmount;
    }
    /// Frames at the fixed step with a little real time for the server; gives up after 20 s.
    void StepUntil(const std::function<bool()>& done) {
        auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        Record();
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            Step();
            Record();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void RunToMain() {
        StepUntil([&] { return InMain(); });
        // A failed ASSERT returns from this helper alone; the calling test carries on with its own
        // checks. The message is the last progress line seen.
        ASSERT_TRUE(InMain()) << (lines.empty() ? "" : lines.back());
    }
    std::string Local(const std::string& name) {
        return engine.files().ReadAllText(engine.files().PathOf(name + ".xml")).value_or("<none>");
    }
    bool Saw(const std::string& text) { return std::find(lines.begin(), lines.end(), text) != lines.end(); }
    void PutAll(int version) {
        for (const auto& f : kFiles) server.Put(f, Doc(version));
    }
};

TEST_F(UpdaterTest, first_start_downloads_every_file_then_loads_the_menu) {
    server.Put("PlayerLevels", Doc(2));
    server.Put("RifleLevels", Doc(5));
    server.Put("ShotgunLevels", Doc(7));
    Create(server.Base());
    RunToMain();
    EXPECT_EQ(Local("PlayerLevels"), Doc(2));
    EXPECT_EQ(Local("ShotgunLevels"), Doc(7));
    EXPECT_EQ(engine.prefs().GetInt("PlayerLevels_version"), 2);
    EXPECT_EQ(engine.prefs().GetInt("RifleLevels_version"), 5);
    EXPECT_EQ(engine.prefs().GetInt("ShotgunLevels_version"), 7);
    EXPECT_TRUE(Saw("[0/3] Downloading necessary files..."));  // written before the counter moves
    EXPECT_TRUE(Saw("[2/3] Downloading necessary files..."));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), "[3/3] Downloaded Successfully");
    EXPECT_FLOAT_EQ(barFill, 1.0f);
    // A file with no local copy is downloaded straight away, one request each; there is no version
    // check before it.
    for (const auto& f : kFiles) EXPECT_EQ(server.Hits(f), 1) << f;

    // Second start, server unchanged: each file is only checked and nothing is written.
    engine.files().WriteAllText(engine.files().PathOf("RifleLevels.xml"), Doc(5, "<mine/>"));
    lines.clear();
    Create(server.Base());
    RunToMain();
    EXPECT_TRUE(Saw("[0/3] Checking Update... "));
    EXPECT_EQ(lines.back(), "[3/3] Downloaded");
    EXPECT_EQ(Local("RifleLevels"), Doc(5, "<mine/>"));
    // One download from the first start plus one check from the second.
    for (const auto& f : kFiles) EXPECT_EQ(server.Hits(f), 2) << f;
}

TEST_F(UpdaterTest, versions_decide_whether_a_present_copy_is_fetched_again) {
    // Local copies of version 3; the server has 3 for two files and 4 for the last.
    for (const auto& f : kFiles) {
        engine.files().WriteAllText(engine.files().PathOf(f + ".xml"), Doc(3, "<old/>"));
        engine.prefs().SetInt(f + "_version", 3);
    }
    server.Put("PlayerLevels", Doc(3));
    server.Put("RifleLevels", Doc(3));
    server.Put("ShotgunLevels", Doc(4));
    Create(server.Base());
    RunToMain();
    EXPECT_TRUE(Saw("[0/3] Checking Update... "));
    EXPECT_TRUE(Saw("[3/3] Installing Update... "));
    EXPECT_EQ(lines.back(), "[3/3] Successfully Updated");
    // Same version: checked once, nothing written.
    EXPECT_EQ(server.Hits("PlayerLevels"), 1);
    EXPECT_EQ(Local("PlayerLevels"), Doc(3, "<old/>"));
    EXPECT_EQ(engine.prefs().GetInt("PlayerLevels_version"), 3);
    // Newer version: fetched a second time, written, key raised.
    EXPECT_EQ(server.Hits("ShotgunLevels"), 2);
    EXPECT_EQ(Local("ShotgunLevels"), Doc(4));
    EXPECT_EQ(engine.prefs().GetInt("ShotgunLevels_version"), 4);
}

TEST_F(UpdaterTest, a_server_that_cannot_be_reached_is_reported_once_and_the_menu_loads_at_once) {
    struct Case {
        const char* what;
        std::string base;
    };
    const Case cases[] = {
        {"connection refused", "http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/content/"},
        {"no such name", "http://no-such-host.invalid/content/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The log outlives the screen, so it is emptied for each case; otherwise the second case
        // would count the first one's message as well.
        engine.log().Clear();
        lines.clear();
        Create(c.base);
        long framesAfterFailure = 0;
        StepUntil([&] {
            if (line && line->text.find("Check your internet connection!") != std::string::npos) ++framesAfterFailure;
            return InMain();
        });
        ASSERT_TRUE(InMain());
        // No hold per file: the menu's load (a few frames) follows the one failure.
        EXPECT_LT(framesAfterFailure, 30);
        EXPECT_EQ(lines.back(), "[1/3] Check your internet connection!");
        EXPECT_FALSE(Saw("[2/3] Check your internet connection!"));
        int said = 0;
        // The comparison adds 1 for an entry that has the text and 0 for one that does not.
        for (const auto& e : engine.log().entries()) said += e.text.find("content update stopped") != std::string::npos;
        EXPECT_EQ(said, 1);
        for (const auto& f : kFiles) {
            EXPECT_FALSE(engine.files().Exists(engine.files().PathOf(f + ".xml"))) << f;
            EXPECT_EQ(engine.prefs().GetInt(f + "_version"), 1) << f;  // defaults stored when the screen came up
        }
    }
}

TEST_F(UpdaterTest, a_file_that_fails_while_the_server_answers_is_held_on_screen_and_the_walk_goes_on) {
    PutAll(2);
    {
        std::lock_guard<std::mutex> lock(server.mutex);
        // One 500 for the second file: the server is plainly there, so unlike an unreachable one
        // it must not end the walk.
        server.failuresLeft["RifleLevels"] = 1;
    }
    Create(server.Base());
    long heldFrames = 0;
    StepUntil([&] {
        if (line && line->text == "[2/3] Check your internet connection!") ++heldFrames;
        return InMain();
    });
    ASSERT_TRUE(InMain());
    // 1.5 s at 60 frames a second is 90 frames; five are left as slack.
    EXPECT_GE(heldFrames, 85) << "about 1.5 s of 1/60 s frames";
    EXPECT_EQ(Local("ShotgunLevels"), Doc(2));
    EXPECT_FALSE(engine.files().Exists(engine.files().PathOf("RifleLevels.xml")));
}

TEST_F(UpdaterTest, a_trickling_server_costs_the_walk_its_time_budget_and_no_more) {
    PutAll(2);
    {
        std::lock_guard<std::mutex> lock(server.mutex);
        server.trickle.insert("RifleLevels");
    }
    Create(server.Base());
    // Replaces the 15 s from Create before the first step. The trickled file needs far longer than
    // 2 s, so the walk can only end by its budget.
    s->budgetSeconds = 2;
    long frames = 0;
    StepUntil([&] { return ++frames, InMain(); });
    ASSERT_TRUE(InMain());
    // 2 * 60 + 30 = 150 frames: 120 for the budget and half a second for the scene change.
    EXPECT_LT(frames, 2 * 60 + 30) << "the budget, then the menu's load";
    EXPECT_EQ(Local("PlayerLevels"), Doc(2));
    EXPECT_FALSE(engine.files().Exists(engine.files().PathOf("RifleLevels.xml")));
    EXPECT_EQ(server.Hits("ShotgunLevels"), 0) << "nothing is asked for once the budget is spent";
    EXPECT_TRUE(engine.log().Contains("ran out of its 2 s", LogLevel::Warning));
}

TEST_F(UpdaterTest, unusable_content_never_replaces_the_stored_copy) {
    struct Case {
        const char* what;
        std::string text;
    };
    const std::vector<Case> cases = {
        {"not XML", "<html><body>502 Bad Gateway"},
        {"version not a number", "<Root><Version>4a</Version><Levels><level/></Levels></Root>"},
        {"version not an element", "<Root>4<Levels><level/></Levels></Root>"},
        {"empty answer", ""},
        {"too large", Doc(9, std::string(2u << 20, ' '))},
    };
    // Each text goes to the check directly, with a limit of 1 MiB. The last case is well formed
    // with version 9 but holds 2 MiB of spaces, so its size is the reason it is refused.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(ContentCheck::Version(c.text, 1u << 20, why).has_value());
        EXPECT_FALSE(why.empty());
    }
    std::string why;
    // A good document under the same limit gives its number, which shows that the refusals above
    // are not a check that turns everything down.
    EXPECT_EQ(ContentCheck::Version(Doc(12), 1u << 20, why), 12);

    // Through the screen: the bad answer is neither written nor versioned, and the walk goes on.
    engine.files().WriteAllText(engine.files().PathOf("PlayerLevels.xml"), Doc(1, "<good/>"));
    server.Put("PlayerLevels", cases[1].text);
    server.Put("RifleLevels", cases[0].text);
    server.Put("ShotgunLevels", Doc(2));
    Create(server.Base());
    RunToMain();
    EXPECT_EQ(Local("PlayerLevels"), Doc(1, "<good/>"));
    EXPECT_FALSE(engine.files().Exists(engine.files().PathOf("RifleLevels.xml")));
    EXPECT_EQ(engine.prefs().GetInt("RifleLevels_version"), 1);
    EXPECT_TRUE(Saw("[1/3] Check your internet connection!"));
    EXPECT_EQ(Local("ShotgunLevels"), Doc(2));
    EXPECT_EQ(lines.back(), "[3/3] Downloaded Successfully");
}

TEST_F(UpdaterTest, retry_during_the_walk_starts_over_without_a_second_walk) {
    PutAll(6);
    {
        std::lock_guard<std::mutex> lock(server.mutex);
        server.failuresLeft["PlayerLevels"] = 1;
    }
    Create(server.Base());
    // The first file's failure is held on screen for 1.5 s, which leaves time to press the button
    // while the walk is still going.
    StepUntil([&] { return line->text.find("Check your internet connection!") != std::string::npos; });
    ASSERT_EQ(s->action, "refresh");
    s->BtnAction();  // the second file's answer, still on its way, belongs to the old walk
    RunToMain();
    for (const auto& f : kFiles) {
        EXPECT_EQ(Local(f), Doc(6)) << f;
        EXPECT_EQ(engine.prefs().GetInt(f + "_version"), 6) << f;
    }
    // One request that failed in the old walk and one that succeeded in the new. No count is
    // asserted for RifleLevels, since the old walk may have asked for it too.
    EXPECT_EQ(server.Hits("PlayerLevels"), 2);
    EXPECT_EQ(server.Hits("ShotgunLevels"), 1);  // only the new walk got this far
    EXPECT_EQ(lines.back(), "[3/3] Downloaded Successfully");
}

TEST_F(UpdaterTest, a_file_name_that_is_not_a_plain_word_is_refused_and_the_rest_updates) {
    // The name comes from the setting "content.update_files"; its address here serves a good document.
    const std::string escape = "../escaped_" + std::to_string(::getpid());
    const std::string outside = dir + escape + ".xml";
    server.Put("PlayerLevels", Doc(2));
    const std::string address = UpdateFileUrl(server.Base(), "PlayerLevels");
    // Both names get the same working address, so the first can only be refused for its name and
    // not for a failed download.
    Create(server.Base(), {escape, "PlayerLevels"}, {address, address});
    RunToMain();
    bool escaped = std::filesystem::exists(outside);
    // Removed before the check, so that a failing run leaves nothing behind in the parent folder.
    std::filesystem::remove(outside);
    EXPECT_FALSE(escaped) << "the download was written outside the data directory";
    EXPECT_TRUE(engine.log().Contains("'" + escape + "'", LogLevel::Warning));
    EXPECT_FALSE(engine.prefs().HasKey(escape + "_version"));
    EXPECT_EQ(Local("PlayerLevels"), Doc(2));
    // The refused name does not count in the total: two were given, and the screen shows one of
    // one.
    EXPECT_EQ(lines.back(), "[1/1] Downloaded Successfully");
}

TEST(UpdaterSettings, the_file_list_and_addresses_come_from_settings) {
    // Spaces around a name are dropped and so is the empty entry between the two commas, which
    // leaves three names out of four fields.
    EXPECT_EQ(UpdateFileNames("PlayerLevels, Tasks ,,Achievements"),
              (std::vector<std::string>{"PlayerLevels", "Tasks", "Achievements"}));
    EXPECT_TRUE(UpdateFileNames("").empty());
    EXPECT_EQ(UpdateFileUrl("http://h/c/", "Tasks"), "http://h/c/Tasks.xml");
    // The slash between the base and the name is added when the base lacks it.
    EXPECT_EQ(UpdateFileUrl("http://h/c", "Tasks"), "http://h/c/Tasks.xml");
    auto defaults = UpdaterDefaultSettings();
    EXPECT_EQ(UpdateFileNames(defaults.at("content.update_files")).size(), 3u);
}

TEST_F(UpdaterTest, a_newer_document_out_of_range_keeps_the_old_copy_and_version) {
    struct Case {
        const char* file;
        std::string served;
    };
    std::string herd = UsableBody();
    // "<deer>2</deer>" is 6 + 1 + 7 = 14 characters long. Only the first record changes, so the
    // other thirteen stay in range and the herd of 9000 alone makes the document unusable.
    herd.replace(herd.find("<deer>2</deer>"), 14, "<deer>9000</deer>");
    const Case cases[] = {
        {"PlayerLevels", Doc(-4)},                                          // a version below 0
        {"RifleLevels", Doc(4, herd)},                                      // a herd no hunt can hold
        {"ShotgunLevels", Doc(4, "<l><deer>1</deer><time>90</time></l>")},  // one level, not fourteen
    };
    for (const auto& c : cases) {
        // The stored version is 3, so the two documents of version 4 would be taken if the version
        // alone decided.
        engine.files().WriteAllText(engine.files().PathOf(std::string(c.file) + ".xml"), Doc(3, "<old/>"));
        engine.prefs().SetInt(std::string(c.file) + "_version", 3);
        server.Put(c.file, c.served);
    }
    Create(server.Base());
    RunToMain();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Local(c.file), Doc(3, "<old/>"));
        EXPECT_EQ(engine.prefs().GetInt(std::string(c.file) + "_version"), 3);
    }
    EXPECT_TRUE(engine.log().Contains("deer 9000", LogLevel::Warning));
    EXPECT_TRUE(engine.log().Contains("1 levels, not 14", LogLevel::Warning));
}

TEST_F(UpdaterTest, the_version_keys_of_a_long_file_list_are_stored_in_one_commit) {
    std::vector<std::string> files;
    for (int i = 0; i < 1000; ++i) files.push_back("Doc" + std::to_string(i));
    std::string closed = "http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/content/";
    // Measures Create alone, with no frame stepped. A commit for each key would make 1000 here.
    EXPECT_EQ(CommitsDuring([&] { Create(closed, files); }), 1);
    EXPECT_EQ(engine.prefs().GetInt("Doc0_version"), 1);
    EXPECT_EQ(engine.prefs().GetInt("Doc999_version"), 1);
}

TEST_F(UpdaterTest,
       whatever_the_network_does_the_menu_comes_within_two_seconds_and_a_late_answer_serves_the_next_start) {
    http_test::StallingServer stalled;
    struct Case {
        const char* what;
        std::string base;
        int delayMs;
        bool arrivesLate;  // the server answers, after the walk's time
    };
    // The slow case has to come first: it expects version keys of 1, which holds while nothing has
    // been stored. It leaves copies of version 8 behind, and the later cases run with those
    // present.
    const Case cases[] = {
        {"slow", server.Base(), 1500, true},
        {"offline", "http://127.0.0.1:" + std::to_string(http_test::ClosedPort()) + "/content/", 0, false},
        {"stalled", "http://127.0.0.1:" + std::to_string(stalled.port) + "/content/", 0, false},
        {"every document missing", server.Base() + "missing/", 0, false},
    };
    PutAll(8);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            std::lock_guard<std::mutex> lock(server.mutex);
            server.delayMs = c.delayMs;
        }
        lines.clear();
        engine.scenes().LoadImmediately("Updater");
        // The last argument keeps StartUp's own time limits instead of the longer ones the other
        // tests use, because those limits are what is measured here.
        Create(c.base, kFiles, {}, true);
        long frames = 0;
        bool waitingShown = false;
        StepUntil([&] {
            if (line && line->text.find("...") != std::string::npos) waitingShown = true;
            return ++frames, InMain();
        });
        ASSERT_TRUE(InMain());
        // Two seconds of the game's time, 2 * 60 = 120 frames.
        EXPECT_LE(frames, 2 * 60) << "the menu came " << frames / 60.0 << " s after the splash";
        EXPECT_TRUE(waitingShown) << "the screen shows what it is waiting for";
        if (!c.arrivesLate) continue;

        // The answers keep coming in the background after the menu is up...
        ASSERT_NE(engine.FindObjectOfType<BackgroundUpdate>(), nullptr);
        // The BackgroundUpdate object disappears when it has finished, which is the sign to wait
        // for. The version keys checked next must still be 1, so late answers are kept aside and
        // do not change the data of a running game.
        StepUntil([&] { return engine.FindObjectOfType<BackgroundUpdate>() == nullptr; });
        ASSERT_EQ(engine.FindObjectOfType<BackgroundUpdate>(), nullptr) << "the late answers never came";
        for (const auto& f : kFiles) EXPECT_EQ(engine.prefs().GetInt(f + "_version"), 1) << f << ": not this start";
        // ...and the next start uses them before it asks the network again.
        {
            std::lock_guard<std::mutex> lock(server.mutex);
            // From here the server answers 500, so a version of 8 after the next start can only
            // come from the answers kept from this one.
            for (const auto& f : kFiles) server.failuresLeft[f] = 100;
        }
        engine.scenes().LoadImmediately("Updater");
        Create(server.Base(), kFiles, {}, true);
        // Checked without stepping a frame: the kept answers are in place by the time Create
        // returns, ahead of any new reply.
        for (const auto& f : kFiles) {
            EXPECT_EQ(Local(f), Doc(8)) << f;
            EXPECT_EQ(engine.prefs().GetInt(f + "_version"), 8) << f;
        }
    }
}
