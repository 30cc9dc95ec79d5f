#pragma once
// A level information panel: looks a level up in the season catalogue (GameDataReader) by season,
// series and level number and shows its objective, weather, time, rewards, gun and animal counts.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

namespace platform {
class Text;
}

namespace game::data {
class GameDataReader;
}  // namespace game::data

namespace game::menus {

using namespace game::data;

class UIManager : public platform::Component {
public:
    platform::Ref<GameDataReader> GameData;
    platform::Ref<platform::Text> SEASON;
    platform::Ref<platform::Text> SERIES;
    platform::Ref<platform::Text> LEVEL;
    platform::Ref<platform::Text> OBJECTIVE;
    platform::Ref<platform::Text> WEATHER;
    platform::Ref<platform::Text> LEVEL_TIME;
    platform::Ref<platform::Text> GOLD;
    platform::Ref<platform::Text> CASH;
    platform::Ref<platform::Text> XP;
    platform::Ref<platform::Text> GUN;
    platform::Ref<platform::Text> DEER;
    platform::Ref<platform::Text> BEAR;
    platform::Ref<platform::Text> RABIT;
    platform::Ref<platform::Text> RHINO;

    /// When set, Start draws the player's own season, series and level instead of level 10 of the
    /// spring sniper series.
    bool playersLevel = false;

    /// Finds the catalogue and draws level 10 of the spring sniper series (or the player's own).
    void Start() override;
    /// The stored season, series and that series' level, as the catalogue names them.
    void DrawPlayersLevel();
    /// Shows the names, then every matching level of the catalogue; a season, series or level not in
    /// the catalogue changes only SEASON and SERIES.
    void DrawUI(const std::string& seasonName, const std::string& seriesName, int levelNumber);
    void nextLevel() {}
    void prevLevel() {}

    /// The level time's default decimal text: 150 -> "150", 92.5 -> "92.5".
    static std::string TimeText(float seconds);
};

}  // namespace game::menus
