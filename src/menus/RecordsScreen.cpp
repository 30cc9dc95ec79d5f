/*
 * Copies the stored level, score, hunt count and kill counters into labels once, in Start, so
 * later changes to the store do not show until the screen is opened again. Update only watches for
 * the back key and shares Back with the button.
 */
#include "menus/RecordsScreen.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

#include <algorithm>

namespace game::menus {

using namespace game::data;

using namespace platform;

namespace {
// A label that is not set is skipped.
void Put(Text* label, int value) {
    if (label) label->text = std::to_string(value);
}
}  // namespace

void RecordsScreen::Start() {
    const Prefs& prefs = engine().prefs();
    // The level shown is at least 1: a result of 0 appears as 1.
    Put(playerLevel.get(), std::max(GameConstants::getPlayerLevel(prefs), 1));
    Put(totalScore.get(), prefs.GetInt(keys::kPlayerScore));
    Put(huntTotal.get(), prefs.GetInt(keys::kHunt));
    for (auto& [counter, label] : kills) Put(label.get(), prefs.GetInt(keys::GameKillsKey(counter)));
}

void RecordsScreen::Update() {
    if (engine().input().GetKeyUp("escape")) Back();
}

void RecordsScreen::Back() { engine().scenes().LoadScene("Main"); }

}  // namespace game::menus
