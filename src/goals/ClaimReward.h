#pragma once
// The claim of a finished row, shared by the daily tasks and the achievements: the reward is paid
// through the main menu's wallet and a dialog says so.
#include <string>

namespace platform {
class Engine;
}

namespace game {

class GameController;

/// Pays `value` of `type` ("cash" or "gold"; another type pays nothing and the dialog stays blank)
/// through `gc` and raises the dialog `dialogName` titled `title`. Without a main menu controller
/// nothing is paid: logs that `row` stays claimable and returns false.
bool ClaimReward(platform::Engine& engine, GameController* gc, const std::string& row, const std::string& type,
                 int value, const std::string& dialogName, const std::string& title);

}  // namespace game
