#include "content/Scenes.h"

#include "content/hunt/AnimalTemplates.h"
#include "content/hunt/BulletCamera.h"
#include "content/hunt/HudArt.h"
#include "content/hunt/HuntTemplates.h"
#include "content/hunt/PlayerRig.h"
#include "content/hunt/ShotReadouts.h"
#include "content/menu/MenuWidgets.h"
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

#include <iterator>
#include <memory>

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

// The head-up display's layout on the 1280 x 720 reference screen. The top row sits under the banner
// advert's strip (70 high at the top edge); the top-left corner is left to the wind's read-out.
namespace hud_at {
using menu::Place;
const Place kTimerCard{{0.5f, 1}, {0, -76}, {200, 68}};
const Place kScoreCard{{1, 1}, {-240, -76}, {210, 68}};
const Place kCardIcon{{0, 0.5f}, {10, 0}, {44, 44}};
const Place kCardValue{{1, 0.5f}, {-12, 0}, {140, 60}};
const Place kRadarWidget{{0, 0}, {20, 20}, {236, 298}};
const Place kRadar{{0.5f, 1}, {0, -118}, {200, 200}};
const Place kRemaining{{0, 0}, {16, 14}, {72, 58}};
const Place kRemainingLabel{{0, 0}, {88, 14}, {136, 58}};
const Place kPause{{1, 1}, {-20, -12}, {96, 64}};
const Place kOutOfAmmoCard{{0.5f, 1}, {0, -150}, {520, 72}};
const Place kOfferCard{{0.5f, 0.5f}, {0, -60}, {620, 380}};
const Place kOfferMessage{{0.5f, 1}, {0, -22}, {560, 96}};
const Place kRing{{0.5f, 0.5f}, {0, -8}, {140, 140}};
const Place kCountdown{{0.5f, 0.5f}, {0, -8}, {112, 50}};
const Place kMoreTime{{0.5f, 0}, {0, 24}, {320, 84}};
const Place kTutorialCard{{0.5f, 0.5f}, {0, 30}, {760, 320}};
const Place kStepCount{{0, 1}, {24, -18}, {120, 40}};
const Place kStepIcon{{0, 0.5f}, {40, 36}, {110, 110}};
const Place kStepText{{1, 0.5f}, {-36, 36}, {540, 150}};
const Place kNext{{0.5f, 0}, {0, 26}, {260, 84}};
const Color kShade{0.05f, 0.09f, 0.07f, 0.8f};
// The overlays' cards hide what lies under them.
const Color kCardFill{0.06f, 0.1f, 0.08f, 0.97f};
const Color kOfferShade{0, 0, 0, 0.55f};
const Color kAmmoFill{0.6f, 0.14f, 0.11f, 0.95f};
}  // namespace hud_at

/// A card of the menus with an icon at its left and a value at its right, named `valueName`.
struct ValueCard {
    GameObject& card;
    Text& value;
};
ValueCard MakeValueCard(menu::MenuArt& art, GameObject& root, const std::string& name, const std::string& valueName,
                        const menu::Place& place, const SpritePtr& icon) {
    using namespace hud_at;
    GameObject& card = menu::Card(art, root, name, place, kShade);
    menu::Picture(card, name + "Icon", icon, kCardIcon);
    Text& t = menu::Label(card, valueName, "0", kCardValue, 40, TextAnchor::MiddleRight, menu::kInk, true);
    t.bestFit = true;
    t.minSize = 24;
    return {card, t};
}

/// The radar and the remaining target count, one widget at the bottom left.
GameObject& BuildRadarWidget(hunt::HudArt& art, GameObject& root, game::hunt::HuntHud& hud) {
    using namespace hud_at;
    GameObject& widget = menu::Card(*art.menu, root, "RadarWidget", kRadarWidget, kShade);
    GameObject& radar = hunt::BuildRadar(widget);
    RectTransform& rect = ui::RectOf(radar);
    rect.Place(kRadar.anchor, kRadar.pos, kRadar.size);
    rect.pivot = {0.5f, 0.5f};  // map coordinates start at the panel's middle
    if (auto* face = radar.GetComponent<Image>()) {
        face->sprite = art.radar;
        face->color = Color::White();
    }
    hud.targetText =
        &menu::Label(widget, "targetText", "0", kRemaining, 44, TextAnchor::MiddleCenter, menu::kAccent, true);
    Text& label = menu::Label(widget, "progressTxt", "", kRemainingLabel, 19, TextAnchor::MiddleLeft, menu::kDim);
    label.bestFit = true;
    label.minSize = 12;
    hud.progressTxt = &label;
    return widget;
}

