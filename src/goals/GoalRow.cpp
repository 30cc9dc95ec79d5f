/*
 * Gives both kinds of goal row their widget handling, stored state and payout. The state lives in
 * the preferences under the object's name, so the row must be named before its state is read or
 * written. Claim does the paying, and relies on its caller to have checked the state.
 */
#include "goals/GoalRow.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game::goals {

using namespace game::data;
using namespace game::sound;
using namespace game::menus;

using namespace platform;

void GoalRow::AwakeRow() {
    SetLabel("In Progress");
    if (btn) btn->interactable = true;
    // Lets a message refresh the row through the derived class's own UpdateRecords.
    HandleMessage("UpdateRecords", [this](const Value&) { UpdateRecords(); });
}

std::string GoalRow::state() const { return engine().prefs().GetString(gameObject().name); }

void GoalRow::SetState(const std::string& value) { engine().prefs().SetString(gameObject().name, value); }

void GoalRow::SetLabel(const std::string& text) {
    if (!btn) return;
    // A button without a text below it is left as it is.
    if (auto* label = btn->gameObject().GetComponentInChildren<Text>()) label->text = text;
}

void GoalRow::Sound(const AudioClipPtr& clip) { PlayEffect(engine(), clip); }

void GoalRow::ShowReward(const std::string& type, int value) {
    // Text and icon then stay as the row template has them.
    if (type != "cash" && type != "gold") return;
    bool cash = type == "cash";
    if (rewardText) rewardText->text = (cash ? "Cash " : "Gold ") + std::to_string(value);
    if (RewardIcon) RewardIcon->sprite = cash ? iconCash : icooGold;
}

void GoalRow::ShowClaimed(const std::string& status) {
    if (taskStatus) taskStatus->text = status;
    if (bar) bar->fillAmount = 1;
    SetLabel("Claimed");
}

// Does not test the state itself: a second call would pay again, so call it only for a row that is
// Done.
bool GoalRow::Claim(const std::string& row, const std::string& type, int value, const std::string& dialogName,
                    const std::string& title) {
    auto* gc = engine().FindObjectOfType<GameController>();
    if (!gc) {
        // Nothing could be paid: the row stays claimable.
        engine().log().Error(row + ": no main menu controller to pay through");
        return false;
    }
    // Spans both the wallet change and the Claimed state. Stored separately, an interruption
    // between them could leave a reward paid and the row still claimable.
    Prefs::Transaction claim(engine().prefs());
    std::string shownTitle, message, button;
    if (type == "cash" || type == "gold") {
        bool cash = type == "cash";
        if (cash) gc->UpdateCash(value);
        else gc->UpdateGold(value);
        shownTitle = title;
        message = "Congrats! You got " + std::to_string(value) + (cash ? " Cash Reward!" : " Gold Reward!");
        button = "CONTINUE";
    }
    // Another reward type pays nothing and the dialog stays blank.
    PopUp::Create(*gc, dialogName, shownTitle, message, button, "ok");
    // Reached for an unknown reward type too, so such a row also becomes claimed.
    SetState(values::kClaimed);
    Sound(Collected);
    SetLabel("Claimed!");
    return true;
}

}  // namespace game::goals
