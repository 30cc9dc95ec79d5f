/*
 * Reads and updates the preference store behind the on/off settings, levels, kill counters and
 * wallet. No amounts are cached, so each getter goes back to the store. KillCounters supplies the
 * names that both the seeding constructor and the daily reset walk, so a kind with a new counter
 * name is covered by both. A kill raises a daily and a lifetime counter, and only the daily one is
 * ever reset here.
 */
#include "data/GameConstants.h"

#include "data/AnimalKind.h"

#include "platform/Log.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <limits>

namespace game::data {

bool IsOn(const platform::Prefs& prefs, const std::string& key, bool missingIsOn) {
    // `missingIsOn` only picks the default for an absent key; a stored value other than "True" is
    // off either way.
    return prefs.GetString(key, missingIsOn ? values::kTrue : "") == values::kTrue;
}

int AddSaturated(int a, int b) {
    // Signed int overflow is undefined, so the sum is made in the wider type: 2147483647 + 1 is
    // held there as 2147483648 and then clamped back to 2147483647.
    long long sum = static_cast<long long>(a) + b;
    return static_cast<int>(
        std::clamp<long long>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

int AddToInt(platform::Prefs& prefs, const std::string& key, int inc) {
    int value = AddSaturated(prefs.GetInt(key), inc);
    prefs.SetInt(key, value);
    return value;
}

float AddToFloat(platform::Prefs& prefs, const std::string& key, float inc) {
    float value = prefs.GetFloat(key) + inc;
    prefs.SetFloat(key, value);
    return value;
}

bool AcceptAmount(int value, const std::string& what, platform::Log& log) {
    // Zero is accepted. On false the caller has to drop the amount itself, as nothing is corrected
    // here.
    if (value >= 0) return true;
    log.Error(what + ": the negative amount " + std::to_string(value) + " is refused");
    return false;
}

int StoredLevel(platform::Prefs& prefs, const std::string& key, int levels, platform::Log& log) {
    // The smaller limit wins: with 20 levels the last is 14, so a stored 15 restarts at 1; with 10
    // levels a stored 12 does too.
    int last = std::min(levels, values::kLevelsPerSeries);
    // A missing key reads as 0, which is outside the range and so takes the same path as a bad
    // value.
    int level = prefs.GetInt(key, 0);
    if (last < 1) return level;  // no levels to choose from: left to the caller, nothing rewritten
    if (level >= 1 && level <= last) return level;
    // HasKey tells a stored 0 from a missing key, so the message has to be built before SetInt
    // creates the key.
    log.Warning("stored level " + (prefs.HasKey(key) ? std::to_string(level) : std::string("(missing)")) + " under '" +
                key + "' is outside 1.." + std::to_string(last) + "; starting at level 1");
    prefs.SetInt(key, 1);
    return 1;
}

void SeedInt(platform::Prefs& prefs, const std::string& key, int value) {
    // Tests for the key, not its value, so a stored 0 counts as present and is kept.
    if (!prefs.HasKey(key)) prefs.SetInt(key, value);
}

void SeedFloat(platform::Prefs& prefs, const std::string& key, float value) {
    if (!prefs.HasKey(key)) prefs.SetFloat(key, value);
}

void SeedString(platform::Prefs& prefs, const std::string& key, const std::string& value) {
    if (!prefs.HasKey(key)) prefs.SetString(key, value);
}

GameConstants::GameConstants(platform::Prefs& prefs) {
    // Seeding leaves existing counts alone, so constructing this again loses no kills.
    for (const std::string& counter : KillCounters()) SeedInt(prefs, keys::DailyKillsKey(counter), 0);
    for (const std::string& counter : KillCounters()) SeedInt(prefs, keys::GameKillsKey(counter), 0);
}

const std::vector<std::string>& GameConstants::KillCounters() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid.
    static const std::vector<std::string> counters = [] {
        std::vector<std::string> out = {"Deer", "Bear", "Rhino", "Rabit"};
        for (const AnimalKind& kind : AnimalKinds())
            if (std::find(out.begin(), out.end(), kind.counter) == out.end()) out.push_back(kind.counter);
        return out;
    }();
    return counters;
}

void GameConstants::AddKill(platform::Prefs& prefs, const std::string& counter) {
    // The keys are built from the name, so "Deer" reaches the same "Daily_Deer_kills" that
    // getDailyDeer reads. An unlisted name would still be counted, but resetDailyPrefs would not
    // clear it.
    AddToInt(prefs, keys::DailyKillsKey(counter), 1);
    AddToInt(prefs, keys::GameKillsKey(counter), 1);
}

int GameConstants::getDailyDeer(const platform::Prefs& prefs) { return prefs.GetInt(keys::kDailyDeerKills); }
int GameConstants::getDailyBear(const platform::Prefs& prefs) { return prefs.GetInt(keys::kDailyBearKills); }
int GameConstants::getDailyRhino(const platform::Prefs& prefs) { return prefs.GetInt(keys::kDailyRhinoKills); }
int GameConstants::getDailyRabit(const platform::Prefs& prefs) { return prefs.GetInt(keys::kDailyRabitKills); }

// These setters add rather than assign: a stored 10 with `inc` -3 becomes 7.
void GameConstants::setDailyDeer(platform::Prefs& prefs, int inc) { AddToInt(prefs, keys::kDailyDeerKills, inc); }
void GameConstants::setDailyBear(platform::Prefs& prefs, int inc) { AddToInt(prefs, keys::kDailyBearKills, inc); }
void GameConstants::setDailyRhino(platform::Prefs& prefs, int inc) { AddToInt(prefs, keys::kDailyRhinoKills, inc); }
void GameConstants::setDailyRabit(platform::Prefs& prefs, int inc) { AddToInt(prefs, keys::kDailyRabitKills, inc); }

void GameConstants::resetDailyPrefs(platform::Prefs& prefs) {
    // Has to be a named object so that it lives until the function ends and spans all the writes;
    // an unnamed temporary would be destroyed before the first one.
    platform::Prefs::Transaction reset(prefs);
    for (const std::string& counter : KillCounters()) prefs.SetInt(keys::DailyKillsKey(counter), 0);
    prefs.SetString(keys::kDailyTaskAll, values::kNotDone);
}

int GameConstants::getGameDeer(const platform::Prefs& prefs) { return prefs.GetInt(keys::kGameDeerKills); }
int GameConstants::getGameBear(const platform::Prefs& prefs) { return prefs.GetInt(keys::kGameBearKills); }
int GameConstants::getGameRhino(const platform::Prefs& prefs) { return prefs.GetInt(keys::kGameRhinoKills); }
int GameConstants::getGameRabit(const platform::Prefs& prefs) { return prefs.GetInt(keys::kGameRabitKills); }

void GameConstants::setGameDeer(platform::Prefs& prefs) { AddToInt(prefs, keys::kGameDeerKills, 1); }
void GameConstants::setGameBear(platform::Prefs& prefs) { AddToInt(prefs, keys::kGameBearKills, 1); }
void GameConstants::setGameRhino(platform::Prefs& prefs) { AddToInt(prefs, keys::kGameRhinoKills, 1); }
void GameConstants::setGameRabit(platform::Prefs& prefs) { AddToInt(prefs, keys::kGameRabitKills, 1); }

int GameConstants::getTotalCash(const platform::Prefs& prefs) { return prefs.GetInt(keys::kTotalCash); }
int GameConstants::getTotalGold(const platform::Prefs& prefs) { return prefs.GetInt(keys::kTotalGold); }
// Returned as stored, without the range check and repair that StoredLevel applies to series
// levels.
int GameConstants::getPlayerLevel(const platform::Prefs& prefs) { return prefs.GetInt(keys::kCurrLvl); }

}  // namespace game::data
