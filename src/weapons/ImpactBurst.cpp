#include "weapons/ImpactBurst.h"

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Render.h"

#include <algorithm>
#include <functional>

namespace game::weapons {

using namespace platform;

void ImpactBurst::Start() {
    Vec3 out = transform().forward();
    // Its own draws, seeded by where it is: a look must not move the game's random sequence (which
    // places and turns the animals).
    Vec3 at = transform().position();
    Random random(static_cast<unsigned>(std::hash<float>{}(at.x) ^ (std::hash<float>{}(at.y) << 1) ^
                                        (std::hash<float>{}(at.z) << 2)));
    for (Transform* child : transform().children()) {
        auto* r = child->gameObject().GetComponent<MeshRenderer>();
        if (!r) continue;
        Vec3 aside = random.insideUnitSphere() * scatter;
        Vec3 v = (out + aside - out * glm::dot(aside, out)) * speed * random.Range(0.6f, 1.2f);
        float alpha = r->material ? r->material->color.a : 1;
        pieces_.push_back({r, v, r->transform().localScale, alpha});
        r->visible = false;  // until its first frame of game time
    }
}

void ImpactBurst::Update() {
    if (pieces_.empty()) return;
    float dt = static_cast<float>(engine().time().deltaTime);
    if (dt <= 0 && age_ <= 0) return;  // made while the world holds still: it bursts once time runs
    if (age_ <= 0)
        for (Piece& p : pieces_)
            if (auto* r = p.renderer.get()) r->visible = true;
    age_ += dt;
    float along = std::min(1.0f, age_ / std::max(seconds, 1e-3f));
    for (Piece& p : pieces_) {
        MeshRenderer* r = p.renderer.get();
        if (!r) continue;
        if (along >= 1) {
            r->visible = false;
            continue;
        }
        p.velocity += Vec3{0, -gravity, 0} * dt;
        p.velocity *= std::max(0.0f, 1 - drag * dt);
        Transform& t = r->transform();
        t.SetPosition(t.position() + p.velocity * dt);
        t.localScale = p.size * (1 + (growth - 1) * along);
        // Fades over its second half, so the burst is seen whole first.
        if (r->material) r->material->color.a = p.alpha * std::min(1.0f, 2 * (1 - along));
    }
    if (along >= 1) pieces_.clear();
}

}  // namespace game::weapons
