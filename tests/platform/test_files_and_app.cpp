/*
 * Drives file access, embedded resources, settings, address opening, random draws and the frame
 * rate cap, mostly through the engine that the shared fixture provides. The file tests follow one
 * pattern: put an awkward state on disk, make the call, then look at its result, at the bytes left
 * on disk and often at the log. Resources and random numbers need no engine and are built on their
 * own.
 */
#include "EngineFixture.h"

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/Resources.h"
#include "platform/Settings.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>

using namespace platform;
using testing_support::EngineTest;

using FilesTest = EngineTest;

namespace {

/// The names in `dir` that start with `prefix`.
std::set<std::string> Entries(const std::string& dir, const std::string& prefix) {
    std::set<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        std::string name = e.path().filename().string();
        // Searching backwards from position 0 can match only at the start of the name, so this is
        // a plain prefix test.
        if (name.rfind(prefix, 0) == 0) names.insert(name);
    }
    return names;
}

}  // namespace

TEST_F(FilesTest, data_path_ends_with_a_separator_and_round_trips_a_file) {
    auto& f = engine.files();
    EXPECT_EQ(f.dataPath().back(), '/');
    std::string path = f.PathOf("RifleLevels.xml");
    EXPECT_FALSE(f.Exists(path));
    EXPECT_TRUE(f.WriteAllText(path, "<Levels/>"));
    EXPECT_TRUE(f.Exists(path));
    EXPECT_EQ(f.ReadAllText(path).value_or(""), "<Levels/>");
    EXPECT_FALSE(f.Exists(path + ".tmp")) << "the temporary file is renamed into place";
}

TEST_F(FilesTest, a_failed_write_leaves_the_old_file_whole) {
    auto& f = engine.files();
    std::string path = f.PathOf("doc.xml");
    ASSERT_TRUE(f.WriteAllText(path, "old contents"));
    {
        // A file-size limit fails the write midway, for root too.
        rlimit old{}, small{4, 4};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        // Only the soft limit drops to 4 bytes. An unprivileged process cannot raise a lowered
        // hard limit, so that one keeps its value and the old limits can be put back. The 12 bytes
        // of "new contents" then cannot all be written.
        small.rlim_max = old.rlim_max;
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write return an error that WriteAllText can report.
        auto before = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        bool written = f.WriteAllText(path, "new contents");
        // The limit holds for the whole process, so it is lifted before the result is checked and
        // the file is read again.
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, before);
        EXPECT_FALSE(written);
    }
    EXPECT_EQ(f.ReadAllText(path).value_or(""), "old contents");
    EXPECT_TRUE(engine.log().Contains("writing '" + path + "' failed", LogLevel::Error));
    EXPECT_EQ(Entries(f.dataPath(), "doc.xml"), std::set<std::string>{"doc.xml"}) << "the temporary file is gone";
    std::filesystem::create_directories(path + ".d");
    EXPECT_FALSE(f.WriteAllText(path + ".d/missing/x.xml", "new")) << "a folder that is not there";
    EXPECT_TRUE(engine.log().Contains("cannot write", LogLevel::Error));
}