/// The more-time offer: a card over the faded hunt with the reason, the countdown in its ring and the
/// button that plays the video.
void BuildMoreTimeOffer(hunt::HudArt& art, GameObject& root, game::hunt::GamePlayController& c) {
    using namespace hud_at;
    game::hunt::HuntOutcomes& ends = c.outcomes;
    CanvasGroup& more = ui::MakePanel(root, "moreTimePanel", kOfferShade);
    GameObject& card = menu::Card(*art.menu, more.gameObject(), "moreTimeCard", kOfferCard, kCardFill);
    Text& message = menu::Label(card, "moreTimeTxt", "Out of time! Watch a video for 60 more seconds", kOfferMessage,
                                30, TextAnchor::MiddleCenter, menu::kInk, true);
    message.bestFit = true;
    message.minSize = 18;
    ends.moreTimeTxt = &message;
    Image& track = menu::Picture(card, "countdownTrack", art.ring, kRing);
    track.color = Color{1, 1, 1, 0.15f};
    Image& ring = menu::Picture(card, "countdownRing", art.ring, kRing);
    ring.color = menu::kAccent;
    ring.fillMethod = FillMethod::Radial360;
    ring.fillAmount = 1;
    ends.countdownRing = &ring;
    ends.timerText =
        &menu::Label(card, "timerText", "10 SEC", kCountdown, 30, TextAnchor::MiddleCenter, menu::kInk, true);
    game::hunt::GamePlayController* ctrl = &c;
    menu::FaceButton(*art.menu, card, "moreTime", "More Time", kMoreTime, {menu::Look::Green, 32},
                     [ctrl] { ctrl->GetMoreTime(); });
    more.gameObject().SetActive(false);
    ends.moreTimePanel = &more.gameObject();
}

/// "OUT OF AMMO" on a red card between the top row and the offer, so it stays readable while the lost
/// hunt closes.
void BuildOutOfAmmo(menu::MenuArt& art, GameObject& root, game::hunt::HuntOutcomes& ends) {
    using namespace hud_at;
    GameObject& card = menu::Card(art, root, "outOfAmmoPanel", kOutOfAmmoCard, kAmmoFill);
    Text& dry = menu::Label(card, "outOfAmmoTxt", "OUT OF AMMO", {{0.5f, 0.5f}, {0, 0}, {520, 70}}, 48,
                            TextAnchor::MiddleCenter, menu::kInk, true);
    dry.bestFit = true;
    dry.minSize = 24;
    card.SetActive(false);
    ends.outOfAmmoTxt = &dry;
    ends.outOfAmmoPanel = &card;
}

/// The first run's panels: one card, a step of it shown at a time, with its icon and the next button.
void BuildTutorial(hunt::HudArt& art, GameObject& root, game::hunt::GamePlayController& c) {
    using namespace hud_at;
    CanvasGroup& tutorial = ui::MakePanel(root, "gameToturial", {0, 0, 0, 0.45f});
    GameObject& card = menu::Card(*art.menu, tutorial.gameObject(), "tutorialCard", kTutorialCard, kCardFill);
    struct Step {
        const char* text;
        SpritePtr icon;
    };
    const Step steps[] = {{"Drag anywhere to look around", art.Icon(hunt::HudIcon::Switch)},
                          {"Use the slider to zoom through the scope", art.Icon(hunt::HudIcon::Scope)},
                          {"Tap fire to shoot; aim for the head", art.Icon(hunt::HudIcon::Fire)},
                          {"Hunt every deer before the clock runs out", art.menu->clock}};
    const int count = static_cast<int>(std::size(steps));
    for (int i = 0; i < count; ++i) {
        GameObject& step = ui::MakeRect(card, "step_" + std::to_string(i + 1), {0.5f, 0.5f}, {0, 0}, {0, 0});
        ui::RectOf(step).Stretch();
        menu::Label(step, "stepCount", std::to_string(i + 1) + "/" + std::to_string(count), kStepCount, 26,
                    TextAnchor::MiddleLeft, menu::kAccent, true);
        menu::Picture(step, "stepIcon", steps[i].icon, kStepIcon);
        Text& t = menu::Label(step, "stepTxt", steps[i].text, kStepText, 40, TextAnchor::MiddleLeft, menu::kInk, true);
        t.bestFit = true;
        t.minSize = 22;
        step.SetActive(false);
        c.allSteps.emplace_back(&step);
    }
    game::hunt::GamePlayController* ctrl = &c;
    menu::FaceButton(*art.menu, card, "tutorialNext", "Next", kNext, {menu::Look::Green, 32},
                     [ctrl] { ctrl->NextStep(); });
    tutorial.gameObject().SetActive(false);
    c.gameToturial = &tutorial.gameObject();
}

