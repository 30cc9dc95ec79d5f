#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/GunCatalogue.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuTemplates.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/OptionsPanel.h"
#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "goals/DailyTaskComponent.h"
#include "goals/DailyTasks.h"
#include "goals/GameAchievement.h"
#include "goals/GameAchievementComponents.h"
#include "menus/ButtonClickActions.h"
#include "menus/GameController.h"
#include "menus/LevelSelection.h"
#include "menus/PlayModes.h"
#include "promo/MoreGamesScreens.h"
#include "stores/GunStore.h"
#include "stores/IAPs.h"
#include "stores/InappStore.h"

#include "platform/App.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Render.h"
#include "platform/audio/SoundSynth.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>

namespace content {

using namespace platform;
using namespace content::menu;

namespace {

/// Shows the page of the series the play-modes panel drew last.
class SeriesPages : public Component {
public:
    game::PlayModes* modes = nullptr;
    CanvasGroup* sniper = nullptr;
    CanvasGroup* assault = nullptr;

    void LateUpdate() override {
        if (!modes) return;
        bool rifle = modes->seriesName != game::values::kShotgun;
        if (sniper && (sniper->alpha == 1.0f) != rifle) sniper->Show(rifle);
        if (assault && (assault->alpha == 1.0f) == rifle) assault->Show(!rifle);
    }
};

/// Gives the tab of the page shown its pressed face, however the page was chosen.
class TabFaces : public Component {
public:
    struct Tab {
        Image* face;
        SpritePtr normal, pressed;
        std::function<bool()> shown;
    };
    std::vector<Tab> tabs;

    void LateUpdate() override {
        for (Tab& t : tabs) {
            const SpritePtr& want = t.shown() ? t.pressed : t.normal;
            if (t.face->sprite != want) t.face->sprite = want;
        }
    }
};

/// Marks the season the season panel selected: a bright frame and a "SELECTED" tag on its button.
class SeasonMarks : public Component {
public:
    game::LevelSelection* seasons = nullptr;
    std::vector<std::pair<std::string, GameObject*>> marks;

    void LateUpdate() override {
        for (auto& [name, mark] : marks) {
            bool on = seasons && seasons->Season == name;
            if (mark->activeSelf() != on) mark->SetActive(on);
        }
    }
};

/// The selection frame of one season button, hidden until its season is chosen.
GameObject& SeasonMark(GameObject& button, const std::string& name, Vec2 size) {
    GameObject& mark = ui::MakeRect(button, name + "Mark", {0.5f, 0.5f}, {0, 0}, size);
    const float t = 6;
    struct Edge {
        Vec2 anchor, size;
    } edges[] = {
        {{0.5f, 1}, {size.x, t}}, {{0.5f, 0}, {size.x, t}}, {{0, 0.5f}, {t, size.y}}, {{1, 0.5f}, {t, size.y}}};
    for (Edge& e : edges) ui::MakeImage(mark, name + "Edge", e.anchor, {0, 0}, e.size, kAccent).raycastTarget = false;
    Image& tag = ui::MakeImage(mark, name + "Tag", {0.5f, 1}, {0, 0}, {150, 30}, kAccent);
    tag.raycastTarget = false;
    Label(tag.gameObject(), name + "Selected", "SELECTED", {0.5f, 0.5f}, {0, 0}, {150, 30}, 20,
          TextAnchor::MiddleCenter, {0.15f, 0.1f, 0.02f, 1}, true);
    mark.SetActive(false);
    return mark;
}

void AddTab(MenuArt& art, TabFaces& faces, Button& tab, std::function<bool()> shown) {
    Vec2 size = ui::RectOf(tab.gameObject()).sizeDelta;
    faces.tabs.push_back({tab.gameObject().GetComponent<Image>(), art.Button(Look::TabNormal, size),
                          art.Button(Look::TabPressed, size), std::move(shown)});
}

bool GroupShown(GameObject* o) {
    auto* g = o ? o->GetComponent<CanvasGroup>() : nullptr;
    return g && g->alpha == 1.0f;
}

struct Clips {
    AudioClipPtr click, popup, collect;
};

struct MenuBuild {
    Engine& engine;
    std::shared_ptr<MenuArt> art;
    Clips clips;
    GameObject* root = nullptr;
    game::GameController* gc = nullptr;
    game::ButtonClickActions* buttons = nullptr;

    MenuArt& Art() { return *art; }

