#pragma once
// A hunt controller with its texts, panels and templates, and stand-in "Main" and "GamePlay" scenes,
// without the rest of the hunt scene. The menus' loading screen, above this folder, is stood in for.
#include "EngineFixture.h"

#include "data/GameConstants.h"
#include "hunt/GamePlayController.h"
#include "hunt/PauseMenu.h"
#include "services/AdsManager.h"
#include "services/LocalMediation.h"

#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <array>

/// Stands in for the menus' loading screen: told the scene to open ("levelName"), it opens it after
/// two seconds of real time, as the loading screen does.
struct LoadingStandIn : platform::Component {
    std::string scene;
    void Awake() override {
        HandleMessage("levelName", [this](const platform::Value& v) {
            scene = platform::AsString(v);
            StartRoutine(Open());
        });
    }
    platform::Routine Open() {
        co_await platform::WaitRealSeconds(2);
        engine().scenes().LoadScene(scene);
    }
};

/// The pause menu: its slider and the buttons "resume", "replay" and "main".
inline platform::Template PauseMenuStandIn() {
    return {"PauseMenu", [](platform::GameObject& root) {
                auto* menu = root.AddComponent<game::hunt::PauseMenu>();
                auto& slider = platform::ui::MakeSlider(root, "SensitivitySlider", {0.5f, 0.5f}, {0, 90}, {460, 40},
                                                        0.1f, 2, 0.4f);
                menu->SensitivitySlider = &slider;
                slider.onValueChanged.AddListener([menu](float v) { menu->setValue(v); });
                for (const char* word : {"resume", "replay", "main"}) {
                    std::string name = word;
                    platform::ui::MakeButton(root, word, word, {0.5f, 0.5f}, {0, 0}, {320, 80})
                        .onClick.AddListener([menu, name] { menu->ClickButton(name); });
                }
            }};
}

struct HuntTest : testing_support::EngineTest {
    game::hunt::GamePlayController* c = nullptr;
    game::services::AdsManager* ads = nullptr;
    platform::Text *clock = nullptr, *target = nullptr, *label = nullptr, *score = nullptr, *hit = nullptr,
                   *countdown = nullptr;
    platform::GameObject *controls = nullptr, *panel = nullptr;
    platform::Image* ring = nullptr;

    HuntTest() {
        engine.scenes().Add("Main", [](platform::Engine&) {});
        engine.scenes().Add("GamePlay", [](platform::Engine&) {});
        engine.settings().Set("ads.rewarded_seconds", "2");
    }

    void SetLevel(const std::string& series, int level) {
        auto& p = engine.prefs();
        p.SetInt(game::data::keys::kPheliDafa, 2);
        p.SetString(game::data::keys::kCurrentSeries, series);
        p.SetInt(series == "shotgun" ? game::data::keys::kCurrentShotgunLevel : game::data::keys::kCurrentRifleLevel,
                 level);
    }

    static platform::Template Tagged(const std::string& name, const std::string& tag) {
        // The tag is captured by value because the template runs later, when the argument no
        // longer exists.
        return {name, [tag](platform::GameObject& r) { r.tag = tag; }};
    }

