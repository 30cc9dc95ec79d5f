/*
 * Turns the command line into an Options value in one left-to-right pass, stopping at the first
 * argument it cannot accept. Flag arguments are matched by an if-chain, and the lambdas in the
 * loop fetch and check the values that follow them. The small parsers above it accept a text only
 * as a whole, so trailing characters are an error rather than ignored. On failure the Options may
 * already hold the earlier flags, so the caller has to go by the return value and the message.
 */
#include "app/Options.h"

#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace app {

const char* Usage() {
    // Written by hand and not derived from the chain in ParseOptions, so a new flag has to be
    // added in both places.
    return "usage: hunt [--headless] [--data-dir DIR] [--seed N] [--frames N] [--script FILE|-]\n"
           "            [--time-step S] [--scene NAME] [--setting KEY=VALUE]... [--screenshot FILE]\n"
           "            [--stats FILE] [--size WxH] [--locale LL_CC[,LL_CC]...] [--verbose] [--version]\n"
           "test aid:   [--kill-at-store-write N]  (SIGKILL before the Nth preference write; 0 counts)\n"
           "            [--fail-store-write N] [--store-fault ioerr|full|busy]  (the Nth write fails so)\n";
}

namespace {

// The largest value of a signed 32-bit integer, so the cast to long in --frames loses nothing even
// where long has 32 bits.
constexpr long long kMaxFrames = 2147483647;
constexpr int kMinSide = 64, kMaxSide = 16384;
/// A shorter headless step never adds up to the seconds a script waits for.
constexpr double kMinTimeStep = 1e-4;

/// A whole decimal number within [lo, hi], nothing else in the text.
bool ParseWhole(const std::string& text, long long lo, long long hi, long long& out) {
    // from_chars takes no leading space or plus sign and reports overflow through ec. It stops at
    // the first character that does not fit: for "12x" stop points at the x, not at end, and the
    // text is refused. A number out of range is still written to out, so callers use out only
    // after true.
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    return !text.empty() && ec == std::errc() && stop == end && out >= lo && out <= hi;
}

/// A finite decimal number within [lo, hi], nothing else in the text.
bool ParseFinite(const std::string& text, double lo, double hi, double& out) {
    // platform::ParseDouble: floating-point from_chars is missing from Emscripten's libc++.
    return platform::ParseDouble(text, out) && std::isfinite(out) && out >= lo && out <= hi;
}

/// Comma-separated locale names of letters, digits, '_', '-', '.' and '@' ("de_DE", "es-419").
bool ParseLocales(const std::string& list, std::vector<std::string>& out) {
    // Cleared first, so a second --locale replaces the first list instead of adding to it.
    out.clear();
    std::size_t from = 0;
    // The <= lets an empty last piece be seen. "de_DE,en" gives "de_DE" from 0 and "en" from 6,
    // then from is 9, past the size of 8, and the loop ends. For "en," from reaches 3, equal to
    // the size, so the empty piece is read and refused; an empty list fails the same way.
    while (from <= list.size()) {
        std::size_t comma = std::min(list.find(',', from), list.size());
        std::string locale = list.substr(from, comma - from);
        bool plain = !locale.empty() && locale.size() <= 32 && std::all_of(locale.begin(), locale.end(), [](char c) {
            return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.' || c == '@';
        });
        if (!plain) return false;
        out.push_back(std::move(locale));
        from = comma + 1;
    }
    return true;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& o, std::string& error) {
    // Starts at 1 to skip the program name. The flags --help and --version only set a field and
    // parsing goes on, so a bad flag after them still fails.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the value and moves i past it, so the loop does not read it
        // as a flag. It is taken as it stands, even if it begins with dashes.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        // Every number is checked whole, finite and in range: a NaN frame count once never ended the run.
        auto whole = [&](long long lo, long long hi, long long& out) {
            std::string v;
            if (!value(v)) return false;
            if (ParseWhole(v, lo, hi, out)) return true;
            error = a + ": '" + v + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
            return false;
        };
        // Scratch values for this argument: numbers land here first and reach the options only
        // once they have passed their check.
        long long n = 0;
        double d = 0;
        std::string s;
        if (a == "--headless") o.headless = true;
        else if (a == "--verbose") o.verbose = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--data-dir") {
            if (!value(o.dataDir)) return false;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--locale") {
            std::string list;
            if (!value(list)) return false;
            if (!ParseLocales(list, o.locales)) {
                error = "--locale expects locales such as de_DE or es,en, got '" + list + "'";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(o.scene)) return false;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return false;
        } else if (a == "--stats") {
            if (!value(o.stats)) return false;
        } else if (a == "--seed") {
            // The upper limit is the largest 32-bit unsigned value, so the cast to unsigned keeps
            // the number; negative seeds are refused.
            if (!whole(0, 4294967295LL, n)) return false;
            o.seed = static_cast<unsigned>(n);
        } else if (a == "--frames") {
            if (!whole(0, kMaxFrames, n)) return false;
            o.frames = static_cast<long>(n);
        } else if (a == "--time-step") {
            if (!value(s)) return false;
            if (!ParseFinite(s, kMinTimeStep, 1, d)) {
                error = "--time-step: '" + s + "' is not a number from 0.0001 to 1";
                return false;
            }
            o.timeStep = d;
        } else if (a == "--kill-at-store-write") {
            if (!whole(0, std::numeric_limits<long>::max(), n)) return false;
            o.killAtStoreWrite = static_cast<long>(n);
        } else if (a == "--fail-store-write") {
            if (!whole(0, std::numeric_limits<long>::max(), n)) return false;
            o.failAtStoreWrite = static_cast<long>(n);
        } else if (a == "--store-fault") {
            // Chooses only the kind of failure. Without --fail-store-write no write is made to
            // fail, and without this flag the kind stays ioError.
            if (!value(s)) return false;
            if (s == "ioerr") o.storeFault = platform::Prefs::Fault::ioError;
            else if (s == "full") o.storeFault = platform::Prefs::Fault::diskFull;
            else if (s == "busy") o.storeFault = platform::Prefs::Fault::busy;
            else {
                error = "--store-fault: '" + s + "' is not ioerr, full or busy";
                return false;
            }
        } else if (a == "--setting") {
            if (!value(s)) return false;
            // Splits at the first '=' alone, so "a=b=c" sets a to "b=c" and "a=" sets it to an
            // empty text. An empty key is refused. Repeated flags add up in order, and a later one
            // for the same key is applied last.
            auto eq = s.find('=');
            if (eq == std::string::npos || eq == 0) {
                error = "--setting needs KEY=VALUE";
                return false;
            }
            o.settings.push_back({s.substr(0, eq), s.substr(eq + 1)});
        } else if (a == "--size") {
            if (!value(s)) return false;
            auto x = s.find('x');
            long long w = 0, h = 0;
            // "1280x720" splits at index 4 into 1280 and 720. In "64x64x64" the second part is
            // "64x64", which is not a whole number, so it is refused. Width and height are stored
            // only after both sides pass.
            if (x == std::string::npos || !ParseWhole(s.substr(0, x), kMinSide, kMaxSide, w) ||
                !ParseWhole(s.substr(x + 1), kMinSide, kMaxSide, h)) {
                error = "--size: '" + s + "' is not WxH with sides from " + std::to_string(kMinSide) + " to " +
                        std::to_string(kMaxSide);
                return false;
            }
            o.width = static_cast<int>(w);
            o.height = static_cast<int>(h);
        } else {
            error = "unknown flag '" + a + "'";
            return false;
        }
    }
    return true;
}

}  // namespace app
