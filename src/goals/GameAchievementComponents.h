#pragma once
// One row of the achievement list: a lifetime goal (kills, player level, a balance), its progress,
// its reward and the claim button. The row's object name is its state key in the preferences.
#include "goals/GoalRow.h"

#include <string>

namespace game::goals {

class GameAchievementComponents : public GoalRow {
public:
    /// "deer", "rabit", "ach_level", "ach_cash" or "ach_gold".
    std::string kill_type;
    int totalKill = 0, totalLevel = 0, totalCash = 0, totalGold = 0;
    std::string TypeOfReward;
    int RewardValue = 0;

    void Awake() override;
    void Start() override;

    void setReward(const std::string& type, int value);
    /// Refreshes the row for its kind.
    void UpdateRecords() override;
    void updateCashAch();
    void updateGoldAch();
    void updateLevelAch();
    void UpdateKillsAch();
    void ActionBtn();

private:
    /// Shows progress `value` toward `target`, and marks the goal reached.
    void Refresh(int value, int target);
};

}  // namespace game::goals
