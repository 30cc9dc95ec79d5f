#pragma once
// The hunt's animals: procedural low-poly deer, stags, boars, rabbits, bears and rhinos with named
// parts and clips, a navigation agent, head and body hit zones, damage handling and a dead body.
//
// Parts of every model (the clips and the dead body's pose go by these names):
//   root (Animal, NavMeshAgent, Animation, DamageManager; tagged for the kill accounting)
//     Model
//       Body (the skin; body zone)   LegFL LegFR LegBL LegBR   Tail
//       Neck (body zone)
//         Head (head zone, tagged "Head")
//           EarL EarR  [Antlers | Horn | TuskL TuskR]
#include "platform/Template.h"

namespace platform {
class GameObject;
}

namespace content::hunt {

enum class AnimalKind { Deer, Stag, Boar, Rabbit, Bear, Rhino };

/// Clip names of every template.
namespace clips {
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kGraze = "Graze";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kDeath = "Death";  ///< the dead body's
}  // namespace clips

/// Health and what a kill pays.
struct AnimalStats {
    int hp = 100;
    int score = 10;
    int cashReward = 0;
};
AnimalStats StatsOf(AnimalKind kind);

/// A living animal of `kind`. Boars behave and are booked as rhinos (tag "Rhino"); stags as deer.
platform::Template AnimalTemplate(AnimalKind kind);
/// The body a killed animal of `kind` leaves: the same parts, a rigid body, a first push and a
/// death clip that lays it down from the pose it died in.
platform::Template DeadBodyTemplate(AnimalKind kind);
/// The hunt controller's one template for deer and stags: a stag with chance `stagShare`.
platform::Template DeerOrStagTemplate(float stagShare = 0.35f);

/// The radar under `canvas`: a panel at the lower left with a player marker and a deer marker.
platform::GameObject& BuildRadar(platform::GameObject& canvas);

}  // namespace content::hunt
