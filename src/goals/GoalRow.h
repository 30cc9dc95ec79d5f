#pragma once
// What a daily task row and an achievement row share: the widgets, the reward shown, the state kept
// under the row's object name, and the claim that pays the reward and marks the row claimed in one
// commit.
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

namespace game::goals {

class GoalRow : public platform::Component {
public:
    platform::Ref<platform::Text> TaskTitle;
    platform::Ref<platform::Text> rewardText;
    /// Progress: "3/5", or "2:05" left for a daily play-time task.
    platform::Ref<platform::Text> taskStatus;
    platform::Ref<platform::Image> bar;
    /// The claim button; its label is the first text under it.
    platform::Ref<platform::Button> btn;
    platform::Ref<platform::Image> RewardIcon;
    platform::SpritePtr iconCash, icooGold;
    platform::AudioClipPtr Completed, Collected;

    /// The row's stored state ("NotDone", "Done", "Claimed").
    std::string state() const;
    void Sound(const platform::AudioClipPtr& clip);

protected:
    /// The label "In Progress", the button usable, and the refresh on "UpdateRecords".
    void AwakeRow();
    void SetState(const std::string& value);
    void SetLabel(const std::string& text);
    /// "Cash 200" or "Gold 5" with its icon; another type shows nothing.
    void ShowReward(const std::string& type, int value);
    /// `status` as progress, the bar full and the label "Claimed".
    void ShowClaimed(const std::string& status);
    /// Pays `value` of `type` ("cash" or "gold") through the main menu's wallet, says so in the dialog
    /// `dialogName` titled `title`, and marks the row claimed, all in one commit. Without a main menu
    /// controller nothing is paid: logs that `row` stays claimable and returns false.
    bool Claim(const std::string& row, const std::string& type, int value, const std::string& dialogName,
               const std::string& title);

private:
    virtual void UpdateRecords() = 0;
};

}  // namespace game::goals
