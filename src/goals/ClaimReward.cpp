/*
 * Pays a claim through the menu controller and raises a dialog naming the amount. The result tells
 * the caller whether it may record the row as claimed.
 */
#include "goals/ClaimReward.h"

#include "menus/GameController.h"
#include "menus/PopUp.h"

#include "platform/Engine.h"

namespace game {

bool ClaimReward(platform::Engine& engine, GameController* gc, const std::string& row, const std::string& type,
                 int value, const std::string& dialogName, const std::string& title) {
    if (!gc) {
        // Nothing could be paid: the row stays claimable.
        engine.log().Error(row + ": no main menu controller to pay through");
        return false;
    }
    // These stay empty for another type. The dialog is still raised and the result is still true,
    // so a task whose reward type was cleared on reading can be claimed too.
    std::string shownTitle, message, button;
    if (type == "cash" || type == "gold") {
        bool cash = type == "cash";
        if (cash) gc->UpdateCash(value);
        else gc->UpdateGold(value);
        shownTitle = title;
        message = "Congrats! You got " + std::to_string(value) + (cash ? " Cash Reward!" : " Gold Reward!");
        button = "CONTINUE";
    }
    PopUp::Create(*gc, dialogName, shownTitle, message, button, "ok");
    return true;
}

}  // namespace game
