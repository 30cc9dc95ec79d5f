#include "hunt/GamePlayController.h"

#include "bulletcam/AS_ActionCamera.h"
#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "hunt/AmmoCounter.h"
#include "hunt/PauseMenu.h"
#include "services/AdsManager.h"
#include "sound/Effects.h"
#include "weapons/AS_Bullet.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"
#include "wildlife/Wound.h"

#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"

#include <algorithm>
#include <stdexcept>

namespace game::hunt {

using namespace game::data;
using namespace game::sound;
using namespace game::weapons;

using namespace platform;

namespace {

/// Without a figure of its own, a level arms each gun with this many rounds an animal.
constexpr int kRoundsPerAnimal = 3;

void Show(const Ref<GameObject>& o, bool shown) {
    if (auto* p = o.get()) p->SetActive(shown);
}

}  // namespace

// ------------------------------------------------------------------------------------------ setup

void GamePlayController::Awake() {
    NewHunt();  // flags left over from an earlier hunt of this program
    ApplyVolumes(engine());
    if (auto* ads = AdsManager::Instance(engine())) {
        ads->SetCanvas(CanvasObj.get());
        ads->ShowBanner();
    }
    if (auto* music = Musics.get()) {
        if (IsOn(engine().prefs(), keys::kMusics)) music->Play();
        else music->Stop();
    }
    outcomes.FadeIn();
}

void GamePlayController::Start() {
    auto& prefs = engine().prefs();
    stepCounter = 0;
    if (prefs.GetInt(keys::kPheliDafa) == 0 && gameToturial) {
        engine().time().timeScale = 0;
        Show(zoomSlide, true);
        Show(gameToturial, true);
        if (!allSteps.empty()) Show(allSteps[0], true);
    }
    std::string s = series();
    if (s == values::kRifle) spawner.walkRadius = 30;
    else if (s == values::kShotgun) spawner.walkRadius = 20;

    // The content update's copy wins when it is usable; it is read here only, so a newer one
    // takes effect at the next hunt.
    if (s == values::kRifle) {
        if (!checkFileExists_rifle("RifleLevels")) readingDataRifle(ContentDocument::BuiltIn(engine(), "RifleLevels"));
    } else if (s == values::kShotgun) {
        if (!checkFileExists_shotgun("ShotgunLevels"))
            readingDataRifle(ContentDocument::BuiltIn(engine(), "ShotgunLevels"));
    }

    prefs.SetInt(keys::kLevelBonus, 0);
    prefs.SetInt(keys::kCleanKillBonus, 0);
    if (auto* ads = AdsManager::Instance(engine())) ads->SetEventPair("Start");
    actionCamera_ = engine().FindObjectOfType<AS_ActionCamera>();
    holder_ = engine().FindObjectOfType<GunHanddle>();
}

std::string GamePlayController::series() const { return engine().prefs().GetString(keys::kCurrentSeries); }

const char* GamePlayController::LevelKey(const std::string& series) {
    return series == values::kShotgun ? keys::kCurrentShotgunLevel
           : series == values::kRifle ? keys::kCurrentRifleLevel
                                      : nullptr;
}

void GamePlayController::readingDataRifle(const std::string& xml) {
    reader.Take(HuntLevels::Parse(xml));
    currentLevelDataFetch();
}

bool GamePlayController::checkFileExists_rifle(const std::string& file) {
    // Parsed aside, so a copy that fails leaves nothing half read; the level setup then runs as usual.
    std::vector<levels> parsed;
    if (!ContentDocument::ReadDownloaded(engine(), file,
                                         [&](const std::string& text) { parsed = HuntLevels::Parse(text); }))
        return false;
    reader.Take(std::move(parsed));
    currentLevelDataFetch();
    return true;
}

bool GamePlayController::checkFileExists_shotgun(const std::string& file) { return checkFileExists_rifle(file); }

void GamePlayController::currentLevelDataFetch() {
    std::string s = series();
    const char* key = LevelKey(s);
    if (!key) return;
    if (reader.size < 1) throw std::out_of_range("the level document of series '" + s + "' has no levels");
    level_ = StoredLevel(engine().prefs(), key, reader.size, engine().log());
    hud.time = currentRecord().timer;
    wind_ = HuntLevels::WindFor(currentRecord(), engine().random());
    // The full time shows from the start, also while an advert holds the clock.
    hud.ShowClock();
    getCountForAnimal();
    ArmForLevel();
    hud.isGameStarted = true;
    hud.ShowTarget(target(), s);
}

void GamePlayController::getCountForAnimal() { spawner.Begin(*this, currentRecord().animals); }

int GamePlayController::roundsForLevel() const {
    const levels& r = currentRecord();
    if (r.rounds > 0) return r.rounds;
    return kRoundsPerAnimal * r.animals.total();
}

void GamePlayController::ArmForLevel() {
    auto* holder = engine().FindObjectOfType<GunHanddle>();
    if (!holder) return;
    int need = roundsForLevel();
    // Topped up in the reserve only: the magazine and the readout's format stay as the gun has them.
    for (auto& ref : holder->Guns) {
        Gun* gun = ref.get();
        if (!gun || gun->InfinityAmmo) continue;
        int carried = AmmoCounter::RoundsLeft(*gun) + std::max(0, gun->AmmoPack);
        if (carried >= need) continue;
        gun->AmmoPack = std::max(0, gun->AmmoPack) + need - carried;
        gun->AmmoPackMax = std::max(gun->AmmoPackMax, gun->AmmoPack);
    }
}

void GamePlayController::NextStep() {
    // The counter starts at 0 and the first three calls raise it to 3, each showing the next panel
    // and hiding the previous one. The fourth call ends the tutorial, records it as seen and lets
    // game time run again.
    if (stepCounter > 2) {
        Show(gameToturial, false);
        engine().prefs().SetInt(keys::kPheliDafa, 1);
        engine().time().timeScale = 1;
        Show(zoomSlide, false);
        return;
    }
    ++stepCounter;
    if (static_cast<size_t>(stepCounter) < allSteps.size()) Show(allSteps[static_cast<size_t>(stepCounter)], true);
    if (static_cast<size_t>(stepCounter - 1) < allSteps.size())
        Show(allSteps[static_cast<size_t>(stepCounter - 1)], false);
}

// ---------------------------------------------------------------------------------- per frame

void GamePlayController::Update() {
    // Under an advert the hunt's time stands still: neither the clock nor the offer runs out unseen.
    if (AdvertCovers()) return;
    BackKeyStep();
    outcomes.MoreTimeStep(static_cast<float>(engine().time().deltaTime));
    LevelClockStep();
    OutOfAmmoStep();
}

void GamePlayController::BackKeyStep() {
    // The device back key pauses a running hunt; in the pause menu it resumes. The tutorial's panels
    // already hold the hunt, and a menu over them would release it.
    if (!engine().input().GetKeyUp("escape") || TutorialShowing()) return;
    if (GameObject* menu = engine().Find("PauseMenu")) {
        if (auto* pause = menu->GetComponent<PauseMenu>()) pause->ClickButton("resume");
        return;
    }
    if (!isOver && !isPause) Hud("pause");
}

bool GamePlayController::TutorialShowing() const { return gameToturial && gameToturial->activeSelf(); }

bool GamePlayController::AdvertCovers() {
    AdsManager* ads = AdsManager::Instance(engine());
    // Without an AdsManager nothing covers the hunt, and Update runs normally.
    return ads && ads->AdvertShowing();
}

void GamePlayController::LevelClockStep() {
    if (bleedOut_) return BleedOutStep();
    if (isPause || !hud.isGameStarted || isOver || TutorialShowing()) return;
    if (auto* camera = actionCamera_.get(); camera && camera->playing()) return;
    if (!hud.Tick(static_cast<float>(engine().time().deltaTime))) return;
    if (!Bleeding()) return OnGameOver();
    // Out of time with a wounded animal still on its feet: the hunt waits, with the gun down, for
    // the wounds to end, and a death among them still counts.
    bleedOut_ = true;
    isOver = true;
}

void GamePlayController::BleedOutStep() {
    if (closing()) {  // a bled-out kill completed the level
        bleedOut_ = false;
        return;
    }
    if (Bleeding()) return;
    bleedOut_ = false;
    OnGameOver();
}

bool GamePlayController::Bleeding() const { return !engine().FindObjectsOfType<Wound>().empty(); }

void GamePlayController::OutOfAmmoStep() {
    if (!running()) return;
    if (auto* camera = actionCamera_.get(); camera && camera->playing()) return;
    auto* holder = holder_.get();
    auto* guns = holder ? holder->SeriesGuns() : nullptr;
    if (!guns || guns->empty()) return;
    for (auto& ref : *guns) {
        const Gun* gun = ref.get();
        if (!gun || gun->InfinityAmmo || AmmoCounter::RoundsLeft(*gun) > 0 || gun->AmmoPack > 0) return;
    }
    // The last bullet may still be on its way to the last deer, or the last deer still bleeding.
    for (const AS_Bullet* bullet : engine().FindObjectsOfType<AS_Bullet>())
        if (!bullet->isDestroyed()) return;
    if (Bleeding()) return;
    outcomes.OutOfAmmo();
}

// ------------------------------------------------------------------------------------- reports

int GamePlayController::target() const { return HuntLevels::TargetOf(currentRecord(), series()); }

bool GamePlayController::wouldComplete(const std::string& tag) const {
    if (!running() || level_ == 0) return false;
    std::string s = series();
    const AnimalKind* kind = KindOfTag(tag);
    int killed = s == values::kRifle ? hud.targetKilled : hud.targetKilledShotgun;
    return kind && CountsToward(*kind, s) && target() - killed == 1;
}

void GamePlayController::getTarget(int count) {
    hud.targetKilled += count;
    int goal = target();
    hud.ShowTarget(goal - hud.targetKilled, values::kRifle);
    AddToInt(engine().prefs(), keys::kHunt, count);
    if (hud.targetKilled >= goal) OnGameUp();
}

void GamePlayController::getTargetKilledShotgun(int kills) {
    hud.targetKilledShotgun += kills;
    int goal = target();
    hud.ShowTarget(goal - hud.targetKilledShotgun, values::kShotgun);
    if (hud.targetKilledShotgun >= goal) OnGameUp();
}

void GamePlayController::addBonus(int value) { AddToInt(engine().prefs(), keys::kLevelBonus, value); }

void GamePlayController::addCleanKill(int value) { AddToInt(engine().prefs(), keys::kCleanKillBonus, value); }

void GamePlayController::getScore(int score) {
    hud.AddScore(*this, score);
    engine().prefs().SetInt(keys::kPlayerGameScore, hud.myScore);
}

void GamePlayController::getHitPoint(const std::string& name) {
    // Every strike of an animal flashes the marker; the zone's word shows under it.
    hud.HitPoint(*this, name, engine().time().frameCount);
}

// --------------------------------------------------------------------------------------- pause

void GamePlayController::PlayClick() {
    if (!IsOn(engine().prefs(), keys::kSounds)) return;
    if (auto* src = gameObject().GetComponent<AudioSource>()) src->PlayOneShot(click);
}

void GamePlayController::Hud(const std::string& name) {
    if (name != "pause" || TutorialShowing()) return;
    PlayClick();
    OpenPauseMenu();
    if (auto* ads = AdsManager::Instance(engine())) {
        ads->SetEventPair("Pause");
        ads->ShowInterstitial(false);
    }
}

void GamePlayController::OpenPauseMenu(bool withoutAdvert) {
    // Set even when there is no menu template or canvas, so the level clock stops either way.
    isPause = true;
    if (!pauseMenu || !CanvasObj) return;
    Engine::BuildScope scope(engine());  // the menu opens with its field set
    GameObject& menu = engine().Instantiate(pauseMenu, &CanvasObj->transform());
    menu.name = "PauseMenu";
    if (auto* m = menu.GetComponent<PauseMenu>()) m->withoutAdvert = withoutAdvert;
}

void GamePlayController::OnApplicationPause(bool paused) {
    if (!paused || isPause || isOver || closing()) return;
    // The tutorial already holds the hunt at time scale 0; resuming from a menu would release it.
    if (TutorialShowing()) return;
    OpenPauseMenu(true);
}

void GamePlayController::pauseButtonsAction(const std::string& type) {
    PlayClick();
    if (type != "replay" && type != "main") return;
    outcomes.action = type;
    if (auto* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitial(false);
        ads->SetEventPair(type == "replay" ? "Replay" : "Home");
    }
    showLoadingBar("paused");
}

}  // namespace game::hunt
