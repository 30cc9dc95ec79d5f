#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace platform {

namespace {

/// Index of the last key at or before `time` and the blend factor toward the next one.
template <class T>
std::pair<std::size_t, float> Bracket(const std::vector<Keyframe<T>>& keys, float time) {
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Keyframe<T>& k) { return t < k.time; });
    if (after == keys.begin()) return {0, 0};
    std::size_t i = static_cast<std::size_t>(after - keys.begin()) - 1;
    if (i + 1 >= keys.size()) return {i, 0};
    float span = keys[i + 1].time - keys[i].time;
    float f = span > 0 ? (time - keys[i].time) / span : 1;
    return {i, std::clamp(f, 0.0f, 1.0f)};
}

}  // namespace

Vec3 SampleKeys(const std::vector<Keyframe<Vec3>>& keys, float time) {
    if (keys.empty()) return {0, 0, 0};
    auto [i, f] = Bracket(keys, time);
    if (f <= 0) return keys[i].value;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Quat SampleKeys(const std::vector<Keyframe<Quat>>& keys, float time) {
    if (keys.empty()) return Identity();
    auto [i, f] = Bracket(keys, time);
    if (f <= 0) return keys[i].value;
    return glm::normalize(glm::slerp(keys[i].value, keys[i + 1].value, f));  // glm takes the short arc
}

PartTrack& AnimationClip::Track(const std::string& part) {
    for (auto& t : tracks)
        if (t.part == part) return t;
    tracks.push_back({});
    tracks.back().part = part;
    return tracks.back();
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0) return 0;
    if (wrapMode == WrapMode::Loop) {
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

void AnimationClip::Sample(float time, Pose& out) const {
    float t = LocalTime(time);
    for (const auto& track : tracks) {
        PartPose& p = out[track.part];
        p.weight = 1;
        if (!track.position.empty()) {
            p.hasPosition = true;
            p.position = SampleKeys(track.position, t);
        }
        if (!track.rotation.empty()) {
            p.hasRotation = true;
            p.rotation = SampleKeys(track.rotation, t);
        }
        if (!track.scale.empty()) {
            p.hasScale = true;
            p.scale = SampleKeys(track.scale, t);
        }
    }
}

}  // namespace platform
