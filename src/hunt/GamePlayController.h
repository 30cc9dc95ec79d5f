#pragma once
// The single controller of the hunt scene. It reads the current level of the series (HuntLevels),
// has its animals placed (HuntSpawner), runs the level clock and the head-up texts (HuntHud), books
// the target kills, score and bonus reported to it, ends the hunt (HuntOutcomes) and holds pause and
// the first-run tutorial.
#include "hunt/HuntHud.h"
#include "hunt/HuntLevels.h"
#include "hunt/HuntOutcomes.h"
#include "hunt/HuntSpawner.h"
#include "services/Mediation.h"
#include "wildlife/HuntBook.h"

#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Template.h"

#include <string>
#include <vector>

namespace game::bulletcam {
class AS_ActionCamera;
}  // namespace game::bulletcam

namespace game::weapons {
class GunHanddle;
}  // namespace game::weapons

namespace game::hunt {

using namespace game::services;
using namespace game::wildlife;
using namespace game::bulletcam;

class GamePlayController : public HuntBook {
public:
    /// One level of a series' level document.
    using levels = HuntLevel;

    HuntLevels reader;
    HuntSpawner spawner;
    HuntHud hud;
    HuntOutcomes outcomes{*this};

    platform::AudioClipPtr click;
    platform::Template pauseMenu;
    std::vector<platform::Ref<platform::GameObject>> allSteps;
    platform::Ref<platform::GameObject> gameToturial, zoomSlide;
    int stepCounter = 4;
    platform::Ref<platform::AudioSource> Musics;
    /// The interface root under which pop-ups and overlays are placed.
    platform::Ref<platform::GameObject> CanvasObj;
    bool isPause = false;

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
    void addCleanKill(int value) override;
    void getScore(int score) override;
    void getHitPoint(const std::string& name) override;
    bool getPauseStatus() const override { return isPause; }
    /// The wind of this hunt, set with its level.
    game::data::HuntWind wind() const override { return wind_; }
    /// The level's alert radii; the kinds' own before a level is read.
    AlertRadii alertRadii() const override { return level_ == 0 ? AlertRadii{} : currentRecord().senses; }
    void setPauseStatus(bool paused) { isPause = paused; }

    // Outcomes, more time and pause.
    /// Starts the level-complete routine, unless this hunt's closing routine is already under way.
    void OnGameUp() { outcomes.OnGameUp(); }
    /// Starts the game-over routine, unless this hunt's closing routine is already under way.
    void OnGameOver() override { outcomes.OnGameOver(); }
    void GetMoreTime() { outcomes.GetMoreTime(); }
    void GetMoreTimeCallBack(const Placement& placement) { outcomes.GetMoreTimeCallBack(placement); }
    void Hud(const std::string& name);
    void pauseButtonsAction(const std::string& type);
    void showLoadingBar(const std::string& gameStatus) { outcomes.showLoadingBar(gameStatus); }
    /// The tutorial's next step (tutorial button).
    void NextStep();

    // Setup steps, in the order they run.
    void readingDataRifle(const std::string& xml);
    void currentLevelDataFetch();
    void getCountForAnimal();

    /// Reads the content update's copy of the level document, as the built-in one is read, when it
    /// exists and passes ContentCheck; returns whether it did.
    bool checkFileExists_rifle(const std::string& file);
    bool checkFileExists_shotgun(const std::string& file);

    /// The kill target of the hunt's level: the kinds that count toward it in the series.
    int target() const;
    /// Whether the level-complete or game-over routine of this hunt has started (and no grant since).
    bool closing() const { return outcomes.closing(); }
    /// The series level this hunt plays, from 1; 0 before setup.
    int level() const { return level_; }
    /// Whether killing an animal tagged `tag` would complete the level now.
    bool wouldComplete(const std::string& tag) const;
    /// Rounds each gun carries into the hunt's level: the level's own figure or three an animal.
    int roundsForLevel() const;
    /// The hunt is on: set up, not paused, over or closing.
    bool running() const { return hud.isGameStarted && !isPause && !isOver && !closing(); }
    /// Gives every gun of the player at least the level's rounds.
    void ArmForLevel();
    std::string series() const;
    /// The preference of the series' current level, or null for an unknown series.
    static const char* LevelKey(const std::string& series);

private:
    bool AdvertCovers();
    /// The first-run tutorial's panels are up: the hunt is held under them.
    bool TutorialShowing() const;
    void BackKeyStep();
    void LevelClockStep();
    /// The clock ran out while wounded animals bled: ends the hunt once none is left bleeding.
    void BleedOutStep();
    /// Whether a wounded animal is still on its feet, bleeding.
    bool Bleeding() const;
    void OutOfAmmoStep();
    void OpenPauseMenu(bool withoutAdvert = false);
    void PlayClick();
    const levels& currentRecord() const { return reader.record(level_); }

    int level_ = 0;
    game::data::HuntWind wind_;
    /// The clock ran out and the hunt waits for the wounded animals to die.
    bool bleedOut_ = false;
    /// The scene's bullet camera, if any: the clock stands still while it films.
    platform::Ref<AS_ActionCamera> actionCamera_;
    platform::Ref<weapons::GunHanddle> holder_;  ///< found once: the out-of-ammo check asks every frame
};

}  // namespace game::hunt
