#pragma once
// How often a part of an object is stepped. Far or unseen things can be stepped every few frames
// instead of every frame, by the time since their last step; their turns are spread over the
// frames by giving them different phases.
namespace platform {

struct StepCadence {
    int interval = 1;  ///< 1 (or less) = every frame
    int phase = 0;     ///< due on frames where (frame + phase) % interval == 0

    bool everyFrame() const { return interval <= 1; }
    bool Due(long frame) const {
        if (everyFrame()) return true;
        long k = (frame + phase) % interval;
        return k == 0;
    }
    bool operator==(const StepCadence&) const = default;
};

}  // namespace platform
