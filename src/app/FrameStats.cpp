/*
 * Turns time marks taken by the frame loop into CSV rows, one per FrameEnd call, and does nothing
 * there while no file is open.
 */
#include "app/FrameStats.h"

#include <cerrno>
#include <cstring>

namespace app {

FrameStats::~FrameStats() {
    if (file_) std::fclose(file_);
}

bool FrameStats::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::fputs("frame,update_us,render_us,frame_us,draw_calls,triangles\n", file_);
    return true;
}

void FrameStats::FrameEnd(const platform::FrameReport& report) {
    if (!file_) return;
    auto end = Clock::now();
    auto us = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); };
    // The wait lies between the render mark and the end, so it comes off both spans: 16000 us of
    // render with a 0.012 s wait leaves 4000. It is measured separately and may exceed a span,
    // hence the clamp to 0 below.
    long long wait = static_cast<long long>(report.pacingWait * 1e6);
    long long update = us(renderStart_ - updateStart_);
    long long render = us(end - renderStart_) - wait;
    long long frame = us(end - start_) - wait;
    std::fprintf(file_, "%ld,%lld,%lld,%lld,%d,%ld\n", ++frame_, update, render < 0 ? 0 : render, frame < 0 ? 0 : frame,
                 report.drawCalls, report.triangles);
    // Flushed each frame so a reader sees a frame as soon as it is shown (start-up timing).
    std::fflush(file_);
}

}  // namespace app
