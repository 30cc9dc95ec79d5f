#include "EngineFixture.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <csignal>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace platform;
using testing_support::FreshDir;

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
    EXPECT_FALSE(p.HasKey("total_cash"));
}

TEST_F(PrefsTest, keeps_each_type_and_is_case_sensitive) {
    {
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
            if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    close(pipefd[1]);
    int last = 0, got;
    while (last < 200 && read(pipefd[0], &got, sizeof got) == sizeof got) last = got;
    kill(pid, SIGKILL);
    while (read(pipefd[0], &got, sizeof got) == sizeof got) last = got;  // reports written before the kill
    close(pipefd[0]);
    waitpid(pid, nullptr, 0);
    Prefs p(path, log);
    EXPECT_GE(p.GetInt("counter"), last) << "a write reported as done was lost";
    int k = std::stoi(p.GetString("k" + std::to_string(last % 50), "-1"));
    EXPECT_GE(k, last);
    EXPECT_EQ(k % 50, last % 50);
}

TEST_F(PrefsTest, a_corrupt_store_is_logged_and_the_game_goes_on_in_memory) {
    {
        std::ofstream junk(path, std::ios::binary);
        junk << std::string(4096, '\x5a');
    }
    Prefs p(path, log);
    EXPECT_FALSE(p.persistent());
    EXPECT_TRUE(log.Contains("preference store", LogLevel::Error));
    p.SetInt("total_gold", 100);
    EXPECT_EQ(p.GetInt("total_gold"), 100);
}

TEST_F(PrefsTest, an_unwritable_location_is_logged_and_the_game_goes_on_in_memory) {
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
    p.DeleteAll();
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "-1", "-1"}));

    Prefs memory("", log);  // nothing reaches a file: nothing to copy
    int calls = 0;
    memory.SetOnCommit([&] { ++calls; });
    memory.SetInt("total_cash", 5);
    EXPECT_EQ(calls, 0);
}
