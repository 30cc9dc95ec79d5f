#pragma once
// One row of the daily task list: a play-time task counting down or a deer-kill task counting up,
// its reward, and the claim button. The row's object name is its state key in the preferences.
#include "goals/GoalRow.h"

#include <string>

namespace game::goals {

class DailyTaskComponent : public GoalRow {
public:
    platform::AudioClipPtr clicked;

    /// "timer" or "kill_target".
    std::string taskType;
    int totalKill = 0;
    /// Seconds of play left, and the task's whole play time.
    float timer = 0;
    float totalTime = 0;
    bool isTime = false;
    /// The kill goal was already shown as reached in this row's life.
    bool isKilled = false;
    std::string rewardType;
    int rewardValue = 0;

    void Awake() override;
    void Start() override;
    void Update() override;

    void setTimerStatus(int minutes);
    void setReward(const std::string& type, int value);
    void UpdateKills();
    void OnCompletedUI();
    void ActionBtn();
    void UpdateRecords() override;

    /// "2:05" for 125 seconds.
    static std::string ClockText(float seconds);

private:
    void TimerStep();
};

}  // namespace game::goals
