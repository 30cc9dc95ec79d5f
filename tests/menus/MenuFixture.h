#pragma once
// The main menu as the game builds it (content's main scene), with handles on its components and
// conveniences to read it and play it. Nothing here builds a panel of its own.
#include "EngineFixture.h"

#include "content/Scenes.h"
#include "data/GunKind.h"
#include "menus/ButtonClickActions.h"
#include "menus/GameController.h"
#include "menus/LevelSelection.h"
#include "menus/Loading.h"
#include "menus/PlayModes.h"
#include "menus/PopUp.h"
#include "services/AdsManager.h"
#include "services/LocalMediation.h"
#include "stores/GunStore.h"
#include "stores/IAPs.h"
#include "stores/InappStore.h"

#include "platform/Audio.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace menu_testing {

using namespace platform;

/// The store's guns, both series, as the scene lists them.
inline const std::vector<game::data::GunKind>& Catalogue() { return game::data::GunKinds(); }

struct MenuTest : testing_support::EngineTest {
    // Set before Build():
    bool withAds = false;  ///< adverts on (the built-in mediation, videos of 1 s); off as the setting turns them off

    GameObject* root = nullptr;
    game::menus::GameController* gc = nullptr;
    game::menus::ButtonClickActions* buttons = nullptr;
    game::menus::LevelSelection* seasons = nullptr;
    game::menus::PlayModes* modes = nullptr;
    game::stores::GunStore* store = nullptr;
    game::stores::InappStore* currency = nullptr;
    game::stores::IAPs* packs = nullptr;
    game::services::AdsManager* ads = nullptr;
    AudioSource* music = nullptr;
    std::map<std::string, GameObject*> panels;
    GameObject* lockPanel = nullptr;
    GameObject* assaultEntry = nullptr;

    static constexpr const char* kPanels[] = {"MainMenu", "MissionSelection", "LevelSelection", "Tasks",
                                              "GunStore", "GameStore",        "Settings"};

    Prefs& prefs() { return engine.prefs(); }

    /// Builds the main scene; its components wake when this returns and start on the next frame.
    /// `beforeWake` runs once the handles are found, before any component wakes.
    void Build(const std::function<void()>& beforeWake = {}) {
        engine.settings().Set("ads.mediation", withAds ? "local" : "none");
        engine.settings().Set("ads.rewarded_seconds", "1");
        Engine::BuildScope scope(engine);
        content::BuildMainScene(engine);
        FindHandles();
        if (beforeWake) beforeWake();
    }

    /// Builds and runs the first frame (every Start).
    void Open() {
        Build();
        Step(1);
    }

    /// The scene built again, as a new visit to the menu builds it.
    void Rebuild(const std::function<void()>& beforeWake = {}) {
        if (gc) engine.UnloadSceneObjects();
        Build(beforeWake);
    }

    void FindHandles() {
        gc = engine.FindObjectOfType<game::menus::GameController>();
        root = &gc->gameObject();
        buttons = root->GetComponent<game::menus::ButtonClickActions>();
        music = buttons->MusicSource.get();
        seasons = engine.FindObjectOfType<game::menus::LevelSelection>();
        modes = engine.FindObjectOfType<game::menus::PlayModes>();
        store = engine.FindObjectOfType<game::stores::GunStore>();
        currency = engine.FindObjectOfType<game::stores::InappStore>();
        packs = engine.FindObjectOfType<game::stores::IAPs>();
        ads = engine.FindObjectOfType<game::services::AdsManager>();
        panels.clear();
        for (auto& panel : gc->Menues) panels[panel->name] = panel.get();
        for (auto& sub : gc->Tasks) panels[sub->name] = sub.get();
        lockPanel = gc->lockPanel.get();
        assaultEntry = gc->ShotGunButton.get();
    }

    // --- reading the menu
    std::string Shown() {
        GameObject* shown = gc->ShownMenu();
        return shown ? shown->name : "<none>";
    }
    bool Visible(const std::string& panel) {
        auto* g = panels.at(panel)->GetComponent<CanvasGroup>();
        return g->alpha == 1.0f && g->interactable && g->blocksRaycasts;
    }
    int Count(const std::string& name) {
        int n = 0;
        for (auto& o : engine.objects())
            if (!o->destroyed() && o->name == name) ++n;
        return n;
    }
    game::menus::PopUp* Dialog(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o ? o->GetComponent<game::menus::PopUp>() : nullptr;
    }
    /// A button of the menu by its object's name.
    Button* ButtonNamed(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    }
    /// Clicks the button named `name`, as a tap on it would.
    void Click(const std::string& name) {
        Button* b = ButtonNamed(name);
        ASSERT_NE(b, nullptr) << name;
        b->onClick.Invoke();
    }
    /// Names of the clips played since the last ClearPlayed.
    std::vector<std::string> Played() {
        std::vector<std::string> out;
        for (auto& p : engine.audio().played()) out.push_back(p.clip);
        return out;
    }
    int PlayedCount(const std::string& clip) {
        int n = 0;
        for (auto& p : engine.audio().played()) n += p.clip == clip;
        return n;
    }
    /// The menu's click: every button and panel of the scene plays the same clip.
    std::string ClickClip() { return buttons->ClickSound->name; }
    void ReleaseKey(const std::string& key) {
        engine.input().QueueKeyDown(key);
        Step(1);
        engine.input().QueueKeyUp(key);
        Step(1);
    }
    game::services::LocalMediation* Mediation() {
        return ads ? dynamic_cast<game::services::LocalMediation*>(ads->mediation.get()) : nullptr;
    }
};

}  // namespace menu_testing
