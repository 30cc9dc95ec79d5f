#pragma once
// The animal kinds of the hunt, one record each: every name and rule the game keeps for a kind. Code
// that needs something of a kind reads its record; nothing else names a kind. A stored or document
// name is turned into the kind once, where it is read (KindOfTag, KindOfField).
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace game::data {

/// The kinds. The first four keep the values the behaviour has always stored them with.
enum class Animals : std::int32_t { Deer = 0, Bear = 1, Rhino = 2, Rabit = 3, Stag = 4, Boar = 5, Fox = 6 };
inline constexpr std::size_t kAnimalKindCount = 7;

/// What a kind does once the herd is alarmed: runs from waypoint to waypoint, or at the player.
enum class Temper { Flees, Charges };

struct AnimalKind {
    Animals id = Animals::Deer;
    /// The living object's name and the model it wears ("Stag").
    std::string name;
    /// The object tag the kill accounting and the radar read. Kinds sharing a tag are booked alike
    /// (stags are "Deer").
    std::string tag;
    /// The element that counts it in a level document ("stag"); empty: no level spawns it.
    std::string field;
    /// The kill counters a kill adds to: "Daily_" + counter + "_kills" and "Game_" + counter + "_kills".
    std::string counter;
    Temper temper = Temper::Flees;
    /// Agent speeds, m/s: calm walk; alarmed flight or charge, drawn within [runLow, runHigh].
    float walkSpeed = 0.4f;
    float runLow = 2.5f, runHigh = 3.5f;
    /// Clip names: one of each list is drawn per waypoint; the attack is played at the player.
    std::vector<std::string> walkClips, runClips, idleClips;
    std::string attackClip;
    /// The head-up pose it takes when it notices the hunter.
    std::string alertClip;
    /// Senses: its share of a gun's hearing radius; how far downwind it scents the stand, metres
    /// for each m/s of wind; how long it stands, head up, before it goes.
    float hearing = 1;
    float scent = 10;
    float startleSeconds = 1.5f;
    /// Damage of a strike on the head zone, in bullets' damage (the body zone takes it once).
    float headDamage = 3;
    /// Where the vital zones sit in the trunk: its front `chest` share of the length holds the lungs
    /// above and the heart below, the heart taking `heartShare` of the trunk's height.
    float chest = 0.35f, heartShare = 0.4f;
    int hp = 100;
    /// Points of the kill, and the level bonus it pays where the series pays one.
    int score = 10;
    int cashReward = 0;
    /// Whether a kill counts toward the level's target in the sniper and the assault series.
    bool rifleTarget = false, shotgunTarget = false;
    /// Whether it wears one of its template's alternative skins, drawn at random.
    bool skinned = false;
    /// Whether the radar has a marker that passes over this kind.
    bool onRadar = false;
};

/// Every kind, in spawn order: a level places all of one kind before the next.
const std::vector<AnimalKind>& AnimalKinds();
/// The record of `id`.
const AnimalKind& KindOf(Animals id);
/// The first kind tagged `tag`, or null (an untagged or foreign object).
const AnimalKind* KindOfTag(const std::string& tag);
/// The kind a level document counts under `field`, or null.
const AnimalKind* KindOfField(const std::string& field);
/// Whether a kill of `kind` counts toward the target in `series` ("rifle" or "shotgun").
bool CountsToward(const AnimalKind& kind, const std::string& series);

/// Animals of each kind, indexed by the kind.
struct KindCounts {
    std::array<int, kAnimalKindCount> n{};

    int& operator[](Animals id) { return n[static_cast<std::size_t>(id)]; }
    int operator[](Animals id) const { return n[static_cast<std::size_t>(id)]; }
    int total() const;
    /// Those that count toward the target in `series`.
    int target(const std::string& series) const;
};

}  // namespace game::data
