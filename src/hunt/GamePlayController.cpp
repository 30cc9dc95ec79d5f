#include "hunt/GamePlayController.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "hunt/FlatGround.h"
#include "hunt/PauseMenu.h"
#include "services/AdsManager.h"
#include "sound/Effects.h"
#include "weapons/AS_ActionCamera.h"
#include "weapons/AS_Bullet.h"
#include "weapons/AmmoCounter.h"
#include "weapons/Gun.h"
#include "weapons/GunHanddle.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace game {

using namespace platform;

namespace {

constexpr float kMoreTimeSeconds = 60;
constexpr float kOfferSeconds = 10;
constexpr float kFlatGroundHalfSize = 200;
constexpr const char* kMoreTimeHandler = "GetMoreTimeCallBack";
/// Without a figure of its own, a level arms each gun with this many rounds an animal.
constexpr int kRoundsPerAnimal = 3;
constexpr const char* kOutOfAmmoMessage = "Out of ammo! Watch a video for new rounds and 60 more seconds";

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
    if (auto* b = blacky.get()) b->CrossFadeAlpha(0, 0.01f, true);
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
    if (s == values::kRifle) walkRadius = 30;
    else if (s == values::kShotgun) walkRadius = 20;
    if (!ground)
        ground = std::make_shared<FlatGround>(transform().position(), kFlatGroundHalfSize, kFlatGroundHalfSize);

    // The content update's copy wins when it is usable; it is read here only, so a newer one
    // takes effect at the next hunt.
    if (s == values::kRifle) {
        if (!checkFileExists_rifle("RifleLevels")) readingDataRifle(ContentDocument::BuiltIn(engine(), "RifleLevels"));
    } else if (s == values::kShotgun) {
        if (!checkFileExists_shotgun("ShotgunLevels"))
            readingDataRifle(ContentDocument::BuiltIn(engine(), "ShotgunLevels"));
    }

    prefs.SetInt(keys::kLevelBonus, 0);
    if (auto* ads = AdsManager::Instance(engine())) ads->SetEventPair("Start");
    actionCamera_ = engine().FindObjectOfType<AS_ActionCamera>();
}

std::string GamePlayController::series() const { return engine().prefs().GetString(keys::kCurrentSeries); }

std::vector<GamePlayController::levels> GamePlayController::ParseLevels(const std::string& xml) {
    ContentDocument doc(xml);
    std::vector<GamePlayController::levels> out(static_cast<size_t>(doc.recordCount()));
    size_t i = 0;
    for (auto record = doc.list().first_child(); record; record = record.next_sibling(), ++i) {
        auto& l = out[i];
        for (auto field = record.first_child(); field; field = field.next_sibling()) {
            const char* n = field.name();
            if (std::strcmp(n, "deer") == 0) l.deer = ParseIntField(field);
            else if (std::strcmp(n, "stag") == 0) l.stag = ParseIntField(field);
            else if (std::strcmp(n, "boar") == 0) l.boar = ParseIntField(field);
            else if (std::strcmp(n, "rabit") == 0) l.rabit = ParseIntField(field);
            else if (std::strcmp(n, "bear") == 0) l.bear = ParseIntField(field);
            else if (std::strcmp(n, "time") == 0) l.timer = ParseFloatField(field);
            else if (std::strcmp(n, "rounds") == 0) l.rounds = ParseIntField(field);
        }
    }
    return out;
}

void GamePlayController::readingDataRifle(const std::string& xml) {
    mylevel = ParseLevels(xml);
    size = static_cast<int>(mylevel.size());
    currentLevelDataFetch();
}

bool GamePlayController::checkFileExists_rifle(const std::string& file) {
    // Parsed aside, so a copy that fails leaves nothing half read; the level setup then runs as usual.
    std::vector<levels> parsed;
    if (!ContentDocument::ReadDownloaded(engine(), file, [&](const std::string& text) { parsed = ParseLevels(text); }))
        return false;
    mylevel = std::move(parsed);
    size = static_cast<int>(mylevel.size());
    currentLevelDataFetch();
    return true;
}

bool GamePlayController::checkFileExists_shotgun(const std::string& file) { return checkFileExists_rifle(file); }

void GamePlayController::currentLevelDataFetch() {
    std::string s = series();
    const char* key = s == values::kShotgun ? keys::kCurrentShotgunLevel
                      : s == values::kRifle ? keys::kCurrentRifleLevel
                                            : nullptr;
    if (!key) return;
    if (size < 1) throw std::out_of_range("the level document of series '" + s + "' has no levels");
    level_ = StoredLevel(engine().prefs(), key, size, engine().log());
    const levels& record = currentRecord();
    bear = record.bear;
    deer = record.deer;
    stag = record.stag;
    boar = record.boar;
    rabit = record.rabit;
    total_Animal = bear + deer + stag + boar + rabit;
    time = record.timer;
    // The full time shows from the start, also while an advert holds the clock.
    if (auto* t = GameTimerTxt.get()) t->text = ClockText(time);
    getCountForAnimal();
    ArmForLevel();
    isGameStarted = true;
    ShowTarget(target());
    if (auto* t = progressTxt.get()) t->text = s == values::kRifle ? "Deer(s) Remaining" : "Animal(s) Remaining";
}

