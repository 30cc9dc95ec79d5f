/*
 * Tests the command-line parser in two ways: by calling it in this process, and, in the last test,
 * by starting the game binary and reading its exit status. The in-process tests share one helper
 * that turns a list of words into an argument vector and returns the verdict, the filled options
 * and the error text together. Refused input is judged by that text too, which must name the
 * offending flag.
 */
#include "EngineFixture.h"

#include "app/Options.h"

#include <sys/wait.h>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Parsed {
    bool ok = false;
    app::Options options;
    std::string error;
};

Parsed Parse(std::vector<std::string> args) {
    // Stands in for the program name at argv[0], so `--frames 120` reaches the parser as three
    // arguments. It is inserted before any pointer is taken, since inserting moves the strings.
    args.insert(args.begin(), "hunt");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    Parsed p;
    p.ok = app::ParseOptions(static_cast<int>(argv.size()), argv.data(), p.options, p.error);
    return p;
}

}  // namespace

TEST(OptionsTest, numeric_flags_take_finite_numbers_in_their_range) {
    auto p = Parse({"--frames", "120", "--seed", "4294967295", "--time-step", "0.02", "--size", "640x480"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.seed, 4294967295u);
    EXPECT_DOUBLE_EQ(p.options.timeStep, 0.02);
    EXPECT_EQ(p.options.width, 640);
    EXPECT_EQ(p.options.height, 480);
    EXPECT_TRUE(Parse({"--frames", "0", "--seed", "0", "--time-step", "1"}).ok);
}

TEST(OptionsTest, the_store_fault_flags_name_the_write_and_how_it_fails) {
    auto p = Parse({"--fail-store-write", "7", "--store-fault", "full"});
    ASSERT_TRUE(p.ok) << p.error;
    EXPECT_EQ(p.options.failAtStoreWrite, 7);
    EXPECT_EQ(p.options.storeFault, platform::Prefs::Fault::diskFull);
    EXPECT_EQ(Parse({"--fail-store-write", "1"}).options.storeFault, platform::Prefs::Fault::ioError);
    EXPECT_EQ(Parse({"--store-fault", "busy"}).options.storeFault, platform::Prefs::Fault::busy);
    // Fault names must match exactly: an empty name, other letter case and a trailing space are
    // all refused.
    for (const char* kind : {"", "IOERR", "disk", "full "}) {
        auto bad = Parse({"--store-fault", kind});
        EXPECT_FALSE(bad.ok) << kind;
        EXPECT_NE(bad.error.find("--store-fault"), std::string::npos) << bad.error;
    }
}

TEST(OptionsTest, a_number_that_is_not_finite_whole_or_in_range_is_refused) {
    // Each row is a flag, then its value: the checks below read both. Several values sit just past
    // a limit: 4294967296 is one more than the largest seed accepted above, and 2147483648 is one
    // more than a 32-bit int holds.
    const std::vector<std::vector<std::string>> bad = {
        {"--frames", "nan"},
        {"--frames", "inf"},
        {"--frames", "-inf"},
        {"--frames", "-1"},
        {"--frames", "1e30"},
        {"--frames", "2.5"},
        {"--frames", ""},
        {"--frames", "12x"},
        {"--frames", "0x10"},
        {"--seed", "nan"},
        {"--seed", "-1"},
        {"--seed", "4294967296"},
        {"--seed", "1.5"},
        {"--time-step", "nan"},
        {"--time-step", "inf"},
        {"--time-step", "0"},
        {"--time-step", "2"},
        {"--time-step", "-0.01"},
        {"--size", "0x0"},
        {"--size", "99999x480"},
        {"--size", "640x480x"},
        {"--size", "nanxnan"},
        {"--size", "640"},
        {"--size", "2147483648x480"},
        {"--fail-store-write", "-1"},
        {"--fail-store-write", "nan"},
    };
    for (const auto& args : bad) {
        auto p = Parse(args);
        EXPECT_FALSE(p.ok) << args[0] << " '" << args[1] << "'";
        EXPECT_NE(p.error.find(args[0]), std::string::npos) << p.error;
    }
}

TEST(OptionsTest, the_game_refuses_a_frame_count_of_nan_with_status_2) {
    std::string dir = testing_support::FreshDir("options");
    for (const char* frames : {"nan", "inf", "1e300"}) {
        // `timeout` keeps a run that would never end from holding the suite.
        std::string cmd = std::string("timeout 60 ") + HUNT_BINARY + " --headless --data-dir " + dir + " --frames " +
                          frames + " >/dev/null 2>&1";
        // system() returns a wait status, not the exit code, hence the two macros. A run stopped
        // by `timeout` gives 124, so it cannot pass for the expected 2.
        int st = std::system(cmd.c_str());
        ASSERT_TRUE(WIFEXITED(st));
        EXPECT_EQ(WEXITSTATUS(st), 2) << frames;
    }
    std::filesystem::remove_all(dir);
}
