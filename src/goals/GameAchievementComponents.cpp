/*
 * Shows one achievement row and pays its reward. A row's state moves from kNotDone to kDone in
 * Refresh, once the measured value reaches the target, and from kDone to kClaimed in ActionBtn,
 * once ClaimReward succeeds. UpdateRecords selects the value and target by kill_type and feeds
 * them to Refresh. The state lives in the preferences under the object's name, so the row must be
 * named before it is refreshed.
 */
#include "goals/GameAchievementComponents.h"

#include "data/Effects.h"
#include "data/GameConstants.h"
#include "goals/ClaimReward.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace game {

using namespace platform;

void GameAchievementComponents::Awake() {
    // Refresh changes the label only for reached or claimed goals, so the in-progress wording has
    // to be set here. No state is read yet, as DrawingTasks names the row only after creating it.
    SetLabel("In Progress");
    if (btn) btn->interactable = true;
    HandleMessage("UpdateRecords", [this](const Value&) { UpdateRecords(); });
}

void GameAchievementComponents::Start() { UpdateRecords(); }

std::string GameAchievementComponents::state() const { return engine().prefs().GetString(gameObject().name); }

void GameAchievementComponents::SetLabel(const std::string& text) {
    if (!btn) return;
    if (auto* label = btn->gameObject().GetComponentInChildren<Text>()) label->text = text;
}

void GameAchievementComponents::setReward(const std::string& type, int value) {
    if (type == "cash") {
        if (rewardText) rewardText->text = "Cash " + std::to_string(value);
        if (RewardIcon) RewardIcon->sprite = iconCash;
    } else if (type == "gold") {
        if (rewardText) rewardText->text = "Gold " + std::to_string(value);
        if (RewardIcon) RewardIcon->sprite = icooGold;
    }
    // Stored even for an unknown type, whose text and icon stay as the template has them;
    // ActionBtn later hands both values to ClaimReward.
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
    // A claimed goal ignores the live value, so a balance that later drops does not reopen it.
    if (s == values::kClaimed) {
        if (taskStatus) taskStatus->text = whole;
        SetLabel("Claimed");
        if (bar) bar->fillAmount = 1;
        return;
    }
    // A value of 3 toward 10 fills 0.3 of the bar; a target of 0 shows a full bar instead of
    // dividing by zero.
    if (bar) bar->fillAmount = target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 1.0f;
    if (taskStatus) taskStatus->text = std::to_string(value) + "/" + std::to_string(target);
    if (value < target) return;
    if (s == values::kNotDone) engine().prefs().SetString(gameObject().name, values::kDone);
    Sound(Completed);
    // Replaces the raw count written above, so 12 toward 10 reads 10/10.
    if (taskStatus) taskStatus->text = whole;
    SetLabel("Claim!");
    if (bar) bar->fillAmount = 1;
}

void GameAchievementComponents::Sound(const AudioClipPtr& clip) { PlayEffect(engine(), clip); }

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
        // Paid and recorded as claimed in one commit.
        Prefs::Transaction claim(engine().prefs());
        std::string row = "achievement '" + gameObject().name + "'";
        // On failure the state stays kDone, so the player can press the button again.
        if (!ClaimReward(engine(), gc, row, TypeOfReward, RewardValue, "AchievementDone", "Achievement Unlocked!"))
            return;
        engine().prefs().SetString(gameObject().name, values::kClaimed);
        Sound(Collected);
        SetLabel("Claimed!");
    }
}

}  // namespace game
