// The store when the disk or another program plays foul: a write that fails is undone in memory as on
// disk and reported, a store that cannot be opened for writing still shows what it holds, and only a
// regular file is opened as the store.
#include "EngineFixture.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <string>

using namespace platform;
using testing_support::FreshDir;

namespace {

/// Another program's connection to the store, holding the lock that `sql` takes until it is closed.
struct OtherProgram {
    sqlite3* db = nullptr;
    OtherProgram(const std::string& path, const char* sql) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &err), SQLITE_OK) << (err ? err : "");
        sqlite3_free(err);
    }
    ~OtherProgram() { sqlite3_close(db); }
};

/// What a returning player has stored.
void StorePlayer(const std::string& path, Log& log) {
    Prefs p(path, log);
    Prefs::Transaction t(p);
    p.SetInt("total_cash", 3000);
    p.SetString("AK 47_status", "unpurchased");
}

/// A purchase: the price and the ownership, stored together.
void BuyGun(Prefs& p) {
    Prefs::Transaction purchase(p);
    p.SetInt("total_cash", p.GetInt("total_cash") - 1200);
    p.SetString("AK 47_status", "purchased");
}

}  // namespace

struct PrefsFaultTest : ::testing::Test {
    std::string dir = FreshDir("prefs-faults");
    std::string path = dir + "prefs.sqlite";
    Log log;
    PrefsFaultTest() { log.SetEcho(false); }
    ~PrefsFaultTest() override { std::filesystem::remove_all(dir); }

    /// The values a fresh start reads from the file.
    std::pair<int, std::string> Stored() {
        Prefs p(path, log);
        return {p.GetInt("total_cash"), p.GetString("AK 47_status")};
    }
};

// ------------------------------------------------------------------------------ failed writes

TEST_F(PrefsFaultTest, a_write_refused_by_another_programs_lock_is_undone_and_reported_and_later_writes_are_kept) {
    StorePlayer(path, log);
    Prefs p(path, log);
    {
        OtherProgram holder(path, "BEGIN IMMEDIATE");
        BuyGun(p);
        EXPECT_EQ(p.GetInt("total_cash"), 3000) << "a purchase that was not stored shows as done";
        EXPECT_EQ(p.GetString("AK 47_status"), "unpurchased");
        p.SetInt("curr_xp", 40);
        EXPECT_FALSE(p.HasKey("curr_xp")) << "a single write that was not stored shows as done";
        EXPECT_TRUE(p.cannotSave());
        EXPECT_EQ(p.failedWrites(), 2);
        EXPECT_TRUE(log.Contains("undone", LogLevel::Error));
    }
    // The lock is gone: the store was not given up, the next purchase is kept.
    BuyGun(p);
    EXPECT_EQ(p.GetInt("total_cash"), 1800);
    EXPECT_EQ(Stored(), std::make_pair(1800, std::string("purchased")));
}

TEST_F(PrefsFaultTest, a_write_through_a_shared_memory_file_replaced_by_a_folder_is_undone_and_reported) {
    StorePlayer(path, log);
    std::filesystem::create_directory(path + "-shm");
    {
        Prefs p(path, log);
        EXPECT_EQ(p.GetInt("total_cash"), 3000);
        BuyGun(p);
        EXPECT_EQ(p.GetInt("total_cash"), 3000);
        EXPECT_EQ(p.GetString("AK 47_status"), "unpurchased");
        EXPECT_TRUE(p.cannotSave());
    }
    std::filesystem::remove(path + "-shm");
    EXPECT_EQ(Stored(), std::make_pair(3000, std::string("unpurchased")));
}

/// A small tmpfs mounted on `dir` (root only); unmounted when it ends.
struct SmallDisk {
    std::string dir;
    bool mounted = false;
    SmallDisk(const std::string& at, const char* size) : dir(at) {
        mounted = geteuid() == 0 && ::mount("tmpfs", dir.c_str(), "tmpfs", 0, size) == 0;
    }
    ~SmallDisk() {
        if (mounted) ::umount2(dir.c_str(), MNT_DETACH);
    }
    /// Fills what is left of the disk with a file; returns its path.
    std::string Fill() {
        std::string filler = dir + "filler";
        std::ofstream out(filler, std::ios::binary);
        std::string block(4096, 'x');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {}
        return filler;
    }
};

