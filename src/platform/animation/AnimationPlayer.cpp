/*
 * Keeps a list of clip states, moves their times and weights on, and mixes them into one pose.
 * Play and CrossFade set up the states and their targets; Update then advances them, drops those
 * faded out, starts a queued clip and calls Blend. Clips share pose slots by part name, and a
 * state's index selects both its clip and that clip's slot list, so clips_ and slots_ must stay
 * the same length and order.
 */
#include "platform/animation/AnimationPlayer.h"

#include <algorithm>

namespace platform {

void AnimationPlayer::AddClip(AnimationClipPtr clip) {
    if (!clip) return;
    if (defaultClip_.empty()) defaultClip_ = clip->name;
    for (std::size_t i = 0; i < clips_.size(); ++i) {
        if (clips_[i]->name != clip->name) continue;
        // A state playing the old clip switches to the new one and keeps its time and weight. Its
        // tracks must match the slot list rebuilt below, and the pointer has to be copied before
        // the move empties it.
        for (auto& s : states_)
            if (s.index == i) s.clip = clip;
        clips_[i] = std::move(clip);
        MapSlots(i);
        return;
    }
    clips_.push_back(std::move(clip));
    slots_.emplace_back();
    MapSlots(clips_.size() - 1);
}

int AnimationPlayer::Slot(const std::string& part) {
    for (std::size_t i = 0; i < pose_.names.size(); ++i)
        if (pose_.names[i] == part) return static_cast<int>(i);
    // Slots are never removed or reordered, so numbers stored in slots_, and by users of the pose,
    // stay valid as clips are added.
    pose_.names.push_back(part);
    pose_.parts.emplace_back();
    return static_cast<int>(pose_.names.size() - 1);
}

void AnimationPlayer::MapSlots(std::size_t clip) {
    auto& slots = slots_[clip];
    slots.clear();
    for (const auto& track : clips_[clip]->tracks) slots.push_back(Slot(track.part));
}

const AnimationClipPtr* AnimationPlayer::Find(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return &c;
    return nullptr;
}

const AnimationClip* AnimationPlayer::GetClip(const std::string& name) const {
    auto c = Find(name);
    return c ? c->get() : nullptr;
}

std::vector<std::string> AnimationPlayer::ClipNames() const {
    std::vector<std::string> out;
    for (auto& c : clips_) out.push_back(c->name);
    return out;
}

AnimationPlayer::State* AnimationPlayer::StateOf(const std::string& name) {
    for (auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

const AnimationPlayer::State* AnimationPlayer::StateOf(const std::string& name) const {
    for (auto& s : states_)
        if (s.clip->name == name) return &s;
    return nullptr;
}

// The argument must be the element inside clips_, not a copy, because IndexOf works by subtracting
// addresses. A new state starts at weight 0, which lets CrossFade bring it in gradually. The
// returned reference holds until states_ next changes.
AnimationPlayer::State& AnimationPlayer::Restart(const AnimationClipPtr& clip) {
    State* s = StateOf(clip->name);
    if (!s) {
        states_.push_back({});
        s = &states_.back();
        s->clip = clip;
        s->index = IndexOf(&clip);
    }
    if (s->finished) {
        s->time = 0;
        s->finished = false;
    }
    return *s;
}

bool AnimationPlayer::Play(const std::string& name) {
    auto clip = Find(name);
    if (!clip) return false;
    // A copy, because the assign below replaces the whole list. It carries over the time of a clip
    // that is already running.
    State kept = Restart(*clip);
    kept.weight = 1;
    kept.target = 1;
    kept.fadeRate = 0;
    states_.assign(1, kept);
    restWeight_ = 0;
    queued_.clear();
    return true;
}

bool AnimationPlayer::CrossFade(const std::string& name, float fadeLength) {
    // Written as a negation so that NaN, like zero and negative lengths, takes the immediate path
    // and never reaches the division.
    if (!(fadeLength > 0)) return Play(name);
    auto clip = Find(name);
    if (!clip) return false;
    // A fade of 0.5 s gives a rate of 2 per second, so an update of 0.1 s moves a weight by 0.2. A
    // clip already at 0.6 arrives sooner than one starting at 0.
    float rate = 1.0f / fadeLength;
    State& s = Restart(*clip);
    s.target = 1;
    s.fadeRate = rate;
    for (auto& other : states_) {
        if (&other == &s) continue;
        other.target = 0;
        other.fadeRate = rate;
    }
    restRate_ = rate;
    queued_.clear();
    return true;
}

bool AnimationPlayer::PlayQueued(const std::string& name) {
    if (!Find(name)) return false;
    if (!isPlaying()) return Play(name);
    // There is one place in the queue, so a later call replaces the earlier name. A running loop
    // does not finish by itself, so the queued clip waits until that loop is stopped or faded out.
    queued_ = name;
    return true;
}

void AnimationPlayer::Stop() {
    states_.clear();
    queued_.clear();
    restWeight_ = 1;
    restRate_ = 0;
}

void AnimationPlayer::Stop(const std::string& name) {
    std::erase_if(states_, [&](const State& s) { return s.clip->name == name; });
    // Removing the last state is a full stop: it also drops the queued clip and gives the rest
    // pose its full weight back.
    if (states_.empty()) Stop();
}

bool AnimationPlayer::IsPlaying(const std::string& name) const {
    auto s = StateOf(name);
    return s && !s->finished;
}

bool AnimationPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const State& s) { return !s.finished; });
}

