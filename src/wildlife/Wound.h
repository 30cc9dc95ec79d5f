#pragma once
// The wound of an animal struck without dying. It bleeds: a trail of marks on the ground where it goes,
// weakness over its last seconds, and death within a time set by the wound, sooner the harder it was
// struck. A death by bleeding is booked as a kill by the strike that caused it, where it falls.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

namespace game::wildlife {

class Wound : public platform::Component {
public:
    /// Seconds from the strike to the death: a strike that took nearly all the health it found, and a
    /// graze.
    static constexpr float kShortestBleed = 4;
    static constexpr float kLongestBleed = 20;
    /// Over its last seconds the animal slows, down to this share of its wounded pace.
    static constexpr float kWeakSeconds = 3;
    static constexpr float kWeakest = 0.25f;
    /// Ground between two blood marks, metres, and the longest wait for the next one at a stand.
    static constexpr float kMarkSpacing = 0.7f;
    static constexpr float kMarkEverySeconds = 1.5f;
    /// Seconds a blood mark stays on the ground.
    static constexpr double kMarkSeconds = 120;

    /// The mark left on the ground; none leaves no trail.
    platform::Template bloodMark;

    /// Seconds a strike taking `share` of the health it found leaves to live.
    static float BleedSeconds(float share);

    /// A strike of `damage` on `health` that left the animal standing: the death comes no later than
    /// that strike's bleeding allows. The latest strike's kind and push are the ones booked.
    void Take(int damage, int health, int suffix, platform::Vec3 dir);
    /// Scaled seconds left to live.
    double timeLeft() const;
    /// Share of its wounded pace the animal still has: 1, then down to kWeakest at the end.
    float strength() const;

    void Update() override;

private:
    void MarkStep();
    void DropMark(platform::Vec3 at);

    double deathAt_ = 0;
    bool struck_ = false;
    int suffix_ = 0;
    platform::Vec3 dir_{0, 0, 0};
    bool marked_ = false;
    platform::Vec3 lastMark_{0, 0, 0};
    double lastMarkTime_ = 0;
    int marks_ = 0;
};

}  // namespace game::wildlife
