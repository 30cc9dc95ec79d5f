#pragma once
// One hunt played headless by the scripted aim, for the balance runs: a returning player with the given
// gun takes the level on the given seed, aims at the heart of the nearest target (a bear or boar coming
// close first), fires as soon as the aim has settled, and goes on until the hunt ends. What it reports
// is what the player would see: the outcome, the shots fired, the time taken and the zone the hunt
// named for each shot.
#include <functional>
#include <map>
#include <string>

namespace platform {
class Engine;
}  // namespace platform

namespace content::hunt {

struct BalanceCase {
    std::string series;  ///< "rifle" or "shotgun"
    int level = 1;
    unsigned seed = 1;
    std::string gun;
};

struct BalanceResult {
    bool won = false;
    /// "won", "lost" (time, a charge or the rounds) or "stuck" (the hunt never ended).
    std::string outcome;
    int shots = 0;
    /// Game seconds from the hunt's start to its outcome.
    double seconds = 0;
    /// Shots by the zone the hunt named ("Heart", "Lung", "Head", "Body"), and "Miss".
    std::map<std::string, int> hits;
};

/// The zone words of BalanceResult::hits, in the order a table shows them.
inline const char* const kBalanceZones[] = {"Heart", "Lung", "Head", "Body", "Miss"};

/// Plays `run` in `engine`, which holds the game's scenes and settings with adverts off; `step` runs
/// one frame of 1/60 s.
BalanceResult PlayBalanceRun(platform::Engine& engine, const BalanceCase& run, const std::function<void()>& step);
/// Plays `run` in a headless engine of its own over the empty folder `dataDir`.
BalanceResult PlayBalanceRun(const BalanceCase& run, const std::string& dataDir);

}  // namespace content::hunt
