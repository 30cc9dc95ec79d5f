/*
 * Takes a hunt from its win or loss to the loading screen, or back into play. OnGameUp and
 * OnGameOver each start a routine on the hunt controller, and the closing_ flag they share lets
 * only one ending run at a time. A win stores progress, fades and leaves through showLoadingBar; a
 * loss opens the more-time offer, whose countdown MoreTimeStep runs. That countdown either ends in
 * showLoadingBar too, or GetMoreTimeCallBack stops it and resumes the hunt.
 */
#include "hunt/HuntOutcomes.h"

#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace game::hunt {

using namespace game::data;
using namespace game::wildlife;

using namespace platform;

namespace {

// The out-of-ammo message below spells this figure out, so the two change together.
constexpr float kMoreTimeSeconds = 60;
// The header starts timeRemaining at the same 10: the ring begins full only while the two agree.
constexpr float kOfferSeconds = 10;
constexpr const char* kMoreTimeHandler = "GetMoreTimeCallBack";
constexpr const char* kOutOfAmmoMessage = "Out of ammo! Watch a video for new rounds and 60 more seconds";

}  // namespace

void HuntOutcomes::SetControls(bool shown) {
    if (auto* o = ControllerObj.get()) o->SetActive(shown);
}

void HuntOutcomes::FadeIn() {
    if (auto* b = blacky.get()) b->CrossFadeAlpha(0, 0.01f, true);
}

void HuntOutcomes::OnGameUp() {
    if (closing_) return;  // one completed level advances the series once
    closing_ = true;
    hunt_.StartRoutine(GameUpRoutine());
}

// The routines run on the hunt controller, which holds the outcomes: they end with both.

Routine HuntOutcomes::GameUpRoutine() {
    HuntBook::isOver = true;
    SetControls(false);
    hunt_.hud.isGameStarted = false;
    // Stored before the first wait, so the progress is kept even if the routine ends during the
    // fade.
    StoreLevelComplete();
    Engine& engine = hunt_.engine();
    if (auto* ads = AdsManager::Instance(engine)) ads->SetEventPair("Complete");
    co_await WaitSeconds(1);
    if (auto* b = blacky.get()) b->CrossFadeAlpha(1, 2, true);
    // As long as the fade, so the screen is fully black before the advert and the loading screen.
    co_await WaitSeconds(2);
    if (auto* ads = AdsManager::Instance(engine)) ads->ShowInterstitial(false);
    showLoadingBar("gameup");
}

void HuntOutcomes::StoreLevelComplete() {
    auto& prefs = hunt_.engine().prefs();
    // The outcome and the next level in one commit; past the last level the series starts again.
    Prefs::Transaction complete(prefs);
    prefs.SetString(keys::kGameStatus, values::kGameUp);
    const char* key = GamePlayController::LevelKey(hunt_.series());
    // A series without a level key skips the advance only; the status is already written.
    if (!key) return;
    int next = prefs.GetInt(key) + 1;
    // A stored level equal to kLevelsPerSeries gives a next one above the limit, which becomes 1.
    prefs.SetInt(key, next > values::kLevelsPerSeries ? 1 : next);
}

void HuntOutcomes::OnGameOver() {
    if (closing_) return;  // a bear that keeps attacking starts one failing sequence
    closing_ = true;
    hunt_.StartRoutine(GameOverRoutine());
}

Routine HuntOutcomes::GameOverRoutine() {
    Engine& engine = hunt_.engine();
    HuntBook::isGameOver = true;
    engine.prefs().SetString(keys::kGameStatus, values::kGameOver);
    HuntBook::isOver = true;
    SetControls(false);
    co_await WaitSeconds(1);
    if (auto* b = blacky.get()) b->CrossFadeAlpha(1, 2, true);
    if (auto* ads = AdsManager::Instance(engine)) {
        ads->ShowInterstitial(false);
        ads->SetEventPair("Fail");
    }
    // The offer opens one second into the two-second fade.
    co_await WaitSeconds(1);
    if (auto* panel = moreTimePanel.get()) panel->SetActive(true);
    // Drawn once before the timer starts, so the panel does not open with an old figure.
    ShowCountdown();
    isTimer = true;
}

// An ammunition loss runs the ordinary game-over sequence; outOfAmmo_ is what later tells the
// grant to re-arm the guns and put the usual message back.
void HuntOutcomes::OutOfAmmo() {
    outOfAmmo_ = true;
    ShowOutOfAmmo(true);
    if (auto* t = moreTimeTxt.get()) {
        outOfTimeMessage_ = t->text;
        t->text = kOutOfAmmoMessage;
    }
    OnGameOver();
}