    /// A plain menu button named after its identifier.
    Button& MenuButton(GameObject& parent, const std::string& id, const std::string& label, Place place, Face face) {
        game::ButtonClickActions* b = buttons;
        return FaceButton(Art(), parent, id, label, place, face, [b, id] { b->actionOfButton(id); });
    }
    Button& BackButton(GameObject& panel) {
        return MenuButton(panel, "back", "BACK", {{0, 0}, {24, 24}, {180, 70}}, {Look::Grey, 30});
    }
};

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// --- header -------------------------------------------------------------------------------------

void BuildHeader(MenuBuild& m) {
    GameObject& header = ui::MakeRect(*m.root, "Header", {0.5f, 1}, {0, 0}, {1280, 84});
    ui::RectOf(header).anchorMin = {0, 1};
    ui::RectOf(header).anchorMax = {1, 1};
    ui::RectOf(header).sizeDelta = {0, 84};
    header.AddComponent<Image>()->color = {0.03f, 0.06f, 0.04f, 0.78f};
    game::GameController& gc = *m.gc;

    Picture(header, "levelBadge", m.Art().star, {0, 0.5f}, {14, 0}, {76, 76});
    gc.lvlTxt = &Label(header, "lvlTxt", "1", {0, 0.5f}, {22, -3}, {60, 40}, 28, TextAnchor::MiddleCenter,
                       {0.25f, 0.15f, 0.02f, 1}, true);
    Label(header, "xpCaption", "EXPERIENCE", {0, 0.5f}, {104, 22}, {250, 24}, 18, TextAnchor::MiddleLeft, kDim);
    gc.xpBar = &Bar(header, "xpBar", {0, 0.5f}, {104, -2}, {250, 22}, {0.95f, 0.65f, 0.15f, 1});
    gc.xpText = &Label(header, "xpText", "0/0", {0, 0.5f}, {104, -28}, {250, 26}, 20, TextAnchor::MiddleLeft, kInk);

    // Balances from the right edge: cash, gold, score.
    struct Slot {
        const char* name;
        SpritePtr icon;
        float width;
        Ref<Text>* field;
    };
    Slot slots[] = {{"scoreTxt", m.Art().score, 140, &gc.scoreTxt},
                    {"goldTxt", m.Art().gold, 110, &gc.goldTxt},
                    {"cashTxt", m.Art().cash, 150, &gc.cashTxt}};
    float right = -20;
    for (Slot& slot : slots) {
        Text& value = Label(header, slot.name, "0", {1, 0.5f}, {right, 0}, {slot.width, 50}, 30, TextAnchor::MiddleLeft,
                            kInk, true);
        value.bestFit = true;
        value.minSize = 20;
        *slot.field = &value;
        right -= slot.width + 6;
        Picture(header, std::string(slot.name) + "Icon", slot.icon, {1, 0.5f}, {right, 0}, {50, 50});
        right -= 50 + 22;
    }
    // The one-line notice ("Cash 50 Added") at the bottom centre, over every panel.
    gc.callback =
        &Label(*m.root, "callback", "", {0.5f, 0}, {0, 18}, {560, 40}, 26, TextAnchor::MiddleCenter, kAccent, true);
}

// --- panels -------------------------------------------------------------------------------------

GameObject& BuildMainMenu(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "MainMenu").gameObject();
    Label(panel, "gameTitle", Upper(m.engine.app().productName()), {0.5f, 0.5f}, {0, 196}, {800, 100}, 84,
          TextAnchor::MiddleCenter, kAccent, true);
    Label(panel, "gameSubtitle", "Pick a season, pick a gun, bring home the game", {0.5f, 0.5f}, {0, 126}, {900, 40},
          26, TextAnchor::MiddleCenter, kDim);
    m.MenuButton(panel, "play_to_levels", "PLAY", {{0.5f, 0.5f}, {0, 24}, {400, 110}}, {Look::Green, 52});
    const float rowX[] = {-290, 0, 290};
    const char* row1[][2] = {{"game_tasks", "TASKS"}, {"GunStore", "GUNS"}, {"store", "STORE"}};
    const char* row2[][2] = {{"leaderboard", "RECORDS"}, {"settings", "SETTINGS"}, {"rateus", "RATE US"}};
    for (int i = 0; i < 3; ++i) {
        m.MenuButton(panel, row1[i][0], row1[i][1], {{0.5f, 0.5f}, {rowX[i], -100}, {260, 84}}, {Look::Blue});
        m.MenuButton(panel, row2[i][0], row2[i][1], {{0.5f, 0.5f}, {rowX[i], -200}, {260, 84}},
                     {i == 2 ? Look::Orange : Look::Blue});
    }
    m.MenuButton(panel, "back", "EXIT", {{0, 0}, {24, 24}, {180, 70}}, {Look::Red, 30});
    return panel;
}

GameObject& BuildSeasons(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "MissionSelection").gameObject();
    PanelTitle(panel, "missionTitle", "Choose Season");
    auto* seasons = panel.AddComponent<game::LevelSelection>();
    seasons->clicksound = m.clips.click;
    seasons->springImage = m.Art().spring;
    seasons->snowImage = m.Art().snow;
    seasons->autumnImage = m.Art().autumn;

