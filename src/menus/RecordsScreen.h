#pragma once
// The records screen (build index 3, the menu's "leaderboard" button): the player's level, the score
// of all hunts and the lifetime kills of each kind, read from the preference store when it opens.
#include "platform/Component.h"

namespace platform {
class Text;
}

namespace game {

class RecordsScreen : public platform::Component {
public:
    platform::Text* playerLevel = nullptr;
    platform::Text* totalScore = nullptr;
    platform::Text* huntTotal = nullptr;
    platform::Text* deerKills = nullptr;
    platform::Text* bearKills = nullptr;
    platform::Text* rhinoKills = nullptr;
    platform::Text* rabitKills = nullptr;

    void Start() override;
    /// Leaves for the main menu.
    void Back();
};

}  // namespace game
