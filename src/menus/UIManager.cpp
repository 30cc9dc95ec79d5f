/*
 * Looks up one level in the GameDataReader catalogue by season, series and level number and writes
 * its details into labels. Start finds the catalogue if none is set, then draws either the
 * player's stored level or a fixed one. DrawPlayersLevel turns the stored keys into the
 * catalogue's spelling before handing them to DrawUI, which compares names exactly.
 */
#include "menus/UIManager.h"

#include "data/GameConstants.h"
#include "data/GameDataReader.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"

#include <sstream>

namespace game::menus {

using namespace platform;

namespace {
void Put(Text* label, const std::string& value) {
    if (label) label->text = value;
}

/// "autumn" -> "Autumn": the catalogue names seasons and series with a capital.
std::string Capitalised(std::string name) {
    // Changes only a first letter from a to z; an empty name passes through.
    if (!name.empty() && name[0] >= 'a' && name[0] <= 'z') name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}
}  // namespace

// Stream output drops trailing zeros: 90.0f gives "90" and 2.5f gives "2.5", where std::to_string
// would give six decimals.
std::string UIManager::TimeText(float seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

void UIManager::Start() {
    if (!GameData) GameData = engine().FindObjectOfType<GameDataReader>();
    if (playersLevel) DrawPlayersLevel();
    else DrawUI("Spring", "Rifle", 10);
}

void UIManager::DrawPlayersLevel() {
    const Prefs& prefs = engine().prefs();
    std::string series = prefs.GetString(keys::kCurrentSeries, values::kRifle);
    // Each series has its own level key, and any series other than the shotgun one uses the rifle
    // level. The level is 1 when none is stored.
    int level = prefs.GetInt(series == values::kShotgun ? keys::kCurrentShotgunLevel : keys::kCurrentRifleLevel, 1);
    DrawUI(Capitalised(prefs.GetString(keys::kCurrentSeason, values::kAutumn)), Capitalised(series), level);
}

void UIManager::DrawUI(const std::string& seasonName, const std::string& seriesName, int levelNumber) {
    Put(SEASON.get(), seasonName);
    Put(SERIES.get(), seriesName);
    // The season and series names are already shown by now; the remaining labels need the
    // catalogue.
    if (!GameData) return;
    for (const Seasons& season : GameData->AllSeason) {
        if (season.Name != seasonName) continue;
        for (const Series& series : season.listOfSeries) {
            if (series.Name != seriesName) continue;
            for (const Levels& level : series.listOfLevels) {
                // Matches the level's own number, not its place in the list. When nothing matches,
                // the labels below keep their earlier text.
                if (level.levelNo != levelNumber) continue;
                Put(LEVEL.get(), std::to_string(level.levelNo));
                Put(OBJECTIVE.get(), level.Objective);
                Put(WEATHER.get(), level.Weather);
                Put(LEVEL_TIME.get(), TimeText(level.LevelTime));
                Put(GOLD.get(), std::to_string(level.GoldReward));
                Put(CASH.get(), std::to_string(level.CashReward));
                Put(XP.get(), std::to_string(level.Xp));
                Put(GUN.get(), level.Gun);
                Put(DEER.get(), std::to_string(level.Deers));
                Put(BEAR.get(), std::to_string(level.Bears));
                Put(RHINO.get(), std::to_string(level.Rhinos));
                Put(RABIT.get(), std::to_string(level.Rabits));
            }
        }
    }
}

}  // namespace game::menus
