#pragma once
// A miniature main menu for the menu and store tests: the controller with its header texts and the
// seven panels, the button handler, the season panel, the series panel, the gun store and the currency
// store, wired as the real scene wires them but without its art, so each test builds in a moment.
#include "EngineFixture.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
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

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace menu_testing {

using namespace platform;

inline AudioClipPtr Clip(const std::string& name) {
    auto c = std::make_shared<AudioClip>();
    c->name = name;
    c->samples.assign(441, 0.0f);
    return c;
}

/// The dialog: a PopUp on the root with its three texts and the rate-us button.
inline Template DialogTemplate() {
    return {"PopUp", [](GameObject& root) {
                ui::RectOf(root).Stretch();
                root.AddComponent<CanvasGroup>();
                auto* p = root.AddComponent<game::PopUp>();
                p->title = &ui::MakeText(root, "title", "", {0.5f, 0.5f}, {0, 100}, {600, 60});
                p->msg = &ui::MakeText(root, "msg", "", {0.5f, 0.5f}, {0, 0}, {600, 100});
                Button& action = ui::MakeButton(root, "actionBtn", "OK", {0.5f, 0.5f}, {0, -100}, {300, 80});
                p->buttonText =
                    action.gameObject().transform().Find("actionBtnLabel")->gameObject().GetComponent<Text>();
                action.onClick.AddListener([p] { p->PopUpAction(); });
                p->rateUsBtn =
                    &ui::MakeButton(root, "rateUsBtn", "RATE US", {0.5f, 0.5f}, {0, -200}, {300, 80}).gameObject();
                p->clicked = Clip("click");
                p->popupSound = Clip("popup");
            }};
}

/// The six store guns of the scene.
struct GunRow {
    const char* name;
    bool rifle;
    const char* priceType;
    int price;
};
inline std::vector<GunRow> Catalogue() {
    return {{"M 107", true, "gold", 150},   {"M4A1", true, "cash", 2500},    {"MK 11", true, "cash", 1000},
            {"AK 47", false, "cash", 1200}, {"HK MP5", false, "cash", 2000}, {"M 16", false, "gold", 120}};
}

struct MenuTest : testing_support::EngineTest {
    // Set before Build():
    bool withLoading = false;  ///< give the controller and the Play button the real loading screen
    bool withAds = false;      ///< an advertising facade with a built-in mediation (videos of 1 s)

    GameObject* root = nullptr;
    game::GameController* gc = nullptr;
    game::ButtonClickActions* buttons = nullptr;
    game::LevelSelection* seasons = nullptr;
    game::PlayModes* modes = nullptr;
    game::GunStore* store = nullptr;
    game::InappStore* currency = nullptr;
    game::IAPs* packs = nullptr;
    game::AdsManager* ads = nullptr;
    AudioSource* music = nullptr;
    std::map<std::string, GameObject*> panels;
    GameObject* lockPanel = nullptr;
    GameObject* assaultEntry = nullptr;

    static constexpr const char* kPanels[] = {"MainMenu", "MissionSelection", "LevelSelection", "Tasks",
                                              "GunStore", "GameStore",        "Settings"};

    Prefs& prefs() { return engine.prefs(); }

    void Build() {
        Engine::BuildScope scope(engine);
        if (withAds) {
            GameObject& a = engine.CreateObject("AdsManager");
            ads = a.AddComponent<game::AdsManager>();
            ads->mediation = std::make_unique<game::LocalMediation>(engine, 1.0);
        }
        GameObject& m = engine.CreateObject("MenuMusic");
        music = m.AddComponent<AudioSource>();
        music->clip = Clip("music");
        music->loop = true;

        Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
        root = &canvas.gameObject();
        gc = root->AddComponent<game::GameController>();
        gc->popup = DialogTemplate();
        gc->GameUp = Result("GameUp");
        gc->GameOver = Result("GameOver");
        FillPlayerLevels();
        gc->lvlTxt = &ui::MakeText(*root, "lvlTxt", "", {0, 1}, {0, 0}, {100, 40});
        gc->xpText = &ui::MakeText(*root, "xpText", "", {0, 1}, {0, 0}, {100, 40});
        gc->xpBar = &ui::MakeImage(*root, "xpBar", {0, 1}, {0, 0}, {100, 20});
        gc->cashTxt = &ui::MakeText(*root, "cashTxt", "", {1, 1}, {0, 0}, {100, 40});
        gc->goldTxt = &ui::MakeText(*root, "goldTxt", "", {1, 1}, {0, 0}, {100, 40});
        gc->scoreTxt = &ui::MakeText(*root, "scoreTxt", "", {1, 1}, {0, 0}, {100, 40});
        gc->callback = &ui::MakeText(*root, "callback", "", {0.5f, 0}, {0, 0}, {400, 40});
        buttons = root->AddComponent<game::ButtonClickActions>();
        buttons->ClickSound = Clip("click");
        buttons->MusicSource = music;

        for (const char* name : kPanels) {
            CanvasGroup& panel = ui::MakePanel(*root, name);
            panel.Show(false);
            panels[name] = &panel.gameObject();
            gc->Menues.push_back(&panel.gameObject());
        }
        for (const char* name : {"DailyTasks", "GameAch"}) {
            CanvasGroup& sub = ui::MakePanel(*panels["Tasks"], name);
            panels[name] = &sub.gameObject();
            gc->Tasks.push_back(&sub.gameObject());
        }
        BuildSettings();
        BuildSeasons();
        BuildSeries();
        BuildGunStore();
        BuildCurrencyStore();
        if (withLoading) {
            gc->loadingPanel = LoadingScreen();
            modes->LoadingObj = LoadingScreen();
        }
    }

    /// Builds and runs the first frame (every Start).
    void Open() {
        Build();
        Step(1);
    }

    static Template Result(const std::string& name) {
        return {name, [](GameObject& r) { ui::RectOf(r).Stretch(); }};
    }
    static Template LoadingScreen() {
        return {"Loading", [](GameObject& r) {
                    ui::RectOf(r).Stretch();
                    r.AddComponent<game::Loading>();
                }};
    }

    void FillPlayerLevels() {
        game::ContentDocument doc(game::ContentDocument::BuiltIn(engine, "PlayerLevels"));
        for (auto level = doc.list().first_child(); level; level = level.next_sibling()) {
            gc->xpNeed.push_back(game::ParseIntField(level.child("xp_need")));
            gc->playerLevel.push_back(game::ParseIntField(level.child("player_level")));
        }
    }

    void BuildSettings() {
        GameObject& p = *panels["Settings"];
        Toggle& s = ui::MakeToggle(p, "Sounds", "Sound effects", {0.5f, 0.5f}, {0, 50}, {400, 60}, false);
        Toggle& mu = ui::MakeToggle(p, "Musics", "Music", {0.5f, 0.5f}, {0, -50}, {400, 60}, false);
        auto* b = buttons;
        s.onValueChanged.AddListener([b](bool on) { b->setSound(on); });
        mu.onValueChanged.AddListener([b](bool on) { b->setMusic(on); });
        buttons->Sounds = &s;
        buttons->Musics = &mu;
    }

    void BuildSeasons() {
        GameObject& p = *panels["MissionSelection"];
        seasons = p.AddComponent<game::LevelSelection>();
        seasons->clicksound = Clip("seasonClick");
        seasons->springImage = Sprite("springImage");
        seasons->snowImage = Sprite("snowImage");
        seasons->autumnImage = Sprite("autumnImage");
        seasons->seasonImage = &ui::MakeImage(p, "seasonImage", {0.5f, 0.5f}, {0, 0}, {400, 200});
        seasons->temperatureText = &ui::MakeText(p, "temperatureText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
        seasons->visibilityText = &ui::MakeText(p, "visibilityText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
        seasons->fogText = &ui::MakeText(p, "fogText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
        seasons->humidityText = &ui::MakeText(p, "humidityText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
        seasons->spring = &ui::MakeButton(p, "spring", "SPRING", {0.5f, 0.5f}, {-300, 100}, {200, 100});
        seasons->snow = &ui::MakeButton(p, "snow", "SNOW", {0.5f, 0.5f}, {-300, 0}, {200, 100});
    }

    static SpritePtr Sprite(const std::string& name) {
        auto s = std::make_shared<platform::Sprite>();
        s->name = name;
        return s;
    }

    void BuildSeries() {
        GameObject& p = *panels["LevelSelection"];
        modes = p.AddComponent<game::PlayModes>();
        modes->click = Clip("modesClick");
        modes->sunnyIcon = Sprite("sunny");
        modes->cloudyIcon = Sprite("cloudy");
        modes->PlayGameBtn = &ui::MakeButton(p, "PlayGameBtn", "PLAY", {1, 0}, {0, 0}, {200, 80});
        modes->GameSeries.resize(2);
        const char* pages[] = {"SniperPage", "AssaultPage"};
        for (int i = 0; i < 2; ++i) {
            game::series& s = modes->GameSeries[static_cast<size_t>(i)];
            GameObject& page = ui::MakeRect(p, pages[i], {0.5f, 0.5f}, {0, 0}, {1000, 400});
            s.panel_title_series = &ui::MakeText(page, "panel_title_series", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.panel_currentLevelText =
                &ui::MakeText(page, "panel_currentLevelText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.currentLevel_info = &ui::MakeText(page, "currentLevel_info", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.panel_currentObjText = &ui::MakeText(page, "panel_currentObjText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.panel_currentCashRewardText = &ui::MakeText(page, "cashReward", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.panel_currentGoldRewardText = &ui::MakeText(page, "goldReward", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.panel_currentGunText = &ui::MakeText(page, "panel_currentGunText", "", {0.5f, 0.5f}, {0, 0}, {100, 40});
            s.weatherIcon = &ui::MakeImage(page, "weatherIcon", {0.5f, 0.5f}, {0, 0}, {40, 40});
            s.panel_currentGun = &ui::MakeImage(page, "panel_currentGun", {0.5f, 0.5f}, {0, 0}, {200, 80});
            s.equipBtn = &ui::MakeButton(page, "equipBtn", "GUN", {0.5f, 0.5f}, {0, -100}, {200, 60});
            s.equip = Sprite("equip");
            s.equiped = Sprite("equiped");
            for (const GunRow& g : Catalogue())
                if (g.rifle == (i == 0)) s.myGuns.push_back(Sprite(g.name));
        }
        // The sniper tables are scene data: the built-in sniper document's.
        game::PlayModes::ReadSeriesTables(modes->GameSeries[0], game::ContentDocument::BuiltIn(engine, "RifleSeries"));
        modes->AssaultSeriesBtn = &ui::MakeButton(p, "AssaultSeriesBtn", "ASSAULT", {0.5f, 1}, {200, 0}, {300, 80});
        modes->AssaultSeriesBtn->interactable = false;
        assaultEntry =
            &ui::MakeRect(modes->AssaultSeriesBtn->gameObject(), "assaultEntry", {0.5f, 0.5f}, {0, 0}, {300, 80});
        assaultEntry->SetActive(false);
        lockPanel = &ui::MakeRect(modes->AssaultSeriesBtn->gameObject(), "lockPanel", {0.5f, 0.5f}, {0, 0}, {300, 80});
        gc->assaultButton = modes->AssaultSeriesBtn;
        gc->ShotGunButton = assaultEntry;
        gc->lockPanel = lockPanel;
    }

    void BuildGunStore() {
        GameObject& p = *panels["GunStore"];
        store = p.AddComponent<game::GunStore>();
        store->clicksound = Clip("storeClick");
        store->cashIcon = Sprite("cashIcon");
        store->goldIcon = Sprite("goldIcon");
        store->buySprite = Sprite("buySprite");
        store->equipSprite = Sprite("equipSprite");
        store->equippedSprite = Sprite("equippedSprite");
        store->rifleContent = &ui::MakeRect(p, "rifleContent", {0.5f, 0.5f}, {-400, 0}, {300, 300});
        store->shotgunContent = &ui::MakeRect(p, "shotgunContent", {0.5f, 0.5f}, {-400, 0}, {300, 300});
        store->CurrentGunName = &ui::MakeText(p, "CurrentGunName", "", {0.5f, 0.5f}, {0, 0}, {300, 50});
        store->CurrentGunPrice = &ui::MakeText(p, "CurrentGunPrice", "", {0.5f, 0.5f}, {0, -60}, {200, 50});
        store->priceIcon = &ui::MakeImage(p, "priceIcon", {0.5f, 0.5f}, {-120, -60}, {40, 40});
        store->buyBtn = &ui::MakeButton(p, "buyBtn", "BUY", {0.5f, 0.5f}, {0, -150}, {280, 80});
        store->buyLabel =
            store->buyBtn->gameObject().transform().Find("buyBtnLabel")->gameObject().GetComponent<Text>();
        store->aim = &ui::MakeImage(p, "aim", {0.5f, 0.5f}, {400, 100}, {200, 20});
        store->distance = &ui::MakeImage(p, "distance", {0.5f, 0.5f}, {400, 50}, {200, 20});
        store->reloadTime = &ui::MakeImage(p, "reloadTime", {0.5f, 0.5f}, {400, 0}, {200, 20});
        store->damage = &ui::MakeImage(p, "damage", {0.5f, 0.5f}, {400, -50}, {200, 20});
        for (const GunRow& g : Catalogue()) {
            // A model sits on its series' page, so only the page shown shows its model.
            GameObject& model = ui::MakeRect(g.rifle ? *store->rifleContent : *store->shotgunContent,
                                             std::string(g.name) + "Model", {0.5f, 0.5f}, {400, 100}, {300, 100});
            model.SetActive(false);
            game::Guns entry{g.name, g.rifle ? 1 : 0, 0.5f, 1, 0.75f, g.priceType, g.price, false, false};
            if (g.rifle) {
                game::Rifles r;
                static_cast<game::Guns&>(r) = entry;
                r.models = &model;
                store->MyRifles.push_back(r);
            } else {
                game::Shotguns s;
                static_cast<game::Guns&>(s) = entry;
                s.models = &model;
                store->MyShotgun.push_back(s);
            }
        }
    }

    void BuildCurrencyStore() {
        GameObject& p = *panels["GameStore"];
        currency = p.AddComponent<game::InappStore>();
        currency->clicksound = Clip("inappClick");
        packs = p.AddComponent<game::IAPs>();
        packs->cashText = gc->cashTxt;
        for (const char* name : {"CashPacks", "GoldPacks", "OfferPacks"})
            currency->packs.push_back(&ui::MakePanel(p, name).gameObject());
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
    game::PopUp* Dialog(const std::string& name) {
        GameObject* o = engine.Find(name);
        return o ? o->GetComponent<game::PopUp>() : nullptr;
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
    void ReleaseKey(const std::string& key) {
        engine.input().QueueKeyDown(key);
        Step(1);
        engine.input().QueueKeyUp(key);
        Step(1);
    }
    game::LocalMediation* Mediation() {
        return ads ? dynamic_cast<game::LocalMediation*>(ads->mediation.get()) : nullptr;
    }
};

}  // namespace menu_testing