// The head-up display, the on-screen controls root, the overlay and the panels of the controller.
// Built in drawing order: the fade covers the HUD and the controls, the offer and the tutorial the fade.
void BuildHud(Engine& engine, game::hunt::GamePlayController& c, hunt::HudArt& art) {
    using namespace hud_at;
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    GameObject& root = canvas.gameObject();
    c.CanvasObj = &root;
    game::hunt::HuntHud& hud = c.hud;
    game::hunt::HuntOutcomes& ends = c.outcomes;
    menu::MenuArt& menuArt = *art.menu;
    ValueCard timer = MakeValueCard(menuArt, root, "timerCard", "GameTimerTxt", kTimerCard, menuArt.clock);
    timer.value.text = "0:00";
    hud.GameTimerTxt = &timer.value;
    hud.clockColor = menu::kInk;
    ValueCard score = MakeValueCard(menuArt, root, "scoreCard", "scoreTxt", kScoreCard, menuArt.score);
    hud.scoreTxt = &score.value;
    GameObject& radar = BuildRadarWidget(art, root, hud);
    GameObject& wind = hunt::BuildWindIndicator(root);
    hunt::BuildRangeReadout(root);
    Text& hit = ui::MakeText(root, "hitText", "", {0.5f, 0.5f}, {0, 160}, {600, 80}, 52, TextAnchor::MiddleCenter,
                             {1, 0.85f, 0.2f, 1});
    hit.bold = true;
    hit.SetFadeAlpha(0);
    hud.hitText = &hit;
    Image& marker = ui::MakeImage(root, "hitMarker", {0.5f, 0.5f}, {0, 0}, {72, 72}, Color::White(),
                                  MakeSprite(hunt::HitMarkerTexture()));
    marker.raycastTarget = false;
    marker.SetFadeAlpha(0);
    hud.hitMarker = &marker;
    Text& points = ui::MakeText(root, "pointsTxt", "", {0.5f, 0.5f}, {0, 90}, {300, 70}, 48, TextAnchor::MiddleCenter,
                                {0.55f, 1, 0.45f, 1});
    points.bold = true;
    points.SetFadeAlpha(0);
    hud.pointsTxt = &points;

    GameObject& controls = ui::MakeRect(root, "Controls", {0.5f, 0.5f}, {0, 0}, {0, 0});
    ui::RectOf(controls).Stretch();
    ends.ControllerObj = &controls;
    game::hunt::GamePlayController* ctrl = &c;
    // Top right, beside the banner advert's strip: the icon alone, as every game draws it.
    Button& pause = ui::MakeButton(controls, "Pause", "", kPause.anchor, kPause.pos, kPause.size);
    pause.onClick.AddListener([ctrl] { ctrl->Hud("pause"); });
    hunt::DressControl(art, pause.gameObject(), menu::Look::Dark, hunt::HudIcon::Pause);
    Slider& zoom = ui::MakeSlider(root, "zoomSlide", {1, 0.5f}, {-60, 0}, {40, 300}, 0, 1, 0);
    zoom.vertical = true;
    zoom.gameObject().SetActive(false);
    c.zoomSlide = &zoom.gameObject();
    hunt::BuildPlayerControls(engine, controls, zoom, art);
    // The radar, the wind and the score card change sides with the controls.
    if (auto* layout = controls.GetComponent<game::player::ControlLayout>())
        for (GameObject* o : {&radar, &wind, &score.card}) layout->alsoMirrored.emplace_back(o);

    Image& black = ui::MakeImage(root, "blacky", {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 0, 1});
    ui::RectOf(black.gameObject()).Stretch();
    black.raycastTarget = false;
    ends.blacky = &black;
    BuildMoreTimeOffer(art, root, c);
    BuildOutOfAmmo(menuArt, root, ends);
    BuildTutorial(art, root, c);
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
    auto art = std::make_shared<hunt::HudArt>();
    c->pauseMenu = hunt::PauseMenuTemplate(art);
    c->outcomes.LoadingObj = hunt::LoadingScreenTemplate();
    BuildHud(engine, *c, *art);
    engine.CreateObject("ScoreManager").AddComponent<game::wildlife::ScoreManager>();  // kills add to the hunt score
    hunt::BuildBulletCamera(engine, *c);
}

}  // namespace content
