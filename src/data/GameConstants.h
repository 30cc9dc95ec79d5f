#pragma once
// Every preference key the game uses, the values they take, and the kill counters and wallet
// getters. Keys are exact, case-sensitive strings; use these names instead of literals so a typo is
// a compile error rather than a silently empty counter.
#include <string>
#include <vector>

namespace platform {
class Log;
class Prefs;
}  // namespace platform

namespace game::data {

namespace keys {

// Wallet and player progression.
inline constexpr const char* kTotalCash = "total_cash";
inline constexpr const char* kTotalGold = "total_gold";
inline constexpr const char* kCurrLvl = "curr_lvl";
inline constexpr const char* kCurrXp = "curr_xp";
inline constexpr const char* kPlayerScore = "player_score";
inline constexpr const char* kHunt = "hunt";

// Series, levels and the hand-over between menu and hunt.
inline constexpr const char* kCurrentSeries = "CurrentSeries";
inline constexpr const char* kCurrentRifleLevel = "CurrentRifleLevel";
inline constexpr const char* kCurrentShotgunLevel = "CurrentShotgunLevel";
inline constexpr const char* kCashReward = "CashReward";
inline constexpr const char* kGoldReward = "GoldReward";
inline constexpr const char* kXpReward = "XpReward";
inline constexpr const char* kLevelBonus = "LevelBonus";
/// Cash the hunt's clean kills (heart and lung shots) earned; paid, doubled and deleted with the rest.
inline constexpr const char* kCleanKillBonus = "CleanKillBonus";
inline constexpr const char* kPlayerGameScore = "PlayerGameScore";
inline constexpr const char* kGameStatus = "GameStatus";
/// 1 once the result screen's rewards were doubled: stored with the doubled amounts, so a screen
/// opened again after a quit cannot double them twice. Deleted with the other hand-over keys.
inline constexpr const char* kRewardDoubled = "RewardDoubled";
inline constexpr const char* kTimer = "Timer";

// Weapons. A gun's ownership key is GunStatusKey(name).
inline constexpr const char* kCurrentRifle = "current_rifle";
inline constexpr const char* kCurrentShotgun = "current_shotgun";
inline constexpr const char* kGunStatusSuffix = "_status";

// Seasons and scenery: access keys named after the season, and the chosen season.
inline constexpr const char* kAutumnAccess = "autumn";
inline constexpr const char* kSpringAccess = "spring";
inline constexpr const char* kSnowAccess = "snow";
inline constexpr const char* kCurrentSeason = "CurrentSeason";

// First run, tutorial and review prompt.
inline constexpr const char* kPheliDafa = "PheliDafa";
inline constexpr const char* kTutorial = "Tutorial";
inline constexpr const char* kReview = "Review";
inline constexpr const char* kReviewCount = "ReviewCount";
inline constexpr const char* kNowDate = "NowDate";

// Settings.
inline constexpr const char* kSounds = "Sounds";
inline constexpr const char* kMusics = "Musics";
// Volumes of the two kinds of sound, 0..1 (missing = 1), under the on/off switches above.
inline constexpr const char* kEffectsVolume = "EffectsVolume";
inline constexpr const char* kMusicVolume = "MusicVolume";
inline constexpr const char* kSens = "sens";
// The bullet camera: on or off (missing = on), and which shots it films.
inline constexpr const char* kBulletCamera = "BulletCamera";
inline constexpr const char* kBulletCameraShots = "BulletCameraShots";
// On-screen controls (ControlOptions).
inline constexpr const char* kLeftHanded = "LeftHanded";
inline constexpr const char* kControlSize = "ControlSize";
inline constexpr const char* kControlOpacity = "ControlOpacity";
inline constexpr const char* kScopeSens = "ScopeSens";
inline constexpr const char* kFireOnRelease = "FireOnRelease";
inline constexpr const char* kGyro = "Gyro";
// The language texts are shown in ("en", "es", "de"; missing = the system's, stored at the first start)
// and the text size, a multiple of the normal size (TextOptions).
inline constexpr const char* kLanguage = "Language";
inline constexpr const char* kTextSize = "TextSize";
// Analytics records on the device: on or off (missing = on).
inline constexpr const char* kAnalytics = "Analytics";

// Daily tasks and achievements. Row keys: DailyTaskKey, AchievementKey.
inline constexpr const char* kDay = "Day";
inline constexpr const char* kDailyTaskAll = "DailyTaskAll";
inline constexpr const char* kTotalDailyTask = "TotalDailyTask";
inline constexpr const char* kDailyTaskInfix = "_Task";
inline constexpr const char* kAchievementSuffix = "_Achi";

// Kill counters (owned by GameConstants). "Rabit" has one b.
inline constexpr const char* kDailyDeerKills = "Daily_Deer_kills";
inline constexpr const char* kDailyBearKills = "Daily_Bear_kills";
inline constexpr const char* kDailyRhinoKills = "Daily_Rhino_kills";
inline constexpr const char* kDailyRabitKills = "Daily_Rabit_kills";
inline constexpr const char* kGameDeerKills = "Game_Deer_kills";
inline constexpr const char* kGameBearKills = "Game_Bear_kills";
inline constexpr const char* kGameRhinoKills = "Game_Rhino_kills";
inline constexpr const char* kGameRabitKills = "Game_Rabit_kills";

// Content update: one version key per content file, VersionKey(file).
inline constexpr const char* kVersionSuffix = "_version";

/// "MK 11" -> "MK 11_status".
inline std::string GunStatusKey(const std::string& gunName) { return gunName + kGunStatusSuffix; }
/// A daily task row: type, "_Task", then the day with nothing between ("timer_Taskday_1").
inline std::string DailyTaskKey(const std::string& taskType, const std::string& day) {
    return taskType + kDailyTaskInfix + day;
}
/// An achievement row: type followed by "_Achi".
inline std::string AchievementKey(const std::string& taskType) { return taskType + kAchievementSuffix; }
/// A kind's kill counters by its counter name: "Rabit" -> "Daily_Rabit_kills", "Game_Rabit_kills".
inline std::string DailyKillsKey(const std::string& counter) { return "Daily_" + counter + "_kills"; }
inline std::string GameKillsKey(const std::string& counter) { return "Game_" + counter + "_kills"; }
/// "Tasks" -> "Tasks_version".
inline std::string VersionKey(const std::string& contentFile) { return contentFile + kVersionSuffix; }

}  // namespace keys

namespace values {

// On/off settings: only exactly "True" counts as on.
inline constexpr const char* kTrue = "True";
inline constexpr const char* kFalse = "False";
// Progress of tasks, achievements, the tutorial and the review prompt.
inline constexpr const char* kNotDone = "NotDone";
inline constexpr const char* kDone = "Done";
inline constexpr const char* kClaimed = "Claimed";
// Guns.
inline constexpr const char* kPurchased = "purchased";
inline constexpr const char* kUnpurchased = "unpurchased";
inline constexpr const char* kNoGun = "none";
inline constexpr const char* kFirstGun = "MK 11";
// Season access.
inline constexpr const char* kUnlocked = "unlocked";
inline constexpr const char* kLocked = "locked";
// Series.
inline constexpr const char* kRifle = "rifle";
inline constexpr const char* kShotgun = "shotgun";
// Seasons.
inline constexpr const char* kSpring = "spring";
inline constexpr const char* kSnow = "snow";
inline constexpr const char* kAutumn = "autumn";
// How the last hunt ended.
inline constexpr const char* kGameUp = "GameUp";
inline constexpr const char* kGameOver = "GameOver";
inline constexpr const char* kStatusNone = "NONE";
// Daily-task days are "day_1" .. "day_7".
inline constexpr const char* kDayPrefix = "day_";
inline constexpr const char* kFirstDay = "day_1";

// Shots the bullet camera films: the one that completes the level, also head shots, also long shots.
inline constexpr const char* kShotsFinishing = "finishing";
inline constexpr const char* kShotsHead = "head";
inline constexpr const char* kShotsLong = "long";

// Seeded defaults.
inline constexpr int kDefaultCash = 1500;
inline constexpr int kDefaultGold = 100;
inline constexpr int kDefaultPlayerLevel = 1;
inline constexpr float kDefaultSens = 0.4f;
/// Levels per series; completing the last goes back to the first.
inline constexpr int kLevelsPerSeries = 14;

}  // namespace values

/// Whether an on/off setting is on: exactly "True"; a missing key is off unless `missingIsOn`.
bool IsOn(const platform::Prefs& prefs, const std::string& key, bool missingIsOn = false);
/// The text form of a boolean setting, "True" or "False".
inline const char* OnOffText(bool on) { return on ? values::kTrue : values::kFalse; }
/// a + b, held at the int limits instead of wrapping.
int AddSaturated(int a, int b);
/// Read, add (saturating at the int limits), write back. Returns the new value.
int AddToInt(platform::Prefs& prefs, const std::string& key, int inc);
float AddToFloat(platform::Prefs& prefs, const std::string& key, float inc);
/// Whether a reward or price read from a document may be used: a negative one would take from the
/// player's wallet (or pay a buyer), so it is refused with a log line naming `what`.
bool AcceptAmount(int value, const std::string& what, platform::Log& log);
/// The series level stored under `key`. One that is missing or outside 1..`levels` (and 1..14) is
/// brought back to 1, stored and logged, so a hunt never starts without a level. With no levels at
/// all the stored value is returned as it is.
int StoredLevel(platform::Prefs& prefs, const std::string& key, int levels, platform::Log& log);
/// Writes `value` only when `key` is missing.
void SeedInt(platform::Prefs& prefs, const std::string& key, int value);
void SeedFloat(platform::Prefs& prefs, const std::string& key, float value);
void SeedString(platform::Prefs& prefs, const std::string& key, const std::string& value);

/// The kill counters and wallet getters over the preference store. All operations are static; the one
/// instance the game makes (the main menu, at start) seeds the kill counters of every kind.
class GameConstants {
public:
    /// Stores 0 for each missing counter, daily deer/bear/rhino/rabit then lifetime, in that order,
    /// the other kinds' after each four.
    explicit GameConstants(platform::Prefs& prefs);
    /// The counter names of every kind, each once, deer/bear/rhino/rabbit first.
    static const std::vector<std::string>& KillCounters();
    /// Adds 1 to the daily and then to the lifetime counter named `counter`.
    static void AddKill(platform::Prefs& prefs, const std::string& counter);