    struct Choice {
        const char* name;
        const char* label;
        SpritePtr picture;
        float y;
    };
    auto* marks = panel.AddComponent<SeasonMarks>();
    marks->seasons = seasons;
    Choice choices[] = {{game::values::kSpring, "SPRING", m.Art().spring, 150},
                        {game::values::kSnow, "SNOW", m.Art().snow, 10},
                        {game::values::kAutumn, "AUTUMN", m.Art().autumn, -130}};
    for (Choice& c : choices) {
        std::string name = c.name;
        Button& b = ui::MakeButton(panel, name, "", {0.5f, 0.5f}, {-390, c.y}, {260, 130}, Color::White());
        b.gameObject().GetComponent<Image>()->sprite = c.picture;
        b.onClick.AddListener([seasons, name] { seasons->selectSeason(name); });
        ui::MakeImage(b.gameObject(), name + "Strip", {0.5f, 0}, {0, 0}, {260, 36}, {0, 0, 0, 0.55f}).raycastTarget =
            false;
        Label(b.gameObject(), name + "Label", c.label, {0.5f, 0}, {0, 0}, {260, 36}, 24, TextAnchor::MiddleCenter, kInk,
              true);
        marks->marks.emplace_back(name, &SeasonMark(b.gameObject(), name, {260, 130}));
        if (name == game::values::kSpring) seasons->spring = &b;
        if (name == game::values::kSnow) seasons->snow = &b;
    }
    Card(m.Art(), panel, "seasonFrame", {0.5f, 0.5f}, {170, 60}, {584, 339}, {0, 0, 0, 0.6f});
    Image& picture =
        ui::MakeImage(panel, "seasonImage", {0.5f, 0.5f}, {170, 60}, {560, 315}, Color::White(), m.Art().autumn);
    picture.raycastTarget = false;
    seasons->seasonImage = &picture;
    const float x0 = 170 - 213;
    seasons->temperatureText = &CaptionedValue(panel, "temperatureText", "TEMPERATURE", {x0, -168}, {140, 48});
    seasons->visibilityText = &CaptionedValue(panel, "visibilityText", "VISIBILITY", {x0 + 142, -168}, {140, 48});
    seasons->fogText = &CaptionedValue(panel, "fogText", "FOG", {x0 + 284, -168}, {140, 48});
    seasons->humidityText = &CaptionedValue(panel, "humidityText", "HUMIDITY", {x0 + 426, -168}, {140, 48});
    m.MenuButton(panel, "mission_btns", "NEXT", {{1, 0}, {-24, 24}, {240, 84}}, {Look::Green, 40});
    m.BackButton(panel);
    return panel;
}

/// One series page of the "LevelSelection" panel, filling `s` with its labels.
CanvasGroup& BuildSeriesPage(MenuBuild& m, GameObject& panel, const std::string& name, game::series& s,
                             game::PlayModes& modes) {
    CanvasGroup& page = ui::MakePanel(panel, name);
    GameObject& card = Card(m.Art(), page.gameObject(), name + "Card", {0.5f, 0.5f}, {0, 0}, {1040, 390});
    s.panel_currentGun = &Picture(card, "panel_currentGun", nullptr, {0.5f, 0.5f}, {-250, 60}, {440, 165});
    s.panel_currentGunText = &Label(card, "panel_currentGunText", "", {0.5f, 0.5f}, {-250, -48}, {460, 40}, 28,
                                    TextAnchor::MiddleCenter, kInk, true);
    game::PlayModes* pm = &modes;
    s.equip = m.Art().Button(Look::Orange, {280, 70});
    s.equiped = m.Art().Button(Look::Blue, {280, 70});
    s.equipBtn = &FaceButton(m.Art(), card, "equipBtn", "CHOOSE GUN", {{0.5f, 0.5f}, {-250, -130}, {280, 70}},
                             {Look::Blue, 28}, [pm] { pm->BtnAction(); });
    s.panel_title_series = &Label(card, "panel_title_series", "", {0.5f, 0.5f}, {250, 150}, {460, 50}, 36,
                                  TextAnchor::MiddleCenter, kAccent, true);
    Label(card, name + "LevelCaption", "LEVEL", {0.5f, 0.5f}, {110, 96}, {180, 40}, 24, TextAnchor::MiddleLeft, kDim);
    s.panel_currentLevelText = &Label(card, "panel_currentLevelText", "", {0.5f, 0.5f}, {310, 96}, {220, 40}, 32,
                                      TextAnchor::MiddleLeft, kInk, true);
    s.panel_currentObjText = &Label(card, "panel_currentObjText", "", {0.5f, 0.5f}, {250, 30}, {460, 70}, 28);
    Picture(card, name + "CashIcon", m.Art().cash, {0.5f, 0.5f}, {70, -50}, {46, 46});
    s.panel_currentCashRewardText = &Label(card, "panel_currentCashRewardText", "", {0.5f, 0.5f}, {160, -50}, {120, 44},
                                           30, TextAnchor::MiddleLeft, kInk, true);
    Picture(card, name + "GoldIcon", m.Art().gold, {0.5f, 0.5f}, {290, -50}, {46, 46});
    s.panel_currentGoldRewardText = &Label(card, "panel_currentGoldRewardText", "", {0.5f, 0.5f}, {380, -50}, {120, 44},
                                           30, TextAnchor::MiddleLeft, kInk, true);
    Label(card, name + "WeatherCaption", "WEATHER", {0.5f, 0.5f}, {150, -128}, {200, 40}, 24, TextAnchor::MiddleLeft,
          kDim);
    s.weatherIcon = &Picture(card, "weatherIcon", m.Art().sunny, {0.5f, 0.5f}, {300, -128}, {72, 72});
    return page;
}

