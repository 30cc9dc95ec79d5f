#pragma once
// One way a bullet-time camera reacts to a bullet's flight. Bullets call these hooks; they change
// nothing in the hunt. The base reacts to nothing.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {
class GameObject;
}

namespace game::weapons {

class AS_Bullet;
class AS_BulletHiter;

class AS_ActionPreset : public platform::Component {
public:
    /// A bullet was just made.
    virtual void Shoot(platform::GameObject& bullet) { (void)bullet; }
    /// At launch, a zone lies on the bullet's path.
    virtual void FirstDetected(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
        (void)bullet, (void)zone, (void)point;
    }
    /// In flight, a zone came within look-ahead (once per bullet).
    virtual void TargetDetected(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
        (void)bullet, (void)zone, (void)point;
    }
    /// An in-flight ray struck a zone.
    virtual void TargetHited(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
        (void)bullet, (void)zone, (void)point;
    }
    /// The bullet ended on a strike.
    virtual void OnBulletDestroy() {}
    /// A ray of the bullet is about to deal its damage to `zone` (also on the first ray).
    virtual void TargetStriking(AS_Bullet& bullet, AS_BulletHiter& zone) { (void)bullet, (void)zone; }
    /// The damage announced by TargetStriking has been dealt at `point`.
    virtual void TargetStruck(AS_Bullet& bullet, AS_BulletHiter& zone, platform::Vec3 point) {
        (void)bullet, (void)zone, (void)point;
    }
};

}  // namespace game::weapons
