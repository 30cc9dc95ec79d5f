// The calendar clock: ISO-8601 reading, and a set clock that runs on with the engine's real time.
#include "EngineFixture.h"

#include "platform/Automation.h"
#include "platform/Clock.h"
#include "platform/headless/HeadlessBackend.h"

#include <sstream>

using namespace platform;
using namespace std::chrono;

namespace {

// Builds a UTC moment by adding the time of day to midnight of the date. The parts are not
// checked, so callers must pass a real date.
Clock::time_point Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0) {
    return Clock::time_point(sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi} + seconds{s});
}

}  // namespace

TEST(ClockTest, reads_iso_8601_dates_times_and_zones_and_refuses_the_rest) {
    // An empty `moment` means that the text must be refused.
    struct Case {
        const char* text;
        std::optional<Clock::time_point> moment;
    } cases[] = {
        {"2026-12-24", Utc(2026, 12, 24)},
        {"2026-12-24T23:59", Utc(2026, 12, 24, 23, 59)},
        {"2026-12-24T23:59:50", Utc(2026, 12, 24, 23, 59, 50)},
        {"2026-12-24T23:59:50Z", Utc(2026, 12, 24, 23, 59, 50)},
        {"2026-12-24T23:59:50.5Z", Utc(2026, 12, 24, 23, 59, 50) + milliseconds(500)},
        {"2026-12-25T00:30:00+01:00", Utc(2026, 12, 24, 23, 30)},
        {"2026-12-24T22:00:00-0130", Utc(2026, 12, 24, 23, 30)},
        {"2024-02-29T12:00:00Z", Utc(2024, 2, 29, 12)},
        {"2026-02-29", std::nullopt},  // not a leap year
        {"2026-13-01", std::nullopt},
        {"2026-12-24T24:00:00", std::nullopt},
        {"2026-12-24 10:00:00", std::nullopt},
        {"2026-12-24T10:00:00Zjunk", std::nullopt},
        {"26-12-24", std::nullopt},
        {"tomorrow", std::nullopt},
        {"", std::nullopt},
        // Only the years the clock's nanoseconds hold whole.
        {"1678-01-01", Utc(1678, 1, 1)},
        {"2261-12-31T23:59:59Z", Utc(2261, 12, 31, 23, 59, 59)},
        {"1677-12-31T23:59:59Z", std::nullopt},
        {"2262-01-01", std::nullopt},
        {"0001-01-01", std::nullopt},
        {"9999-12-31T23:59:59Z", std::nullopt},
    };
    // A text without a zone reads as UTC. With a zone, the offset is subtracted: 00:30 at +01:00
    // is 23:30 of the day before, and 22:00 at -0130 is 23:30 of the same day.
    for (const auto& c : cases) EXPECT_EQ(Clock::ParseIso8601(c.text), c.moment) << c.text;
    // Fractions are cut off, not rounded: 5.9 seconds print as 05.
    EXPECT_EQ(Clock::FormatIso8601(Utc(2026, 1, 2, 3, 4, 5) + milliseconds(900)), "2026-01-02T03:04:05Z");
}

using ClockRunTest = testing_support::EngineTest;

TEST_F(ClockRunTest, a_set_clock_runs_on_with_real_time_and_unset_follows_the_system_again) {
    // Taken before the clock is read, so a clock that follows the system can't show less.
    auto before = system_clock::now();
    EXPECT_FALSE(engine.clock().IsSet());
    EXPECT_GE(engine.clock().Now(), before);
    engine.clock().Set(Utc(2026, 12, 24, 23, 59, 50));
    StepSeconds(15);
    // 23:59:50 plus 15 s is 00:00:05 of the next day. The floor drops any fraction of a second
    // left by the frame steps.
    EXPECT_EQ(floor<seconds>(engine.clock().Now()), Utc(2026, 12, 25, 0, 0, 5)) << "midnight crossed in frames";
    engine.clock().Unset();
    EXPECT_GE(engine.clock().Now(), before);
}

TEST_F(ClockRunTest, scripts_set_the_clock_before_the_first_frame_and_print_it) {
    HeadlessBackend backend;
    std::ostringstream out;
    Automation driver(engine, backend, out);
    driver.Load(
        "set clock 2026-12-24T23:59:50Z\nprint clock\nset clock yesterday\nset clock 9999-12-31\n"
        "set clock 1600-01-01T00:00Z\nprint clock\n");
    // Runs only the leading `set clock`. The lines from `print clock` on wait for BeforeFrame.
    driver.RunPreamble();
    EXPECT_TRUE(engine.clock().IsSet()) << "a leading set clock runs with the preamble";
    // No Step comes between the preamble and the remaining lines, so no frame time passes and both
    // prints show the same second.
    driver.BeforeFrame();
    EXPECT_NE(out.str().find("clock=2026-12-24T23:59:50Z\n"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("error: line 3: set clock: expected an ISO-8601"), std::string::npos) << out.str();
    for (const char* line : {"error: line 4: set clock", "error: line 5: set clock"})
        EXPECT_NE(
            out.str().find(std::string(line) + ": expected an ISO-8601 date and time from the years 1678 to 2261"),
            std::string::npos)
            << out.str();
    // The printed line is 27 characters long with its line break. Finding its last occurrence
    // exactly 27 from the end shows that the output ends with it, so the second print, after the
    // three refused moments, still gives the first time.
    EXPECT_EQ(out.str().rfind("clock=2026-12-24T23:59:50Z\n"), out.str().size() - 27)
        << "a refused moment sets nothing";
}
