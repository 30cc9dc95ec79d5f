/*
 * Checks that a log's sink receives just the lines that the verbose and echo settings let through,
 * while the entry list keeps the suppressed Info line as well.
 */
#include "platform/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace platform;

TEST(LogSinkTest, printed_lines_go_to_the_sink_and_every_entry_is_still_kept) {
    Log log;
    std::vector<std::pair<LogLevel, std::string>> printed;
    log.SetSink([&](LogLevel level, std::string_view text) { printed.emplace_back(level, std::string(text)); });
    log.Info("quiet unless verbose");
    log.Warning("a warning");
    log.SetVerbose(true);
    log.Info("now shown");
    // The first Info ran before SetVerbose(true), so two of three calls printed.
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0], std::make_pair(LogLevel::Warning, std::string("a warning")));
    EXPECT_EQ(printed[1], std::make_pair(LogLevel::Info, std::string("now shown")));
    EXPECT_EQ(log.entries().size(), 3u);
    log.SetEcho(false);
    log.Error("not printed");
    EXPECT_EQ(printed.size(), 2u);
}
