#pragma once
// Plays a model's named clips and blends them into one pose: play, cross-fade, queue, stop, the
// default clip, lengths and normalized positions.
//
// A clip's state has a time and a weight. Play() makes one clip the only one at full weight;
// CrossFade() moves the named clip's weight to 1 and every other clip's to 0 over the fade, at a
// constant rate, so calling it again every frame is harmless. A clip that is already playing is
// never rewound by Play or CrossFade; one that has finished (a once clip at its end) starts over.
// A once clip stops playing at its end but holds its last pose until another clip replaces it.
#include "platform/animation/AnimationClip.h"

#include <string>
#include <vector>

namespace platform {

class AnimationPlayer {
public:
    /// Adds or replaces a clip by name. The first clip added becomes the default clip.
    void AddClip(AnimationClipPtr clip);
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }
    const AnimationClip* GetClip(const std::string& name) const;
    std::vector<std::string> ClipNames() const;

    void SetDefaultClip(const std::string& name) { defaultClip_ = name; }
    const std::string& defaultClip() const { return defaultClip_; }

    /// Plays the default clip; see Play(name).
    bool Play() { return Play(defaultClip_); }
    /// Plays `name` at full weight at once and stops every other clip. False for an unknown clip.
    bool Play(const std::string& name);
    /// Fades `name` in and every other clip out over `fadeLength` seconds. False for an unknown clip.
    bool CrossFade(const std::string& name, float fadeLength = 0.3f);
    /// Plays `name` once nothing else is playing (at once if nothing is). False for an unknown clip.
    bool PlayQueued(const std::string& name);
    void Stop();
    void Stop(const std::string& name);

    /// The clip has a state that has not finished (a clip fading out still plays).
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;
    /// Seconds of the clip; 0 for an unknown clip.
    float Length(const std::string& name) const;
    /// Playing time / length. A loop keeps counting past 1 (1.5 = halfway through its second
    /// round); a finished once clip reads 1; a clip without a state reads 0.
    float NormalizedTime(const std::string& name) const;
    /// Playing time in seconds (0 without a state).
    float Time(const std::string& name) const;
    /// Current blend weight (0 without a state).
    float Weight(const std::string& name) const;

    /// Animate even while the model is off-screen. Without it, an off-screen model's clips stand still.
    bool playWhenOffscreen = false;
    /// Set by whoever knows (the renderer); headless models count as on-screen.
    bool onScreen = true;

    /// Advances the clips by `dt` seconds and blends the pose.
    void Update(float dt);
    /// The pose of the last Update: one entry per part any added clip names (weight 0 when no
    /// playing clip moved it). The part list only grows, as clips are added.
    const Pose& pose() const { return pose_; }

private:
    struct State {
        AnimationClipPtr clip;
        std::size_t index = 0;  ///< into clips_ and slots_
        float time = 0;
        float weight = 0;
        float target = 1;
        float fadeRate = 0;  ///< weight change per second toward `target`; 0 = none
        bool finished = false;
    };
    struct Accumulator {
        Vec3 position{0, 0, 0};
        Vec3 scale{0, 0, 0};
        glm::vec4 rotation{0, 0, 0, 0};
        Quat reference = Identity();
        float positionWeight = 0, rotationWeight = 0, scaleWeight = 0;
    };
    const AnimationClipPtr* Find(const std::string& name) const;
    std::size_t IndexOf(const AnimationClipPtr* clip) const { return static_cast<std::size_t>(clip - clips_.data()); }
    int Slot(const std::string& part);
    void MapSlots(std::size_t clip);
    State* StateOf(const std::string& name);
    const State* StateOf(const std::string& name) const;
    State& Restart(const AnimationClipPtr& clip);
    void Blend();

    std::vector<AnimationClipPtr> clips_;
    std::vector<std::vector<int>> slots_;  ///< per clip: the pose slot of each track
    std::vector<Accumulator> sums_;        ///< per pose slot, reused every frame
    std::string defaultClip_;
    std::vector<State> states_;
    std::string queued_;
    // The part's rest pose takes part in the blend like a clip: full while nothing has played, faded
    // out by the first cross-fade, so a model eases into its first clip instead of jumping.
    float restWeight_ = 1;
    float restRate_ = 0;
    Pose pose_;
};

}  // namespace platform
