#include "menus/RecordsScreen.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game {

using namespace platform;

namespace {
void Put(Text* label, int value) {
    if (label) label->text = std::to_string(value);
}
}  // namespace

void RecordsScreen::Start() {
    const Prefs& prefs = engine().prefs();
    Put(playerLevel, std::max(GameConstants::getPlayerLevel(prefs), 1));
    Put(totalScore, prefs.GetInt(keys::kPlayerScore));
    Put(huntTotal, prefs.GetInt(keys::kHunt));
    Put(deerKills, GameConstants::getGameDeer(prefs));
    Put(bearKills, GameConstants::getGameBear(prefs));
    Put(rhinoKills, GameConstants::getGameRhino(prefs));
    Put(rabitKills, GameConstants::getGameRabit(prefs));
}

void RecordsScreen::Back() { engine().scenes().LoadScene("Main"); }

}  // namespace game
