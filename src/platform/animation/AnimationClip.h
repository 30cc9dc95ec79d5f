#pragma once
// An animation as data: keyframe tracks of position, rotation and scale per named part of a model.
// Keys are interpolated linearly (rotations as a normalised blend along the shorter arc); before the
// first key a track holds its first value, after the last key its last value.
#include "platform/Math.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class WrapMode { Once, Loop };

template <class T>
struct Keyframe {
    float time = 0;  ///< seconds from the clip's start; keys of a track are in time order
    T value{};
};

/// The keys of one part. A channel without keys leaves that channel of the part alone.
struct PartTrack {
    std::string part;  ///< the name of the child object it moves
    std::vector<Keyframe<Vec3>> position;
    std::vector<Keyframe<Quat>> rotation;
    std::vector<Keyframe<Vec3>> scale;
};

/// Local pose of one part. `weight` is how much of it the playing clips cover (0..1): the rest of
/// the way stays with the part's rest pose, so a clip fading in from nothing eases in.
struct PartPose {
    bool hasPosition = false;
    bool hasRotation = false;
    bool hasScale = false;
    Vec3 position{0, 0, 0};
    Quat rotation = Identity();
    Vec3 scale{1, 1, 1};
    float weight = 0;  ///< 0 = no playing clip moved the part this frame
};

/// A blended pose: parts[i] is the pose of the part named names[i].
struct Pose {
    std::vector<std::string> names;
    std::vector<PartPose> parts;

    /// The part's pose, or null when no clip names it.
    const PartPose* Find(const std::string& name) const;
};

struct AnimationClip {
    std::string name;
    float length = 1;  ///< seconds
    WrapMode wrapMode = WrapMode::Loop;
    std::vector<PartTrack> tracks;

    /// The track of `part`, added if missing (for builders).
    PartTrack& Track(const std::string& part);
    /// Clip time for a playing time: wrapped into [0, length) for a loop, clamped for once.
    float LocalTime(float time) const;
};
using AnimationClipPtr = std::shared_ptr<const AnimationClip>;

/// Value of a key list at `time` (linear between keys, held outside them). Visible for testing.
Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time);
Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time);

}  // namespace platform
