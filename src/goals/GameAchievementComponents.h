#pragma once
// One row of the achievement list: a lifetime goal (kills, player level, a balance), its progress,
// its reward and the claim button. The row's object name is its state key in the preferences.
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

class GameAchievementComponents : public platform::Component {
public:
    platform::Ref<platform::Text> TaskTitle;
    platform::Ref<platform::Text> rewardText;
    platform::Ref<platform::Text> taskStatus;
    platform::Ref<platform::Image> bar;
    /// The claim button; its label is the first text under it.
    platform::Ref<platform::Button> btn;
    platform::Ref<platform::Image> RewardIcon;
    platform::SpritePtr iconCash, icooGold;
    platform::AudioClipPtr Completed, Collected;
    /// "deer", "rabit", "ach_level", "ach_cash" or "ach_gold".
    std::string kill_type;
    int totalKill = 0, totalLevel = 0, totalCash = 0, totalGold = 0;
    std::string TypeOfReward;
    int RewardValue = 0;

    void Awake() override;
    void Start() override;

    void setReward(const std::string& type, int value);
    /// Refreshes the row for its kind.
    void UpdateRecords();
    void updateCashAch();
    void updateGoldAch();
    void updateLevelAch();
    void UpdateKillsAch();
    void Sound(const platform::AudioClipPtr& clip);
    void ActionBtn();

    std::string state() const;

private:
    /// Shows progress `value` toward `target`, and marks the goal reached.
    void Refresh(int value, int target);
    void SetLabel(const std::string& text);
};

}  // namespace game