void FillSeriesTables(Engine& engine, game::series& s, const char* document) {
    try {
        game::PlayModes::ReadSeriesTables(s, game::ContentDocument::BuiltIn(engine, document));
    } catch (const std::exception& e) {
        engine.log().Error(std::string("menu: ") + document + ": " + e.what());
    }
}

GameObject& BuildSeries(MenuBuild& m, const std::vector<GunEntry>& guns) {
    GameObject& panel = MenuPanel(*m.root, "LevelSelection").gameObject();
    auto* modes = panel.AddComponent<game::PlayModes>();
    modes->click = m.clips.click;
    modes->sunnyIcon = m.Art().sunny;
    modes->cloudyIcon = m.Art().cloudy;
    modes->LoadingObj = hunt::LoadingScreenTemplate();
    modes->GameSeries.resize(2);
    game::series& sniper = modes->GameSeries[0];
    game::series& assault = modes->GameSeries[1];
    sniper.Series_type = game::series::Rifle;
    assault.Series_type = game::series::Shot_Gun;
    // The sniper tables are scene data; they come from the same document the hunt's levels follow.
    FillSeriesTables(m.engine, sniper, "RifleSeries");
    for (const GunEntry& gun : guns) (gun.rifle ? sniper : assault).myGuns.push_back(m.Art().Gun(gun.name));

    // Tabs: the series shown is the one stored in "CurrentSeries".
    Engine* engine = &m.engine;
    auto tab = [&](const std::string& name, const char* label, float x, game::series& s, const char* id,
                   GameObject*& contentOut) -> Button& {
        Button& b = FaceButton(m.Art(), panel, name, "", {{0.5f, 1}, {x, -10}, {360, 84}}, {Look::TabNormal, 28},
                               [modes, engine, id] {
                                   modes->SoundsPlay();
                                   engine->prefs().SetString(game::keys::kCurrentSeries, id);
                                   modes->Load();
                               });
        s.normalBtn = m.Art().Button(Look::TabNormal, {360, 84});
        s.pressedBtn = m.Art().Button(Look::TabPressed, {360, 84});
        s.mainButton = &b;
        GameObject& content = ui::MakeRect(b.gameObject(), name + "Content", {0.5f, 0.5f}, {0, 0}, {360, 84});
        Label(content, name + "Label", label, {0.5f, 1}, {0, -6}, {340, 40}, 28, TextAnchor::MiddleCenter, kInk, true);
        s.currentLevel_info =
            &Label(content, "currentLevel_info", "", {0.5f, 0}, {0, 6}, {340, 30}, 22, TextAnchor::MiddleCenter, kInk);
        contentOut = &content;
        return b;
    };
    GameObject* sniperTab = nullptr;
    GameObject* assaultTab = nullptr;
    modes->SniperSeriesBtn = &tab("SniperSeriesBtn", "SNIPER SERIES", -190, sniper, game::values::kRifle, sniperTab);
    modes->AssaultSeriesBtn =
        &tab("AssaultSeriesBtn", "ASSAULT SERIES", 190, assault, game::values::kShotgun, assaultTab);

    // The assault series stays covered until the controller opens it.
    m.gc->assaultButton = modes->AssaultSeriesBtn;
    m.gc->assaultButton->interactable = false;
    m.gc->ShotGunButton = assaultTab;
    assaultTab->name = "ShotGunButton";
    assaultTab->SetActive(false);
    GameObject& lock =
        ui::MakeRect(modes->AssaultSeriesBtn->gameObject(), "lockPanel", {0.5f, 0.5f}, {0, 0}, {360, 84});
    lock.AddComponent<Image>()->color = {0, 0, 0, 0.55f};
    Picture(lock, "lockIcon", m.Art().lock, {0.5f, 0.5f}, {-110, 0}, {54, 54});
    Label(lock, "lockText", "ASSAULT SERIES", {0.5f, 0.5f}, {30, 12}, {250, 36}, 24, TextAnchor::MiddleCenter, kDim,
          true);
    Label(lock, "lockHint", "locked", {0.5f, 0.5f}, {30, -18}, {250, 28}, 20, TextAnchor::MiddleCenter, kDim);
    m.gc->lockPanel = &lock;

    auto* pages = panel.AddComponent<SeriesPages>();
    pages->modes = modes;
    pages->sniper = &BuildSeriesPage(m, panel, "SniperPage", sniper, *modes);
    pages->assault = &BuildSeriesPage(m, panel, "AssaultPage", assault, *modes);
    pages->assault->Show(false);
    modes->PlayGameBtn = &FaceButton(m.Art(), panel, "PlayGameBtn", "PLAY", {{1, 0}, {-24, 24}, {260, 84}},
                                     {Look::Green, 44}, [modes] { modes->PlayGame(); });
    m.BackButton(panel);
    return panel;
}

