#pragma once
// Level of detail for a big herd. At most `fullDetail` animals, those that matter most, are stepped
// every frame. The others are thinned: they think, walk and animate only on their turn, every
// `thinInterval`-th frame, by the time since their last turn, with their turns spread evenly over
// the frames. An animal thinned stands still between its turns, drawn and hit where it stands.
//
// What matters most: an animal struck lately, then those in the main camera's view nearest first,
// then the rest nearest first. The herd is ranked every `rankFrames` frames; an animal keeps its
// detail unless another is clearly more important (a full one counts as nearer and its view as
// wider), so one near the boundary does not flip at every ranking. No level of the game has as many
// animals as `fullDetail`: they all play as if nothing were thinned.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace platform {
class Camera;
}

namespace game::wildlife {

class Animal;

class HerdDetail : public platform::Component {
public:
    int fullDetail = 28;
    int thinInterval = 10;
    int rankFrames = 15;

    /// A full animal's distance counts this much shorter when ranked...
    static constexpr float kKeepNearer = 0.8f;
    /// ...and the camera's view this much wider for it, each way.
    static constexpr float kKeepWiderDegrees = 10;
    /// How long a struck animal stays full, whatever the ranking says.
    static constexpr double kStruckSeconds = 10;

    /// Takes a living animal into the ranking; it is full until ranked.
    void Join(Animal& animal);
    /// The animal was struck: full at once, brought up to date this frame, and kept full a while.
    void Struck(Animal& animal);
    /// Ranks the herd now.
    void Rank();

    void Update() override;

    /// Animals ranked, and how many of them are thinned (for tests and the bench).
    int count() const { return static_cast<int>(herd_.size()); }
    int thinnedCount() const;
    /// How many thinned animals have their turn at each phase (index = phase).
    std::vector<int> turnsPerPhase() const;

private:
    struct Member {
        platform::Ref<Animal> animal;
        double struckUntil = -1;
        float score = 0;
    };
    float Score(const Member& m, platform::Vec3 eye, const platform::Camera* camera) const;
    platform::Camera* Viewer();
    /// Thins `a` at the phase with the fewest turns.
    void Thin(Animal& a, std::vector<int>& turns);
    void Balance(std::vector<int>& turns);

    std::vector<Member> herd_;
    long rankedAt_ = -1;
    platform::Ref<platform::Camera> camera_;
};

}  // namespace game::wildlife