float AnimationPlayer::Length(const std::string& name) const {
    auto c = GetClip(name);
    return c ? c->length : 0;
}

float AnimationPlayer::NormalizedTime(const std::string& name) const {
    auto s = StateOf(name);
    if (!s) return 0;
    if (s->clip->length <= 0) return s->finished ? 1 : 0;
    return s->time / s->clip->length;
}

float AnimationPlayer::Time(const std::string& name) const {
    auto s = StateOf(name);
    return s ? s->time : 0;
}

float AnimationPlayer::Weight(const std::string& name) const {
    auto s = StateOf(name);
    return s ? s->weight : 0;
}

void AnimationPlayer::Update(float dt) {
    // Returning here leaves times, fades and the queue untouched, and pose_ keeps its last blend.
    if (!onScreen && !playWhenOffscreen) return;
    if (!(dt > 0)) dt = 0;  // also NaN
    for (auto& s : states_) {
        if (!s.finished) {
            s.time += dt;
            if (s.clip->wrapMode == WrapMode::Once && s.time >= s.clip->length) {
                // Pinned to the end so that an overshoot does not show in the time. The state
                // keeps its weight, so Blend goes on sampling the last pose.
                s.time = std::max(s.clip->length, 0.0f);
                s.finished = true;
            }
        }
        if (s.fadeRate > 0) s.weight = MoveTowards(s.weight, s.target, s.fadeRate * dt);
    }
    restWeight_ = MoveTowards(restWeight_, 0, restRate_ * dt);
    // The target is tested as well because a clip that has just begun to fade in also has weight 0
    // and must stay.
    std::erase_if(states_, [](const State& s) { return s.target <= 0 && s.weight <= 0; });
    if (!queued_.empty() && !isPlaying()) {
        // Taken into a local because Play clears queued_ while holding its argument by reference.
        // Starting it before Blend puts the new clip's first pose into this same update.
        std::string next = std::move(queued_);
        queued_.clear();
        Play(next);
    }
    Blend();
}

void AnimationPlayer::Blend() {
    sums_.assign(pose_.names.size(), Accumulator{});
    for (const auto& s : states_) {
        if (s.weight <= 0) continue;
        float t = s.clip->LocalTime(s.time);
        const auto& slots = slots_[s.index];
        // Tracks added to a clip after it was added here have no slot and are left out.
        std::size_t tracks = std::min(s.clip->tracks.size(), slots.size());
        for (std::size_t k = 0; k < tracks; ++k) {
            const PartTrack& track = s.clip->tracks[k];
            Accumulator& a = sums_[static_cast<std::size_t>(slots[k])];
            float w = s.weight;
            // Position, scale and rotation sum their weights separately, so a clip without keys
            // for one channel does not drag that channel toward zero.
            if (!track.position.empty()) {
                a.position += SampleKeys(track.position, t) * w;
                a.positionWeight += w;
            }
            if (!track.scale.empty()) {
                a.scale += SampleKeys(track.scale, t) * w;
                a.scaleWeight += w;
            }
            if (!track.rotation.empty()) {
                Quat q = SampleKeys(track.rotation, t);
                // The first rotation to reach the part sets the side that the later ones are
                // flipped to.
                if (a.rotationWeight <= 0) a.reference = q;
                glm::vec4 v(q.x, q.y, q.z, q.w);
                // q and -q are the same rotation; add them on the same side so they never cancel.
                if (glm::dot(a.reference, q) < 0) v = -v;
                a.rotation += v * w;
                a.rotationWeight += w;
            }
        }
    }
    for (std::size_t i = 0; i < sums_.size(); ++i) {
        const Accumulator& a = sums_[i];
        PartPose& p = pose_.parts[i];
        p = PartPose{};
        float covered = std::max({a.positionWeight, a.rotationWeight, a.scaleWeight});
        if (covered <= 0) continue;
        // One clip at 0.25 against a rest weight of 0.75 gives 0.25. Clips at 0.4 and 0.6 with the
        // rest at 0 give 1, even though neither is at full weight.
        p.weight = covered / (covered + restWeight_);
        if (a.positionWeight > 0) {
            p.hasPosition = true;
            // Dividing by the channel's own weight makes this an average: x 0 at weight 0.25 and x
            // 4 at weight 0.75 give 3.
            p.position = a.position / a.positionWeight;
        }
        if (a.scaleWeight > 0) {
            p.hasScale = true;
            p.scale = a.scale / a.scaleWeight;
        }
        // Opposing rotations can sum to almost nothing, which has no direction to normalise; the
        // part's rotation is then left alone.
        if (a.rotationWeight > 0 && glm::length(a.rotation) > 1e-8f) {
            p.hasRotation = true;
            glm::vec4 n = glm::normalize(a.rotation);
            p.rotation = Quat(n.w, n.x, n.y, n.z);
        }
    }
}

}  // namespace platform