/// The widgets of a task or achievement row, placed relative to the row so they fit any cell.
struct TaskRowWidgets {
    Text* title = nullptr;
    Text* reward = nullptr;
    Text* status = nullptr;
    Image* bar = nullptr;
    Image* icon = nullptr;
    Button* btn = nullptr;
};

TaskRowWidgets BuildTaskRow(MenuArt& art, GameObject& root, Vec2 size, std::function<void()> onClaim) {
    root.layer = 5;
    ui::RectOf(root).sizeDelta = size;
    // The row's card sits inset in its cell, so neighbouring rows stand apart.
    Image& back = ui::MakeImage(root, "rowBack", {0.5f, 0.5f}, {0, 0}, size, {0.1f, 0.17f, 0.13f, 0.9f});
    ui::RectOf(back.gameObject()).Stretch(4, 4, 4, 4);
    float w = size.x, h = size.y;
    int font = static_cast<int>(h * 0.28f);
    // From the right: the button, the reward beside it; from the left: the icon, then the title over
    // the bar and the status. Nothing runs into its neighbour.
    const float pad = w * 0.025f, btnW = w * 0.2f, rewardW = w * 0.17f, left = h * 0.86f, barW = w * 0.22f;
    const float titleW = w - left - (pad + btnW + pad + rewardW + pad);
    TaskRowWidgets r;
    r.icon = &Picture(root, "RewardIcon", art.cash, {0, 0.5f}, {h * 0.12f, 0}, {h * 0.62f, h * 0.62f});
    r.title = &Label(root, "TaskTitle", "", {0, 1}, {left, -h * 0.08f}, {titleW, h * 0.42f}, font,
                     TextAnchor::MiddleLeft, kInk, true);
    r.bar = &Bar(root, "bar", {0, 0}, {left, h * 0.16f}, {barW, h * 0.2f}, {0.35f, 0.8f, 0.35f, 1});
    r.status = &Label(root, "taskStatus", "", {0, 0}, {left + barW + pad, h * 0.08f}, {titleW - barW - pad, h * 0.38f},
                      font, TextAnchor::MiddleLeft, kDim);
    r.reward = &Label(root, "rewardText", "", {1, 0.5f}, {-(pad + btnW + pad), 0}, {rewardW, h * 0.5f}, font,
                      TextAnchor::MiddleRight, kAccent, true);
    // Long captions and big numbers shrink into the narrow cells of the two-column list.
    for (Text* t : {r.title, r.status, r.reward}) {
        t->bestFit = true;
        t->minSize = 10;
    }
    r.btn = &FaceButton(art, root, "btn", "In Progress", {{1, 0.5f}, {-pad, 0}, {btnW, h * 0.6f}},
                        {Look::Green, static_cast<int>(h * 0.24f)}, std::move(onClaim));
    return r;
}

// Daily-task and achievement rows share their widgets and field names.
template <class Row>
Template TaskRowTemplate(const char* name, std::shared_ptr<MenuArt> art, Clips clips, platform::Vec2 size) {
    return {name, [art, clips, size](GameObject& root) {
                auto* row = root.AddComponent<Row>();
                TaskRowWidgets w = BuildTaskRow(*art, root, size, [row] { row->ActionBtn(); });
                row->TaskTitle = w.title;
                row->rewardText = w.reward;
                row->taskStatus = w.status;
                row->bar = w.bar;
                row->btn = w.btn;
                row->RewardIcon = w.icon;
                row->iconCash = art->cash;
                row->icooGold = art->gold;
                if constexpr (requires { row->clicked; }) row->clicked = clips.click;
                row->Completed = clips.popup;
                row->Collected = clips.collect;
            }};
}

Template DailyTaskRowTemplate(std::shared_ptr<MenuArt> art, Clips clips) {
    return TaskRowTemplate<game::DailyTaskComponent>("DailyTaskRow", std::move(art), clips, {960, 110});
}

Template AchievementRowTemplate(std::shared_ptr<MenuArt> art, Clips clips) {
    return TaskRowTemplate<game::GameAchievementComponents>("AchievementRow", std::move(art), clips, {480, 84});
}

/// The daily list shows its two tasks one under the other; the lifetime goals sit in two columns.
void AddTaskList(MenuBuild& m, GameObject& rows, bool daily) {
    if (daily) {
        auto* list = rows.AddComponent<game::DailyTasks>();
        list->itemPrefab = DailyTaskRowTemplate(m.art, m.clips);
        list->columnCount = 1;
        list->day = &Label(rows.transform().parent()->gameObject(), "dayCaption", "", {0.5f, 0.5f}, {380, 100},
                           {180, 44}, 28, TextAnchor::MiddleRight, kAccent, true);
    } else {
        auto* list = rows.AddComponent<game::GameAchievement>();
        list->itemPrefab = AchievementRowTemplate(m.art, m.clips);
        list->columnCount = 2;
    }
}

