/*
 * Carries out the menu buttons and the sound settings. actionOfButton maps a button's name to a
 * menu, task list, scene or link, mostly through the GameController. The setters write a
 * preference first and then apply it, while musicSetting and soundSetting bring the music source,
 * toggles and sliders into line with what is stored.
 */
#include "menus/ButtonClickActions.h"

#include "data/GameConstants.h"
#include "menus/GameController.h"
#include "menus/PopUp.h"
#include "services/AdsManager.h"
#include "services/StoreLinks.h"
#include "sound/Effects.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Selectable.h"

namespace game::menus {

using namespace game::data;
using namespace game::sound;
using namespace game::services;

using namespace platform;

namespace {
// The records screen.
constexpr int kLeaderboardScene = 3;
}  // namespace

void ButtonClickActions::Awake() {
    auto& prefs = engine().prefs();
    // Both switches are seeded before the two calls below read them.
    SeedString(prefs, keys::kSounds, values::kTrue);
    SeedString(prefs, keys::kMusics, values::kTrue);
    musicSetting();
    soundSetting();
}

void ButtonClickActions::Start() { GC = engine().FindObjectOfType<GameController>(); }

// Looks the controller up again while the reference is empty, so a button works even if Start
// found none. It can still return null, which is why callers check it.
GameController* ButtonClickActions::Controller() {
    if (!GC) GC = engine().FindObjectOfType<GameController>();
    return GC.get();
}

void ButtonClickActions::OpenMenu(const std::string& name) {
    if (GameController* gc = Controller()) gc->OpenMenu(name);
}

void ButtonClickActions::click() { PlayEffect(engine(), ClickSound, 1); }

// Only the preference changes here; no source has to be started or stopped as with the music.
void ButtonClickActions::setSound(bool s) { engine().prefs().SetString(keys::kSounds, OnOffText(s)); }

void ButtonClickActions::setMusic(bool m) {
    engine().prefs().SetString(keys::kMusics, OnOffText(m));
    musicSetting();
}

void ButtonClickActions::musicSetting() {
    bool on = IsOn(engine().prefs(), keys::kMusics);
    if (MusicSource) {
        // Started only when silent, so applying the setting again does not restart the track.
        if (on && !MusicSource->isPlaying()) MusicSource->Play();
        if (!on) MusicSource->Stop();
    }
    if (Musics) Musics->SetIsOn(on);
}

void ButtonClickActions::soundSetting() {
    if (Sounds) Sounds->SetIsOn(IsOn(engine().prefs(), keys::kSounds));
    ApplyVolumes(engine());
    // Set without notifying, or showing the stored volumes would run the setters and write them
    // back.
    if (auto* s = EffectsVolume.get()) s->SetValueWithoutNotify(StoredVolume(engine().prefs(), keys::kEffectsVolume));
    if (auto* s = MusicVolume.get()) s->SetValueWithoutNotify(StoredVolume(engine().prefs(), keys::kMusicVolume));
}

void ButtonClickActions::setEffectsVolume(float v) {
    // Stored first: ApplyVolumes is given only the engine, not the new value.
    engine().prefs().SetFloat(keys::kEffectsVolume, v);
    ApplyVolumes(engine());
}

void ButtonClickActions::setMusicVolume(float v) {
    engine().prefs().SetFloat(keys::kMusicVolume, v);
    ApplyVolumes(engine());
}

// Compares the name with each known action in turn. Actions that need the controller do nothing
// without one, though the click may still sound.
void ButtonClickActions::actionOfButton(const std::string& btn_type) {
    const std::string& b = btn_type;
    if (b == "store") {
        click();
        OpenMenu("GameStore");
    } else if (b == "play_to_levels") {
        click();
        OpenMenu("MissionSelection");
    } else if (b == "mission_btns") {
        click();
        OpenMenu("LevelSelection");
    } else if (b == "game_tasks") {
        click();
        OpenMenu("Tasks");
        // Opens the list after its menu; "daily_tasks" and "achievements" below choose a list
        // without opening "Tasks".
        if (GameController* gc = Controller()) gc->OpenTask("DailyTasks");
    } else if (b == "achievements") {
        click();
        if (GameController* gc = Controller()) gc->OpenTask("GameAch");
    } else if (b == "leaderboard") {
        click();
        // Leaves the menus for another scene, chosen by its index, so the constant must follow the
        // scene order.
        engine().scenes().LoadScene(kLeaderboardScene);
    } else if (b == "daily_tasks") {
        click();
        if (GameController* gc = Controller()) gc->OpenTask("DailyTasks");
    } else if (b == "back_to_main") {
        click();
        OpenMenu("MainMenu");
    } else if (b == "GunStore") {
        click();
        OpenMenu("GunStore");
    } else if (b == "settings") {
        OpenMenu("Settings");
        if (AdsManager* ads = AdsManager::Instance(engine())) ads->SetEvent("SettingsButton");
        click();
    } else if (b == "cash") {
        // Adds a fixed amount straight through the controller, with no click sound; "gold" and
        // "xp" work alike.
        if (GameController* gc = Controller()) gc->UpdateCash(50);
    } else if (b == "gold") {
        if (GameController* gc = Controller()) gc->UpdateGold(100);
    } else if (b == "xp") {
        if (GameController* gc = Controller()) gc->UpdateXP(10);
    } else if (b == "back") {
        click();
        if (GameController* gc = Controller()) gc->Back();
    } else if (b == "PopUpBeforeVideo") {
        click();
        if (GameController* gc = Controller())
            PopUp::Create(*gc, "WatchVideo", "Watch Video!", "Watch Video and get reward of 100 Cash", "Watch Now",
                          "RewardedVideo");
    } else if (b == "rateus") {
        click();
        links::OpenLink(engine(), links::kDeveloperPage);
    } else if (b == "Link1" || b == "Link2" || b == "Link3") {
        click();
        // The condition above admits three names only, so the last branch can only be "Link3". A
        // fourth link needs a change in both places.
        const char* key = b == "Link1" ? links::kLink1 : b == "Link2" ? links::kLink2 : links::kLink3;
        links::OpenLink(engine(), key);
    }
    // "energy" and anything else: nothing.
}

}  // namespace game::menus
