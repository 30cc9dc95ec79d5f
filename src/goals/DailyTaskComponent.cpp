/*
 * Runs one row of the daily task list, which is either a countdown or a kill target, from in
 * progress through done to claimed. Update drives the countdown while isTime is set, and the
 * "UpdateKills" message drives the kill count. Both paths set the stored state to done and show
 * the finished row, after which ActionBtn pays the reward. The rows share a stored count of open
 * tasks, which marks the whole day done when a claim brings it to zero.
 */
#include "goals/DailyTaskComponent.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"

#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

#include <cmath>
#include <cstdio>

namespace game::goals {

using namespace game::data;
using namespace game::menus;

using namespace platform;

namespace {
constexpr const char* kTimerTask = "timer";
constexpr const char* kKillTask = "kill_target";
}  // namespace

void DailyTaskComponent::Awake() {
    AwakeRow();
    HandleMessage("UpdateKills", [this](const Value&) { UpdateRecords(); });
}

void DailyTaskComponent::Start() {
    // A row claimed earlier no longer counts among the day's open tasks; once per build of the list.
    if (state() == values::kClaimed) {
        Prefs& prefs = engine().prefs();
        // ActionBtn also lowers this count when a row is claimed, so it must be set afresh before
        // the rows of a new list start, or a claimed row would be taken off twice.
        prefs.SetInt(keys::kTotalDailyTask, prefs.GetInt(keys::kTotalDailyTask) - 1);
    }
    UpdateKills();
}

void DailyTaskComponent::Update() {
    if (isTime) TimerStep();
}

void DailyTaskComponent::setTimerStatus(int minutes) {
    totalTime = static_cast<float>(minutes) * 60.0f;
    // kTimer holds seconds already spent: a 10 minute task with 150 stored has 600 - 150 = 450
    // seconds left.
    timer = totalTime - engine().prefs().GetFloat(keys::kTimer);
    isTime = true;
}

void DailyTaskComponent::setReward(const std::string& type, int value) {
    rewardType = type;
    rewardValue = value;
    ShowReward(type, value);
}

void DailyTaskComponent::UpdateRecords() { UpdateKills(); }

void DailyTaskComponent::UpdateKills() {
    if (taskType != kKillTask) return;
    std::string target = std::to_string(totalKill);
    if (state() == values::kClaimed) {
        ShowClaimed(target + "/" + target);
        return;
    }
    // Once set, later messages only redraw the finished row and do not play the sound again.
    if (isKilled) {
        OnCompletedUI();
        return;
    }
    int kills = GameConstants::getDailyDeer(engine().prefs());
    // 3 kills of 5 fill the bar to 0.6. A target of 0 shows a full bar instead of dividing by
    // zero, and counts as reached below.
    if (bar) bar->fillAmount = totalKill > 0 ? static_cast<float>(kills) / static_cast<float>(totalKill) : 1.0f;
    if (taskStatus) taskStatus->text = std::to_string(kills) + "/" + target;
    if (kills >= totalKill) {
        // A row that was done before this object existed also gets here, so the state is written
        // only when it is still not done.
        if (state() == values::kNotDone) SetState(values::kDone);
        Sound(Completed);
        OnCompletedUI();
        isKilled = true;
    }
}

void DailyTaskComponent::TimerStep() {
    std::string s = state();
    // A finished or claimed row stops its own clock, so the stored state wins over the time left.
    if (s == values::kDone) {
        OnCompletedUI();
        if (btn) btn->interactable = true;
        isTime = false;
        return;
    }
    if (s == values::kClaimed) {
        ShowClaimed("0:00");
        isTime = false;
        return;
    }
    timer -= static_cast<float>(engine().time().deltaTime);
    if (taskStatus) taskStatus->text = ClockText(timer);
    // The bar empties as time runs out: 150 of 600 seconds left gives 0.25.
    if (bar) bar->fillAmount = totalTime > 0 ? timer / totalTime : 0.0f;
    if (timer > 0) return;
    isTime = false;
    // The last step can take timer below 0, which ClockText shows as "-1:59"; for a timer task
    // OnCompletedUI replaces that with "0:00" in the same call.
    if (s == values::kNotDone) {
        SetState(values::kDone);
        SetLabel("Claim");
        Sound(Completed);
        OnCompletedUI();
    }
}

std::string DailyTaskComponent::ClockText(float seconds) {
    // Both parts are rounded down before printing, since the format alone would turn 59.7 seconds
    // into 60. 125.7 gives 2 minutes and 5 seconds, shown as "2:05".
    float m = std::floor(seconds / 60.0f);
    float s = std::floor(seconds - 60.0f * m);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f:%02.0f", m, s);
    return buf;
}

void DailyTaskComponent::OnCompletedUI() {
    if (bar) bar->fillAmount = 1;
    SetLabel("Claim");
    if (!taskStatus) return;
    if (taskType == kTimerTask) taskStatus->text = "0:00";
    else if (taskType == kKillTask) taskStatus->text = std::to_string(totalKill) + "/" + std::to_string(totalKill);
}

void DailyTaskComponent::ActionBtn() {
    Sound(clicked);
    auto* gc = engine().FindObjectOfType<GameController>();
    Prefs& prefs = engine().prefs();
    std::string s = state();
    if (s == values::kNotDone) {
        if (gc)
            PopUp::Create(*gc, "TaskNotDone", "Task is in progress!", "Complete it to claim your reward.", "OK", "ok");
    } else if (s == values::kClaimed) {
        // With no open task left the message sends the player to tomorrow; otherwise it only says
        // that this row is claimed.
        std::string message = prefs.GetInt(keys::kTotalDailyTask) <= 0
                                  ? "You have claimed this reward \n already Come back tomorrow for more"
                                  : "You have claimed this reward";
        if (gc) PopUp::Create(*gc, "TaskClaimedDone", "Already Claimed", message, "OK", "ok");
    } else if (s == values::kDone) {
        // The open count goes down in the claim's commit.
        Prefs::Transaction claim(prefs);
        std::string row = "daily task '" + gameObject().name + "'";
        // When Claim fails, the return comes before the open count is touched, so the row is not
        // counted off.
        if (!Claim(row, rewardType, rewardValue, "TaskDone", "Task Completed!")) return;
        int open = prefs.GetInt(keys::kTotalDailyTask) - 1;
        prefs.SetInt(keys::kTotalDailyTask, open);
        // The claim that takes the count from 1 to 0 is the one that marks all of the day's tasks
        // done.
        if (open <= 0) prefs.SetString(keys::kDailyTaskAll, values::kDone);
    }
}

}  // namespace game::goals