GameObject& BuildTasks(MenuBuild& m, std::vector<Ref<GameObject>>& subPanels) {
    GameObject& panel = MenuPanel(*m.root, "Tasks").gameObject();
    PanelTitle(panel, "tasksTitle", "Tasks");
    Button& daily = m.MenuButton(panel, "daily_tasks", "DAILY TASKS", {{0.5f, 0.5f}, {-160, 175}, {300, 64}},
                                 {Look::TabNormal, 26});
    Button& lifetime = m.MenuButton(panel, "achievements", "ACHIEVEMENTS", {{0.5f, 0.5f}, {160, 175}, {300, 64}},
                                    {Look::TabNormal, 26});
    const char* names[][2] = {{"DailyTasks", "Today's goals"}, {"GameAch", "Lifetime goals"}};
    for (auto& [name, caption] : names) {
        CanvasGroup& sub = ui::MakePanel(panel, name);
        Card(m.Art(), sub.gameObject(), std::string(name) + "Card", {0.5f, 0.5f}, {0, -40}, {1000, 330});
        Label(sub.gameObject(), std::string(name) + "Caption", caption, {0.5f, 0.5f}, {0, 100}, {600, 44}, 30,
              TextAnchor::MiddleCenter, kDim, true);
        // The rows of the day's tasks and of the achievements go here.
        GameObject& rows =
            ui::MakeRect(sub.gameObject(), std::string(name) + "Rows", {0.5f, 0.5f}, {0, -70}, {960, 220});
        AddTaskList(m, rows, std::string(name) == "DailyTasks");
        subPanels.push_back(&sub.gameObject());
    }
    auto* faces = panel.AddComponent<TabFaces>();
    GameObject* dailyPanel = subPanels[subPanels.size() - 2].get();
    GameObject* lifetimePanel = subPanels.back().get();
    AddTab(m.Art(), *faces, daily, [dailyPanel] { return GroupShown(dailyPanel); });
    AddTab(m.Art(), *faces, lifetime, [lifetimePanel] { return GroupShown(lifetimePanel); });
    m.BackButton(panel);
    return panel;
}

// The gun store's layout, from the panel's centre on the 1280 x 720 reference screen.
const Vec2 kCentre{0.5f, 0.5f};
const Place kRifleTab{kCentre, {-515, 170}, {146, 56}};
const Place kShotgunTab{kCentre, {-365, 170}, {146, 56}};
const Place kGunList{kCentre, {-440, -30}, {300, 340}};
const Place kModelStage{kCentre, {440, 110}, {480, 180}};
const float kThumbTop = 110, kThumbStep = 110;
const Vec2 kThumbSize{300, 100};
const Place kGunName{kCentre, {0, -45}, {480, 56}};
const Place kPriceIcon{kCentre, {-70, -115}, {48, 48}};
const Place kPrice{kCentre, {40, -115}, {160, 48}};
const Place kBuyButton{kCentre, {0, -190}, {280, 80}};
const Place kStatsCard{kCentre, {440, 5}, {320, 300}};
const float kStatX = 440;
const Place kPlayButton{{1, 0}, {-24, 24}, {260, 84}};

Button& Tab(MenuBuild& m, GameObject& panel, const std::string& name, const std::string& label, const Place& place,
            std::function<void()> onClick) {
    return FaceButton(m.Art(), panel, name, label, place, {Look::TabNormal, 24}, std::move(onClick));
}

/// The SNIPER and ASSAULT tabs over the two gun pages.
void BuildGunStoreTabs(MenuBuild& m, GameObject& panel, game::GunStore* store) {
    Button& rifleTab = Tab(m, panel, "rifleTab", "SNIPER", kRifleTab, [store] { store->ShowRifleTab(); });
    Button& shotgunTab = Tab(m, panel, "shotgunTab", "ASSAULT", kShotgunTab, [store] { store->ShowShotgunTab(); });
    auto* storeTabs = panel.AddComponent<TabFaces>();
    AddTab(m.Art(), *storeTabs, rifleTab, [store] { return store->isRifles; });
    AddTab(m.Art(), *storeTabs, shotgunTab, [store] { return !store->isRifles; });
}

