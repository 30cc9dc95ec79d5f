/*
 * Checks that a data folder has one holder at a time, first with two engines in one process and
 * then with bare locks, one of them taken in a forked child, and that an odd lock file does not
 * stop the game. The fixture makes a fresh folder for each test, hands it to the engines through
 * Options, and removes it afterwards. What a lock found is read back from its flag, the log and
 * the store.
 */
#include "EngineFixture.h"

#include "platform/DataLock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace platform;
using testing_support::FreshDir;

struct DataLockTest : ::testing::Test {
    std::string dir = FreshDir("data-lock");
    Log log;
    DataLockTest() { log.SetEcho(false); }
    ~DataLockTest() override { std::filesystem::remove_all(dir); }

    EngineOptions Options() const {
        EngineOptions options;
        options.dataDir = dir;
        options.echoLog = false;
        return options;
    }
};

TEST_F(DataLockTest, an_engine_on_a_folder_another_holds_shows_the_store_and_never_writes_it) {
    Engine first(Options());
    first.prefs().SetInt("total_cash", 3000);
    EXPECT_FALSE(first.dataDirInUse());
    {
        Engine second(Options());
        EXPECT_TRUE(second.dataDirInUse());
        EXPECT_TRUE(second.log().Contains("another copy of the game", LogLevel::Error));
        EXPECT_EQ(second.prefs().GetInt("total_cash"), 3000);
        EXPECT_TRUE(second.prefs().cannotSave());
        second.prefs().SetInt("total_cash", 3200);
        first.prefs().SetInt("total_cash", 1800);
    }
    // The second engine has been destroyed by now while the first still runs. Had the second saved
    // at any point, its own end included, 3200 could be read here instead of 1800.
    Prefs stored(dir + "prefs.sqlite", log, true);
    EXPECT_EQ(stored.GetInt("total_cash"), 1800);
}

TEST_F(DataLockTest, the_folder_is_free_again_once_its_holder_ends_or_is_killed) {
    { DataLock held(dir, log); }
    EXPECT_FALSE(DataLock(dir, log).heldElsewhere()) << "an ended holder";
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    // The child ends by _exit or by the signal, so it never returns into the test runner or runs
    // the fixture's cleanup on the shared folder.
    if (pid == 0) {
        DataLock held(dir, log);
        char c = held.heldElsewhere() ? 'n' : 'y';
        if (write(ready[1], &c, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    // This read blocks until the child has tried the lock, so the check below cannot run too
    // early.
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(c, 'y');
    EXPECT_TRUE(DataLock(dir, log).heldElsewhere()) << "held by another process";
    kill(pid, SIGKILL);
    // Sending the signal does not wait for it to act; the child must have ended before the folder
    // is tried again.
    waitpid(pid, nullptr, 0);
    EXPECT_FALSE(DataLock(dir, log).heldElsewhere()) << "a killed holder";
    close(ready[0]);
    close(ready[1]);
}

TEST_F(DataLockTest, a_lock_file_that_is_a_folder_or_a_link_is_never_followed_and_the_game_goes_on) {
    std::filesystem::create_directory(dir + "hunt.lock");
    EXPECT_FALSE(DataLock(dir, log).heldElsewhere());
    EXPECT_TRUE(log.Contains("not a regular file", LogLevel::Warning));
    std::filesystem::remove(dir + "hunt.lock");
    std::string elsewhere = FreshDir("data-lock-elsewhere");
    std::filesystem::create_symlink(elsewhere + "target", dir + "hunt.lock");
    EXPECT_FALSE(DataLock(dir, log).heldElsewhere());
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "target")) << "the lock was made through the link";
    std::filesystem::remove_all(elsewhere);
}