    /// Builds the controller (and the facade when `withAds`); its setup runs on the next frame.
    void Build(bool withAds = true) {
        using namespace platform;
        Engine::BuildScope scope(engine);
        if (withAds) ads = engine.CreateObject("AdsManager").AddComponent<game::services::AdsManager>();
        GameObject& canvas = ui::MakeCanvas(engine, "Canvas").gameObject();
        GameObject& obj = engine.CreateObject("GamePlayController");
        c = obj.AddComponent<game::hunt::GamePlayController>();
        obj.AddComponent<AudioSource>();
        c->CanvasObj = &canvas;
        clock = &ui::MakeText(canvas, "GameTimerTxt", "", {0.5f, 1}, {0, -40}, {200, 60});
        target = &ui::MakeText(canvas, "targetText", "", {0, 1}, {60, -40}, {100, 60});
        label = &ui::MakeText(canvas, "progressTxt", "", {0, 1}, {260, -40}, {300, 60});
        score = &ui::MakeText(canvas, "scoreTxt", "", {1, 1}, {-100, -40}, {200, 60});
        hit = &ui::MakeText(canvas, "hitText", "", {0.5f, 0.5f}, {0, 100}, {400, 60});
        hit->SetFadeAlpha(0);
        controls = &ui::MakeRect(canvas, "Controls", {0.5f, 0.5f}, {0, 0}, {100, 100});
        panel = &ui::MakePanel(canvas, "moreTimePanel").gameObject();
        countdown = &ui::MakeText(*panel, "timerText", "", {0.5f, 0.5f}, {0, 0}, {200, 60});
        ring = &ui::MakeImage(*panel, "countdownRing", {0.5f, 0.5f}, {0, 0}, {150, 150});
        ring->fillMethod = FillMethod::Radial360;
        panel->SetActive(false);
        Image& black = ui::MakeImage(canvas, "blacky", {0.5f, 0.5f}, {0, 0}, {100, 100}, {0, 0, 0, 1});
        black.raycastTarget = false;
        c->hud.GameTimerTxt = clock;
        c->hud.targetText = target;
        c->hud.progressTxt = label;
        c->hud.scoreTxt = score;
        c->hud.hitText = hit;
        c->outcomes.ControllerObj = controls;
        c->outcomes.moreTimePanel = panel;
        c->outcomes.timerText = countdown;
        c->outcomes.countdownRing = ring;
        c->outcomes.blacky = &black;
        // Stand-ins named and tagged as each kind's record says.
        for (const game::data::AnimalKind& kind : game::data::AnimalKinds())
            c->spawner.templateOf(kind.id) = Tagged(kind.name, kind.tag);
        c->outcomes.LoadingObj = {"Loading", [](platform::GameObject& r) { r.AddComponent<LoadingStandIn>(); }};
        c->pauseMenu = PauseMenuStandIn();
    }

    /// A controller whose setup read nothing, then a level document of our own for the stored level.
    void BuildWithDocument(const std::string& series, int level, const std::string& xml, bool withAds = true) {
        engine.prefs().SetString(game::data::keys::kCurrentSeries, "none");
        engine.prefs().SetInt(game::data::keys::kPheliDafa, 2);
        Build(withAds);
        Step();
        SetLevel(series, level);
        c->readingDataRifle(xml);
    }

    /// Closes the interstitial on screen, if any, as the player taps its close button.
    void CloseAdvert() {
        if (auto* local = dynamic_cast<game::services::LocalMediation*>(ads ? ads->mediation.get() : nullptr))
            local->CloseInterstitial();
    }

    int Count(const std::string& tag) const { return static_cast<int>(engine.FindGameObjectsWithTag(tag).size()); }
    int EventCount(const std::string& name) const {
        // Without a facade no events exist, so tests built without adverts can ask and get 0.
        if (!ads) return 0;
        return static_cast<int>(std::count(ads->events().begin(), ads->events().end(), name));
    }
};

/// One level per entry: deer, stag, bear, boar, rabit, time.
inline std::string LevelDocument(std::initializer_list<std::array<float, 6>> levels) {
    std::string xml = "<Doc><Levels>";
    for (auto& l : levels) {
        xml += "<Level><deer>" + std::to_string(int(l[0])) + "</deer><stag>" + std::to_string(int(l[1])) +
               "</stag><bear>" + std::to_string(int(l[2])) + "</bear><boar>" + std::to_string(int(l[3])) +
               "</boar><rabit>" + std::to_string(int(l[4])) + "</rabit><time>" + std::to_string(l[5]) +
               "</time></Level>";
    }
    return xml + "</Levels></Doc>";
}