TEST_F(FilesTest, a_link_planted_in_the_data_folder_is_never_written_through) {
    auto& f = engine.files();
    std::string outside = testing_support::FreshDir("outside");
    std::string victim = outside + "victim.txt";
    struct Case {
        const char* what;
        std::string link;  // under the data folder, to the file outside
    } cases[] = {
        {"the temporary file's old name", "PlayerLevels.xml.tmp"},
        {"the file itself", "PlayerLevels.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both names are cleared because the case before leaves a file, and perhaps its link,
        // behind, and create_symlink throws when the name is taken.
        for (const char* name : {"PlayerLevels.xml", "PlayerLevels.xml.tmp"}) std::filesystem::remove(f.PathOf(name));
        std::ofstream(victim) << "not yours";
        std::filesystem::create_symlink(victim, f.PathOf(c.link));
        std::string path = f.PathOf("PlayerLevels.xml");
        EXPECT_TRUE(f.WriteAllText(path, "<Levels/>"));
        EXPECT_EQ(f.ReadAllText(victim).value_or(""), "not yours");
        // symlink_status looks at the name itself; status would follow a link and report on the
        // file outside.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path))) << "not a link";
        EXPECT_EQ(f.ReadAllText(path).value_or(""), "<Levels/>");
        // In the first case the planted link is not used and stays, so two names are expected. In
        // the second the link has the document's own name and was replaced by a real file, so the
        // set folds to one name.
        std::set<std::string> expected{"PlayerLevels.xml", c.link};
        EXPECT_EQ(Entries(f.dataPath(), "PlayerLevels"), expected) << "nothing else is left beside it";
    }
    std::filesystem::remove_all(outside);
}

TEST_F(FilesTest, reading_a_missing_file_gives_nothing) {
    EXPECT_FALSE(engine.files().ReadAllText(engine.files().PathOf("absent.xml")).has_value());
}

TEST_F(FilesTest, only_plain_names_from_outside_become_paths) {
    for (const std::string name : {"PlayerLevels", "Rifle_Levels-2", "x"})
        EXPECT_TRUE(Files::IsSafeFileName(name)) << name;
    // The name with a zero byte is built with its length given, since a plain literal would end at
    // that byte and become the acceptable name "a".
    const std::vector<std::string> unsafe = {
        "",        ".",   "..",          "../../escaped_doc",    "a/b",   "/etc/passwd", "a\\b",
        "doc.xml", "a b", "caf\xc3\xa9", std::string("a\0b", 3), "~root", "C:x"};
    for (const auto& name : unsafe) EXPECT_FALSE(Files::IsSafeFileName(name)) << name;

    auto& f = engine.files();
    EXPECT_EQ(f.PathOfName("Tasks", ".xml").value_or(""), f.dataPath() + "Tasks.xml");
    EXPECT_FALSE(f.PathOfName("../Tasks", ".xml").has_value());
    EXPECT_TRUE(engine.log().Contains("'../Tasks'", LogLevel::Warning));
}

TEST_F(FilesTest, appending_moves_a_full_file_aside_and_never_follows_a_planted_link) {
    auto& f = engine.files();
    std::string path = f.PathOf("records.jsonl");
    EXPECT_TRUE(f.AppendText(path, "12345\n", 10));
    // The first record is 6 bytes and this one 4, which makes exactly the limit of 10: a file may
    // be full, but not over.
    EXPECT_TRUE(f.AppendText(path, "678\n", 10));
    EXPECT_EQ(f.ReadAllText(path).value_or(""), "12345\n678\n");
    EXPECT_TRUE(f.AppendText(path, "9\n", 10));  // 12 bytes would pass the limit
    EXPECT_EQ(f.ReadAllText(path + ".1").value_or(""), "12345\n678\n");
    EXPECT_EQ(f.ReadAllText(path).value_or(""), "9\n");

    std::string outside = f.PathOf("outside.txt"), link = f.PathOf("linked.jsonl");
    ASSERT_TRUE(f.WriteAllText(outside, "untouched"));
    std::filesystem::create_symlink(outside, link);
    EXPECT_FALSE(f.AppendText(link, "record\n", 1000));
    EXPECT_EQ(f.ReadAllText(outside).value_or(""), "untouched");
}

TEST(ResourcesTest, built_in_documents_and_the_font_are_embedded) {
    Resources r;
    auto font = r.LoadBytes("Fonts/DejaVuSans");
    ASSERT_TRUE(font.has_value());
    EXPECT_GT(font->size(), 10000u);
    EXPECT_FALSE(r.LoadText("CustomData/NoSuchDocument").has_value());
    for (auto& key : r.List())
        if (key.rfind("CustomData/", 0) == 0) {
            EXPECT_NE(r.LoadText(key)->find("<"), std::string::npos) << key;
        }
}

using AppTest = EngineTest;

TEST_F(AppTest, opens_only_http_and_https_addresses) {
    struct Case {
        const char* url;
        bool opened;
    } cases[] = {
        {"https://example.com/app", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"market://details?id=x", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://exa mple.com", false},
        {"", false},
        {"https://", false},
    };
    for (auto& c : cases) EXPECT_EQ(engine.app().OpenURL(c.url), c.opened) << c.url;
    // The three accepted rows alone are recorded; a refused address leaves no entry in this list.
    EXPECT_EQ(engine.app().openedUrls().size(), 3u);
    EXPECT_TRUE(engine.log().Contains("refused", LogLevel::Warning));
}

TEST_F(AppTest, identity_comes_from_settings) {
    engine.settings().SetDefaults({{"app.product_name", "Hunt"}});
    engine.settings().LoadIni("# comment\napp.product_name = Big Hunt\nbroken line\n", engine.log());
    EXPECT_EQ(engine.app().productName(), "Big Hunt");
    EXPECT_TRUE(engine.log().Contains("line 3", LogLevel::Warning));
    engine.settings().Set("ads.rewarded_seconds", "2.5");
    engine.settings().Set("bad", "5s");
    EXPECT_DOUBLE_EQ(engine.settings().GetNumber("ads.rewarded_seconds", 5), 2.5);
    EXPECT_DOUBLE_EQ(engine.settings().GetNumber("bad", 5), 5) << "not wholly a number";
    EXPECT_DOUBLE_EQ(engine.settings().GetNumber("missing", 7), 7);
    // The C library's number parsing accepts these words and turns 1e999 into infinity, so
    // checking that the whole text was consumed is not enough: the result must be finite too, or
    // the fallback is used.
    for (const char* endless : {"nan", "inf", "-inf", "1e999"}) {
        engine.settings().Set("ads.rewarded_seconds", endless);
        EXPECT_DOUBLE_EQ(engine.settings().GetNumber("ads.rewarded_seconds", 5), 5)
            << endless << " is no usable number";
    }
}

TEST(RandomTest, the_same_seed_gives_the_same_draws_within_range) {
    // The two generators stay comparable only while both make the same calls in the same order.
    // Whole numbers exclude the upper bound, so 0 to 5 gives 0 to 4, while for fractions the upper
    // bound is allowed.
    Random a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        int x = a.Range(0, 5);
        EXPECT_EQ(x, b.Range(0, 5));
        EXPECT_GE(x, 0);
        EXPECT_LT(x, 5);
        float f = a.Range(-2.0f, 3.0f);
        EXPECT_EQ(f, b.Range(-2.0f, 3.0f));
        EXPECT_GE(f, -2.0f);
        EXPECT_LE(f, 3.0f);
        EXPECT_LE(glm::length(a.insideUnitSphere()), 1.0f);
        // The result is dropped on purpose: the call moves b on by as many draws as a has used, so
        // the next round compares like with like. The same goes for the rotation below.
        b.insideUnitSphere();
        EXPECT_NEAR(glm::length(a.rotation()), 1.0f, 1e-5);
        b.rotation();
    }
    EXPECT_EQ(a.Range(3, 3), 3) << "an empty range gives its start";
}

TEST_F(FilesTest, the_frame_rate_cap_is_lowered_by_the_battery_saver_and_while_nothing_is_touched) {
    auto& app = engine.app();
    auto& in = engine.input();
    // A target of 0 means no cap. The battery saver and the idle rate can only lower the rate: a
    // target of 24 stays 24 under a saver limit of 30, and no cap becomes 30. A touch lifts the
    // idle limit but not the saver's, so 60 with idle 30 gives 60 when touched, yet 30 when the
    // saver is on as well.
    struct Row {
        int target, idle;
        bool saver, touched;
        int cap;
    } rows[] = {
        {60, 0, false, false, 60}, {60, 30, false, false, 30}, {60, 30, false, true, 60},
        {60, 0, true, false, 30},  {60, 30, true, true, 30},   {0, 0, true, false, 30},
        {0, 30, false, false, 30}, {0, 30, false, true, 0},    {24, 30, true, false, 24},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.target << " fps, idle " << r.idle << ", saver " << r.saver << ", touched "
                                        << r.touched);
        app.targetFrameRate = r.target;
        app.idleFrameRate = r.idle;
        app.batterySaver = r.saver;
        // The rows share one input, so an untouched row has to lift the finger that an earlier row
        // may have left down, as the fourth row does after the third.
        if (r.touched) in.QueueTouchDown(1, {5, 5});
        else in.QueueTouchUp(1, {5, 5});
        in.BeginFrame();
        in.BeginFrame();  // an ended touch is gone a frame later
        EXPECT_EQ(app.FrameRateCap(), r.cap);
    }
}
