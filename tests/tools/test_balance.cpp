// The balance tool, run as it is: its workers play the runs and the table counts every one.
#include "EngineFixture.h"

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

struct ToolRun {
    int status = -1;
    std::string out;
};

// Runs the tool through the shell with its error stream joined to its output, so progress and
// usage text land in one string. The status stays -1 when popen fails or the command is ended by a
// signal, which matches neither the 0 nor the 2 the tests expect.
ToolRun Balance(const std::string& args) {
    ToolRun r;
    FILE* p = popen((std::string(HUNT_BALANCE) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

}  // namespace

TEST(BalanceTool, the_first_level_of_both_series_on_two_seeds_fills_a_row_for_each_gun) {
    ToolRun r = Balance("--levels 1 --seeds 2 --jobs 3");
    EXPECT_EQ(r.status, 0) << r.out;
    for (const char* row : {"| rifle | 1 | MK 11 | 2/2 |", "| rifle | 1 | AWM | 2/2 |", "| shotgun | 1 | AK 47 | 2/2 |",
                            "| shotgun | 1 | M 16 | 2/2 |"})
        EXPECT_NE(r.out.find(row), std::string::npos) << row << "\n" << r.out;
    // Two series with two guns each make four rows at one level, and two seeds for each row make 4
    // * 2 = 8 runs.
    EXPECT_NE(r.out.find("8 of 8 runs"), std::string::npos) << "progress is shown\n" << r.out;
}

TEST(BalanceTool, a_bad_option_is_refused_with_the_usage) {
    for (const char* args : {"--levels 0", "--levels 9-3", "--series duck", "--jobs", "--seeds x"}) {
        ToolRun r = Balance(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.out.find("usage: hunt_balance"), std::string::npos) << args << "\n" << r.out;
    }
}