int GamePlayController::roundsForLevel() const {
    const levels& r = currentRecord();
    if (r.rounds > 0) return r.rounds;
    return kRoundsPerAnimal * (r.deer + r.stag + r.bear + r.boar + r.rabit);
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

void GamePlayController::OutOfAmmoStep() {
    if (!running()) return;
    if (auto* camera = actionCamera_.get(); camera && camera->playing()) return;
    auto* holder = engine().FindObjectOfType<GunHanddle>();
    auto* guns = holder ? holder->SeriesGuns() : nullptr;
    if (!guns || guns->empty()) return;
    for (auto& ref : *guns) {
        const Gun* gun = ref.get();
        if (!gun || gun->InfinityAmmo || AmmoCounter::RoundsLeft(*gun) > 0 || gun->AmmoPack > 0) return;
    }
    // The last bullet may still be on its way to the last deer.
    for (const AS_Bullet* bullet : engine().FindObjectsOfType<AS_Bullet>())
        if (!bullet->isDestroyed()) return;
    outOfAmmo_ = true;
    if (auto* t = outOfAmmoTxt.get()) t->gameObject().SetActive(true);
    if (auto* t = moreTimeTxt.get()) {
        outOfTimeMessage_ = t->text;
        t->text = kOutOfAmmoMessage;
    }
    OnGameOver();
}

void GamePlayController::getCountForAnimal() {
    total_Animal = deer + bear + stag + boar + rabit;
    StartRoutine(spawn());
}

Routine GamePlayController::spawn() {
    for (;;) {
        co_await WaitFrame{};
        Vec3 origin = transform().position();
        Vec3 candidate = engine().random().insideUnitSphere() * walkRadius + origin;
        auto point = ground->SamplePosition(candidate, walkRadius);
        if (!point) continue;
        if (ground->CalculatePath(origin, *point) == GroundPathStatus::Partial) continue;
        spawningIt(*point);
        if (total_Animal <= 0) co_return;
    }
}

void GamePlayController::spawningIt(Vec3 position) {
    const Template* which = nullptr;
    if (rabit > 0) --rabit, which = &RabitObj;
    else if (deer > 0) --deer, which = &DeerObj;
    else if (bear > 0) --bear, which = &BearObj;
    else if (stag > 0) --stag, which = &DeerObj;
    else if (boar > 0) --boar, which = &BoarObj;
    if (which) {
        float yaw = static_cast<float>(engine().random().Range(-360, 360));
        engine().Instantiate(*which, position, Euler(0, yaw, 0));
    }
    total_Animal = deer + bear + stag + boar + rabit;
}

void GamePlayController::NextStep() {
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
    MoreTimeStep();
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
    return ads && ads->AdvertShowing();
}

void GamePlayController::MoreTimeStep() {
    if (!isTimer) return;
    if (timeRemaining <= 0) {
        showLoadingBar("gameover");
        isTimer = false;
        isOver = true;
        return;
    }
    timeRemaining -= static_cast<float>(engine().time().deltaTime);
    if (auto* t = timerText.get()) t->text = std::to_string(static_cast<int>(std::nearbyint(timeRemaining))) + " SEC";
}

std::string GamePlayController::ClockText(float seconds) {
    int m = static_cast<int>(std::floor(seconds / 60));
    int s = static_cast<int>(std::floor(seconds - 60.0f * static_cast<float>(m)));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", m, s);
    return buf;
}

void GamePlayController::LevelClockStep() {
    if (isPause || !isGameStarted || isOver || TutorialShowing()) return;
    if (auto* camera = actionCamera_.get(); camera && camera->playing()) return;
    time -= static_cast<float>(engine().time().deltaTime);
    // Clamp before drawing: a clock that ran past 0 in one frame must read 0:00, not -1:59.
    bool expired = time < 1;
    if (expired) time = 0;
    if (auto* t = GameTimerTxt.get()) t->text = ClockText(time);
    if (expired) {
        isGameStarted = false;
        OnGameOver();
    }
}

// ------------------------------------------------------------------------------------- reports

const GamePlayController::levels& GamePlayController::currentRecord() const {
    if (level_ < 1 || level_ > static_cast<int>(mylevel.size()))
        throw std::out_of_range("the hunt has no level record");
    return mylevel[static_cast<size_t>(level_ - 1)];
}

int GamePlayController::target() const { return TargetOf(currentRecord(), series()); }

int GamePlayController::TargetOf(const levels& r, const std::string& series) {
    return series == values::kShotgun ? r.deer + r.bear + r.stag + r.boar : r.deer + r.stag;
}

void GamePlayController::ShowTarget(int remaining) {
    if (auto* t = targetText.get()) t->text = std::to_string(remaining);
}

bool GamePlayController::wouldComplete(const std::string& tag) const {
    if (!running() || level_ == 0) return false;
    std::string s = series();
    bool counts = s == values::kRifle     ? tag == "Deer"
                  : s == values::kShotgun ? tag == "Deer" || tag == "Bear" || tag == "Rhino"
                                          : false;
    int killed = s == values::kRifle ? targetKilled : targetKilledShotgun;
    return counts && target() - killed == 1;
}

void GamePlayController::getTarget(int count) {
    targetKilled += count;
    int goal = target();
    ShowTarget(goal - targetKilled);
    if (auto* t = progressTxt.get()) t->text = "Deer(s) Remaining";
    AddToInt(engine().prefs(), keys::kHunt, count);
    if (targetKilled >= goal) OnGameUp();
}

void GamePlayController::getTargetKilledShotgun(int kills) {
    targetKilledShotgun += kills;
    int goal = target();
    ShowTarget(goal - targetKilledShotgun);
    if (auto* t = progressTxt.get()) t->text = "Animal(s) Remaining";
    if (targetKilledShotgun >= goal) OnGameUp();
}

void GamePlayController::addBonus(int value) { AddToInt(engine().prefs(), keys::kLevelBonus, value); }

void GamePlayController::getScore(int score) {
    if (auto* t = pointsTxt.get()) {
        t->text = "+" + std::to_string(score);
        t->CrossFadeAlpha(1, 0.1f, true);
        StartRoutine(HidePoints());
    }
    myScore += score;
    if (auto* t = scoreTxt.get()) t->text = std::to_string(myScore);
    engine().prefs().SetInt(keys::kPlayerGameScore, myScore);
}

Routine GamePlayController::HidePoints() {
    co_await WaitRealSeconds(1.2);
    if (auto* t = pointsTxt.get()) t->CrossFadeAlpha(0, 0.3f, true);
}

Routine GamePlayController::HideHitMarker() {
    co_await WaitRealSeconds(0.25);
    if (auto* m = hitMarker.get()) m->CrossFadeAlpha(0, 0.15f, true);
}

void GamePlayController::getHitPoint(const std::string& name) {
    // Every strike of an animal flashes the marker; the zone's word shows under it.
    if (auto* m = hitMarker.get()) {
        m->CrossFadeAlpha(1, 0.02f, true);
        StartRoutine(HideHitMarker());
    }
    auto* t = hitText.get();
    if (!t) return;
    // One shot through head and body names the head: the body strike of the same frame keeps it.
    long frame = engine().time().frameCount;
    if (name == "Body" && headFrame_ == frame) return;
    if (name != "Body") headFrame_ = frame;
    t->text = name + " Shot";
    t->CrossFadeAlpha(1, 0.2f, true);
    StartRoutine(HideHitText());
}

Routine GamePlayController::HideHitText() {
    co_await WaitSeconds(2);
    if (auto* t = hitText.get()) t->CrossFadeAlpha(0, 0.2f, true);
}

// ------------------------------------------------------------------------------------ outcomes

void GamePlayController::SetControls(bool shown) { Show(ControllerObj, shown); }

void GamePlayController::PlayClick() {
    if (!IsOn(engine().prefs(), keys::kSounds)) return;
    if (auto* src = gameObject().GetComponent<AudioSource>()) src->PlayOneShot(click);
}

void GamePlayController::OnGameUp() {
    if (closing_) return;  // one completed level advances the series once
    closing_ = true;
    StartRoutine(GameUpRoutine());
}

Routine GamePlayController::GameUpRoutine() {
    isOver = true;
    SetControls(false);
    isGameStarted = false;
    StoreLevelComplete();
    if (auto* ads = AdsManager::Instance(engine())) ads->SetEventPair("Complete");
    co_await WaitSeconds(1);
    if (auto* b = blacky.get()) b->CrossFadeAlpha(1, 2, true);
    co_await WaitSeconds(2);
    if (auto* ads = AdsManager::Instance(engine())) ads->ShowInterstitial(false);
    showLoadingBar("gameup");
}

void GamePlayController::StoreLevelComplete() {
    auto& prefs = engine().prefs();
    // The outcome and the next level in one commit; past the last level the series starts again.
    Prefs::Transaction complete(prefs);
    prefs.SetString(keys::kGameStatus, values::kGameUp);
    std::string s = series();
    const char* key = s == values::kRifle     ? keys::kCurrentRifleLevel
                      : s == values::kShotgun ? keys::kCurrentShotgunLevel
                                              : nullptr;
    if (!key) return;
    int next = prefs.GetInt(key) + 1;
    prefs.SetInt(key, next > values::kLevelsPerSeries ? 1 : next);
}

void GamePlayController::OnGameOver() {
    if (closing_) return;  // a bear that keeps attacking starts one failing sequence
    closing_ = true;
    StartRoutine(GameOverRoutine());
}

Routine GamePlayController::GameOverRoutine() {
    isGameOver = true;
    engine().prefs().SetString(keys::kGameStatus, values::kGameOver);
    isOver = true;
    SetControls(false);
    co_await WaitSeconds(1);
    if (auto* b = blacky.get()) b->CrossFadeAlpha(1, 2, true);
    if (auto* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitial(false);
        ads->SetEventPair("Fail");
    }
    co_await WaitSeconds(1);
    Show(moreTimePanel, true);
    isTimer = true;
}

void GamePlayController::GetMoreTime() {
    auto* ads = AdsManager::Instance(engine());
    if (!ads) return;
    ads->onRewardedVideoCallBack.Subscribe(*this, kMoreTimeHandler,
                                           [this](const Placement& p) { GetMoreTimeCallBack(p); });
    ads->ShowRewardedAd();
}

void GamePlayController::GetMoreTimeCallBack(const Placement&) {
    Show(moreTimePanel, false);
    isTimer = false;
    timeRemaining = kOfferSeconds;
    time += kMoreTimeSeconds;
    if (auto* b = blacky.get()) b->CrossFadeAlpha(0, 0.01f, true);
    isOver = false;
    isGameStarted = true;
    SetControls(true);
    closing_ = false;  // a later outcome of the resumed hunt must work again
    if (outOfAmmo_) {
        // A minute without rounds would be no way on: the guns are armed for the level again.
        outOfAmmo_ = false;
        if (auto* t = outOfAmmoTxt.get()) t->gameObject().SetActive(false);
        if (auto* t = moreTimeTxt.get()) t->text = outOfTimeMessage_;
        ArmForLevel();
    }
    if (auto* ads = AdsManager::Instance(engine())) ads->onRewardedVideoCallBack.Unsubscribe(*this, kMoreTimeHandler);
}

// --------------------------------------------------------------------------------------- pause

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
    isPause = true;
    if (!pauseMenu || !CanvasObj) return;
    Engine::BuildScope scope(engine());  // the menu opens with its field set
    GameObject& menu = engine().Instantiate(pauseMenu, &CanvasObj->transform());
    menu.name = "PauseMenu";
    if (auto* m = menu.GetComponent<PauseMenu>()) m->withoutAdvert = withoutAdvert;
}

