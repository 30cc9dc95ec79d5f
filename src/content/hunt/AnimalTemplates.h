#pragma once
// The hunt's animals: procedural low-poly models of every kind of data/AnimalKind with named parts
// and clips, a navigation agent, head and body hit zones, damage handling and a dead body. A kind's
// rules come from its record; what it looks like is its Shape here.
//
// Parts of every model (the clips and the dead body's pose go by these names):
//   root (Animal, NavMeshAgent, Animation, DamageManager; tagged for the kill accounting)
//     Model
//       Body (the skin; body zone)   Tail
//       LegFL LegFR LegBL LegBR (thighs, from the hip)
//         ShinFL ShinFR ShinBL ShinBR (from the knee or hock, with the hoof or paw)
//       Neck (body zone)
//         Head (head zone, tagged "Head"; skull, muzzle, nose, eyes)
//           EarL EarR  [Antlers | Horn | TuskL TuskR]
// Every part is cut twice: finely, and coarser for beyond 30 m.
#include "data/AnimalKind.h"

#include "platform/Template.h"

namespace platform {
class GameObject;
}

namespace content::hunt {

/// The clip names the models are made with: the records name these.
namespace clips {
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kGraze = "Graze";
inline constexpr const char* kAttack = "Attack";
inline constexpr const char* kAlert = "Alert";  ///< head up, startled
inline constexpr const char* kDeath = "Death";  ///< the dead body's
}  // namespace clips

/// A living animal of the kind `id`, named, tagged, paced and paid as its record says.
platform::Template AnimalTemplate(game::data::Animals id);
/// The body a killed animal of the kind leaves: the same parts, a rigid body, a first push, a
/// death clip that lays it down from the pose it died in with nothing of it under its root's plane,
/// and that plane kept on the ground under it.
platform::Template DeadBodyTemplate(game::data::Animals id);

/// The radar under `canvas`: a panel at the lower left with a player marker and one marker for each
/// kind the records put on the radar.
platform::GameObject& BuildRadar(platform::GameObject& canvas);

}  // namespace content::hunt
