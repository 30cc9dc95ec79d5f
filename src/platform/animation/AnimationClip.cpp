/*
 * Turns a playing time into key values: LocalTime maps the time into the clip, and SampleKeys
 * blends the two keys that Bracket finds around it. Bracket gives factor 0 when there is no next
 * key, and both samplers return early on 0, so keys[i + 1] is read only where it exists.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>

namespace platform {

namespace {

/// Index of the last key at or before `time` and the blend factor toward the next one.
template <class T>
std::pair<std::size_t, float> Bracket(const std::vector<Keyframe<T>>& keys, float time) {
    // Needs keys in time order. With keys at 0, 1 and 3 and time 2, this finds the key at 3, so i
    // is 1, the span 2 and the factor 0.5.
    auto after =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Keyframe<T>& k) { return t < k.time; });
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
    // Normalised linear blend on the short arc: keys are close together, and it costs half a slerp.
    Quat a = keys[i].value, b = keys[i + 1].value;
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(a * (1 - f) + b * f);
}

PartTrack& AnimationClip::Track(const std::string& part) {
    for (auto& t : tracks)
        if (t.part == part) return t;
    // Growing the list can move the tracks, so a reference from an earlier Track call may no
    // longer be valid.
    tracks.push_back({});
    tracks.back().part = part;
    return tracks.back();
}

float AnimationClip::LocalTime(float time) const {
    if (length <= 0) return 0;
    if (wrapMode == WrapMode::Loop) {
        // fmod keeps the sign of the time: -0.5 in a clip of length 2 stays -0.5 and becomes 1.5
        // below.
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    return std::clamp(time, 0.0f, length);
}

const PartPose* Pose::Find(const std::string& name) const {
    for (std::size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return &parts[i];
    return nullptr;
}

}  // namespace platform
