/*
 * Checks the text form in which a preference store is carried to another one: a header line, then
 * a line per value holding type, key and text, separated by tabs. Export writes the text and
 * Import replaces the contents of a store with it, while Save and Load do the same through a file.
 * A refused text or file must leave the target store as it was. Stores are compared by type as
 * well as value, so an int that came back as a string would count as a difference.
 */
#include "EngineFixture.h"

#include "data/GameConstants.h"
#include "data/ProgressFile.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sys/stat.h>

#include <map>

using namespace game::data;
using namespace platform;
using testing_support::EngineTest;

namespace {

struct ProgressFileTest : EngineTest {
    /// Every value of the store as "type:text", by key.
    static std::map<std::string, std::string> Contents(const Prefs& prefs) {
        // Sorted by key, so two stores compare equal whatever order their keys are listed in.
        std::map<std::string, std::string> out;
        for (auto& key : prefs.Keys()) {
            std::string type, text;
            prefs.Describe(key, type, text);
            out[key] = type + ":" + text;
        }
        return out;
    }
    // Holds all three value types and the hard cases: a float that needs nine digits to come back
    // exactly, and a key and a text containing the tab, line break and backslash that the format
    // itself uses.
    void StoreAPlayer() {
        auto& p = engine.prefs();
        p.SetInt(keys::kTotalCash, 3000);
        p.SetInt(keys::kCurrLvl, 4);
        p.SetFloat(keys::kMusicVolume, 0.35f);
        p.SetFloat(keys::kSens, 0.123456789f);
        p.SetString(keys::GunStatusKey("MK 11"), values::kPurchased);
        p.SetString("odd\tkey\\with\nbreaks", "a\tvalue\\with\nbreaks");
        p.SetString(keys::kSounds, values::kFalse);
    }
};

}  // namespace

TEST_F(ProgressFileTest, an_export_imported_elsewhere_gives_the_same_store_and_leaves_no_old_value) {
    StoreAPlayer();
    std::string file = ProgressFile::Export(engine.prefs());
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(file.rfind(std::string(ProgressFile::kHeader) + "\n", 0), 0u);

    Log log;
    Prefs other("", log);
    // One value that the import must overwrite and one key that it must remove; merging the file
    // into the store would fail the comparison below.
    other.SetInt(keys::kTotalCash, 1);
    other.SetString("only_on_the_other_device", "x");
    ProgressFile::Result r = ProgressFile::Import(file, other);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.values, engine.prefs().Keys().size());
    EXPECT_EQ(Contents(other), Contents(engine.prefs()));
    EXPECT_EQ(other.GetFloat(keys::kSens), 0.123456789f) << "floats come back to the last bit";
}

TEST_F(ProgressFileTest, an_import_is_one_transaction_that_survives_a_restart) {
    engine.prefs().SetInt(keys::kTotalCash, 10);
    engine.prefs().SetString("stale", "x");
    std::string file = std::string(ProgressFile::kHeader) + "\nint\ttotal_cash\t5000\nint\tcurr_lvl\t3\n";
    // A single commit means the removal of old values and the writing of new ones reach the disk
    // together, so an interruption cannot leave a half-imported store.
    int commits = CommitsDuring([&] { EXPECT_TRUE(ProgressFile::Import(file, engine.prefs()).ok); });
    EXPECT_EQ(commits, 1);
    Log log;
    // A second store opened on the same file sees what was written to disk, not what the engine's
    // store holds in memory.
    Prefs reopened(dir + "prefs.sqlite", log);
    EXPECT_EQ(reopened.GetInt(keys::kTotalCash), 5000);
    EXPECT_EQ(reopened.GetInt(keys::kCurrLvl), 3);
    EXPECT_FALSE(reopened.HasKey("stale"));
}