    static int getDailyDeer(const platform::Prefs& prefs);
    static int getDailyBear(const platform::Prefs& prefs);
    static int getDailyRhino(const platform::Prefs& prefs);
    static int getDailyRabit(const platform::Prefs& prefs);
    /// Adds `inc` (may be negative) to the daily counter.
    static void setDailyDeer(platform::Prefs& prefs, int inc);
    static void setDailyBear(platform::Prefs& prefs, int inc);
    static void setDailyRhino(platform::Prefs& prefs, int inc);
    static void setDailyRabit(platform::Prefs& prefs, int inc);
    /// Brings the daily counters of every kind to 0 and stores "DailyTaskAll" "NotDone".
    static void resetDailyPrefs(platform::Prefs& prefs);

    static int getGameDeer(const platform::Prefs& prefs);
    static int getGameBear(const platform::Prefs& prefs);
    static int getGameRhino(const platform::Prefs& prefs);
    static int getGameRabit(const platform::Prefs& prefs);
    /// Adds 1 to the lifetime counter.
    static void setGameDeer(platform::Prefs& prefs);
    static void setGameBear(platform::Prefs& prefs);
    static void setGameRhino(platform::Prefs& prefs);
    static void setGameRabit(platform::Prefs& prefs);

    static int getTotalCash(const platform::Prefs& prefs);
    static int getTotalGold(const platform::Prefs& prefs);
    static int getPlayerLevel(const platform::Prefs& prefs);
};

}  // namespace game::data