TEST_F(PrefsFaultTest, a_purchase_on_a_full_disk_is_undone_and_reported) {
    std::string disk = dir + "disk/";
    std::filesystem::create_directory(disk);
    SmallDisk small(disk, "size=256k");
    if (!small.mounted) GTEST_SKIP() << "mounting a small tmpfs needs root";
    std::string store = disk + "prefs.sqlite";
    StorePlayer(store, log);
    Prefs p(store, log);
    std::string filler = small.Fill();
    {
        Prefs::Transaction purchase(p);
        BuyGun(p);
        p.SetString("receipt", std::string(64 * 1024, 'r'));  // more than the disk has left
    }
    EXPECT_EQ(p.GetInt("total_cash"), 3000);
    EXPECT_EQ(p.GetString("AK 47_status"), "unpurchased");
    EXPECT_FALSE(p.HasKey("receipt"));
    EXPECT_TRUE(p.cannotSave());
    std::filesystem::remove(filler);
    Prefs again(store, log);
    EXPECT_EQ(again.GetInt("total_cash"), 3000);
    EXPECT_EQ(again.GetString("AK 47_status"), "unpurchased");
}

// ------------------------------------------------------------------------------ stores that cannot be opened

TEST_F(PrefsFaultTest, a_store_under_another_programs_exclusive_lock_shows_what_it_holds_and_is_never_written) {
    StorePlayer(path, log);
    {
        OtherProgram holder(path, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM prefs;");
        Prefs p(path, log);
        EXPECT_EQ(p.GetInt("total_cash"), 3000) << "the defaults were shown where a wallet is stored";
        EXPECT_EQ(p.GetString("AK 47_status"), "unpurchased");
        EXPECT_TRUE(p.cannotSave());
        p.SetInt("total_cash", 1500);
    }
    EXPECT_EQ(Stored(), std::make_pair(3000, std::string("unpurchased")));
}

TEST_F(PrefsFaultTest, a_store_on_a_full_disk_at_start_shows_what_it_holds_and_is_never_written) {
    std::string disk = dir + "disk/";
    std::filesystem::create_directory(disk);
    SmallDisk small(disk, "size=256k");
    if (!small.mounted) GTEST_SKIP() << "mounting a small tmpfs needs root";
    std::string store = disk + "prefs.sqlite";
    StorePlayer(store, log);  // closed cleanly: no write-ahead log or shared memory file is left
    std::string filler = small.Fill();
    {
        Prefs p(store, log);
        EXPECT_EQ(p.GetInt("total_cash"), 3000) << "the defaults were shown where a wallet is stored";
        EXPECT_EQ(p.GetString("AK 47_status"), "unpurchased");
        EXPECT_TRUE(p.cannotSave());
        p.SetInt("total_cash", 1500);
    }
    std::filesystem::remove(filler);
    Prefs again(store, log);
    EXPECT_EQ(again.GetInt("total_cash"), 3000);
}

// A FIFO blocks an ordinary open until a writer comes; the store is opened in a child with an alarm so
// that a hang fails the test instead of stopping the suite.
TEST_F(PrefsFaultTest, a_fifo_or_a_folder_named_as_the_store_is_not_opened_and_start_goes_on) {
    for (bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "a FIFO" : "a folder");
        std::filesystem::remove_all(path);
        if (fifo) ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
        else std::filesystem::create_directory(path);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            alarm(10);
            Log childLog;
            childLog.SetEcho(false);
            Prefs p(path, childLog);
            p.SetInt("total_cash", 1500);
            bool reported = childLog.Contains("not a regular file", LogLevel::Error);
            _exit(p.cannotSave() && reported && p.GetInt("total_cash") == 1500 ? 0 : 1);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_FALSE(WIFSIGNALED(status)) << "the start hung on the store";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "not reported as unusable";
        EXPECT_EQ(fifo, std::filesystem::is_fifo(path)) << "the FIFO was replaced";
    }
}