TEST_F(ProgressFileTest, a_file_with_anything_wrong_is_refused_whole_and_changes_nothing) {
    const std::string h = std::string(ProgressFile::kHeader) + "\n";
    const std::string good = "int\ttotal_cash\t7\n";
    struct Case {
        const char* what;
        std::string text;
        const char* says;
    };
    const Case cases[] = {
        {"empty", "", "not a progress file"},
        {"another format", "{\"total_cash\": 99999}\n", "not a progress file"},
        {"too large", h + std::string(ProgressFile::kMaxBytes, 'x'), "larger than"},
        {"a missing field", h + good + "int\ttotal_cash\n", "line 3"},
        {"an unknown type", h + "bool\tx\ttrue\n", "not a bool value"},
        {"a number with words", h + "int\tx\t12abc\n", "not a int value"},
        {"a number past int", h + "int\tx\t99999999999\n", "not a int value"},
        {"not a number", h + "float\tx\tnan\n", "not a float value"},
        {"an infinite number", h + "float\tx\t1e999\n", "not a float value"},
        {"negative cash", h + "int\ttotal_cash\t-5\n", "out of range"},
        {"a level past the series", h + "int\tCurrentRifleLevel\t15\n", "out of range"},
        {"a volume above one", h + "float\tMusicVolume\t1.5\n", "out of range"},
        {"cash as text", h + "string\ttotal_cash\t100\n", "whole number"},
        {"an on/off setting that is neither", h + "string\tSounds\tYes\n", "True or False"},
        {"a key twice", h + good + good, "appears twice"},
        {"an empty key", h + "int\t\t1\n", "the key"},
        {"a control character",
         h + "string\tx\ta\x01"
             "b\n",
         "not a string value"},
        {"a lone backslash", h + "string\tx\tend\\\n", "not a string value"},
        {"an overlong text", h + "string\tx\t" + std::string(ProgressFile::kMaxTextBytes + 1, 'y') + "\n",
         "not a string value"},
    };
    engine.prefs().SetInt(keys::kTotalCash, 1234);
    engine.prefs().SetString("kept", "yes");
    // Taken once for all cases: as no refused import may change the store, each case starts from
    // this same state.
    auto before = Contents(engine.prefs());
    for (const Case& c : cases) {
        ProgressFile::Result r = ProgressFile::Import(c.text, engine.prefs());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.what << ": " << r.error;
        EXPECT_EQ(Contents(engine.prefs()), before) << c.what;
    }
}

// If the carriage return were kept, the header would not match and "42\r" would not be a whole
// number.
TEST_F(ProgressFileTest, line_ends_written_on_another_system_are_read) {
    std::string file = std::string(ProgressFile::kHeader) + "\r\nint\ttotal_cash\t42\r\n";
    ASSERT_TRUE(ProgressFile::Import(file, engine.prefs()).ok);
    EXPECT_EQ(engine.prefs().GetInt(keys::kTotalCash), 42);
}

TEST_F(ProgressFileTest, only_a_regular_file_within_the_limit_is_read_for_an_import) {
    StoreAPlayer();
    const std::string path = dir + "exported.txt";
    ASSERT_TRUE(ProgressFile::Save(engine.files(), engine.prefs(), path).ok);
    Log log;
    Prefs other("", log);
    EXPECT_TRUE(ProgressFile::Load(engine.files(), path, other).ok);
    EXPECT_EQ(other.GetInt(keys::kTotalCash), 3000);

    const std::string fifo = dir + "fifo.txt", big = dir + "big.txt";
    // A plain open of a FIFO for reading waits for a writer, and none ever comes here, so Load has
    // to turn it away without waiting.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The filler alone is as long as the limit, so the header puts the file just over it.
    ASSERT_TRUE(engine.files().WriteAllText(
        big, std::string(ProgressFile::kHeader) + "\n" + std::string(ProgressFile::kMaxBytes, '#')));
    for (const std::string& bad : {fifo, big, dir, dir + "missing.txt"}) {
        ProgressFile::Result r = ProgressFile::Load(engine.files(), bad, other);  // a FIFO must not block
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_FALSE(r.error.empty()) << bad;
    }
    // Still the value from the good load above: none of the refused paths touched the store.
    EXPECT_EQ(other.GetInt(keys::kTotalCash), 3000);
}
