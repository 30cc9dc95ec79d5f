/*
 * Shares out full and thinned stepping over the herd by a score in which lower means more
 * important. Update starts Rank every few frames; Rank drops the animals that are gone, scores the
 * rest, splits them at the full-detail limit, and then Thin and Balance spread the turns of the
 * thinned ones. The cadence is kept on each animal and read back from it, so the next ranking
 * builds on the last. Struck works between rankings and leaves a time stamp that Score honours.
 */
#include "wildlife/HerdDetail.h"

#include "wildlife/Animal.h"

#include "platform/Engine.h"
#include "platform/Render.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace game::wildlife {

using namespace platform;

namespace {

/// Added to the score of an animal out of view, so every one in view ranks before it.
constexpr float kOutOfView = 1e6f;

/// Half the angle between opposite corners of the camera's view, in degrees.
float HalfView(const Camera& camera) {
    // A 60 degree field of view at an aspect of 16:9 gives about 49.7 degrees, a cone that reaches
    // the corners of the picture and so takes in a little more than is shown.
    float a = camera.aspect();
    float t = std::tan(glm::radians(camera.fieldOfView * 0.5f));
    return glm::degrees(std::atan(t * std::sqrt(1 + a * a)));
}

}  // namespace

void HerdDetail::Join(Animal& animal) {
    // Each animal is held once; a second entry would take up another place in the ranking.
    for (const auto& m : herd_)
        if (m.animal.get() == &animal) return;
    herd_.push_back({platform::Ref<Animal>(&animal)});
}

void HerdDetail::Struck(Animal& animal) {
    for (auto& m : herd_) {
        if (m.animal.get() != &animal) continue;
        // The stamp makes the following rankings keep the animal in front. No other animal is
        // thinned in exchange until the next ranking, so the full ones may exceed fullDetail for a
        // few frames.
        m.struckUntil = engine().time().time + kStruckSeconds;
        if (!animal.cadence().everyFrame()) animal.SetCadence({});
        return;
    }
}

void HerdDetail::Update() {
    long frame = engine().time().frameCount;
    // The start value of -1 makes the first Update rank at once; after a ranking at frame 100 the
    // next comes at 115 by default.
    if (rankedAt_ >= 0 && frame - rankedAt_ < rankFrames) return;
    rankedAt_ = frame;
    Rank();
}

Camera* HerdDetail::Viewer() {
    // The camera found is kept while it is active and enabled, and only then looked up again.
    if (Camera* c = camera_.get(); c && c->isActiveAndEnabled()) return c;
    camera_ = Camera::main(engine());
    return camera_.get();
}

float HerdDetail::Score(const Member& m, Vec3 eye, const Camera* camera) const {
    const Animal& a = *m.animal;
    // Distances are never negative, so -1 ranks before every animal not struck lately.
    if (m.struckUntil > engine().time().time) return -1;
    bool full = a.cadence().everyFrame();
    Vec3 to = a.transform().position() - eye;
    float d = glm::length(to);
    bool inView = true;  // without a camera, distance alone ranks
    if (camera && d > 1e-3f) {
        float half = std::min(HalfView(*camera) + (full ? kKeepWiderDegrees : 0), 180.0f);
        inView = glm::dot(to / d, ForwardOf(camera->transform().rotation())) >= std::cos(glm::radians(half));
    }
    // A full animal 100 away counts as 80, so a thinned one in view must come nearer than 80 to
    // rank before it.
    return (inView ? 0 : kOutOfView) + d * (full ? kKeepNearer : 1);
}

void HerdDetail::Rank() {
    // Must come first: the steps below, Thin and Balance included, dereference the animals
    // unchecked.
    std::erase_if(herd_, [](const Member& m) { return !m.animal; });
    Camera* camera = Viewer();
    Vec3 eye = camera ? camera->transform().position() : transform().position();
    for (auto& m : herd_) m.score = Score(m, eye, camera);

    std::vector<std::size_t> order(herd_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // An interval of 1 or less turns thinning off by making the whole herd full. Otherwise 40
    // animals with the default limit give 28 full and 12 thinned.
    auto full = static_cast<std::size_t>(std::clamp(thinInterval > 1 ? fullDetail : count(), 0, count()));
    std::nth_element(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(full), order.end(),
                     [&](std::size_t a, std::size_t b) {
                         // Equal scores fall back to the herd index, so ties are settled the same
                         // way each time.
                         return herd_[a].score != herd_[b].score ? herd_[a].score < herd_[b].score : a < b;
                     });

    std::vector<int> turns(static_cast<std::size_t>(std::max(thinInterval, 1)), 0);
    // This pass finishes counting the turns already taken before the next one hands out phases, so
    // Thin sees the true load.
    for (std::size_t i = 0; i < order.size(); ++i) {
        Animal& a = *herd_[order[i]].animal;
        StepCadence c = a.cadence();
        if (i < full) {
            if (!c.everyFrame()) a.SetCadence({});
        } else if (c.interval == thinInterval && c.phase >= 0 && c.phase < thinInterval) {
            ++turns[static_cast<std::size_t>(c.phase)];
        }
    }
    for (std::size_t i = full; i < order.size(); ++i) {
        Animal& a = *herd_[order[i]].animal;
        // An animal already thinned at this interval keeps its phase; one that was full, or
        // thinned at another interval, gets a new one.
        if (a.cadence().interval != thinInterval) Thin(a, turns);
    }
    Balance(turns);
}

void HerdDetail::Thin(Animal& a, std::vector<int>& turns) {
    auto phase = static_cast<int>(std::min_element(turns.begin(), turns.end()) - turns.begin());
    ++turns[static_cast<std::size_t>(phase)];
    a.SetCadence({thinInterval, phase});
}

// Animals made full leave gaps in their phases; one thinned animal at a time moves from the
// busiest phase to the idlest until they differ by one at most.
void HerdDetail::Balance(std::vector<int>& turns) {
    // Turns of 3, 0 and 1 become 2, 1 and 1 after one move, and the loop ends.
    for (;;) {
        auto [lo, hi] = std::minmax_element(turns.begin(), turns.end());
        if (*hi - *lo <= 1) return;
        int from = static_cast<int>(hi - turns.begin()), to = static_cast<int>(lo - turns.begin());
        auto m = std::find_if(herd_.begin(), herd_.end(), [&](const Member& m) {
            return m.animal->cadence() == StepCadence{thinInterval, from};
        });
        if (m == herd_.end()) return;
        m->animal->SetCadence({thinInterval, to});
        --*hi;
        ++*lo;
    }
}

int HerdDetail::thinnedCount() const {
    return static_cast<int>(std::count_if(
        herd_.begin(), herd_.end(), [](const Member& m) { return m.animal && !m.animal->cadence().everyFrame(); }));
}

std::vector<int> HerdDetail::turnsPerPhase() const {
    std::vector<int> turns(static_cast<std::size_t>(std::max(thinInterval, 1)), 0);
    for (const auto& m : herd_) {
        if (!m.animal) continue;
        StepCadence c = m.animal->cadence();
        // Phases that lie beyond the present interval are left out.
        if (!c.everyFrame() && c.phase >= 0 && c.phase < static_cast<int>(turns.size()))
            ++turns[static_cast<std::size_t>(c.phase)];
    }
    return turns;
}

}  // namespace game::wildlife
