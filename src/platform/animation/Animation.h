#pragma once
// A model's clip player as a component on the model's root. Each frame (after the components'
// Update, before LateUpdate) the animation system advances it by the scaled frame time and sets the
// local position, rotation and scale of the child objects the clips name. A part's pose blends with
// the pose it had before it was first animated while a clip fades in from nothing.
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/StepCadence.h"
#include "platform/animation/AnimationPlayer.h"

#include <set>
#include <string>
#include <vector>

namespace platform {

class Animation : public Component {
public:
    /// Set by the scene builder; added to the player when the component wakes.
    std::vector<AnimationClipPtr> clips;
    /// The default clip's name; the first clip when empty.
    std::string clip;
    /// Plays the default clip when the component starts, unless something already plays.
    bool playAutomatically = true;

    void AddClip(AnimationClipPtr c) { player_.AddClip(std::move(c)); }
    bool HasClip(const std::string& name) const { return player_.HasClip(name); }
    void SetDefaultClip(const std::string& name) { player_.SetDefaultClip(name); }
    const std::string& defaultClip() const { return player_.defaultClip(); }

    bool Play() {
        CatchUp();
        return Checked(player_.defaultClip(), player_.Play());
    }
    bool Play(const std::string& name) {
        CatchUp();
        return Checked(name, player_.Play(name));
    }
    bool CrossFade(const std::string& name, float fadeLength = 0.3f) {
        CatchUp();
        return Checked(name, player_.CrossFade(name, fadeLength));
    }
    bool PlayQueued(const std::string& name) {
        CatchUp();
        return Checked(name, player_.PlayQueued(name));
    }
    void Stop() {
        CatchUp();
        player_.Stop();
    }
    void Stop(const std::string& name) {
        CatchUp();
        player_.Stop(name);
    }

    bool IsPlaying(const std::string& name) const { return player_.IsPlaying(name); }
    bool isPlaying() const { return player_.isPlaying(); }
    float Length(const std::string& name) const { return player_.Length(name); }
    float NormalizedTime(const std::string& name) const { return player_.NormalizedTime(name); }
    float Weight(const std::string& name) const { return player_.Weight(name); }

    /// How often the animation system advances it; at its turn by all the time since the last.
    /// Between turns the parts hold their pose.
    StepCadence cadence;

    /// Keep animating while off-screen (a gun in the player's hands must finish its bolt clip).
    void SetPlayWhenOffscreen(bool on) { player_.playWhenOffscreen = on; }
    bool playWhenOffscreen() const { return player_.playWhenOffscreen; }

    AnimationPlayer& player() { return player_; }
    const AnimationPlayer& player() const { return player_; }

    /// Advances the clips and poses the parts. Called by the animation system.
    void Tick(float dt);
    /// Once a frame from the animation system: counts the frame's time and, at a turn of the
    /// cadence, ticks by all the time counted.
    void Step(long frame, double dt);
    /// Forgets which child each part name found, for a model whose children changed.
    void RebindParts() { parts_.clear(); }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

private:
    struct Part {
        bool bound = false;
        Ref<GameObject> object;  ///< null when no child has the name
        Vec3 restPosition{0, 0, 0};
        Quat restRotation = Identity();
        Vec3 restScale{1, 1, 1};
    };
    bool Checked(const std::string& name, bool ok);
    /// Between the turns of a cadence: plays the clips on to now, as they were, before a change,
    /// so the change starts from where it would have every frame. The parts move at the turn.
    void CatchUp();
    Part& Bind(std::size_t slot);
    void Apply(std::size_t slot, const PartPose& pose);

    AnimationPlayer player_;
    double sinceTick_ = 0;     ///< seconds of the frames since the last tick
    std::vector<Part> parts_;  ///< by pose slot
    std::set<std::string> reportedMissing_;
};

}  // namespace platform
