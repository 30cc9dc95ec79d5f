/*
 * Feeds one table of texts to the platform's float and double parsers and to std::from_chars, and
 * requires the same verdict and value from both. The expected result is computed afresh for each
 * text, so new cases need no hand-written answer.
 */
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

using platform::ParseFloat;

// The game's number parsing must stay exactly as strict as std::from_chars on the native library,
// which some standard libraries (Emscripten's) lack for floating point.
TEST(Numbers, float_parsing_agrees_with_from_chars) {
    const char* cases[] = {
        "0",    "42",        "-7",   "2.5",          ".5",    "5.",    "-.25", "1e3",
        "1E-3", "2.5e+2",    "007",  "3.4028235e38", "1e-40", "1e-50", "1e39", "-1e39",
        "inf",  "-Infinity", "nan",  "NaN(123)",     "",      "-",     ".",    "e5",
        "1e",   "1e+",       "+5",   " 5",           "5 ",    "0x10",  "1,5",  "1.2.3",
        "--1",  "infinit",   "nan(", "5f",           "1_000", "١",
    };
    for (const char* text : cases) {
        std::string s = text;
        float expected = 0, got = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), expected);
        // from_chars succeeds on a valid prefix, so the end pointer must be checked too: "1,5"
        // parses as 1 and stops at the comma, which counts as a rejection here.
        bool accepted = ec == std::errc() && end == s.data() + s.size();
        EXPECT_EQ(ParseFloat(s, got), accepted) << "'" << s << "'";
        // NaN never compares equal, even to itself, so it needs its own check.
        if (accepted && std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(got)) << s;
        } else if (accepted) {
            EXPECT_EQ(got, expected) << s;
        }

        double wide = 0, gotWide = 0;
        auto [wideEnd, wideEc] = std::from_chars(s.data(), s.data() + s.size(), wide);
        bool wideAccepted = wideEc == std::errc() && wideEnd == s.data() + s.size();
        EXPECT_EQ(platform::ParseDouble(s, gotWide), wideAccepted) << "double '" << s << "'";
        if (wideAccepted && !std::isnan(wide)) {
            EXPECT_EQ(gotWide, wide) << s;
        }
    }
}
