#include "content/Scenes.h"

#include "content/hunt/AnimalTemplates.h"
#include "content/hunt/BulletCamera.h"
#include "content/hunt/HuntTemplates.h"
#include "content/hunt/PlayerRig.h"
#include "content/hunt/ShotReadouts.h"
#include "content/world/HuntingGround.h"
#include "hunt/GamePlayController.h"
#include "hunt/NavMeshGround.h"
#include "menus/SceneManager.h"
#include "player/ControlLayout.h"
#include "wildlife/HerdDetail.h"
#include "wildlife/ScoreManager.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/Texture.h"
#include "platform/audio/SoundSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content {

using namespace platform;

namespace {

// The season dressing reads the hunting ground's shared materials, season textures and skies; the
// ground adds its own touches (sun, fog, water) through the scenery hook.
void BuildSceneManager(Engine& engine, HuntingGround& hg) {
    auto* sm = engine.CreateObject("SceneManager").AddComponent<game::menus::SceneManager>();
    sm->ground = hg.material("ground");
    sm->trees = hg.material("trees");
    sm->ground_rocks = hg.material("ground_rocks");
    sm->side_rocks = hg.material("side_rocks");
    sm->water_rocks = hg.material("water_rocks");
    sm->flowers = hg.material("flowers");
    auto textures = [&](const std::string& season) {
        return game::menus::SceneManager::SeasonTextures{
            hg.texture(season + "_Ground"),       hg.texture(season + "_Trees"),
            hg.texture(season + "_ground_rocks"), hg.texture(season + "_side_rocks"),
            hg.texture(season + "_water_rocks"),  hg.texture(season + "_flowers")};
    };
    sm->springTextures = textures("spring");
    sm->snowTextures = textures("snow");
    sm->autumnTextures = textures("autumn");
    sm->spring = hg.sky("spring");
    sm->spring_dusk = hg.sky("spring_dusk");
    sm->snow = hg.sky("snow");
    sm->snow_dusk = hg.sky("snow_dusk");
    sm->autumn = hg.sky("autumn");
    sm->autumn_dusk = hg.sky("autumn_dusk");
    HuntingGround* ground = &hg;
    sm->onSceneryChanged = [ground](const std::string& scenery) { ground->ApplyScenery(scenery); };
}

void BuildPlayer(Engine& engine, HuntingGround& hg) {
    // Feet on the deck at one of its start points, looking out.
    hunt::BuildPlayerRig(engine, hg.startPoints());
}

// The head-up display, the on-screen controls root, the overlay and the panels of the controller.
void BuildHud(Engine& engine, game::hunt::GamePlayController& c) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    c.CanvasObj = &root;
    // The top row sits under the banner advert's strip (70 high at the top edge).
    game::hunt::HuntHud& hud = c.hud;
    game::hunt::HuntOutcomes& ends = c.outcomes;
    hud.targetText = &ui::MakeText(root, "targetText", "0", {0, 1}, {70, -80}, {100, 60}, 44);
    hud.progressTxt = &ui::MakeText(root, "progressTxt", "", {0, 1}, {270, -80}, {300, 50}, 28, TextAnchor::MiddleLeft);
    hud.GameTimerTxt = &ui::MakeText(root, "GameTimerTxt", "0:00", {0.5f, 1}, {0, -80}, {200, 60}, 44);
    hud.scoreTxt = &ui::MakeText(root, "scoreTxt", "0", {1, 1}, {-250, -80}, {200, 60}, 40, TextAnchor::MiddleRight);
    Text& hit = ui::MakeText(root, "hitText", "", {0.5f, 0.5f}, {0, 160}, {600, 80}, 52, TextAnchor::MiddleCenter,
                             {1, 0.85f, 0.2f, 1});
    hit.SetFadeAlpha(0);
    hud.hitText = &hit;
    Image& marker = ui::MakeImage(root, "hitMarker", {0.5f, 0.5f}, {0, 0}, {72, 72}, Color::White(),
                                  MakeSprite(hunt::HitMarkerTexture()));
    marker.raycastTarget = false;
    marker.SetFadeAlpha(0);
    hud.hitMarker = &marker;
    Text& points = ui::MakeText(root, "pointsTxt", "", {0.5f, 0.5f}, {0, 90}, {300, 70}, 48, TextAnchor::MiddleCenter,
                                {0.55f, 1, 0.45f, 1});
    points.SetFadeAlpha(0);
    hud.pointsTxt = &points;

    GameObject& controls = ui::MakeRect(root, "Controls", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::RectOf(controls).Stretch();
    ends.ControllerObj = &controls;
    game::hunt::GamePlayController* ctrl = &c;
    // Top right, beside the banner advert's strip.
    ui::MakeButton(controls, "Pause", "Pause", {1, 1}, {-20, -12}, {130, 64}, {0.15f, 0.15f, 0.15f, 0.8f})
        .onClick.AddListener([ctrl] { ctrl->Hud("pause"); });

    Image& black = ui::MakeImage(root, "blacky", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 1});
    ui::RectOf(black.gameObject()).Stretch();
    black.raycastTarget = false;
    ends.blacky = &black;

