#pragma once
// The ends of a hunt: the level-complete routine, the game-over routine with its more-time offer (a
// rewarded video for 60 more seconds, and new rounds when the guns ran dry), and the way out of the
// scene through the loading screen.
#include "services/Mediation.h"

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Template.h"

#include <string>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game::hunt {

using namespace game::services;

class GamePlayController;

class HuntOutcomes {
public:
    explicit HuntOutcomes(GamePlayController& hunt) : hunt_(hunt) {}
    HuntOutcomes(const HuntOutcomes&) = delete;
    HuntOutcomes& operator=(const HuntOutcomes&) = delete;

    platform::Ref<platform::GameObject> moreTimePanel;
    /// More-time countdown, seconds, and whether it runs.
    float timeRemaining = 10;
    platform::Ref<platform::Text> timerText;
    /// A ring around the countdown, filled by the share of the offer's time left.
    platform::Ref<platform::Image> countdownRing;
    bool isTimer = false;
    /// The more-time offer's message, which says why the hunt was lost.
    platform::Ref<platform::Text> moreTimeTxt;
    /// "OUT OF AMMO", shown when every gun of the series has run dry, on the card that holds it.
    platform::Ref<platform::Text> outOfAmmoTxt;
    platform::Ref<platform::GameObject> outOfAmmoPanel;
    /// The full-screen black overlay of the fades.
    platform::Ref<platform::Image> blacky;
    /// The on-screen controls root, hidden when a hunt ends.
    platform::Ref<platform::GameObject> ControllerObj;
    platform::Template LoadingObj;
    /// How the scene is being left: "replay", "main", "gameover" or "gameup".
    std::string action;

    void OnGameUp();
    void OnGameOver();
    /// The guns ran dry: the hunt is lost with "OUT OF AMMO".
    void OutOfAmmo();
    void GetMoreTime();
    void GetMoreTimeCallBack(const Placement& placement);
    void showLoadingBar(const std::string& gameStatus);
    /// The more-time countdown's step of a frame.
    void MoreTimeStep(float dt);
    void SetControls(bool shown);
    void FadeIn();

    bool closing() const { return closing_; }

private:
    platform::Routine GameUpRoutine();
    platform::Routine GameOverRoutine();
    /// "GameStatus" "GameUp" and the series' next level, stored together.
    void StoreLevelComplete();
    /// The countdown's seconds and ring.
    void ShowCountdown();
    void ShowOutOfAmmo(bool shown);

    GamePlayController& hunt_;
    bool closing_ = false;
    bool outOfAmmo_ = false;
    /// The offer's own message, given back when a grant ends the ammunition loss.
    std::string outOfTimeMessage_;
};

}  // namespace game::hunt
