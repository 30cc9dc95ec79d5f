#pragma once
// Engine log: every entry goes to standard error (or the platform's log, through a sink) and is kept in
// memory so tests can read it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    void Info(std::string_view text) { Write(LogLevel::Info, text); }
    void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    void Error(std::string_view text) { Write(LogLevel::Error, text); }
    void Write(LogLevel level, std::string_view text);

    const std::vector<Entry>& entries() const { return entries_; }
    /// True when any entry at `level` or above contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
    int ErrorCount() const;
    void Clear() { entries_.clear(); }
    /// Info lines are printed only when verbose; warnings and errors always.
    void SetVerbose(bool verbose) { verbose_ = verbose; }
    void SetEcho(bool echo) { echo_ = echo; }
    /// Where printed lines go instead of standard error (a phone's system log has no terminal).
    using Sink = std::function<void(LogLevel, std::string_view)>;
    void SetSink(Sink sink) { sink_ = std::move(sink); }

private:
    std::vector<Entry> entries_;
    bool verbose_ = false;
    bool echo_ = true;
    Sink sink_;
};

}  // namespace platform
