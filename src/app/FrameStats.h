#pragma once
// --stats FILE: one CSV line per frame with where its time went and what it drew.
#include "platform/Backend.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace app {

class FrameStats {
public:
    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    /// Opens `path` and writes the header; false with the reason in `error`.
    bool Open(const std::string& path, std::string& error);
    bool open() const { return file_ != nullptr; }

    // Marks of one frame, in loop order.
    void FrameStart();
    void UpdateStart() { updateStart_ = Clock::now(); }
    void RenderStart() { renderStart_ = Clock::now(); }
    /// Writes the frame's line; the backend's pacing sleep is not counted as render or frame time.
    void FrameEnd(const platform::FrameReport& report);

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* file_ = nullptr;
    long frame_ = 0;
    Clock::time_point start_, updateStart_, renderStart_;
    long long cpuStart_ = 0;    ///< the main thread's processor time at the frame's start, us
    long long allocStart_ = 0;  ///< heap allocations so far at the frame's start
};

}  // namespace app
