#pragma once
// The result screen that closes a hunt, shown in the main menu: the rewards the hunt left in the
// preferences, the experience gained counted up, a rewarded video that doubles the rewards, the
// payment into the wallet, the one-time tutorial reward, the review prompt and a second-chance hunt.
#include "services/Mediation.h"

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace platform {
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game::menus {

using namespace game::services;

class GameController;

class GameUp : public platform::Component {
public:
    platform::Ref<GameController> GameC;
    platform::Ref<platform::Text> LevelRewardCash;
    platform::Ref<platform::Text> LevelRewardGold;
    platform::Ref<platform::Text> BonusRewardCash;
    /// The clean-kill bonus (heart and lung shots), and its line, shown when there is one.
    platform::Ref<platform::Text> CleanKillBonus;
    platform::Ref<platform::GameObject> cleanKillLine;
    /// "LvL " and the player level.
    platform::Ref<platform::Text> XPReward;
    /// Experience counted so far, "/", experience needed for the next level.
    platform::Ref<platform::Text> XPNeededTxt;
    platform::Ref<platform::Text> ScoreTxt;
    platform::Ref<platform::Image> xpBar;
    platform::Ref<platform::GameObject> CollectButtton;
    platform::Ref<platform::GameObject> doubleReward;
    platform::Ref<platform::GameObject> rateUs;
    platform::Ref<platform::GameObject> continueButton;
    /// Experience counter of the animation.
    int xpBoost = 0;
    /// Experience gained ("XpReward").
    int targetXp = 0;
    /// The experience animation is running.
    bool isBoost = false;
    platform::AudioClipPtr collectRewardClip;
    platform::Ref<platform::AudioSource> audioSource;
    /// Seconds since the animation began.
    float timer = 0;

    /// Seconds of animation before the counter starts climbing.
    static constexpr float kBoostDelay = 0.5f;

    void Awake() override;
    void Start() override;
    void Update() override;

    void collectReward();
    void Continue();
    void DoubleReward();
    void DoubleRewardCallBack(const Placement& placement);
    void RateGame();
    void OnMoreTry();
    void OneMoreTryCallBack(const Placement& placement);
    void reset();
    void updateAchAndTasks();

    /// Whether the screen was closed (collect, continue or second chance); it is then on its way out.
    bool closed() const { return closed_; }

private:
    void PayTutorialReward();
    void ShowRewards();
    void ShowButtons(bool shown);
    /// Whether any of the rewards a video doubles is not 0.
    bool SomethingToDouble() const;
    /// The experience the line shows: the player's, plus what the animation counted.
    int ExperienceShown() const;
    void ShowExperience();
    void BoostStep();
    void PlayCollect();

    bool closed_ = false;
    /// The rewards were doubled (now, or before the screen was last left without closing).
    bool doubled_ = false;
};

}  // namespace game::menus
