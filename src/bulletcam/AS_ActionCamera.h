#pragma once
// The optional bullet-time camera of a scene. It hands each new bullet the preset that will report on
// it; when a preset reports a strike that did what its rule selects (the kill that completes the level,
// a head-shot kill, a long-shot kill), it films that shot as it happened: the world holds still while
// the bullet flies its path again from the preset's angle, then the strike and the animal's fall play
// slowly, and the view is given back. The outcome is known before the film starts, so a film never
// shows a kill that did not happen. While it plays the head-up layers are hidden, every other camera
// is off and the hunt holds its clock and look (they ask `playing()`). A tap skips it.
#include "weapons/BulletPath.h"
#include "weapons/BulletWatch.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Object.h"
#include "platform/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
class Camera;
class CanvasGroup;
}  // namespace platform

namespace game::wildlife {
class DamageManager;
}  // namespace game::wildlife
namespace game::weapons {
class AS_ActionPreset;
class AS_Bullet;
class AS_BulletHiter;
}  // namespace game::weapons

namespace game::bulletcam {

using namespace game::wildlife;
using namespace game::weapons;

class AS_ActionCamera : public BulletWatch {
public:
    /// How a preset films a shot. Seconds are real seconds.
    struct Style {
        bool followBullet = false;  ///< the camera rides behind the bullet during the flight
        bool watchTarget = false;   ///< the camera waits beside the target during the flight
        float flightSeconds = 0;    ///< the flight is slowed to last about this long; 0 = normal speed
        bool cutToStrike = false;   ///< at the strike the camera stands beside the target
        float strikeScale = 1;      ///< time scale from the strike on
        float afterSeconds = 1.5f;  ///< how long the strike and the fall are shown
    };
    /// Which shots are filmed (preference "BulletCameraShots"). Each takes in the ones before it.
    enum class Shots { Finishing, Head, Long };

    std::vector<platform::Ref<AS_ActionPreset>> Presets;
    /// The camera it films with; disabled while idle.
    platform::Ref<platform::Camera> view;
    /// Head-up layers hidden while it plays.
    std::vector<platform::Ref<platform::CanvasGroup>> hideWhilePlaying;
    /// Components that draw over the view in the immediate-mode pass (the kill's distance label),
    /// switched off while it plays: the film carries no text.
    std::vector<platform::Ref<platform::Component>> quietWhilePlaying;
    /// Metres from the shooting point to the strike that make a long shot.
    float longShotDistance = 60;
    /// Whether shots may be filmed now (the hunt is on, not paused or over); unset = always.
    std::function<bool()> huntRunning;
    /// Whether killing `animal` completes the level; unset = never.
    std::function<bool(const platform::GameObject& animal)> finishesHunt;

    /// The preset for the next bullet: the first live, enabled one; null when none, when the camera
    /// is switched off or busy, or when the hunt is not running.
    AS_ActionPreset* GetPresets() override;

    /// From a preset: `bullet` is about to deal its damage to `zone`. Notes what the strike may do.
    void BeforeStrike(AS_Bullet& bullet, const AS_BulletHiter& zone);
    /// From a preset: the strike noted by BeforeStrike has been dealt at `point`. Films it when it
    /// killed and the rule selects it; true when it does.
    bool AfterStrike(const Style& style, AS_Bullet& bullet, const AS_BulletHiter& zone, platform::Vec3 point);
    /// Ends the shot now: time scale, cameras and head-up layers as they were.
    void Finish();

    /// Whether a shot is being filmed.
    bool playing() const { return phase_ != Phase::Idle; }
    /// Whether this frame's input went to the film: it plays, or it ended on this frame (the tap that
    /// skipped it is not also a click on the view).
    bool holdsInput() const;
    /// Whether the rule selects a kill: the one that completes the level, a head shot, one from
    /// `distance` metres.
    bool Selects(bool finishing, bool head, float distance) const;
    static Shots ShotsFromText(const std::string& text);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

    // Visible for testing.
    bool viewTaken() const { return !switchedOff_.empty() || viewOn_; }
    bool struck() const { return phase_ == Phase::After; }

private:
    enum class Phase { Idle, Flight, After };
    struct Hidden {
        platform::Ref<platform::CanvasGroup> group;
        float alpha;
        bool interactable, blocksRaycasts;
    };

    /// What the strike about to be dealt may do, noted before its damage.
    struct Pending {
        platform::Ref<AS_Bullet> bullet;
        const AS_BulletHiter* zone = nullptr;
        platform::Ref<DamageManager> animal;
        bool finishing = false;
        bool head = false;
    };

    bool Enabled() const;
    void Begin(const Style& style, AS_Bullet& bullet, platform::Vec3 point);
    void StrikeAt(platform::Vec3 point);
    void SetScale(float scale);
    void HideHud();
    void TakeView();
    void Follow(platform::Vec3 bulletAt);
    void WatchStrike(float orbitDegrees);
    /// The film's lens: corners darkened, and with its own view a soft blur away from `sharp`.
    void Look(platform::Vec3 sharp);
    /// Lifts a camera point clear of the ground under it.
    platform::Vec3 AboveGround(platform::Vec3 p) const;

    Phase phase_ = Phase::Idle;
    Style style_;
    Pending pending_;
    /// The filmed bullet, flown along its path again.
    platform::Ref<AS_Bullet> bullet_;
    platform::Vec3 from_{0, 0, 0};
    platform::Vec3 aim_{0, 0, 0};
    platform::Vec3 dir_{0, 0, 1};
    BulletPath path_;       ///< the filmed bullet's
    float strikeTime_ = 0;  ///< seconds from its launch to the strike
    float clock_ = 0;
    float afterLimit_ = 0;
    double savedScale_ = 1, savedFixed_ = 0.02;
    std::vector<platform::Ref<platform::Camera>> switchedOff_;
    std::vector<Hidden> hidden_;
    std::vector<platform::Ref<platform::Component>> quieted_;
    bool viewOn_ = false;
    long endedFrame_ = -1;
};

}  // namespace game::bulletcam
