/*
 * Exercises the preference store through real SQLite files: values are written through one Prefs
 * and read back by a second on the same path, so the checks see what reached the disk and not just
 * the first object's memory. Transactions are checked for nesting, commit counts and rollback.
 * Crash and read-only cases run in forked children that end by a signal or _exit, so a child never
 * goes on into the rest of the suite. The parent waits for the child before it opens the store to
 * judge the result.
 */
#include "EngineFixture.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <fstream>
#include <stdexcept>

using namespace platform;
using testing_support::FreshDir;

// The member order matters: path is built from dir, which has to end in a separator because none
// is added here. The destructor runs after the test body's locals are gone, so stores opened there
// are closed before their folder is removed.
struct PrefsTest : ::testing::Test {
    std::string dir = FreshDir("prefs");
    std::string path = dir + "prefs.sqlite";
    Log log;
    PrefsTest() { log.SetEcho(false); }
    ~PrefsTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(PrefsTest, missing_keys_read_as_the_default_or_zero_values) {
    Prefs p(path, log);
    EXPECT_EQ(p.GetInt("total_cash"), 0);
    EXPECT_EQ(p.GetInt("total_cash", 1500), 1500);
    EXPECT_EQ(p.GetFloat("Timer"), 0.0f);
    EXPECT_EQ(p.GetString("Sounds"), "");
    EXPECT_EQ(p.GetString("Sounds", "True"), "True");
    // The read above with a default of 1500 must not have stored that default.
    EXPECT_FALSE(p.HasKey("total_cash"));
}

TEST_F(PrefsTest, keeps_each_type_and_is_case_sensitive) {
    {
        // The inner scope closes this store, so the values checked below have to be loaded from
        // the file.
        Prefs p(path, log);
        p.SetInt("curr_lvl", 3);
        p.SetFloat("sens", 0.4f);
        p.SetString("CurrentSeries", "rifle");
        p.SetString("currentseries", "shotgun");
        p.SetString("MK 11_status", "purchased");
    }
    Prefs p(path, log);
    EXPECT_EQ(p.GetInt("curr_lvl"), 3);
    EXPECT_FLOAT_EQ(p.GetFloat("sens"), 0.4f);
    EXPECT_EQ(p.GetString("CurrentSeries"), "rifle");
    EXPECT_EQ(p.GetString("currentseries"), "shotgun");
    EXPECT_EQ(p.GetString("MK 11_status"), "purchased");
    // The default of -1 tells a refused read apart from a text converted to 0.
    EXPECT_EQ(p.GetInt("CurrentSeries", -1), -1) << "a value of another type reads as the default";
}

TEST_F(PrefsTest, delete_removes_a_key_for_good) {
    {
        Prefs p(path, log);
        p.SetInt("CashReward", 300);
        p.DeleteKey("CashReward");
        EXPECT_FALSE(p.HasKey("CashReward"));
    }
    Prefs p(path, log);
    // The check above could pass on memory alone; a reopened store shows that the deletion was
    // written too.
    EXPECT_FALSE(p.HasKey("CashReward"));
}

TEST_F(PrefsTest, every_write_that_returned_survives_a_kill) {
    int pipefd[2];
    ASSERT_EQ(pipe(pipefd), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(pipefd[0]);
        Log quiet;
        quiet.SetEcho(false);
        Prefs p(path, quiet);
        for (int i = 1;; ++i) {
            p.SetInt("counter", i);
            p.SetString("k" + std::to_string(i % 50), std::to_string(i));
            // The number is sent after both writes have returned, so a number in the pipe means
            // that its counter and its text were reported as done. The loop ends by the parent's
            // kill or by a failed report.
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // The parent must give up its own write end, or the second read loop would never see end of
    // file after the child dies and would hang.
    close(pipefd[1]);
    int last = 0, got;
    while (last < 200 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    kill(pid, SIGKILL);
    while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;  // reports written before the kill
    close(pipefd[0]);
    waitpid(pid, nullptr, 0);
    Prefs p(path, log);
    EXPECT_GE(p.GetInt("counter"), last) << "a write reported as done was lost";
    // With last = 203 the key is k3, which must hold 203, while counter may be 203 or 204 because
    // the kill can land before the next report. The "-1" default lets a missing key fail the
    // comparison instead of making stoi throw.
    int k = std::stoi(p.GetString("k" + std::to_string(last % 50), "-1"));
    EXPECT_GE(k, last);
    EXPECT_EQ(k % 50, last % 50);
}

TEST_F(PrefsTest, a_corrupt_store_is_logged_and_the_game_goes_on_in_memory) {
    {
        std::ofstream junk(path, std::ios::binary);
        // An SQLite database starts with a fixed header, which a run of one repeated byte cannot
        // match.
        junk << std::string(4096, '\x5a');
    }
    Prefs p(path, log);
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(log.Contains("preference store", LogLevel::Error));
    p.SetInt("total_gold", 100);
    EXPECT_EQ(p.GetInt("total_gold"), 100);
}

TEST_F(PrefsTest, an_unwritable_location_is_logged_and_the_game_goes_on_in_memory) {
    // SQLite can create a missing file but not the missing folders above it, so the open fails.
    Prefs p(dir + "no/such/folder/prefs.sqlite", log);
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(log.Contains("cannot open", LogLevel::Error));
    p.SetString("Sounds", "True");
    EXPECT_EQ(p.GetString("Sounds"), "True");
}

TEST_F(PrefsTest, the_commit_hook_runs_once_per_write_that_reached_the_file) {
    Prefs p(path, log);
    std::vector<std::string> seen;
    // The hook sees the value already stored, so a copy taken then (the web's storage sync) has it.
    p.SetOnCommit([&] { seen.push_back(std::to_string(Prefs(path, log).GetInt("total_cash", -1))); });
    p.SetInt("total_cash", 5);
    p.DeleteKey("total_cash");
    // The "-1" is the default that the hook's second store returns once the key is deleted, so the
    // deletion was also on disk when the hook ran.
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "-1"}));

    Prefs memory("", log);  // nothing reaches a file: nothing to copy
    int calls = 0;
    memory.SetOnCommit([&] { ++calls; });
    memory.SetInt("total_cash", 5);
    EXPECT_EQ(calls, 0);
}

// ------------------------------------------------------------------------------------ transactions

TEST_F(PrefsTest, a_transaction_reaches_the_disk_once_when_its_outermost_scope_ends) {
    Prefs p(path, log);
    int commits = 0;
    p.SetOnCommit([&] { ++commits; });
    p.SetInt("total_cash", 1500);
    EXPECT_EQ(commits, 1) << "a write outside a transaction commits on its own";
    {
        Prefs::Transaction purchase(p);
        p.SetInt("total_cash", 300);
        {
            Prefs::Transaction inner(p);  // joins the outer one
            p.SetString("M 107_status", "purchased");
            p.DeleteKey("CashReward");
        }
        EXPECT_EQ(p.GetInt("total_cash"), 300) << "reads see the open transaction";
        Prefs other(path, log);
        EXPECT_EQ(other.GetInt("total_cash"), 1500) << "nothing is on disk before the end";
        EXPECT_FALSE(other.HasKey("M 107_status"));
        // The inner scope has already ended here, and its end must not commit by itself.
        EXPECT_EQ(commits, 1);
    }
    // Three changes in two nested scopes raise the count by one, from 1 to 2.
    EXPECT_EQ(commits, 2);
    Prefs reopened(path, log);
    EXPECT_EQ(reopened.GetInt("total_cash"), 300);
    EXPECT_EQ(reopened.GetString("M 107_status"), "purchased");
}

TEST_F(PrefsTest, an_exception_rolls_back_memory_and_disk) {
    Prefs p(path, log);
    p.SetInt("total_cash", 1500);
    p.SetInt("CashReward", 500);
    int commits = 0;
    p.SetOnCommit([&] { ++commits; });
    try {
        // The throw unwinds the inner scope and then this one, both before the handler runs, so
        // the rollback is complete when the checks start.
        Prefs::Transaction collect(p);
        p.SetInt("total_cash", 2000);
        p.DeleteKey("CashReward");
        p.SetString("fresh", "x");
        {
            Prefs::Transaction inner(p);
            p.SetInt("total_gold", 7);
            throw std::runtime_error("no controller");
        }
    } catch (const std::runtime_error&) {}
    EXPECT_EQ(commits, 0);
    EXPECT_FALSE(p.inTransaction());
    Prefs reopened(path, log);
    // Memory and file must agree after the rollback: the changed value returns to 1500, the
    // deleted key comes back with 500, and the added keys vanish rather than read as zero.
    for (Prefs* store : {&p, &reopened}) {
        EXPECT_EQ(store->GetInt("total_cash"), 1500);
        EXPECT_EQ(store->GetInt("CashReward"), 500);
        EXPECT_FALSE(store->HasKey("fresh"));
        EXPECT_FALSE(store->HasKey("total_gold"));
    }
}

TEST_F(PrefsTest, an_exception_caught_inside_the_outer_scope_still_rolls_back_all_of_it) {
    Prefs p(path, log);
    p.SetInt("total_cash", 1500);
    {
        // This scope ends normally, yet it must not commit, because the failed inner scope spoils
        // the whole transaction. Even the 100 written before the inner scope began goes back to
        // 1500.
        Prefs::Transaction outer(p);
        p.SetInt("total_cash", 100);
        try {
            Prefs::Transaction inner(p);
            p.SetInt("total_gold", 7);
            throw std::runtime_error("bad row");
        } catch (const std::runtime_error&) {}
    }
    Prefs reopened(path, log);
    EXPECT_EQ(reopened.GetInt("total_cash"), 1500);
    EXPECT_EQ(p.GetInt("total_cash"), 1500);
    EXPECT_FALSE(reopened.HasKey("total_gold"));
}

TEST_F(PrefsTest, a_store_in_memory_reports_no_commits) {
    Prefs p("", log);
    int commits = 0;
    p.SetOnCommit([&] { ++commits; });
    p.SetInt("a", 1);
    {
        Prefs::Transaction t(p);
        p.SetInt("b", 2);
    }
    EXPECT_EQ(commits, 0);
    EXPECT_EQ(p.GetInt("b"), 2);
}

// A child process writes five keys in one transaction and is killed just before its k-th statement;
// whatever k, the store then holds either all of the old values or all of the new.
TEST_F(PrefsTest, a_kill_at_any_statement_of_a_commit_leaves_all_or_nothing) {
    {
        Prefs p(path, log);
        Prefs::Transaction seed(p);
        for (int i = 0; i < 5; ++i) p.SetInt("k" + std::to_string(i), 1);
    }
    int kills = 0;
    // Rounds 1 to 6 kill the child before one of the five row statements or the commit. In round 7
    // the count never reaches k, so the child finishes and the loop breaks. The bound of 8 keeps
    // the loop finite if more statements are issued.
    for (int k = 1; k <= 8; ++k) {
        // The parent has no store open at this point, since the seed store and the previous
        // round's p are closed. An SQLite connection must not be carried across a fork.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            Log quiet;
            quiet.SetEcho(false);
            Prefs p(path, quiet);
            int statement = 0;
            p.SetBeforeWrite([&] {
                if (++statement == k) raise(SIGKILL);
                return Prefs::Fault::none;
            });
            {
                // The statements run when this scope ends, so it has to close before the _exit
                // below, which skips destructors.
                Prefs::Transaction t(p);
                for (int i = 0; i < 5; ++i) p.SetInt("k" + std::to_string(i), 2);
                // Setting k4 and then deleting it counts as one row, which is why six kills are
                // expected and not seven.
                p.DeleteKey("k4");
            }
            _exit(0);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        bool killed = WIFSIGNALED(status);
        kills += killed;
        Prefs p(path, log);
        int first = p.GetInt("k0");
        for (int i = 1; i < 4; ++i)
            EXPECT_EQ(p.GetInt("k" + std::to_string(i)), first) << "kill before statement " << k;
        // The new state has no k4, so its presence must go with the old value 1 in the other keys.
        EXPECT_EQ(p.HasKey("k4"), first == 1) << "kill before statement " << k;
        EXPECT_EQ(first, killed ? 1 : 2) << "kill before statement " << k;
        if (!killed) break;
        // Back to the old values for the next kill.
        Prefs::Transaction undo(p);
        for (int i = 0; i < 5; ++i) p.SetInt("k" + std::to_string(i), 1);
    }
    EXPECT_EQ(kills, 6) << "five rows and the commit";
}

// ------------------------------------------------------------------------------ read-only stores

namespace {

/// Runs `body` in a child process that cannot write to `dir` (made read-only; as root the child also
/// drops to the unprivileged user, since root writes anywhere); its exit status is the body's result.
template <class Body>
int InReadOnlyDirectory(const std::string& dir, Body body) {
    // The execute bits let files inside be reached by name. Group and others need them as well,
    // since a child that dropped its user no longer owns the folder.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                          std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                                          std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    pid_t pid = fork();
    if (pid == 0) {
        // The group is dropped first, because after setuid the process may no longer change it.
        // Exit code 99 keeps a failed drop apart from the codes the body returns.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(99);
        // An exit status carries eight bits, so body should return 0 to 255.
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // Write permission comes back after the child has ended; the caller needs it to reopen the
    // store and to clean up.
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST_F(PrefsTest, a_read_only_directory_shows_what_is_stored_and_never_writes_over_it) {
    for (bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "left by a kill, with its write-ahead log" : "closed cleanly");
        std::filesystem::remove(path);
        if (!killed) {
            Prefs p(path, log);
            p.SetInt("total_cash", 4200);
            p.SetString("MK 11_status", "purchased");
        } else {
            pid_t pid = fork();
            if (pid == 0) {
                Prefs p(path, log);
                p.SetInt("total_cash", 4200);
                p.SetString("MK 11_status", "purchased");
                // SIGKILL skips the destructor of p, so the write-ahead log is not folded into the
                // main file and stays beside it.
                raise(SIGKILL);
            }
            waitpid(pid, nullptr, 0);
            // Without this file the second round would merely repeat the cleanly closed case.
            ASSERT_TRUE(std::filesystem::exists(path + "-wal"));
        }
        for (const auto& f : std::filesystem::directory_iterator(dir))
            std::filesystem::permissions(f.path(), std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
        int result = InReadOnlyDirectory(dir, [this] {
            Log childLog;
            childLog.SetEcho(false);
            Prefs p(path, childLog);
            if (p.GetInt("total_cash") != 4200 || p.GetString("MK 11_status") != "purchased") return 1;
            if (!p.cannotSave() || !childLog.Contains("cannot be written", LogLevel::Error)) return 2;
            // These writes must change the child's memory alone; the parent later expects 4200 and
            // not 1500 from the file.
            p.SetInt("total_cash", 1500);  // defaults a fresh start would seed
            p.DeleteKey("MK 11_status");
            return p.GetInt("total_cash") == 1500 ? 0 : 3;
        });
        EXPECT_EQ(result, 0) << "1: stored values not shown, 2: not reported, 3: memory not written";
        // The files must be writable again before the parent opens the store, or its cannotSave
        // check would fail.
        for (const auto& f : std::filesystem::directory_iterator(dir))
            std::filesystem::permissions(f.path(),
                                         std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        Prefs p(path, log);
        EXPECT_EQ(p.GetInt("total_cash"), 4200) << "the stored data was written over";
        EXPECT_EQ(p.GetString("MK 11_status"), "purchased");
        EXPECT_FALSE(p.cannotSave());
    }
}

TEST_F(PrefsTest, a_store_that_cannot_be_opened_reports_that_it_cannot_save) {
    Prefs memory("", log);
    EXPECT_FALSE(memory.cannotSave()) << "memory only, as asked";
    // A file was wanted here and could not be had; cannotSave separates that from the store above,
    // which was never meant to save.
    Prefs nowhere(dir + "no/such/folder/prefs.sqlite", log);
    EXPECT_TRUE(nowhere.cannotSave());
}