void HuntOutcomes::MoreTimeStep(float dt) {
    if (!isTimer) return;
    // Tested before the subtraction, so the last step is still drawn: 0.01 s left and a 0.02 s
    // frame give "0 SEC" and an empty ring, and the next call leaves.
    if (timeRemaining <= 0) {
        showLoadingBar("gameover");
        // Without this each later frame would ask for another loading screen.
        isTimer = false;
        HuntBook::isOver = true;
        return;
    }
    timeRemaining -= dt;
    ShowCountdown();
}

// At 7.5 seconds left the text reads "8 SEC" and the ring stands at 0.75. The clamp holds the ring
// at empty once the time drops below zero.
void HuntOutcomes::ShowCountdown() {
    if (auto* t = timerText.get()) t->text = std::to_string(static_cast<int>(std::nearbyint(timeRemaining))) + " SEC";
    if (auto* ring = countdownRing.get()) ring->fillAmount = std::clamp(timeRemaining / kOfferSeconds, 0.0f, 1.0f);
}

void HuntOutcomes::ShowOutOfAmmo(bool shown) {
    if (auto* t = outOfAmmoTxt.get()) t->gameObject().SetActive(shown);
    if (auto* panel = outOfAmmoPanel.get()) panel->SetActive(shown);
}

void HuntOutcomes::GetMoreTime() {
    auto* ads = AdsManager::Instance(hunt_.engine());
    if (!ads) return;
    // Subscribed before the video is shown, so the handler is in place when the reward arrives.
    // With no ads manager the request is dropped and the countdown runs on.
    ads->onRewardedVideoCallBack.Subscribe(hunt_, kMoreTimeHandler,
                                           [this](const Placement& p) { GetMoreTimeCallBack(p); });
    ads->ShowRewardedAd();
}

void HuntOutcomes::GetMoreTimeCallBack(const Placement&) {
    if (auto* panel = moreTimePanel.get()) panel->SetActive(false);
    isTimer = false;
    // Refilled so that a second loss gets a full offer.
    timeRemaining = kOfferSeconds;
    // Added to what the clock still holds: a hunt lost on ammunition at 40 seconds resumes with
    // 100.
    hunt_.hud.time += kMoreTimeSeconds;
    FadeIn();
    HuntBook::isOver = false;
    hunt_.hud.isGameStarted = true;
    SetControls(true);
    closing_ = false;  // a later outcome of the resumed hunt must work again
    if (outOfAmmo_) {
        // A minute without rounds would be no way on: the guns are armed for the level again.
        outOfAmmo_ = false;
        ShowOutOfAmmo(false);
        if (auto* t = moreTimeTxt.get()) t->text = outOfTimeMessage_;
        hunt_.ArmForLevel();
    }
    if (auto* ads = AdsManager::Instance(hunt_.engine()))
        ads->onRewardedVideoCallBack.Unsubscribe(hunt_, kMoreTimeHandler);
}

// For "paused" the caller must have set action to "replay" or "main" beforehand; the two endings
// set it themselves. An unknown status or action returns before anything is stored.
void HuntOutcomes::showLoadingBar(const std::string& gameStatus) {
    Engine& engine = hunt_.engine();
    std::string scene;
    if (gameStatus == "paused") {
        if (action == "replay") scene = engine.scenes().activeName();
        else if (action == "main") scene = "Main";
        else return;
    } else if (gameStatus == "gameover" || gameStatus == "gameup") {
        action = gameStatus;
        scene = "Main";
    } else {
        return;
    }
    {
        Prefs::Transaction leave(engine.prefs());
        AddToFloat(engine.prefs(), keys::kTimer, static_cast<float>(engine.time().timeSinceLevelLoad));
        // Only a hunt left from the pause menu clears the status. After an ending action is
        // "gameup" or "gameover", so the stored result stays.
        if (action == "main") engine.prefs().SetString(keys::kGameStatus, values::kStatusNone);
    }
    if (!LoadingObj) {
        engine.log().Error("hunt: no loading screen template; cannot leave for '" + scene + "'");
        return;
    }
    Transform* parent = hunt_.CanvasObj ? &hunt_.CanvasObj->transform() : nullptr;
    GameObject& loading = engine.Instantiate(LoadingObj, parent);
    loading.name = "Loading...";
    // The loading screen belongs to the menus above; it answers the named message.
    loading.SendMessage("levelName", scene, true);
}

}  // namespace game::hunt
