#pragma once
// Health of one animal. The head and body hit zones pass it each bullet's damage; at 0 health the
// living animal is replaced by a dead body in the same pose, thrown along the shot, and the kill is
// booked: target and level bonus with the hunt controller, daily and lifetime kill counters, and
// the kill's points on the hunt score (five-fold for a head shot). A strike on the heart or the lungs
// kills at once and pays the clean-kill bonus; a strike that leaves health wounds the animal, which
// bleeds to death later (Wound).
//
// Damage arrives only through the zones' direct calls: the bullet's "ApplyDamage" message, sent up
// from every struck collider, is deliberately not answered here, or each hit would count twice.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Template.h"

#include <vector>

namespace platform {
class GameObject;
class Transform;
}  // namespace platform

namespace game::wildlife {

class DamageManager : public platform::Component {
public:
    /// The hit kind of a head shot; every other suffix is an ordinary hit.
    static constexpr int kHeadShot = 2;

    /// Dead-body templates; only the first is used.
    std::vector<platform::Template> deadbody;
    /// Not used by this component (the zones play their own impact sounds).
    std::vector<platform::AudioClipPtr> hitsound;
    int hp = 100;
    /// Points of the kill.
    int Score = 10;
    /// Level bonus paid for the kill, where the series and kind pay one.
    int cashReward = 0;
    /// Distance of the last damaging shot, from the shooting point to the hit point.
    float distancedamage = 0;
    /// Paid into the hunt's clean-kill bonus for a kill by a vital strike.
    int cleanKillBonus = 25;
    /// The mark a bleeding animal leaves on the ground; none leaves no trail.
    platform::Template bloodMark;

    /// A zone's hit: lowers `hp` by `damage` and kills at 0 or below, or at once for a vital strike;
    /// short of that, the animal is wounded. Ignored once `hp` is at 0 or below. `velosity` is not
    /// used; `dir` becomes the dead body's push direction.
    void ApplyDamage(int damage, platform::Vec3 velosity, float distance, int suffix, platform::Vec3 dir);
    /// Lowers `hp` and records the distance; never kills.
    void ApplyDamage(int damage, platform::Vec3 velosity, float distance);

    /// Replaces the animal by its dead body, books the kill, destroys the animal.
    void Dead(int suffix, platform::Vec3 direction);
    /// Books the kill of hit kind `suffix` by series and tag.
    void AfterDead(int suffix);
    /// A strike of `damage` on `before` health that left the animal standing: it bleeds (Wound).
    void Bleed(int damage, int before, int suffix, platform::Vec3 dir);
    /// Gives `dst` and its descendants the world pose of their namesakes under `src`.
    static void CopyTransformsRecurse(const platform::Transform& src, platform::GameObject& dst);
};

}  // namespace game::wildlife
