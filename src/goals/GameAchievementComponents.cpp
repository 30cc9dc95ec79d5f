/*
 * Compares one lifetime counter with the row's target and drives the stored state from NotDone to
 * Done, and on a claim to Claimed. The kind string selects the counter, and the four update
 * methods all end in Refresh, which alone marks a goal reached. The button acts on the stored
 * state and does not look at the counter.
 */
#include "goals/GameAchievementComponents.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game::goals {

using namespace game::data;
using namespace game::menus;

using namespace platform;

void GameAchievementComponents::Awake() { AwakeRow(); }

// Replaces the "In Progress" label from Awake when the goal is already reached or claimed.
void GameAchievementComponents::Start() { UpdateRecords(); }

// The kind and its target must be set beforehand, because the refresh at the end uses them.
void GameAchievementComponents::setReward(const std::string& type, int value) {
    ShowReward(type, value);
    TypeOfReward = type;
    RewardValue = value;
    UpdateRecords();
}

void GameAchievementComponents::UpdateRecords() {
    if (kill_type == "ach_cash") updateCashAch();
    else if (kill_type == "ach_gold") updateGoldAch();
    else if (kill_type == "ach_level") updateLevelAch();
    else if (kill_type == "deer" || kill_type == "rabit") UpdateKillsAch();
}

void GameAchievementComponents::updateCashAch() { Refresh(GameConstants::getTotalCash(engine().prefs()), totalCash); }

void GameAchievementComponents::updateGoldAch() { Refresh(GameConstants::getTotalGold(engine().prefs()), totalGold); }

void GameAchievementComponents::updateLevelAch() {
    Refresh(GameConstants::getPlayerLevel(engine().prefs()), totalLevel);
}

void GameAchievementComponents::UpdateKillsAch() {
    const Prefs& prefs = engine().prefs();
    Refresh(kill_type == "rabit" ? GameConstants::getGameRabit(prefs) : GameConstants::getGameDeer(prefs), totalKill);
}

void GameAchievementComponents::Refresh(int value, int target) {
    std::string whole = std::to_string(target) + "/" + std::to_string(target);
    std::string s = state();
    // A claimed row shows its target twice rather than the counter, since a balance may have
    // dropped since: target 500 and balance 120 still read "500/500".
    if (s == values::kClaimed) {
        ShowClaimed(whole);
        return;
    }
    // A target of 0 or less would make the division meaningless, so the bar is simply full.
    if (bar) bar->fillAmount = target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 1.0f;
    if (taskStatus) taskStatus->text = std::to_string(value) + "/" + std::to_string(target);
    if (value < target) return;
    // Done stays stored even if a balance later falls below the target, so the reward remains
    // claimable.
    if (s == values::kNotDone) SetState(values::kDone);
    Sound(Completed);
    // Overwrites an overshoot: 7 of 5 was first written as "7/5" with a fill of 1.4, and ends as
    // "5/5" with a full bar.
    if (taskStatus) taskStatus->text = whole;
    SetLabel("Claim!");
    if (bar) bar->fillAmount = 1;
}

void GameAchievementComponents::ActionBtn() {
    auto* gc = engine().FindObjectOfType<GameController>();
    std::string s = state();
    if (s == values::kNotDone) {
        if (gc)
            PopUp::Create(*gc, "AchievementNotDone", "In progress", "Complete it to claim your reward.", "OK", "ok");
    } else if (s == values::kClaimed) {
        if (gc)
            PopUp::Create(*gc, "AchievementClaimedDone", "Already Unlocked", "You have unlocked this Achievement.",
                          "OK", "ok");
    } else if (s == values::kDone) {
        Claim("achievement '" + gameObject().name + "'", TypeOfReward, RewardValue, "AchievementDone",
              "Achievement Unlocked!");
    }
}

}  // namespace game::goals
