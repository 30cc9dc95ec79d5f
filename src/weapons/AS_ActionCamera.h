#pragma once
// The optional bullet-time camera of a scene. It hands each new bullet the preset that will follow it;
// when a preset reports a shot that its rule selects (the shot that completes the level, a head shot,
// a long shot; always a kill), it takes the shot over: the bullet flies in slow motion through the
// time scale, seen from the preset's angle, then the strike and the animal's fall, and the view is
// given back. While it plays the head-up layers are hidden, every other camera is off and the hunt
// holds its clock and look (they ask `playing()`). A tap skips it.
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

namespace game {

class AS_ActionPreset;
class AS_Bullet;
class AS_BulletHiter;

class AS_ActionCamera : public platform::Component {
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
    /// Metres from the shooting point to the strike that make a long shot.
    float longShotDistance = 60;
    /// Whether shots may be filmed now (the hunt is on, not paused or over); unset = always.
    std::function<bool()> huntRunning;
    /// Whether killing `animal` completes the level; unset = never.
    std::function<bool(const platform::GameObject& animal)> finishesHunt;

    /// The preset for the next bullet: the first live, enabled one; null when none, when the camera
    /// is switched off or busy, or when the hunt is not running.
    virtual AS_ActionPreset* GetPresets();

    /// From a preset: `bullet` heads for `zone` at `point`. Takes the shot over when the rule selects
    /// it and nothing stands in between. True when it films this bullet.
    bool Consider(const Style& style, AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point);
    /// From a preset: the filmed bullet struck a zone at `point`.
    void Strike(const AS_Bullet& bullet, platform::Vec3 point);
    /// From a preset: a bullet ended on a strike; the filmed one may have met something else.
    void BulletEnded();
    /// Ends the shot now: time scale, cameras and head-up layers as they were.
    void Finish();

    /// Whether a shot is being filmed.
    bool playing() const { return phase_ != Phase::Idle; }
    /// Whether this frame's input went to the film: it plays, or it ended on this frame (the tap that
    /// skipped it is not also a click on the view).
    bool holdsInput() const;
    /// Whether the rule selects a strike of `bullet` on `zone` at `point` (a kill it films).
    bool Selects(const AS_Bullet& bullet, const AS_BulletHiter& zone, platform::Vec3 point) const;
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

    bool Enabled() const;
    bool LineOfSight(const AS_Bullet& bullet, const AS_BulletHiter& zone, platform::Vec3 point) const;
    void Begin(const Style& style, AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point);
    void StrikeAt(platform::Vec3 point, bool onZone);
    void SetScale(float scale);
    void HideHud();
    void TakeView();
    void Follow(const AS_Bullet& bullet);
    void WatchStrike(float orbitDegrees);
    /// Lifts a camera point clear of the ground under it.
    platform::Vec3 AboveGround(platform::Vec3 p) const;

    Phase phase_ = Phase::Idle;
    Style style_;
    platform::Ref<AS_Bullet> bullet_;
    /// The last bullet weighed: only its first report counts, the nearest zone on its path.
    platform::Ref<AS_Bullet> weighed_;
    platform::Vec3 aim_{0, 0, 0};
    platform::Vec3 dir_{0, 0, 1};
    float clock_ = 0;
    float afterLimit_ = 0;
    double savedScale_ = 1, savedFixed_ = 0.02;
    std::vector<platform::Ref<platform::Camera>> switchedOff_;
    std::vector<Hidden> hidden_;
    bool viewOn_ = false;
    long endedFrame_ = -1;
};

}  // namespace game
