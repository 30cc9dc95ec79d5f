// --stats FILE: one CSV line per frame with the frame's update, render and whole time and what it drew.
#include "EngineFixture.h"
#include "RunGame.h"

#include <fstream>
#include <sstream>

using testing_support::FreshDir;
using testing_support::RunGame;

namespace {

// Splits a stats file into its heading and its number rows. The first line goes to `header`, and a
// cell that does not start with a number makes std::stol throw. "3,120,80" becomes {3, 120, 80}. A
// file that cannot be opened gives an empty header and no rows, which the callers' header and
// row-count checks then report.
std::vector<std::vector<long>> ReadRows(const std::string& path, std::string& header) {
    std::ifstream in(path);
    std::getline(in, header);
    std::vector<std::vector<long>> rows;
    for (std::string line; std::getline(in, line);) {
        std::vector<long> row;
        std::stringstream ss(line);
        for (std::string cell; std::getline(ss, cell, ',');) row.push_back(std::stol(cell));
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

struct StatsTest : ::testing::Test {
    std::string dir = FreshDir("stats");
    ~StatsTest() override { std::filesystem::remove_all(dir); }
};

TEST_F(StatsTest, headless_writes_a_line_for_every_frame_with_its_times_and_nothing_drawn) {
    // The script asks for one frame only, so the twelve rows expected below come from `--frames
    // 12`.
    auto run = RunGame(dir, "frames 1\n", "--scene Demo --frames 12 --stats " + dir + "stats.csv");
    ASSERT_EQ(run.status, 0) << run.out;
    std::string header;
    auto rows = ReadRows(dir + "stats.csv", header);
    EXPECT_EQ(header, "frame,update_us,render_us,frame_us,draw_calls,triangles,main_cpu_us,allocs");
    ASSERT_EQ(rows.size(), 12u);
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        ASSERT_EQ(r.size(), 8u) << "line " << i + 2;
        // Frames count from 1 without gaps, so a skipped or repeated line shows here even when the
        // total is right.
        EXPECT_EQ(r[0], long(i) + 1);
        EXPECT_GE(r[1], 0);
        EXPECT_GE(r[2], 0);
        EXPECT_GE(r[3], r[1]) << "the frame holds its update";
        EXPECT_EQ(r[4], 0) << "headless draws nothing";
        EXPECT_EQ(r[5], 0);
        EXPECT_GE(r[6], 0) << "the main thread's processor time";
    }
}

TEST_F(StatsTest, the_game_counts_the_heap_allocations_of_each_frame) {
    auto run = RunGame(dir, "frames 1\n", "--scene Demo --frames 4 --stats " + dir + "stats.csv");
    ASSERT_EQ(run.status, 0) << run.out;
    std::string header;
    auto rows = ReadRows(dir + "stats.csv", header);
    ASSERT_EQ(rows.size(), 4u);
#if defined(__SANITIZE_ADDRESS__)
    for (const auto& r : rows) EXPECT_EQ(r[7], -1) << "the sanitizer keeps its own operator new: not counted";
#else
    // Only the first frame must allocate; a later one may get by with none, so zero passes there.
    EXPECT_GT(rows[0][7], 0) << "the first frame builds the scene";
    for (const auto& r : rows) EXPECT_GE(r[7], 0);
#endif
}

TEST_F(StatsTest, a_stats_file_that_cannot_be_written_stops_the_start) {
    // The folders in this path are not there, so the file cannot be opened. The exit status has to
    // tell, as no rows can.
    auto run = RunGame(dir, "", "--scene Demo --frames 2 --stats " + dir + "no/such/dir/stats.csv");
    EXPECT_EQ(run.status, 2);
}
