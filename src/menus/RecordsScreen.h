#pragma once
// The records screen (build index 3, the menu's "leaderboard" button): the player's level, the score
// of all hunts and the lifetime kills of each kind, read from the preference store when it opens.
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class Text;
}

namespace game {

class RecordsScreen : public platform::Component {
public:
    platform::Ref<platform::Text> playerLevel;
    platform::Ref<platform::Text> totalScore;
    platform::Ref<platform::Text> huntTotal;
    platform::Ref<platform::Text> deerKills;
    platform::Ref<platform::Text> bearKills;
    platform::Ref<platform::Text> rhinoKills;
    platform::Ref<platform::Text> rabitKills;

    void Start() override;
    /// The back key leaves as the BACK button does.
    void Update() override;
    /// Leaves for the main menu.
    void Back();
};

}  // namespace game
