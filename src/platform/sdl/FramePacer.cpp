#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::WaitAfterFrame(double now, int fps) {
    if (fps <= 0) {
        next_ = -1;
        return 0;
    }
    double period = 1.0 / fps;
    if (next_ < 0 || now > next_ + period) next_ = now;  // first frame, or too far behind to catch up
    double wait = std::max(0.0, next_ - now);
    next_ += period;
    return wait;
}

}  // namespace platform
