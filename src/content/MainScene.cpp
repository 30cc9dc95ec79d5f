/*
 * Builds the main menu scene. A local MenuBuild carries the shared art, the sound clips, the
 * canvas root, the game controller and the button handler to each panel builder. The order matters
 * for that reason: the controller and handler are attached to the root first, the panels are built
 * next, and at the end the controller receives the panels, the task entries and the store packs.
 */
#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuTemplates.h"
#include "content/menu/MenuWidgets.h"
#include "data/GunKind.h"
#include "menus/ButtonClickActions.h"
#include "menus/GameController.h"
#include "stores/IAPs.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/audio/SoundSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

#include <memory>

namespace content {

using namespace platform;
using namespace content::menu;

void BuildMainScene(Engine& engine) {
    hunt::AddAdsFacade(engine);
    MenuCamera(engine);

    // root, gc and buttons are set below, before the first panel builder gets m. As m ends with
    // this function, the art lives on only through copies of its shared pointer.
    MenuBuild m{engine, std::make_shared<MenuArt>(), {}, nullptr, nullptr, nullptr};
    m.clips = {SynthesizeClip("click"), SynthesizeClip("popup"), SynthesizeClip("collect")};

    GameObject& music = engine.CreateObject("MenuMusic");
    auto* source = music.AddComponent<AudioSource>();
    music.AddComponent<LazyClip>()->clipName = "music";  // eight seconds of it: made after the first frame
    source->loop = true;
    source->volume = 0.6f;
    source->bus = AudioBus::Music;

    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    m.root = &canvas.gameObject();
    m.root->AddComponent<MenuArtWarmUp>()->art = m.art;
    Backdrop(*m.art, *m.root);

    m.gc = m.root->AddComponent<game::menus::GameController>();
    m.gc->popup = PopUpTemplate(m.art, m.clips.click, m.clips.popup);
    m.gc->loadingPanel = hunt::LoadingScreenTemplate();
    m.gc->GameUp = ResultTemplate("GameUp");
    m.gc->GameOver = ResultTemplate("GameOver");
    m.gc->FillLevelTables();
    m.buttons = m.root->AddComponent<game::menus::ButtonClickActions>();
    m.buttons->MusicSource = source;
    m.buttons->ClickSound = m.clips.click;

    const std::vector<game::data::GunKind>& guns = game::data::GunKinds();
    // Passed to BuildTasks and BuildCurrencyStore to be filled, then handed to the controller at
    // the end.
    std::vector<Ref<GameObject>> tasks, packs;
    GameObject& mainMenu = BuildMainMenu(m);
    GameObject& seasons = BuildSeasons(m);
    GameObject& series = BuildSeries(m, guns);
    GameObject& tasksPanel = BuildTasks(m, tasks);
    GameObject& gunStore = BuildGunStore(m, guns);
    GameObject& currency = BuildCurrencyStore(m, packs);
    GameObject& settings = BuildSettings(m);
    BuildHeader(m);
    // The currency store shows the cash balance in the header.
    if (auto* iaps = currency.GetComponent<game::stores::IAPs>()) iaps->cashText = m.gc->cashTxt;

    // A panel's index is its place here, from the main menu at 0 to settings at 6; inserting one
    // shifts those after it.
    m.gc->Menues = {&mainMenu, &seasons, &series, &tasksPanel, &gunStore, &currency, &settings};
    m.gc->Tasks = tasks;
    m.gc->Store = packs;
}

}  // namespace content
