#pragma once
// Sound in memory: interleaved stereo float samples (left, right, left, ...) in -1..1.
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;  ///< 2 per frame

    int frames() const { return static_cast<int>(samples.size() / 2); }
    /// Seconds at normal pitch.
    double length() const { return sampleRate > 0 ? frames() / static_cast<double>(sampleRate) : 0; }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace platform
