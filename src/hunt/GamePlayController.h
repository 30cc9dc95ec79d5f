#pragma once
// The single controller of the hunt scene: reads the current level of the series, spawns its animals
// one per frame on walkable ground, runs the level clock and the head-up texts, books target kills,
// score and bonus, and ends the hunt (level complete, game over with a more-time offer, pause exits).
#include "hunt/WalkableGround.h"
#include "services/Mediation.h"
#include "wildlife/HuntBook.h"

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class AS_ActionCamera;

class GamePlayController : public HuntBook {
public:
    /// One level of a series' level document; every count defaults to 0.
    struct levels {
        int deer = 0;
        int stag = 0;
        int bear = 0;
        int boar = 0;
        int rabit = 0;
        float timer = 0;
        /// Rounds every gun carries into this level ("rounds"); 0 = three for each animal.
        int rounds = 0;
    };

    int size = 0;
    platform::AudioClipPtr click;
    platform::Template pauseMenu;
    float walkRadius = 25;
    platform::Template BearObj, DeerObj, RabitObj, BoarObj;
    int total_Animal = 0;
    int deer = 0, bear = 0, stag = 0, boar = 0, rabit = 0;
    float time = 0;
    std::vector<platform::Ref<platform::GameObject>> allSteps;
    platform::Ref<platform::GameObject> gameToturial, zoomSlide;
    platform::Ref<platform::GameObject> moreTimePanel;
    int stepCounter = 4;
    float timeRemaining = 10;
    platform::Ref<platform::Text> timerText;
    bool isTimer = false;
    std::vector<levels> mylevel;
    platform::Ref<platform::AudioSource> Musics;
    bool isGameStarted = false;
    platform::Ref<platform::Text> GameTimerTxt;
    platform::Template LoadingObj;
    platform::Ref<platform::GameObject> ControllerObj;
    platform::Ref<platform::Text> hitText;
    /// Flashes at the screen's centre on every strike of an animal.
    platform::Ref<platform::Image> hitMarker;
    /// "+50" rising from the centre on a kill.
    platform::Ref<platform::Text> pointsTxt;
    /// "OUT OF AMMO", shown when every gun of the series has run dry.
    platform::Ref<platform::Text> outOfAmmoTxt;
    /// The more-time offer's message, which says why the hunt was lost.
    platform::Ref<platform::Text> moreTimeTxt;
    platform::Ref<platform::Text> targetText;
    platform::Ref<platform::Text> scoreTxt;
    platform::Ref<platform::Image> blacky;
    std::string action;
    int targetKilled = 0;
    platform::Ref<platform::Text> progressTxt;
    int targetKilledShotgun = 0;
    int myScore = 0;
    platform::Ref<platform::GameObject> CanvasObj;
    bool isPause = false;
    /// Where animals may stand; null = a flat field around the controller.
    std::shared_ptr<WalkableGround> ground;

    // The class-wide flags isOver and isGameOver are HuntBook's: GamePlayController::isOver is that flag.

    void Awake() override;
    void Start() override;
    void Update() override;
    /// Sent to the background: a running hunt pauses into the pause menu, so it comes back paused.
    void OnApplicationPause(bool paused) override;

    // Reports from the kill accounting and the hit zones.
    void getTarget(int count) override;
    void getTargetKilledShotgun(int kills) override;
    void addBonus(int value) override;
    void getScore(int score) override;
    void getHitPoint(const std::string& name) override;
    bool getPauseStatus() const override { return isPause; }
    void setPauseStatus(bool paused) { isPause = paused; }

    // Outcomes, more time and pause.
    /// Starts the level-complete routine, unless this hunt's closing routine is already under way.
    void OnGameUp();
    /// Starts the game-over routine, unless this hunt's closing routine is already under way.
    void OnGameOver() override;
    void GetMoreTime();
    void GetMoreTimeCallBack(const Placement& placement);
    void Hud(const std::string& name);
    void pauseButtonsAction(const std::string& type);
    void showLoadingBar(const std::string& gameStatus);
    /// The tutorial's next step (tutorial button).
    void NextStep();

    // Setup steps, in the order they run.
    void readingDataRifle(const std::string& xml);
    void currentLevelDataFetch();
    void getCountForAnimal();
    void spawningIt(platform::Vec3 position);

    /// Reads the content update's copy of the level document, as the built-in one is read, when it
    /// exists and passes ContentCheck; returns whether it did.
    bool checkFileExists_rifle(const std::string& file);
    bool checkFileExists_shotgun(const std::string& file);

    /// "1:30" for 90 seconds.
    static std::string ClockText(float seconds);
    /// The kill target of the hunt's level: deer and stags (rifle) or every kind but rabbits (shotgun).
    int target() const;
    /// The kill target of a level record in `series`.
    static int TargetOf(const levels& record, const std::string& series);
    /// The records of a level document (throws std::runtime_error or std::invalid_argument).
    static std::vector<levels> ParseLevels(const std::string& xml);
    /// Whether the level-complete or game-over routine of this hunt has started (and no grant since).
    bool closing() const { return closing_; }
    /// The series level this hunt plays, from 1; 0 before setup.
    int level() const { return level_; }
    /// Whether killing an animal tagged `tag` would complete the level now.
    bool wouldComplete(const std::string& tag) const;
    /// Rounds each gun carries into the hunt's level: the level's own figure or three an animal.
    int roundsForLevel() const;
    /// The hunt is on: set up, not paused, over or closing.
    bool running() const { return isGameStarted && !isPause && !isOver && !closing_; }

private:
    platform::Routine spawn();
    platform::Routine GameUpRoutine();
    /// "GameStatus" "GameUp" and the series' next level, stored together.
    void StoreLevelComplete();
    platform::Routine GameOverRoutine();
    platform::Routine HideHitText();
    platform::Routine HideHitMarker();
    platform::Routine HidePoints();
    bool AdvertCovers();
    /// The first-run tutorial's panels are up: the hunt is held under them.
    bool TutorialShowing() const;
    void BackKeyStep();
    void MoreTimeStep();
    void LevelClockStep();
    /// Gives every gun of the player at least the level's rounds.
    void ArmForLevel();
    void OutOfAmmoStep();
    void ShowTarget(int remaining);
    void SetControls(bool shown);
    void OpenPauseMenu(bool withoutAdvert = false);
    void PlayClick();
    const levels& currentRecord() const;
    std::string series() const;

    bool closing_ = false;
    bool outOfAmmo_ = false;
    /// The offer's own message, given back when a grant ends the ammunition loss.
    std::string outOfTimeMessage_;
    /// The frame of the last head report, so a body strike of the same shot does not rename it.
    long headFrame_ = -1;
    int level_ = 0;
    /// The scene's bullet camera, if any: the clock stands still while it films.
    platform::Ref<AS_ActionCamera> actionCamera_;
};

}  // namespace game
