/*
 * Keeps, reads and prints calendar moments in UTC. Until a moment is set, the system clock is
 * passed through; afterwards the result is that moment plus the engine time ticked since, so it
 * moves with frames. Parsing carries one position through the text with two helpers that advance
 * it only on success, and the result must pass the range check before it is converted to the
 * system clock's finer ticks.
 */
#include "platform/Clock.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace platform {

namespace {

// Reads exactly `digits` decimal digits at `pos`.
bool Digits(std::string_view text, std::size_t& pos, std::size_t digits, int& out) {
    if (pos + digits > text.size()) return false;
    auto first = text.data() + pos, last = first + digits;
    // from_chars alone would take a minus sign and stop quietly at a letter, so "-5" and "1x" are
    // refused here, with `pos` left where it was.
    for (auto p = first; p != last; ++p)
        if (*p < '0' || *p > '9') return false;
    std::from_chars(first, last, out);
    pos += digits;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos >= text.size() || text[pos] != c) return false;
    ++pos;
    return true;
}

}  // namespace

Clock::time_point Clock::Now() const {
    if (!set_) return std::chrono::system_clock::now();
    // Unscaled time ignores timeScale, so a paused game still moves the date. Set to 23:59:50,
    // this gives midnight after ten seconds of ticks.
    auto since = std::chrono::duration<double>(time_.unscaledTime - setAt_);
    return setMoment_ + std::chrono::duration_cast<std::chrono::system_clock::duration>(since);
}

void Clock::Set(time_point moment) {
    set_ = true;
    setMoment_ = moment;
    setAt_ = time_.unscaledTime;
}

bool Clock::Holds(std::chrono::seconds sinceEpoch) {
    using namespace std::chrono;
    constexpr seconds first = sys_days{year{kFirstYear} / January / 1}.time_since_epoch();
    constexpr seconds end = sys_days{year{kLastYear + 1} / January / 1}.time_since_epoch();
    // Half-open, and compared in whole seconds, before anything is converted to a unit that could
    // overflow.
    return sinceEpoch >= first && sinceEpoch < end;
}

double Clock::HoursBetween(time_point from, time_point to) {
    using Hours = std::chrono::duration<double, std::ratio<3600>>;
    // Each side on its own first: the nanoseconds between the ends of the clock's range overflow.
    return Hours(to.time_since_epoch()).count() - Hours(from.time_since_epoch()).count();
}

std::optional<Clock::time_point> Clock::ParseIso8601(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) || !Expect(text, pos, '-') ||
        !Digits(text, pos, 2, d))
        return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // The date is built unchecked; this refuses month 13 or 30 February.
    if (!date.ok()) return std::nullopt;
    double fraction = 0;
    int offsetMinutes = 0;
    // A date alone means midnight. Once more text follows, hours and minutes are required but
    // seconds are not.
    if (pos < text.size()) {
        if (!Expect(text, pos, 'T') || !Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi))
            return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!Digits(text, pos, 2, s)) return std::nullopt;
            if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
                std::size_t start = ++pos;
                double scale = 0.1;
                for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos, scale /= 10)
                    fraction += (text[pos] - '0') * scale;
                if (pos == start) return std::nullopt;
            }
        }
        if (h > 23 || mi > 59 || s > 59) return std::nullopt;
        if (pos < text.size() && text[pos] == 'Z') {
            ++pos;
        } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
            int sign = text[pos++] == '-' ? -1 : 1, oh = 0, om = 0;
            if (!Digits(text, pos, 2, oh)) return std::nullopt;
            if (pos < text.size() && text[pos] == ':') ++pos;
            if (!Digits(text, pos, 2, om) || oh > 23 || om > 59) return std::nullopt;
            // An offset is local time minus UTC, so it is subtracted below: 23:59:50+01:00 becomes
            // 22:59:50Z.
            offsetMinutes = sign * (oh * 60 + om);
        }
    }
    if (pos != text.size()) return std::nullopt;
    auto moment = sys_days{date} + hours{h} + minutes{mi} + seconds{s} - minutes{offsetMinutes};
    // Checked after the offset, which can cross the edge: 1678-01-01T00:30+01:00 falls in 1677 and
    // is refused.
    if (!Holds(moment.time_since_epoch())) return std::nullopt;
    // Whole seconds and the fraction apart: a double of nanoseconds since 1970 is not exact.
    return time_point(duration_cast<system_clock::duration>(moment.time_since_epoch()) +
                      duration_cast<system_clock::duration>(duration<double>(fraction)));
}

std::string Clock::FormatIso8601(time_point moment) {
    using namespace std::chrono;
    // floor rounds down before 1970 too: half a second before it prints as 1969-12-31T23:59:59Z,
    // where a cast would give 1970.
    auto secs = floor<seconds>(moment);
    auto days = floor<std::chrono::days>(secs);
    year_month_day date{days};
    hh_mm_ss<seconds> tod{secs - days};
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02ld:%02ld:%02ldZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<long>(tod.hours().count()), static_cast<long>(tod.minutes().count()),
                  static_cast<long>(tod.seconds().count()));
    return buf;
}

}  // namespace platform
