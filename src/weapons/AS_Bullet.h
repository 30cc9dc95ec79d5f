#pragma once
// One bullet (one pellet of a shot). It flies its own path (BulletPath: gravity when its body uses
// it, the air's drag and the hunt's wind) and finds what it strikes itself: each physics step it moves
// to the path's next point and casts a ray over the chord it has just travelled, handing every strike
// on a hit zone to that zone; strikes on anything else only leave an impact effect. A first ray from
// the shooting point resolves near targets before the first step.
#include "weapons/BulletPath.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class Collider;
struct RayHit;
}  // namespace platform

namespace game::weapons {

class AS_ActionPreset;
class AS_BulletHiter;

class AS_Bullet : public platform::Component {
public:
    /// Layers the strike rays see: all but 2, 4, 26, 27 and 29 (the scene's non-solid layers).
    static constexpr std::int32_t ignoreWalkThru = -738197525;

    /// One accepted strike of a ray, for ordering: raw result index, distance from the bullet's
    /// creation point, collider name.
    struct casthit {
        int index = 0;
        float distance = 0;
        std::string name;
    };

    platform::Template ParticleHit;
    bool ParticleSticky = false;
    int Damage = 10;
    std::string DamageMethodName = "ApplyDamage";
    std::string DoHitMethodName = "DoHit";
    float MuzzleVelocity = 790;
    int LifeTime = 3;
    int HitForce = 3000;
    int HitCountMax = 10;
    bool DestroyWhenHit = true;
    float RunningRaylength = 40;
    float FirstRaylength = 20;
    float DetectorLength = 2000;
    std::vector<std::string> IgnoreTag{"Player"};
    std::vector<std::string> DestroyerTag{"scene"};
    /// Optional trace drawn along each strike ray: a model one unit long on its z axis.
    platform::Template lineRenderer;
    float HitDistance = 0;
    /// Where the bullet started (the shooting point).
    platform::Vec3 pointShoot{0, 0, 0};

    bool tagCheck(const std::string& tag) const;
    bool tagDestroyerCheck(const std::string& tag) const;
    /// False if already struck; otherwise remembers the collider and returns true.
    bool hitedCheck(platform::Collider* collider);
    /// Casts one strike ray and handles its strikes; true if any was handled.
    bool RayShoot(bool first);

    // Hooks for the bullet-time camera only.
    void FirstDetectTarget();
    void RunningDetectTarget();
    void PredictionTrajectory();
    bool RayPrediction(platform::Vec3 lastpos, platform::Vec3 currentpos, platform::Vec3 initialPosition, float delta);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    /// The path it flies, fixed at its start.
    const BulletPath& path() const { return path_; }
    /// Stops it where it is (the bullet camera flies it again itself).
    void Rest() { flying_ = false; }

    // Visible for testing.
    bool isDestroyed() const { return destroyed; }
    int hits() const { return hitcount; }
    platform::Vec3 launchDirection() const { return initialDirection; }

private:
    /// The zone on a struck collider's object, if any.
    static AS_BulletHiter* ZoneOf(platform::Collider& collider);
    /// A result the camera hooks may report: a collider strikes would not skip for its tag.
    bool Detectable(const platform::RayHit& hit) const;
    void HandleStrike(const platform::RayHit& hit, platform::Vec3 d, bool first);
    void TraceRay(platform::Vec3 start, platform::Vec3 d, float length);
    std::vector<platform::RayHit> Cast(platform::Vec3 start, platform::Vec3 d, float length) const;

    bool hited = false;
    bool firsthited = false;
    bool destroyed = false;
    platform::Ref<AS_ActionPreset> actionPreset;
    platform::Vec3 initialPosition{0, 0, 0};
    platform::Vec3 initialVelocity{0, 0, 0};
    platform::Vec3 initialDirection{0, 0, 1};
    std::vector<platform::Ref<platform::Collider>> hittedList;
    /// Length of the chord flown in the last physics step.
    float runningmMagnitude = 0;
    platform::Vec3 latestPosition{0, 0, 0};
    int hitcount = 0;
    bool targetdetected = false;
    BulletPath path_;
    float flightTime_ = 0;
    bool flying_ = true;
};

}  // namespace game::weapons