/// One page of thumbnails a series, and each gun's display model on the page's stage.
void BuildGunList(MenuBuild& m, GameObject& panel, game::GunStore* store, const std::vector<GunEntry>& guns) {
    GameObject& rifles = ui::MakeRect(panel, "rifleContent", kGunList.anchor, kGunList.pos, kGunList.size);
    GameObject& shotguns = ui::MakeRect(panel, "shotgunContent", kGunList.anchor, kGunList.pos, kGunList.size);
    store->rifleContent = &rifles;
    store->shotgunContent = &shotguns;
    // Each page carries its guns' models, so only the page shown shows a model.
    GameObject& sniperGuns = ui::MakeRect(rifles, "SniperGuns", kModelStage.anchor, kModelStage.pos, kModelStage.size);
    GameObject& assaultGuns =
        ui::MakeRect(shotguns, "Assaultguns", kModelStage.anchor, kModelStage.pos, kModelStage.size);
    int rifleIndex = 0, shotgunIndex = 0;
    for (const GunEntry& gun : guns) {
        GameObject& page = gun.rifle ? rifles : shotguns;
        int& index = gun.rifle ? rifleIndex : shotgunIndex;
        float y = kThumbTop - kThumbStep * static_cast<float>(index++);
        std::string name = gun.name;
        bool rifle = gun.rifle;
        Button& thumb = ui::MakeButton(page, name, "", kCentre, {0, y}, kThumbSize, Color::White());
        thumb.gameObject().GetComponent<Image>()->sprite = m.Art().Card(kThumbSize, {0.1f, 0.16f, 0.12f, 0.92f});
        thumb.onClick.AddListener([store, name, rifle] { store->ShowThumb(name, rifle); });
        Picture(thumb.gameObject(), name + "Thumb", m.Art().Gun(name), kCentre, {0, 8}, {220, 80});
        Label(thumb.gameObject(), name + "Label", name, {0, 0}, {12, 4}, {200, 30}, 22, TextAnchor::MiddleLeft, kInk,
              true);
        Image& model = Picture(rifle ? sniperGuns : assaultGuns, name + "Model", m.Art().Gun(name), kCentre, {0, 0},
                               kModelStage.size);
        model.gameObject().SetActive(false);
        game::Guns entry{name,  gun.bullets, gun.reload_speed, gun.clip_size, gun.damage, gun.priceType, gun.price,
                         false, false};
        if (rifle) {
            game::Rifles r;
            static_cast<game::Guns&>(r) = entry;
            r.models = &model.gameObject();
            store->MyRifles.push_back(r);
        } else {
            game::Shotguns s;
            static_cast<game::Guns&>(s) = entry;
            s.models = &model.gameObject();
            store->MyShotgun.push_back(s);
        }
    }
}

/// The displayed gun's name, price and the buy/equip button.
void BuildGunDetails(MenuBuild& m, GameObject& panel, game::GunStore* store) {
    store->CurrentGunName = &Label(panel, "CurrentGunName", "", kGunName.anchor, kGunName.pos, kGunName.size, 40,
                                   TextAnchor::MiddleCenter, kAccent, true);
    store->priceIcon = &Picture(panel, "priceIcon", m.Art().cash, kPriceIcon.anchor, kPriceIcon.pos, kPriceIcon.size);
    store->CurrentGunPrice = &Label(panel, "CurrentGunPrice", "", kPrice.anchor, kPrice.pos, kPrice.size, 34,
                                    TextAnchor::MiddleLeft, kInk, true);
    store->buyBtn =
        &FaceButton(m.Art(), panel, "buyBtn", game::GunStore::kBuyText, kBuyButton, {Look::Green, 34}, [store] {
            store->sounds();
            store->buy();
        });
    store->buyLabel = store->buyBtn->gameObject().transform().Find("buyBtnLabel")->gameObject().GetComponent<Text>();
    store->buyLabel->gameObject().name = "buyLabel";
}

/// The four bars of the displayed gun's figures on their card.
void BuildGunStats(MenuBuild& m, GameObject& panel, game::GunStore* store) {
    struct Stat {
        const char* name;
        const char* caption;
        Ref<Image>* field;
        float y;
    };
    Stat stats[] = {{"aim", "AIM", &store->aim, 110},
                    {"distance", "RANGE", &store->distance, 40},
                    {"reloadTime", "RELOAD", &store->reloadTime, -30},
                    {"damage", "DAMAGE", &store->damage, -100}};
    Card(m.Art(), panel, "statsCard", kStatsCard.anchor, kStatsCard.pos, kStatsCard.size);
    for (Stat& stat : stats) {
        Label(panel, std::string(stat.name) + "Caption", stat.caption, kCentre, {kStatX, stat.y + 22}, {260, 30}, 22,
              TextAnchor::MiddleLeft, kDim);
        *stat.field = &Bar(panel, stat.name, kCentre, {kStatX, stat.y - 8}, {260, 20}, {0.3f, 0.75f, 0.35f, 1});
    }
}

GameObject& BuildGunStore(MenuBuild& m, const std::vector<GunEntry>& guns) {
    GameObject& panel = MenuPanel(*m.root, "GunStore").gameObject();
    PanelTitle(panel, "gunStoreTitle", "Gun Store");
    auto* store = panel.AddComponent<game::GunStore>();
    store->clicksound = m.clips.click;
    store->cashIcon = m.Art().cash;
    store->goldIcon = m.Art().gold;
    store->buySprite = m.Art().Button(Look::Green, kBuyButton.size);
    store->equipSprite = m.Art().Button(Look::Blue, kBuyButton.size);
    store->equippedSprite = m.Art().Button(Look::Grey, kBuyButton.size);

    BuildGunStoreTabs(m, panel, store);
    BuildGunList(m, panel, store, guns);
    BuildGunDetails(m, panel, store);
    BuildGunStats(m, panel, store);
    FaceButton(m.Art(), panel, "GotoLevelSelection", "PLAY", kPlayButton, {Look::Green, 44}, [store] {
        store->sounds();
        store->GotoLevelSelection();
    });
    m.BackButton(panel);
    return panel;
}