void GamePlayController::OnApplicationPause(bool paused) {
    if (!paused || isPause || isOver || closing_) return;
    // The tutorial already holds the hunt at time scale 0; resuming from a menu would release it.
    if (TutorialShowing()) return;
    OpenPauseMenu(true);
}

void GamePlayController::pauseButtonsAction(const std::string& type) {
    PlayClick();
    if (type != "replay" && type != "main") return;
    action = type;
    if (auto* ads = AdsManager::Instance(engine())) {
        ads->ShowInterstitial(false);
        ads->SetEventPair(type == "replay" ? "Replay" : "Home");
    }
    showLoadingBar("paused");
}

void GamePlayController::showLoadingBar(const std::string& gameStatus) {
    std::string scene;
    if (gameStatus == "paused") {
        if (action == "replay") scene = engine().scenes().activeName();
        else if (action == "main") scene = "Main";
        else return;
    } else if (gameStatus == "gameover" || gameStatus == "gameup") {
        action = gameStatus;
        scene = "Main";
    } else {
        return;
    }
    {
        Prefs::Transaction leave(engine().prefs());
        AddToFloat(engine().prefs(), keys::kTimer, static_cast<float>(engine().time().timeSinceLevelLoad));
        if (action == "main") engine().prefs().SetString(keys::kGameStatus, values::kStatusNone);
    }
    if (!LoadingObj) {
        engine().log().Error("hunt: no loading screen template; cannot leave for '" + scene + "'");
        return;
    }
    Transform* parent = CanvasObj ? &CanvasObj->transform() : nullptr;
    GameObject& loading = engine().Instantiate(LoadingObj, parent);
    loading.name = "Loading...";
    // The loading screen belongs to the menus above; it answers the named message.
    loading.SendMessage("levelName", scene, true);
}

}  // namespace game
