#include "app/FrameStats.h"

#include "app/HeapCount.h"

#include <cerrno>
#include <cstring>
#include <ctime>

namespace app {

// The game binary counts its allocations (HeapCount.cpp); any other program linking this reports none.
__attribute__((weak)) long long HeapAllocations() { return -1; }

namespace {

/// The calling thread's processor time in microseconds: what the frame cost the main thread, whatever
/// the other threads (a software driver's) and other processes did meanwhile.
long long ThreadCpuMicros() {
#ifdef CLOCK_THREAD_CPUTIME_ID
    timespec t{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) == 0) return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
#endif
    return 0;
}

}  // namespace

FrameStats::~FrameStats() {
    if (file_) std::fclose(file_);
}

bool FrameStats::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write '" + path + "': " + std::strerror(errno);
        return false;
    }
    std::fputs("frame,update_us,render_us,frame_us,draw_calls,triangles,main_cpu_us,allocs\n", file_);
    return true;
}

void FrameStats::FrameStart() {
    start_ = Clock::now();
    if (!file_) return;
    cpuStart_ = ThreadCpuMicros();
    allocStart_ = HeapAllocations();
}

void FrameStats::FrameEnd(const platform::FrameReport& report) {
    if (!file_) return;
    long long allocs = allocStart_ < 0 ? -1 : HeapAllocations() - allocStart_;  // before this line's own
    long long cpu = ThreadCpuMicros() - cpuStart_;
    auto end = Clock::now();
    auto us = [](Clock::duration d) { return std::chrono::duration_cast<std::chrono::microseconds>(d).count(); };
    long long wait = static_cast<long long>(report.pacingWait * 1e6);
    long long update = us(renderStart_ - updateStart_);
    long long render = us(end - renderStart_) - wait;
    long long frame = us(end - start_) - wait;
    std::fprintf(file_, "%ld,%lld,%lld,%lld,%d,%ld,%lld,%lld\n", ++frame_, update, render < 0 ? 0 : render,
                 frame < 0 ? 0 : frame, report.drawCalls, report.triangles, cpu, allocs);
    // Flushed each frame so a reader sees a frame as soon as it is shown (start-up timing).
    std::fflush(file_);
}

}  // namespace app
