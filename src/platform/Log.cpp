/*
 * Keeps log entries in memory and passes on those that echo and verbosity let through, to the sink
 * if one is set, else to standard error.
 */
#include "platform/Log.h"

#include <cstdio>

namespace platform {

void Log::Write(LogLevel level, std::string_view text) {
    // Drops the oldest 5000 in one go, so Contains and ErrorCount cover only what is still kept.
    if (entries_.size() > 10000) entries_.erase(entries_.begin(), entries_.begin() + 5000);
    entries_.push_back({level, std::string(text)});
    if (!echo_ || (level == LogLevel::Info && !verbose_)) return;
    if (sink_) return sink_(level, text);
    const char* tag = level == LogLevel::Error ? "error" : level == LogLevel::Warning ? "warning" : "info";
    // The length is passed because a string_view need not end in a zero.
    std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(text.size()), text.data());
}

bool Log::Contains(std::string_view fragment, LogLevel level) const {
    for (const auto& e : entries_)
        if (e.level >= level && e.text.find(fragment) != std::string::npos) return true;
    return false;
}

int Log::ErrorCount() const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == LogLevel::Error;
    return n;
}

}  // namespace platform
