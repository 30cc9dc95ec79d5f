#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "hunt/FlatGround.h"
#include "hunt/GamePlayController.h"
#include "menus/SceneManager.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/audio/SoundSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <array>

namespace content {

using namespace platform;

namespace {

// The hunting ground until the real terrain lands: a flat field with a few trees and rocks.
constexpr float kFieldHalfSize = 60;

MaterialPtr NamedMaterial(const std::string& name, Color color) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = color;
    return m;
}

MaterialPtr Sky(const std::string& name, Color horizon, Color zenith) {
    auto m = NamedMaterial(name, Color::White());
    m->skyHorizon = horizon;
    m->skyZenith = zenith;
    return m;
}

game::SceneManager::SeasonTextures SeasonTextures(const std::string& season, Color ground, Color trees, Color rocks,
                                                  Color flowers) {
    return {Texture::Solid(season + "_Ground", ground), Texture::Solid(season + "_Trees", trees),
            Texture::Solid(season + "_ground_rocks", rocks), Texture::Solid(season + "_side_rocks", rocks),
            Texture::Solid(season + "_water_rocks", rocks), Texture::Solid(season + "_flowers", flowers)};
}

struct Scenery {
    MaterialPtr ground, trees, groundRocks, sideRocks, waterRocks, flowers;
};

Scenery BuildField(Engine& engine) {
    Scenery s{NamedMaterial("ground", Color::White()),      NamedMaterial("trees", Color::White()),
              NamedMaterial("ground_rocks", Color::White()), NamedMaterial("side_rocks", Color::White()),
              NamedMaterial("water_rocks", Color::White()),  NamedMaterial("flowers", Color::White())};
    GameObject& ground = engine.CreateObject("Ground");
    auto* gr = ground.AddComponent<MeshRenderer>();
    gr->mesh = Mesh::Plane(kFieldHalfSize * 2, kFieldHalfSize * 2, 8);
    gr->material = s.ground;
    const std::array<Vec3, 8> trees{Vec3{-18, 0, 22}, Vec3{25, 0, 30}, Vec3{-35, 0, -10}, Vec3{40, 0, -25},
                                    Vec3{8, 0, 45},   Vec3{-12, 0, -40}, Vec3{30, 0, 8},   Vec3{-45, 0, 35}};
    for (size_t i = 0; i < trees.size(); ++i) {
        GameObject& tree = engine.CreateObject("Tree" + std::to_string(i));
        tree.transform().localPosition = trees[i];
        auto* trunk = tree.AddChild("Trunk").AddComponent<MeshRenderer>();
        trunk->mesh = Mesh::Cylinder(0.3f, 2, 8, {0.35f, 0.25f, 0.15f, 1});
        trunk->material = s.sideRocks;
        auto* crown = tree.AddChild("Crown").AddComponent<MeshRenderer>();
        crown->transform().localPosition = {0, 1.5f, 0};
        crown->mesh = Mesh::Cone(2.2f, 6);
        crown->material = s.trees;
    }
    const std::array<Vec3, 4> rocks{Vec3{-6, 0.4f, 14}, Vec3{12, 0.4f, -8}, Vec3{-20, 0.4f, 5}, Vec3{18, 0.4f, 20}};
    for (size_t i = 0; i < rocks.size(); ++i) {
        GameObject& rock = engine.CreateObject("Rock" + std::to_string(i));
        rock.transform().localPosition = rocks[i];
        auto* mr = rock.AddComponent<MeshRenderer>();
        mr->mesh = Mesh::Box({1.6f, 0.8f, 1.2f});
        mr->material = i % 2 ? s.groundRocks : s.sideRocks;
    }
    GameObject& sun = engine.CreateObject("Sun");
    sun.AddComponent<Light>();
    sun.transform().localRotation = Euler(50, -30, 0);
    return s;
}

void BuildSceneManager(Engine& engine, const Scenery& s) {
    auto* sm = engine.CreateObject("SceneManager").AddComponent<game::SceneManager>();
    sm->ground = s.ground;
    sm->trees = s.trees;
    sm->ground_rocks = s.groundRocks;
    sm->side_rocks = s.sideRocks;
    sm->water_rocks = s.waterRocks;
    sm->flowers = s.flowers;
    sm->springTextures = SeasonTextures("spring", {0.35f, 0.6f, 0.25f, 1}, {0.2f, 0.5f, 0.2f, 1},
                                        {0.5f, 0.5f, 0.45f, 1}, {0.9f, 0.8f, 0.3f, 1});
    sm->snowTextures = SeasonTextures("snow", {0.92f, 0.94f, 0.97f, 1}, {0.75f, 0.82f, 0.8f, 1},
                                      {0.6f, 0.62f, 0.66f, 1}, {0.85f, 0.9f, 0.95f, 1});
    sm->autumnTextures = SeasonTextures("autumn", {0.6f, 0.45f, 0.2f, 1}, {0.75f, 0.35f, 0.1f, 1},
                                        {0.5f, 0.42f, 0.35f, 1}, {0.8f, 0.5f, 0.2f, 1});
    sm->spring = Sky("spring", {0.8f, 0.88f, 0.95f, 1}, {0.3f, 0.5f, 0.85f, 1});
    sm->spring_dusk = Sky("spring_dusk", {0.95f, 0.6f, 0.4f, 1}, {0.2f, 0.2f, 0.45f, 1});
    sm->snow = Sky("snow", {0.88f, 0.9f, 0.93f, 1}, {0.6f, 0.68f, 0.8f, 1});
    sm->snow_dusk = Sky("snow_dusk", {0.8f, 0.6f, 0.6f, 1}, {0.25f, 0.25f, 0.4f, 1});
    sm->autumn = Sky("autumn", {0.95f, 0.85f, 0.65f, 1}, {0.4f, 0.55f, 0.8f, 1});
    sm->autumn_dusk = Sky("autumn_dusk", {1.0f, 0.55f, 0.3f, 1}, {0.3f, 0.2f, 0.35f, 1});
}

void BuildPlayer(Engine& engine) {
    GameObject& player = engine.CreateObject("Player");
    player.tag = "Player";
    GameObject& cam = player.AddChild("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().localPosition = {0, 1.7f, 0};
    cam.AddComponent<Camera>()->clearFlags = CameraClear::Skybox;
}

// The head-up display, the on-screen controls root, the overlay and the panels of the controller.
void BuildHud(Engine& engine, game::GamePlayController& c) {
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    c.CanvasObj = &root;
    c.targetText = &ui::MakeText(root, "targetText", "0", {0, 1}, {70, -45}, {100, 60}, 44);
    c.progressTxt = &ui::MakeText(root, "progressTxt", "", {0, 1}, {270, -45}, {300, 50}, 28, TextAnchor::MiddleLeft);
    c.GameTimerTxt = &ui::MakeText(root, "GameTimerTxt", "0:00", {0.5f, 1}, {0, -45}, {200, 60}, 44);
    c.scoreTxt = &ui::MakeText(root, "scoreTxt", "0", {1, 1}, {-220, -45}, {200, 60}, 40, TextAnchor::MiddleRight);
    Text& hit = ui::MakeText(root, "hitText", "", {0.5f, 0.5f}, {0, 160}, {600, 80}, 52, TextAnchor::MiddleCenter,
                             {1, 0.85f, 0.2f, 1});
    hit.SetFadeAlpha(0);
    c.hitText = &hit;

    GameObject& controls = ui::MakeRect(root, "Controls", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::RectOf(controls).Stretch();
    c.ControllerObj = &controls;
    game::GamePlayController* ctrl = &c;
    ui::MakeButton(controls, "Pause", "Pause", {1, 1}, {-75, -125}, {130, 70}, {0.15f, 0.15f, 0.15f, 0.8f})
        .onClick.AddListener([ctrl] { ctrl->Hud("pause"); });

    Image& black = ui::MakeImage(root, "blacky", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 1});
    ui::RectOf(black.gameObject()).Stretch();
    black.raycastTarget = false;
    c.blacky = &black;

    CanvasGroup& more = ui::MakePanel(root, "moreTimePanel", {0.1f, 0.1f, 0.1f, 0.85f});
    ui::MakeText(more.gameObject(), "moreTimeTxt", "Out of time! Watch a video for 60 more seconds", {0.5f, 0.5f},
                 {0, 120}, {1000, 80}, 40);
    c.timerText = &ui::MakeText(more.gameObject(), "timerText", "10 SEC", {0.5f, 0.5f}, {0, 20}, {300, 90}, 60);
    ui::MakeButton(more.gameObject(), "moreTime", "More Time", {0.5f, 0.5f}, {0, -100}, {320, 90})
        .onClick.AddListener([ctrl] { ctrl->GetMoreTime(); });
    more.gameObject().SetActive(false);
    c.moreTimePanel = &more.gameObject();

    Slider& zoom = ui::MakeSlider(root, "zoomSlide", {1, 0.5f}, {-60, 0}, {40, 300}, 0, 1, 0);
    zoom.vertical = true;
    zoom.gameObject().SetActive(false);
    c.zoomSlide = &zoom.gameObject();
    CanvasGroup& tutorial = ui::MakePanel(root, "gameToturial", {0, 0, 0, 0.55f});
    const char* steps[] = {"Drag anywhere to look around", "Use the slider to zoom through the scope",
                           "Tap fire to shoot; aim for the head", "Hunt every deer before the clock runs out"};
    for (int i = 0; i < 4; ++i) {
        GameObject& step = ui::MakeRect(tutorial.gameObject(), "step_" + std::to_string(i + 1), {0.5f, 0.5f},
                                        {0, 60}, {1000, 120});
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
    Scenery scenery = BuildField(engine);
    BuildSceneManager(engine, scenery);
    BuildPlayer(engine);

    GameObject& controllerObj = engine.CreateObject("GamePlayController");
    auto* c = controllerObj.AddComponent<game::GamePlayController>();
    auto* clickSource = controllerObj.AddComponent<AudioSource>();
    (void)clickSource;
    c->click = SynthesizeClip("click");
    auto* music = controllerObj.AddChild("Music").AddComponent<AudioSource>();
    music->clip = SynthesizeClip("music");
    music->loop = true;
    music->volume = 0.5f;
    c->Musics = music;
    c->ground = std::make_shared<game::FlatGround>(Vec3{0, 0, 0}, kFieldHalfSize - 5, kFieldHalfSize - 5);
    c->DeerObj = hunt::PlaceholderAnimal("Deer", "Deer", {0.55f, 0.38f, 0.22f, 1}, {0.5f, 0.9f, 1.4f});
    c->BearObj = hunt::PlaceholderAnimal("Bear", "Bear", {0.25f, 0.17f, 0.1f, 1}, {0.9f, 1.1f, 1.8f});
    c->RabitObj = hunt::PlaceholderAnimal("Rabit", "Rabit", {0.7f, 0.65f, 0.6f, 1}, {0.2f, 0.25f, 0.35f});
    // Boars charge like rhinos and are booked as one.
    c->BoarObj = hunt::PlaceholderAnimal("Boar", "Rhino", {0.3f, 0.25f, 0.22f, 1}, {0.6f, 0.7f, 1.2f});
    c->pauseMenu = hunt::PauseMenuTemplate();
    c->LoadingObj = hunt::LoadingScreenTemplate();
    BuildHud(engine, *c);
}

}  // namespace content
