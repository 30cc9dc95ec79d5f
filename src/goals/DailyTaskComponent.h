#pragma once
// One row of the daily task list: a play-time task counting down or a deer-kill task counting up,
// its reward, and the claim button. The row's object name is its state key in the preferences.
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Texture.h"

#include <string>

namespace platform {
class Button;
class Image;
class Text;
}  // namespace platform

namespace game {

class DailyTaskComponent : public platform::Component {
public:
    platform::Ref<platform::Text> TaskTitle;
    platform::Ref<platform::Text> rewardText;
    /// Progress: "3/5" for kills, "2:05" left for play time.
    platform::Ref<platform::Text> taskStatus;
    platform::Ref<platform::Image> bar;
    /// The claim button; its label is the first text under it.
    platform::Ref<platform::Button> btn;
    platform::Ref<platform::Image> RewardIcon;
    platform::SpritePtr iconCash, icooGold;
    platform::AudioClipPtr clicked, Completed, Collected;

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
    void Sound(const platform::AudioClipPtr& clip);
    void ActionBtn();
    void UpdateRecords();

    /// The row's stored state ("NotDone", "Done", "Claimed").
    std::string state() const;
    /// "2:05" for 125 seconds.
    static std::string ClockText(float seconds);

private:
    void SetLabel(const std::string& text);
    void SetState(const std::string& value);
    void TimerStep();
};

}  // namespace game
