/*
 * Start finds the catalogue and asks DrawUI for one fixed level. DrawUI writes the two names
 * first, then walks seasons, series and levels by name and number and fills the other labels from
 * a match.
 */
#include "menus/UIManager.h"

#include "data/GameDataReader.h"

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

#include <sstream>

namespace game {

using namespace platform;

namespace {
void Put(Text* label, const std::string& value) {
    if (label) label->text = value;
}
}  // namespace

// The stream drops trailing zeros, where std::to_string would give "150.000000". It keeps six
// significant digits, so 1234567 becomes "1.23457e+06".
std::string UIManager::TimeText(float seconds) {
    std::ostringstream out;
    out << seconds;
    return out.str();
}

void UIManager::Start() {
    // A catalogue wired up beforehand is kept; the search is for an unset one.
    if (!GameData) GameData = engine().FindObjectOfType<GameDataReader>();
    DrawUI("Spring", "Rifle", 10);
}

void UIManager::DrawUI(const std::string& seasonName, const std::string& seriesName, int levelNumber) {
    Put(SEASON.get(), seasonName);
    Put(SERIES.get(), seriesName);
    if (!GameData) return;
    for (const Seasons& season : GameData->AllSeason) {
        if (season.Name != seasonName) continue;
        for (const Series& series : season.listOfSeries) {
            if (series.Name != seriesName) continue;
            for (const Levels& level : series.listOfLevels) {
                // The loops do not stop at a match, so with duplicate entries the last one stays
                // on the labels.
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

}  // namespace game