GameObject& BuildCurrencyStore(MenuBuild& m, std::vector<Ref<GameObject>>& pages) {
    GameObject& panel = MenuPanel(*m.root, "GameStore").gameObject();
    PanelTitle(panel, "gameStoreTitle", "Store");
    auto* store = panel.AddComponent<game::InappStore>();
    store->clicksound = m.clips.click;
    auto* packs = panel.AddComponent<game::IAPs>();
    Label(panel, "storeHint", "Watch a short video to earn a pack", {0.5f, 0.5f}, {0, 125}, {800, 36}, 24,
          TextAnchor::MiddleCenter, kDim);
    struct Page {
        const char* name;
        const char* tab;
        const char* prefix;
        const char* unit;
        SpritePtr icon;
        float x;
    };
    Page list[] = {{"CashPacks", "CASH", "cashpack_", "CASH", m.Art().cash, -110},
                   {"GoldPacks", "GOLD", "goldpack_", "GOLD", m.Art().gold, 110}};
    auto* packTabs = panel.AddComponent<TabFaces>();
    for (Page& p : list) {
        std::string name = p.name;
        Button& tab = FaceButton(m.Art(), panel, name + "Tab", p.tab, {{0.5f, 0.5f}, {p.x, 180}, {200, 60}},
                                 {Look::TabNormal, 28}, [store, name] {
                                     store->sounds();
                                     store->showPack(name);
                                 });
        AddTab(m.Art(), *packTabs, tab, [store, name] {
            GameObject* shown = store->ShownPack();
            return shown && shown->name == name;
        });
        CanvasGroup& page = ui::MakePanel(panel, name);
        pages.push_back(&page.gameObject());
        for (int i = 1; i <= 3; ++i) {
            std::string pack = p.prefix + std::to_string(i);
            const char* key = nullptr;
            int amount = 0;
            game::IAPs::PackReward(pack, key, amount);
            float x = -340.0f + 340.0f * (i - 1);
            GameObject& card = Card(m.Art(), page.gameObject(), pack + "Card", {0.5f, 0.5f}, {x, -50}, {300, 300});
            Picture(card, pack + "Icon", p.icon, {0.5f, 1}, {0, -18}, {84 + 10.0f * i, 84 + 10.0f * i});
            Label(card, pack + "Amount", std::to_string(amount), {0.5f, 0.5f}, {0, -12}, {260, 52}, 44,
                  TextAnchor::MiddleCenter, kInk, true);
            Label(card, pack + "Unit", p.unit, {0.5f, 0.5f}, {0, -54}, {260, 28}, 22, TextAnchor::MiddleCenter, kDim);
            FaceButton(m.Art(), card, pack, "WATCH VIDEO", {{0.5f, 0}, {0, 14}, {250, 62}}, {Look::Orange, 26},
                       [store, packs, pack] {
                           store->sounds();
                           packs->PurchasePack(pack);
                       });
        }
    }
    store->packs = pages;
    m.BackButton(panel);
    return panel;
}

GameObject& BuildSettings(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "Settings").gameObject();
    PanelTitle(panel, "settingsTitle", "Settings");
    Card(m.Art(), panel, "settingsCard", {0.5f, 0.5f}, {0, 0}, {620, 320});
    game::ButtonClickActions* b = m.buttons;
    Toggle& sounds = ui::MakeToggle(panel, "Sounds", "Sound effects", {0.5f, 0.5f}, {0, 55}, {440, 72}, true);
    Toggle& music = ui::MakeToggle(panel, "Musics", "Music", {0.5f, 0.5f}, {0, -55}, {440, 72}, true);
    // The label right beside its box.
    for (Toggle* t : {&sounds, &music}) {
        Transform* label = t->gameObject().transform().Find(t->gameObject().name + "Label");
        if (!label) continue;
        label->gameObject().GetComponent<Text>()->fontSize = 32;
        auto& rect = ui::RectOf(label->gameObject());
        rect.anchoredPosition = {124, 0};
        rect.sizeDelta = {440 - 124, 72};
    }
    sounds.onValueChanged.AddListener([b](bool on) { b->setSound(on); });
    music.onValueChanged.AddListener([b](bool on) { b->setMusic(on); });
    b->Sounds = &sounds;
    b->Musics = &music;
    BuildPlayerOptions(m.Art(), panel);
    m.BackButton(panel);
    return panel;
}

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
    game::AddMoreGameData(engine);  // survives scene loads; a later copy removes itself
    game::PlaceMoreGamesWidget(mainMenu, {1, 0.5f}, {-20, 0});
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
