#pragma once
// The short life of a shot's impact: the object's child pieces (its direct children with a renderer;
// a child with a burst of its own moves on its own) fly out from the struck surface (the
// object's forward, which the bullet turns along the surface's normal), fall, grow and fade, and are
// hidden when it is over. It runs on the game's clock, so a strike filmed slowly bursts slowly, and
// one made while the world holds still (the bullet camera flying the shot again) waits unseen.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"

#include <vector>

namespace platform {
class MeshRenderer;
}  // namespace platform

namespace game::weapons {

class ImpactBurst : public platform::Component {
public:
    float seconds = 0.8f;   ///< from the strike until the pieces are gone
    float speed = 1.5f;     ///< metres a second the pieces leave at
    float scatter = 0.5f;   ///< sideways share of that speed, drawn for each piece
    float gravity = 9.81f;  ///< metres a second squared pulling the pieces down
    float drag = 0;         ///< share of their speed the pieces lose each second
    float growth = 1;       ///< size a piece ends at, as a multiple of its own

    void Start() override;
    void Update() override;

    /// Game seconds since the strike (tests).
    float age() const { return age_; }

private:
    struct Piece {
        platform::Ref<platform::MeshRenderer> renderer;
        platform::Vec3 velocity{0, 0, 0};
        platform::Vec3 size{1, 1, 1};
        float alpha = 1;
    };
    std::vector<Piece> pieces_;
    float age_ = 0;
};

}  // namespace game::weapons
