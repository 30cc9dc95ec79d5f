/*
 * Drives a clip player from the engine's frames and writes its blended pose onto the named child
 * objects. Step sums the frame times and, on a turn of the cadence, hands the sum to Tick, which
 * updates the player and applies the parts whose weight is above 0. Play, CrossFade, PlayQueued
 * and Stop run CatchUp first, so the time already counted goes to the clips as they were. The
 * player's pose slots also index parts_, so Bind can cache by slot.
 */
#include "platform/animation/Animation.h"

#include "platform/Engine.h"
#include "platform/animation/AnimationSystem.h"

namespace platform {

void Animation::Awake() {
    for (auto& c : clips) player_.AddClip(c);
    if (!clip.empty()) player_.SetDefaultClip(clip);
}

void Animation::OnEnable() { engine().Service<AnimationSystem>().Register(*this); }

void Animation::Start() {
    if (playAutomatically && !player_.isPlaying() && player_.HasClip(player_.defaultClip())) player_.Play();
}

void Animation::OnDisable() {
    if (auto* system = engine().GetSystem<AnimationSystem>()) system->Unregister(*this);
}

bool Animation::Checked(const std::string& name, bool ok) {
    // Logged once per name: callers may ask for the same missing clip every frame.
    if (!ok && reportedMissing_.insert(name).second)
        engine().log().Warning("Animation on '" + gameObject().name + "' has no clip '" + name + "'");
    return ok;
}

Animation::Part& Animation::Bind(std::size_t slot) {
    if (parts_.size() <= slot) parts_.resize(slot + 1);
    Part& part = parts_[slot];
    // A null raw pointer on a bound part means the search found no child. That result is kept too,
    // so a missing name costs one search until RebindParts.
    if (part.bound && (part.object || !part.object.raw())) return part;
    // New, or its object was destroyed: look again.
    part = Part{};
    part.bound = true;
    if (Transform* t = transform().Find(player_.pose().names[slot])) {
        part.object.Reset(&t->gameObject());
        part.restPosition = t->localPosition;
        part.restRotation = t->localRotation;
        part.restScale = t->localScale;
    }
    return part;
}

void Animation::Apply(std::size_t slot, const PartPose& pose) {
    Part& part = Bind(slot);
    GameObject* object = part.object.get();
    if (!object) return;
    Transform& t = object->transform();
    float w = pose.weight;
    // Weight 0.25 from rest x 0 toward x 2 gives 0.5. Blending from the stored rest, not the
    // current value, keeps repeated frames from creeping toward the pose.
    if (pose.hasPosition) t.localPosition = w >= 1 ? pose.position : Lerp(part.restPosition, pose.position, w);
    if (pose.hasRotation) t.localRotation = w >= 1 ? pose.rotation : Slerp(part.restRotation, pose.rotation, w);
    if (pose.hasScale) t.localScale = w >= 1 ? pose.scale : Lerp(part.restScale, pose.scale, w);
}

void Animation::Tick(float dt) {
    player_.Update(dt);
    const auto& parts = player_.pose().parts;
    for (std::size_t i = 0; i < parts.size(); ++i)
        if (parts[i].weight > 0) Apply(i, parts[i]);
}

void Animation::CatchUp() {
    if (sinceTick_ <= 0) return;  // always so at every frame's cadence
    player_.Update(static_cast<float>(sinceTick_));
    sinceTick_ = 0;
}

void Animation::Step(long frame, double dt) {
    sinceTick_ += dt;
    if (!cadence.Due(frame)) return;
    float step = static_cast<float>(sinceTick_);
    sinceTick_ = 0;
    Tick(step);
}

}  // namespace platform
