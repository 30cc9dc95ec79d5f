#include "menus/GameUp.h"

#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "services/AdsManager.h"
#include "services/StoreLinks.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <string>

namespace game::menus {

using namespace game::data;
using namespace game::sound;
using namespace game::hunt;

using namespace platform;

namespace {

constexpr int kTutorialCash = 100;
constexpr int kTutorialGold = 2;
constexpr int kTutorialBonus = 20;
constexpr int kReviewEvery = 2;  // the prompt comes when the count is above this
constexpr double kCloseDelay = 0.2;
constexpr const char* kDoubleHandler = "GameUp.DoubleReward";
constexpr const char* kMoreTryHandler = "GameUp.OneMoreTry";

void SetText(Text* text, int value) {
    if (text) text->text = std::to_string(value);
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void Double(Prefs& prefs, const char* key) { AddToInt(prefs, key, prefs.GetInt(key)); }

/// The rewards a video doubles.
constexpr const char* kDoubled[] = {keys::kCashReward, keys::kGoldReward, keys::kLevelBonus, keys::kCleanKillBonus,
                                    keys::kPlayerGameScore};

}  // namespace

void GameUp::Awake() { audioSource = gameObject().GetComponent<AudioSource>(); }

void GameUp::Start() {
    Prefs& prefs = engine().prefs();
    Prefs::Transaction opening(prefs);
    doubled_ = prefs.GetInt(keys::kRewardDoubled) == 1;
    PayTutorialReward();
    if (!prefs.HasKey(keys::kReview)) prefs.SetString(keys::kReview, values::kNotDone);
    if (!prefs.HasKey(keys::kReviewCount)) prefs.SetInt(keys::kReviewCount, 0);
    GameC = engine().FindObjectOfType<GameController>();

    std::string status = prefs.GetString(keys::kGameStatus);
    if (status == values::kGameUp) {
        ShowRewards();
        targetXp = prefs.GetInt(keys::kXpReward);
        ShowExperience();
        ShowButtons(false);
        isBoost = true;
    } else if (status == values::kGameOver) {
        // A lost level earns none of its own cash, gold or experience: only the kill bonus and the
        // score, which is what the screen shows and what collecting (or doubling) pays.
        for (const char* key : {keys::kCashReward, keys::kGoldReward, keys::kXpReward}) prefs.SetInt(key, 0);
        ShowRewards();
        ShowExperience();
        ShowButtons(true);
    }
    prefs.SetInt(keys::kReviewCount, prefs.GetInt(keys::kReviewCount) + 1);
}

void GameUp::PayTutorialReward() {
    Prefs& prefs = engine().prefs();
    if (prefs.GetInt(keys::kPheliDafa) != 1 || GamePlayController::isGameOver) return;
    Prefs::Transaction reward(prefs);
    AddToInt(prefs, keys::kCashReward, kTutorialCash);
    AddToInt(prefs, keys::kGoldReward, kTutorialGold);
    AddToInt(prefs, keys::kLevelBonus, kTutorialBonus);
    SetText(LevelRewardCash.get(), prefs.GetInt(keys::kCashReward));
    SetText(LevelRewardGold.get(), prefs.GetInt(keys::kGoldReward));
    SetText(BonusRewardCash.get(), prefs.GetInt(keys::kLevelBonus));
    prefs.SetInt(keys::kPheliDafa, 2);
}

void GameUp::ShowRewards() {
    const Prefs& prefs = engine().prefs();
    SetText(LevelRewardCash.get(), prefs.GetInt(keys::kCashReward));
    SetText(LevelRewardGold.get(), prefs.GetInt(keys::kGoldReward));
    SetText(BonusRewardCash.get(), prefs.GetInt(keys::kLevelBonus));
    SetText(ScoreTxt.get(), prefs.GetInt(keys::kPlayerGameScore));
    // Its own line, shown only when the hunt made a clean kill.
    int clean = prefs.GetInt(keys::kCleanKillBonus);
    SetText(CleanKillBonus.get(), clean);
    SetShown(cleanKillLine.get(), clean != 0);
}

void GameUp::ShowButtons(bool shown) {
    // Rewards already doubled (this time or before a quit) are taken with CONTINUE only.
    SetShown(CollectButtton.get(), shown && !doubled_);
    SetShown(doubleReward.get(), shown && !doubled_ && SomethingToDouble());
    SetShown(continueButton.get(), shown && doubled_);
    SetShown(rateUs.get(), shown);
}

bool GameUp::SomethingToDouble() const {
    const Prefs& prefs = engine().prefs();
    for (const char* key : kDoubled)
        if (prefs.GetInt(key) != 0) return true;
    return false;
}

int GameUp::ExperienceShown() const { return (GameC ? GameC->currentXp : 0) + xpBoost; }

void GameUp::ShowExperience() {
    // The player's experience as the header shows it, plus what the animation has counted so far.
    int need = GameC ? GameC->nextTargetXp : 0;
    int shown = ExperienceShown();
    if (xpBar)
        xpBar->fillAmount = need > 0 ? std::min(1.0f, static_cast<float>(shown) / static_cast<float>(need)) : 1.0f;
    if (XPReward) XPReward->text = "LvL " + std::to_string(GameC ? GameC->currentLvl : 0);
    if (XPNeededTxt) XPNeededTxt->text = std::to_string(shown) + "/" + std::to_string(need);
}

void GameUp::Update() {
    if (!isBoost) return;
    timer += static_cast<float>(engine().time().deltaTime);
    if (timer >= kBoostDelay) BoostStep();
}

void GameUp::BoostStep() {
    int need = GameC ? GameC->nextTargetXp : 0;
    ++xpBoost;
    ShowExperience();
    // A missing level target counts as reached.
    if (ExperienceShown() >= need) {
        isBoost = false;
        ShowButtons(true);
    }
    if (xpBoost >= targetXp) {
        xpBoost = targetXp;
        ShowExperience();
        isBoost = false;
        ShowButtons(true);
    }
}

void GameUp::collectReward() {
    if (closed_) return;
    Prefs& prefs = engine().prefs();
    // The wallet is paid and the pending rewards deleted in one commit: a crash between the two would
    // pay them again at the next start.
    Prefs::Transaction collect(prefs);
    if (GameC) {
        GameC->UpdateCash(AddSaturated(AddSaturated(prefs.GetInt(keys::kCashReward), prefs.GetInt(keys::kLevelBonus)),
                                       prefs.GetInt(keys::kCleanKillBonus)));
        GameC->UpdateGold(prefs.GetInt(keys::kGoldReward));
        GameC->UpdateXP(prefs.GetInt(keys::kXpReward));
        GameC->UpdateScore(prefs.GetInt(keys::kPlayerGameScore));
    } else {
        engine().log().Error("result screen: no main menu controller, the rewards stay pending");
    }
    GamePlayController::isOver = false;
    PlayCollect();
    reset();
}

void GameUp::PlayCollect() {
    // Not through the screen's own source: the screen goes in 0.2 s and would cut the sound short.
    PlayEffect(engine(), collectRewardClip);
}

void GameUp::Continue() {
    if (closed_) return;
    Prefs::Transaction close(engine().prefs());
    GamePlayController::isOver = false;
    reset();
}

void GameUp::DoubleReward() {
    if (closed_) return;
    AdsManager* ads = AdsManager::Instance(engine());
    if (!ads) return;
    ads->onRewardedVideoCallBack.Subscribe(*this, kDoubleHandler,
                                           [this](const Placement& p) { DoubleRewardCallBack(p); });
    ads->ShowRewardedAd();
}

void GameUp::DoubleRewardCallBack(const Placement&) {
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->onRewardedVideoCallBack.Unsubscribe(*this, kDoubleHandler);
    if (closed_) return;
    Prefs& prefs = engine().prefs();
    if (prefs.GetInt(keys::kRewardDoubled) == 1) {
        engine().log().Warning("result screen: the rewards were doubled already");
        return;
    }
    {
        Prefs::Transaction doubling(prefs);
        for (const char* key : kDoubled) Double(prefs, key);
        prefs.SetInt(keys::kRewardDoubled, 1);
    }
    doubled_ = true;
    ShowRewards();
    ShowButtons(true);
}

void GameUp::RateGame() { links::OpenLink(engine(), links::kAppPage); }

void GameUp::OnMoreTry() {
    if (closed_) return;
    AdsManager* ads = AdsManager::Instance(engine());
    if (!ads) return;
    ads->onRewardedVideoCallBack.Subscribe(*this, kMoreTryHandler,
                                           [this](const Placement& p) { OneMoreTryCallBack(p); });
    ads->ShowRewardedAd();
}

void GameUp::OneMoreTryCallBack(const Placement&) {
    if (AdsManager* ads = AdsManager::Instance(engine()))
        ads->onRewardedVideoCallBack.Unsubscribe(*this, kMoreTryHandler);
    if (closed_) return;
    GamePlayController::isOver = false;
    bool replayed = false;
    {
        // The pending rewards go with the new hunt's hand-over in one commit.
        Prefs::Transaction moreTry(engine().prefs());
        reset();
        // The hunt just lost again, through the series panel's own Play (its rewards, its loading screen);
        // a menu without that panel goes straight to the hunt.
        replayed = GameC && GameC->gameObject().BroadcastMessage("PlayAgain", {}, false);
    }
    if (!replayed) engine().scenes().LoadScene("GamePlay");
}

void GameUp::reset() {
    closed_ = true;
    updateAchAndTasks();
    Prefs& prefs = engine().prefs();
    for (const char* key : {keys::kCashReward, keys::kGoldReward, keys::kLevelBonus, keys::kCleanKillBonus,
                            keys::kGameStatus, keys::kXpReward, keys::kPlayerGameScore, keys::kRewardDoubled})
        prefs.DeleteKey(key);
    if (GameC && prefs.GetString(keys::kReview) == values::kNotDone &&
        prefs.GetInt(keys::kReviewCount) > kReviewEvery) {
        PopUp::Create(*GameC, "ReviewPopUp", "Do you like the game?",
                      "Please take a minute of your time to Review our game on the Google Playstore!", "REVIEW",
                      "review");
        prefs.SetInt(keys::kReviewCount, 0);
    }
    engine().Destroy(&gameObject(), kCloseDelay);
}

void GameUp::updateAchAndTasks() {
    if (GameC) GameC->gameObject().BroadcastMessage("UpdateRecords", {}, true);
}

}  // namespace game::menus
