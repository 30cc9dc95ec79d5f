#pragma once
// What the result screen asks of the main menu it is shown in: the header's level and experience, the
// wallet, the dialog, the season choice. The main menu's controller implements it; the menus lie above
// this folder, so the result screen reaches them through this seam.
#include "platform/Component.h"

#include <string>

namespace game {

class MainMenu : public platform::Component {
public:
    /// The player level shown in the header.
    virtual int currentPlayerLevel() const = 0;
    /// The experience shown in the header, toward the next player level.
    virtual int currentPlayerXp() const = 0;
    /// Experience needed to reach the next player level.
    virtual int nextLevelXp() const = 0;

    virtual void UpdateCash(int inc) = 0;
    virtual void UpdateGold(int inc) = 0;
    /// Adds experience and applies the level-up rule.
    virtual void UpdateXP(int inc) = 0;
    virtual void UpdateScore(int inc) = 0;

    /// Raises the main menu's dialog, filled in (as PopUp.setPopUp takes it).
    virtual void ShowPopUp(const std::string& objectName, const std::string& label, const std::string& des,
                           const std::string& btnText, const std::string& act) = 0;
    /// Chooses the season as the season panel does.
    virtual void ChooseSeason(const std::string& season) = 0;
};

}  // namespace game
