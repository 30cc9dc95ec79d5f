/*
 * Moves the game to another scene behind a progress screen. levelName stores the target and starts
 * a routine that waits, then begins the background load; Update follows that load and destroys the
 * screen when it is done. Start separately acts on a stored stage: 1 shows an interstitial and 0
 * writes the first-run choices.
 */
#include "menus/Loading.h"

#include "data/GameConstants.h"
#include "menus/LevelSelection.h"
#include "services/AdsManager.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/ui/Graphic.h"

namespace game::menus {

using namespace game::data;
using namespace game::services;

using namespace platform;

namespace {

constexpr double kWaitBeforeLoad = 2;  // real seconds, so a paused hunt (time scale 0) still leaves

}  // namespace

void Loading::Awake() {
    HandleMessage("levelName", [this](const platform::Value& level) { levelName(platform::AsString(level)); });
}

void Loading::levelName(const std::string& level) {
    levelNamee = level;
    StartRoutine(WaitFiveSec());
}

Routine Loading::WaitFiveSec() {
    co_await WaitRealSeconds(kWaitBeforeLoad);
    a = engine().scenes().LoadSceneAsync(levelNamee);
    isLoaded = true;
}

void Loading::Start() {
    int stage = engine().prefs().GetInt(keys::kPheliDafa);
    if (stage == 1) {
        if (auto* ads = AdsManager::Instance(engine())) ads->ShowInterstitial(false);
    } else if (stage == 0) {
        FirstRunRule();
    }
}

void Loading::FirstRunRule() {
    // Only a scene with a season selection panel (the main menu) applies the rule.
    auto* seasons = engine().FindObjectOfType<LevelSelection>(true);
    if (!seasons) return;
    auto& prefs = engine().prefs();
    // One transaction keeps the season, gun and series of a first run together.
    Prefs::Transaction firstRun(prefs);
    // Taken through selectSeason so that the panel is redrawn as well as the choice stored.
    seasons->selectSeason(values::kAutumn);
    prefs.SetString(keys::GunStatusKey(values::kFirstGun), values::kPurchased);
    prefs.SetString(keys::kCurrentSeries, values::kRifle);
    prefs.SetString(keys::kCurrentRifle, values::kFirstGun);
}

void Loading::Update() {
    // Nothing to follow until the wait has ended and the load exists.
    if (!isLoaded || !a) return;
    if (auto* b = bar.get()) b->fillAmount = a->progress;
    if (a->isDone) engine().Destroy(&gameObject());
}

}  // namespace game::menus