    CanvasGroup& more = ui::MakePanel(root, "moreTimePanel", {0.1f, 0.1f, 0.1f, 0.85f});
    ends.moreTimeTxt = &ui::MakeText(more.gameObject(), "moreTimeTxt", "Out of time! Watch a video for 60 more seconds",
                                     {0.5f, 0.5f}, {0, 120}, {1000, 80}, 40);
    ends.timerText = &ui::MakeText(more.gameObject(), "timerText", "10 SEC", {0.5f, 0.5f}, {0, 20}, {300, 90}, 60);
    ui::MakeButton(more.gameObject(), "moreTime", "More Time", {0.5f, 0.5f}, {0, -100}, {320, 90})
        .onClick.AddListener([ctrl] { ctrl->GetMoreTime(); });
    more.gameObject().SetActive(false);
    ends.moreTimePanel = &more.gameObject();
    // Above the fade and the offer, so it stays readable while the lost hunt closes.
    Text& dry = ui::MakeText(root, "outOfAmmoTxt", "OUT OF AMMO", {0.5f, 1}, {0, -190}, {700, 90}, 64,
                             TextAnchor::MiddleCenter, {1, 0.3f, 0.25f, 1});
    dry.gameObject().SetActive(false);
    ends.outOfAmmoTxt = &dry;

    Slider& zoom = ui::MakeSlider(root, "zoomSlide", {1, 0.5f}, {-60, 0}, {40, 300}, 0, 1, 0);
    zoom.vertical = true;
    zoom.gameObject().SetActive(false);
    c.zoomSlide = &zoom.gameObject();
    hunt::BuildPlayerControls(engine, controls, zoom);
    CanvasGroup& tutorial = ui::MakePanel(root, "gameToturial", {0, 0, 0, 0.55f});
    const char* steps[] = {"Drag anywhere to look around", "Use the slider to zoom through the scope",
                           "Tap fire to shoot; aim for the head", "Hunt every deer before the clock runs out"};
    for (int i = 0; i < 4; ++i) {
        GameObject& step =
            ui::MakeRect(tutorial.gameObject(), "step_" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 60}, {1000, 120});
        ui::MakeText(step, "stepTxt", steps[i], {0.5f, 0.5f}, {0, 0}, {1000, 120}, 44);
        step.SetActive(false);
        c.allSteps.emplace_back(&step);
    }
    ui::MakeButton(tutorial.gameObject(), "tutorialNext", "Next", {0.5f, 0.5f}, {0, -120}, {260, 80})
        .onClick.AddListener([ctrl] { ctrl->NextStep(); });
    tutorial.gameObject().SetActive(false);
    c.gameToturial = &tutorial.gameObject();
}

}  // namespace

void BuildGamePlayScene(Engine& engine) {
    hunt::AddAdsFacade(engine);
    HuntingGround& hg = HuntingGround::Build(engine);
    hg.BuildNavMesh();
    BuildSceneManager(engine, hg);
    BuildPlayer(engine, hg);

    GameObject& controllerObj = engine.CreateObject("GamePlayController");
    controllerObj.transform().localPosition = hg.spawnCentre();  // animals spawn around it
    auto* c = controllerObj.AddComponent<game::hunt::GamePlayController>();
    auto* clickSource = controllerObj.AddComponent<AudioSource>();
    (void)clickSource;
    controllerObj.AddComponent<game::wildlife::HerdDetail>();  // bounds the cost of a herd bigger than any level's
    c->click = SynthesizeClip("click");
    GameObject& musicObj = controllerObj.AddChild("Music");
    auto* music = musicObj.AddComponent<AudioSource>();
    musicObj.AddComponent<LazyClip>()->clipName = "music";
    music->loop = true;
    music->volume = 0.5f;
    music->bus = AudioBus::Music;
    c->Musics = music;
    c->spawner.ground = std::make_shared<game::hunt::NavMeshGround>(hg.navMesh());
    for (const game::data::AnimalKind& kind : game::data::AnimalKinds())
        c->spawner.templateOf(kind.id) = hunt::AnimalTemplate(kind.id);
    c->pauseMenu = hunt::PauseMenuTemplate();
    c->outcomes.LoadingObj = hunt::LoadingScreenTemplate();
    BuildHud(engine, *c);
    GameObject& radar = hunt::BuildRadar(*c->CanvasObj);
    GameObject& wind = hunt::BuildWindIndicator(*c->CanvasObj);
    hunt::BuildRangeReadout(*c->CanvasObj);
    // The radar, the wind and the corner texts change sides with the controls.
    if (auto* layout = c->outcomes.ControllerObj->GetComponent<game::player::ControlLayout>()) {
        layout->alsoMirrored.emplace_back(&radar);
        layout->alsoMirrored.emplace_back(&wind);
        for (Text* t : {c->hud.targetText.get(), c->hud.progressTxt.get(), c->hud.scoreTxt.get()})
            if (t) layout->alsoMirrored.emplace_back(&t->gameObject());
    }
    engine.CreateObject("ScoreManager").AddComponent<game::wildlife::ScoreManager>();  // kills add to the hunt score
    hunt::BuildBulletCamera(engine, *c);
}

}  // namespace content
