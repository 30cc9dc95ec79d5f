#pragma once
// One living animal of the hunt. While calm it walks between random walkable points and grazes at
// each. When it hears a shot or scents the stand (Senses) it lifts its head, turns to the cause and,
// a moment later, goes with its herd: the timid kinds run from a shot and walk off from a scent, away
// from the cause until they are well clear, and the dangerous ones charge the player after a shot,
// starting the game-over routine once within 3 units. Its speeds, senses and temper are its kind's
// record (data/AnimalKind).
#include "data/AnimalKind.h"
#include "wildlife/Senses.h"

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/StepCadence.h"
#include "platform/navigation/NavMesh.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Animation;
class Collider;
class GameObject;
class NavMeshAgent;
}  // namespace platform

namespace game::wildlife {

using namespace game::data;

class HerdDetail;
class HuntBook;

class Animal : public platform::Component {
public:
    using Animals = game::data::Animals;

    /// The whole herd is alarmed, whatever each animal noticed: the timid kinds flee and the dangerous
    /// charge. The hunt's shots alarm only the animals that hear them (Senses); scenes and tests that
    /// want every animal up set this. Cleared whenever an animal is created, so each hunt starts calm.
    /// Program-wide.
    static inline bool Alert = false;

    /// Distance to the player, over the ground, under which a charging animal attacks.
    static constexpr float kAttackDistance = 3;
    /// A strike that does not kill stops the animal this long, shuddering.
    static constexpr float kFlinchSeconds = 0.35f;
    /// Share of its pace a wounded animal keeps.
    static constexpr float kWoundedPace = 0.6f;

    Animals TypeOfAnimal = Animals::Deer;
    platform::Ref<platform::Animation> anim;
    float walkRadius = 5;
    bool isStop = false;
    std::vector<std::string> walkAnim, runAnim, idleAnim;
    std::string attackAnim;
    /// The head-up clip of a startled animal; without one it takes its idle clip.
    std::string alertAnim;
    platform::Vec3 currTarget{0, 0, 0};
    platform::Ref<platform::NavMeshAgent> agent;
    platform::NavPath path;
    /// Alternative skins; a deer wears one drawn at random.
    std::vector<platform::MaterialPtr> Mats;
    /// The body mesh whose material a skin replaces.
    platform::Ref<platform::MeshRenderer> Skin;
    platform::Ref<platform::GameObject> player;
    platform::Ref<HuntBook> GPC;
    int indexOfWalk = 0, indexOfRun = 0, indexOfIdle = 0;

    void Start() override;
    void Update() override;

    /// The waypoint routine: draws a waypoint, sends the agent there, waits (0.1 s alarmed, else
    /// 5 s) and walks on.
    platform::Routine move();
    /// Draws the next waypoint; x is +infinity when no walkable point was found.
    platform::Vec3 getPos();

    /// Waypoint routines searching for a walkable point right now (visible for testing).
    int searching() const { return *drawing_; }
    const AnimalKind& kind() const { return KindOf(TypeOfAnimal); }
    bool dangerous() const { return kind().temper == Temper::Charges; }

    /// Struck without dying: flinches, and runs at a wounded pace from then on.
    void Hurt();

    /// Notices `alarm` unless already alarmed by as much; its herd, the animals of its kind within
    /// Senses::kHerdRadius of it, notices it too and goes at the same moment.
    void Notice(const Alarm& alarm);
    const Alarm& alarm() const { return alarm_; }
    /// Alarmed, by the whole herd's flag or by what it noticed.
    bool alarmed() const { return Alert || alarm_.cause != Cause::None; }
    /// Standing startled, head up, before it goes.
    bool startled() const;
    bool wounded() const { return wounded_; }

    /// How often the animal thinks, walks and animates (set by the herd's level of detail): its
    /// agent and its animation take the same cadence, so its model and hit zones move together.
    /// Thinned, the agent steers without avoiding others. Every frame by default.
    void SetCadence(platform::StepCadence cadence);
    const platform::StepCadence& cadence() const { return cadence_; }

private:
    /// The pace factor of every speed the animal takes: wounded animals are slower.
    float Pace() const { return wounded_ ? kWoundedPace : 1.0f; }
    void FlinchStep(float dt);
    /// A bleeding animal weakens toward its end: its pace falls with its wound's strength.
    void WeakenStep();
    void ApplyCadence();
    void Charge();
    void Flee();
    void Graze();
    void Walk();
    void Sniff();
    void Alarmed(float dt);
    void Startle(float dt);
    void SetOff();
    void Withdraw();
    /// A waypoint away from the cause of its alarm; x is +infinity when no walkable point was found.
    platform::Vec3 AwayPoint();
    /// Whether `clip` plays (false without an animation player or clip).
    bool ClipPlaying(const std::string& clip) const;
    /// Makes `clip` the default clip and cross-fades to it.
    void MakeCurrent(const std::string& clip);
    const std::string& Pick(const std::vector<std::string>& clips, int index) const;
    std::string series() const;

    /// Waypoint routines still searching for a walkable point.
    std::shared_ptr<int> drawing_ = std::make_shared<int>(0);
    bool wounded_ = false;
    Alarm alarm_;
    platform::StepCadence cadence_;
    double sinceStep_ = 0;  ///< seconds of the frames since its last turn
    platform::Ref<HerdDetail> herd_;
    /// The hit zones, which take the animal's cadence.
    std::vector<platform::Ref<platform::Collider>> zones_;
    float flinchLeft_ = 0;
    float resumeSpeed_ = 0;
    /// The wounded pace before the weakness set in.
    float strongPace_ = 0;
    /// The model part that shudders in a flinch, and its rest position.
    platform::Ref<platform::GameObject> shudder_;
    platform::Vec3 shudderRest_{0, 0, 0};
};

}  // namespace game::wildlife
