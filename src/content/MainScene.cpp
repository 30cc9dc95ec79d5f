#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/GunCatalogue.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/MenuPanels.h"
#include "content/menu/MenuTemplates.h"
#include "content/menu/MenuWidgets.h"
#include "data/ContentDocument.h"
#include "menus/ButtonClickActions.h"
#include "menus/GameController.h"
#include "stores/IAPs.h"

#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/audio/SoundSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

#include <memory>

namespace content {

using namespace platform;
using namespace content::menu;

namespace {

/// The main menu controller's tables: experience needed by the position of each level's element,
/// and level numbers by the position of the "player_level" field, from the document the controller
/// reads (the content update's copy when usable).
void FillPlayerLevelTables(Engine& engine, game::GameController& gc) {
    try {
        game::ContentDocument doc(game::ContentDocument::Preferred(engine, "PlayerLevels"));
        for (pugi::xml_node level = doc.list().first_child(); level; level = level.next_sibling()) {
            int need = 0, number = 0;
            for (pugi::xml_node field = level.first_child(); field; field = field.next_sibling()) {
                if (std::string(field.name()) == "xp_need") need = game::ParseIntField(field);
                if (std::string(field.name()) == "player_level") number = game::ParseIntField(field);
            }
            gc.xpNeed.push_back(need);
            gc.playerLevel.push_back(number);
        }
    } catch (const std::exception& e) {
        engine.log().Error(std::string("menu: player levels: ") + e.what());
    }
}

}  // namespace

void BuildMainScene(Engine& engine) {
    hunt::AddAdsFacade(engine);
    MenuCamera(engine);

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

    m.gc = m.root->AddComponent<game::GameController>();
    m.gc->popup = PopUpTemplate(m.art, m.clips.click, m.clips.popup);
    m.gc->loadingPanel = hunt::LoadingScreenTemplate();
    m.gc->GameUp = ResultTemplate("GameUp");
    m.gc->GameOver = ResultTemplate("GameOver");
    FillPlayerLevelTables(engine, *m.gc);
    m.buttons = m.root->AddComponent<game::ButtonClickActions>();
    m.buttons->MusicSource = source;
    m.buttons->ClickSound = m.clips.click;

    std::vector<GunEntry> guns = GunCatalogue();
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
    if (auto* iaps = currency.GetComponent<game::IAPs>()) iaps->cashText = m.gc->cashTxt;

    m.gc->Menues = {&mainMenu, &seasons, &series, &tasksPanel, &gunStore, &currency, &settings};
    m.gc->Tasks = tasks;
    m.gc->Store = packs;
}

}  // namespace content
