#pragma once
// The automation command `aim TAG [head|heart|lungs|body]`: turns the view onto the nearest live object
// with that tag by dragging a finger over the screen, as a player would, and follows it until the view
// has settled on it (at most the command's frames; the finger then lifts). It aims at the named hit
// zone of the object (its body by default), else at its first collider, leading it as a good shot
// would: the sight goes where the equipped gun's bullet, zeroed as it is, falls and drifts onto that
// point in the hunt's wind. While the bullet camera's film plays, it waits for the player's view to
// come back first.
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <optional>
#include <string>

namespace platform {
class Automation;
class Engine;
}  // namespace platform

namespace content::hunt {

class AimDriver : public platform::Component {
public:
    /// Finger id of the aiming drags (the automation's taps use 900).
    static constexpr int kFinger = 901;
    /// Share of the remaining angle each sixtieth of a second's drag asks for.
    static constexpr float kGain = 0.35f;
    /// The aim ends once the view has stayed this close to the target (degrees) for so many frames.
    static constexpr float kSettledDegrees = 0.1f;
    static constexpr int kSettledFrames = 8;
    /// Longest finger move in one frame, pixels.
    static constexpr float kMaxMove = 250;

    std::string tag;
    /// The hit kind of the zone aimed at (data/HitZones).
    int zone = 0;
    int framesLeft = 0;
    /// Real time after which a film still playing fails the aim.
    double filmDeadline = 0;
    platform::Automation* automation = nullptr;

    /// Where the driver aims on `target`: the middle of its zone of hit kind `zone`.
    static platform::Vec3 AimPoint(platform::GameObject& target, int zone);
    /// A yes or no is no zone: refused, rather than taken as the hit kind 0 or 1.
    static platform::Vec3 AimPoint(platform::GameObject& target, bool head) = delete;
    /// The nearest live, active object tagged `tag` to `from`, or null.
    static platform::GameObject* Nearest(platform::Engine& engine, const std::string& tag, platform::Vec3 from);
    /// Where the sight goes, seen from `eye`, for the equipped gun's bullet to strike `point`.
    platform::Vec3 Lead(platform::Vec3 eye, platform::Vec3 point) const;
    /// Whether the bullet camera's film holds the player's look.
    static bool FilmPlaying(platform::Engine& engine);

    void Update() override;

private:
    void Release();
    void Finish();
    bool InStroke(platform::Vec2 p) const;

    enum class Finger { Up, Down };
    Finger finger_ = Finger::Up;
    platform::Vec2 at_{0, 0};
    platform::Ref<platform::GameObject> target_;
    std::optional<platform::Vec3> lastWant_;  ///< the direction to the target a frame ago
    int settledFrames_ = 0;
};

/// Registers `aim` with the automation driver.
void RegisterAimCommand(platform::Engine& engine, platform::Automation& automation);

}  // namespace content::hunt
