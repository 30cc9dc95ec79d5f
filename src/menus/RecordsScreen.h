#pragma once
// The records screen (build index 3, the menu's "leaderboard" button): the player's level, the score
// of all hunts and the lifetime kills of each kind, read from the preference store when it opens.
#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <utility>
#include <vector>

namespace platform {
class Text;
}

namespace game::menus {

class RecordsScreen : public platform::Component {
public:
    platform::Ref<platform::Text> playerLevel;
    platform::Ref<platform::Text> totalScore;
    platform::Ref<platform::Text> huntTotal;
    /// The lifetime kills of each kill counter ("Deer" shows "Game_Deer_kills").
    std::vector<std::pair<std::string, platform::Ref<platform::Text>>> kills;

    void Start() override;
    /// The back key leaves as the BACK button does.
    void Update() override;
    /// Leaves for the main menu.
    void Back();
};

}  // namespace game::menus
