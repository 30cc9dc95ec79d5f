#pragma once
// The frame-rate cap: frames start no more often than the target rate (30 or 60 to save battery).
// Pure arithmetic on a clock the caller reads, so it can be tested without waiting.
namespace platform {

class FramePacer {
public:
    /// Seconds to wait after a frame that ended at `now` (seconds on any steady clock) before the next
    /// frame starts; `fps` <= 0 means no cap. A frame that overran catches up by at most one period,
    /// so the average rate holds without a burst after a long stall.
    double WaitAfterFrame(double now, int fps);

private:
    double next_ = -1;  ///< when the coming frame may start
};

}  // namespace platform
