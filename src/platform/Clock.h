#pragma once
// The calendar clock: the date and time of day game code reads (daily tasks, the stored quit date).
// It follows the system clock until it is set (automation's `set clock`); from then on it runs from
// the set moment with the engine's real time, so a script can cross midnight in a known number of
// frames.
#include "platform/Time.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Clock {
public:
    using time_point = std::chrono::system_clock::time_point;

    explicit Clock(const Time& time) : time_(time) {}

    time_point Now() const;
    /// From now on Now() runs from `moment`.
    void Set(time_point moment);
    /// Follows the system clock again.
    void Unset() { set_ = false; }
    bool IsSet() const { return set_; }

    /// The years a moment may lie in: those the system clock's nanoseconds hold whole (1677-09 to
    /// 2262-04), so moments read from outside never overflow and any two can be compared.
    static constexpr int kFirstYear = 1678, kLastYear = 2261;
    /// Whether a moment `sinceEpoch` after 1970-01-01T00:00:00Z lies within those years.
    static bool Holds(std::chrono::seconds sinceEpoch);

    /// Reads an ISO-8601 date or date and time: "2026-12-24", "2026-12-24T23:59:50",
    /// "2026-12-24T23:59:50.5Z", "2026-12-24T23:59:50+01:00". No zone means UTC. Null when the text
    /// is not one of these, names no real date or a year outside kFirstYear to kLastYear.
    static std::optional<time_point> ParseIso8601(std::string_view text);
    /// Hours from `from` to `to`, for any two moments (never overflows).
    static double HoursBetween(time_point from, time_point to);
    /// "2026-12-24T23:59:50Z" (UTC, whole seconds).
    static std::string FormatIso8601(time_point moment);

private:
    const Time& time_;
    bool set_ = false;
    time_point setMoment_{};
    double setAt_ = 0;  // the engine's real time when set
};

}  // namespace platform
