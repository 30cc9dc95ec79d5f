#include "content/Scenes.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/AboutPage.h"
#include "content/menu/MenuArt.h"
#include "content/menu/MenuTemplates.h"
#include "content/menu/MenuWidgets.h"
#include "content/menu/OptionsPanel.h"
#include "content/menu/SeasonMarks.h"
#include "content/menu/SeriesPages.h"
#include "content/menu/TabFaces.h"
#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "data/GunKind.h"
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

void AddTab(MenuArt& art, TabFaces& faces, Button& tab, std::function<bool()> shown) {
    Vec2 size = ui::RectOf(tab.gameObject()).sizeDelta;
    faces.tabs.push_back({tab.gameObject().GetComponent<Image>(), art.Button(Look::TabNormal, size),
                          art.Button(Look::TabPressed, size), std::move(shown)});
}

bool GroupShown(GameObject* o) {
    auto* g = o ? o->GetComponent<CanvasGroup>() : nullptr;
    return g && g->alpha == 1.0f;
}

// Panel layouts are from the panel's centre on the 1280 x 720 reference screen unless they say.
const Vec2 kCentre{0.5f, 0.5f};
// The corner buttons every panel shares: BACK (or EXIT) bottom left, the next step bottom right.
const Place kBackButton{{0, 0}, {24, 24}, {180, 70}};
const Place kPlayButton{{1, 0}, {-24, 24}, {260, 84}};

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
    Button& BackButton(GameObject& panel) { return MenuButton(panel, "back", "BACK", kBackButton, {Look::Grey, 30}); }
};

std::string Upper(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

// --- header -------------------------------------------------------------------------------------

// The header's layout: a strip across the top of the 1280 x 720 reference screen; the level and the
// experience from its left edge, the balances from its right edge.
namespace header_at {
const float kHeight = 84;
const Color kShade{0.03f, 0.06f, 0.04f, 0.78f};
const Vec2 kLeft{0, 0.5f}, kRight{1, 0.5f};
const Place kLevelBadge{kLeft, {14, 0}, {76, 76}};
const Place kLevel{kLeft, {22, -3}, {60, 40}};
const Place kXpCaption{kLeft, {104, 22}, {250, 24}};
const Place kXpBar{kLeft, {104, -2}, {250, 22}};
const Place kXpText{kLeft, {104, -28}, {250, 26}};
// Each balance is a value box with its icon to the left, laid out leftwards from the right margin.
const float kBalancesRight = -20, kBalanceHeight = 50, kValueToIcon = 6, kIconSize = 50, kBalanceGap = 22;
const float kScoreWidth = 140, kGoldWidth = 110, kCashWidth = 150;
// The one-line notice ("Cash 50 Added") at the bottom centre, over every panel.
const Place kNotice{{0.5f, 0}, {0, 18}, {560, 40}};
}  // namespace header_at

/// Cash, gold and score from the right edge: each value, then its icon to its left.
void BuildBalances(MenuBuild& m, GameObject& header) {
    using namespace header_at;
    game::GameController& gc = *m.gc;
    struct Slot {
        const char* name;
        SpritePtr icon;
        float width;
        Ref<Text>* field;
    };
    Slot slots[] = {{"scoreTxt", m.Art().score, kScoreWidth, &gc.scoreTxt},
                    {"goldTxt", m.Art().gold, kGoldWidth, &gc.goldTxt},
                    {"cashTxt", m.Art().cash, kCashWidth, &gc.cashTxt}};
    float right = kBalancesRight;
    for (Slot& slot : slots) {
        Text& value = Label(header, slot.name, "0", {kRight, {right, 0}, {slot.width, kBalanceHeight}}, 30,
                            TextAnchor::MiddleLeft, kInk, true);
        value.bestFit = true;
        value.minSize = 20;
        *slot.field = &value;
        right -= slot.width + kValueToIcon;
        Picture(header, std::string(slot.name) + "Icon", slot.icon, {kRight, {right, 0}, Vec2{kIconSize}});
        right -= kIconSize + kBalanceGap;
    }
}

void BuildHeader(MenuBuild& m) {
    using namespace header_at;
    GameObject& header = ui::MakeRect(*m.root, "Header", {0.5f, 1}, {0, 0}, {1280, kHeight});
    ui::RectOf(header).anchorMin = {0, 1};
    ui::RectOf(header).anchorMax = {1, 1};
    ui::RectOf(header).sizeDelta = {0, kHeight};
    header.AddComponent<Image>()->color = kShade;
    game::GameController& gc = *m.gc;

    Picture(header, "levelBadge", m.Art().star, kLevelBadge);
    gc.lvlTxt = &Label(header, "lvlTxt", "1", kLevel, 28, TextAnchor::MiddleCenter, {0.25f, 0.15f, 0.02f, 1}, true);
    Label(header, "xpCaption", "EXPERIENCE", kXpCaption, 18, TextAnchor::MiddleLeft, kDim);
    gc.xpBar = &Bar(header, "xpBar", kXpBar, {0.95f, 0.65f, 0.15f, 1});
    gc.xpText = &Label(header, "xpText", "0/0", kXpText, 20, TextAnchor::MiddleLeft, kInk);
    BuildBalances(m, header);
    gc.callback = &Label(*m.root, "callback", "", kNotice, 26, TextAnchor::MiddleCenter, kAccent, true);
}

// --- panels -------------------------------------------------------------------------------------

namespace main_menu_at {
const Place kTitle{kCentre, {0, 196}, {800, 100}};
const Place kSubtitle{kCentre, {0, 126}, {900, 40}};
const Place kPlay{kCentre, {0, 24}, {400, 110}};
// Two rows of three buttons under PLAY.
const float kColumnX[] = {-290, 0, 290};
const float kFirstRowY = -100, kSecondRowY = -200;
const Vec2 kRowButton{260, 84};
// The more-games widget at the middle of the right edge.
const Vec2 kMoreGamesAnchor{1, 0.5f}, kMoreGamesPos{-20, 0};
}  // namespace main_menu_at

GameObject& BuildMainMenu(MenuBuild& m) {
    using namespace main_menu_at;
    GameObject& panel = MenuPanel(*m.root, "MainMenu").gameObject();
    Label(panel, "gameTitle", Upper(m.engine.app().productName()), kTitle, 84, TextAnchor::MiddleCenter, kAccent, true);
    Label(panel, "gameSubtitle", "Pick a season, pick a gun, bring home the game", kSubtitle, 26,
          TextAnchor::MiddleCenter, kDim);
    m.MenuButton(panel, "play_to_levels", "PLAY", kPlay, {Look::Green, 52});
    const char* row1[][2] = {{"game_tasks", "TASKS"}, {"GunStore", "GUNS"}, {"store", "STORE"}};
    const char* row2[][2] = {{"leaderboard", "RECORDS"}, {"settings", "SETTINGS"}, {"rateus", "RATE US"}};
    for (int i = 0; i < 3; ++i) {
        m.MenuButton(panel, row1[i][0], row1[i][1], {kCentre, {kColumnX[i], kFirstRowY}, kRowButton}, {Look::Blue});
        m.MenuButton(panel, row2[i][0], row2[i][1], {kCentre, {kColumnX[i], kSecondRowY}, kRowButton},
                     {i == 2 ? Look::Orange : Look::Blue});
    }
    m.MenuButton(panel, "back", "EXIT", kBackButton, {Look::Red, 30});
    game::AddMoreGameData(m.engine);  // survives scene loads; a later copy removes itself
    game::PlaceMoreGamesWidget(panel, kMoreGamesAnchor, kMoreGamesPos);
    return panel;
}

namespace seasons_at {
// The three season buttons in a column at the left, each a picture with its name on a strip.
const float kButtonX = -390;
const float kButtonY[] = {150, 10, -130};
const Vec2 kButtonSize{260, 130};
const Place kNameStrip{{0.5f, 0}, {0, 0}, {260, 36}};
// The selection frame: edges this thick and a "SELECTED" tag at the top.
const float kMarkEdge = 6;
const Place kMarkTag{{0.5f, 1}, {0, 0}, {150, 30}};
// The chosen season's picture in its frame, with the weather figures in a row under it.
const Place kPictureFrame{kCentre, {170, 60}, {584, 339}};
const Place kPicture{kCentre, {170, 60}, {560, 315}};
const float kFiguresLeft = 170 - 213, kFigureStep = 142, kFiguresY = -168;
const Vec2 kFigureSize{140, 48};
const Place kNext{{1, 0}, {-24, 24}, {240, 84}};
}  // namespace seasons_at

/// The selection frame of one season button, hidden until its season is chosen.
GameObject& SeasonMark(GameObject& button, const std::string& name, Vec2 size) {
    using namespace seasons_at;
    GameObject& mark = ui::MakeRect(button, name + "Mark", kCentre, {0, 0}, size);
    const Place edges[] = {{{0.5f, 1}, {0, 0}, {size.x, kMarkEdge}},
                           {{0.5f, 0}, {0, 0}, {size.x, kMarkEdge}},
                           {{0, 0.5f}, {0, 0}, {kMarkEdge, size.y}},
                           {{1, 0.5f}, {0, 0}, {kMarkEdge, size.y}}};
    for (const Place& e : edges)
        ui::MakeImage(mark, name + "Edge", e.anchor, e.pos, e.size, kAccent).raycastTarget = false;
    Image& tag = ui::MakeImage(mark, name + "Tag", kMarkTag.anchor, kMarkTag.pos, kMarkTag.size, kAccent);
    tag.raycastTarget = false;
    Label(tag.gameObject(), name + "Selected", "SELECTED", {kCentre, {0, 0}, kMarkTag.size}, 20,
          TextAnchor::MiddleCenter, {0.15f, 0.1f, 0.02f, 1}, true);
    mark.SetActive(false);
    return mark;
}

/// The season buttons, each selecting its season and marked while it is the one selected.
void BuildSeasonButtons(MenuBuild& m, GameObject& panel, game::LevelSelection* seasons) {
    using namespace seasons_at;
    struct Choice {
        const char* name;
        const char* label;
        SpritePtr picture;
    };
    auto* marks = panel.AddComponent<SeasonMarks>();
    marks->seasons = seasons;
    Choice choices[] = {{game::values::kSpring, "SPRING", m.Art().spring},
                        {game::values::kSnow, "SNOW", m.Art().snow},
                        {game::values::kAutumn, "AUTUMN", m.Art().autumn}};
    for (int i = 0; i < 3; ++i) {
        const Choice& c = choices[i];
        std::string name = c.name;
        Button& b = ui::MakeButton(panel, name, "", kCentre, {kButtonX, kButtonY[i]}, kButtonSize, Color::White());
        b.gameObject().GetComponent<Image>()->sprite = c.picture;
        b.onClick.AddListener([seasons, name] { seasons->selectSeason(name); });
        ui::MakeImage(b.gameObject(), name + "Strip", kNameStrip.anchor, kNameStrip.pos, kNameStrip.size,
                      {0, 0, 0, 0.55f})
            .raycastTarget = false;
        Label(b.gameObject(), name + "Label", c.label, kNameStrip, 24, TextAnchor::MiddleCenter, kInk, true);
        marks->marks.emplace_back(name, &SeasonMark(b.gameObject(), name, kButtonSize));
        if (name == game::values::kSpring) seasons->spring = &b;
        if (name == game::values::kSnow) seasons->snow = &b;
    }
}

/// The chosen season's picture and its weather figures.
void BuildSeasonView(MenuBuild& m, GameObject& panel, game::LevelSelection* seasons) {
    using namespace seasons_at;
    Card(m.Art(), panel, "seasonFrame", kPictureFrame, {0, 0, 0, 0.6f});
    Image& picture = ui::MakeImage(panel, "seasonImage", kPicture.anchor, kPicture.pos, kPicture.size, Color::White(),
                                   m.Art().autumn);
    picture.raycastTarget = false;
    seasons->seasonImage = &picture;
    struct Figure {
        const char* name;
        const char* caption;
        Ref<Text>* field;
    };
    Figure figures[] = {{"temperatureText", "TEMPERATURE", &seasons->temperatureText},
                        {"visibilityText", "VISIBILITY", &seasons->visibilityText},
                        {"fogText", "FOG", &seasons->fogText},
                        {"humidityText", "HUMIDITY", &seasons->humidityText}};
    float x = kFiguresLeft;
    for (Figure& f : figures) {
        *f.field = &CaptionedValue(panel, f.name, f.caption, {x, kFiguresY}, kFigureSize);
        x += kFigureStep;
    }
}

GameObject& BuildSeasons(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "MissionSelection").gameObject();
    PanelTitle(panel, "missionTitle", "Choose Season");
    auto* seasons = panel.AddComponent<game::LevelSelection>();
    seasons->clicksound = m.clips.click;
    seasons->springImage = m.Art().spring;
    seasons->snowImage = m.Art().snow;
    seasons->autumnImage = m.Art().autumn;
    BuildSeasonButtons(m, panel, seasons);
    BuildSeasonView(m, panel, seasons);
    m.MenuButton(panel, "mission_btns", "NEXT", seasons_at::kNext, {Look::Green, 40});
    m.BackButton(panel);
    return panel;
}

namespace series_at {
// The two series tabs across the top, each with its name over the player's level in it.
const float kSniperTabX = -190, kAssaultTabX = 190, kTabY = -10;
const Vec2 kTabSize{360, 84};
const Place kTabName{{0.5f, 1}, {0, -6}, {340, 40}};
const Place kTabLevel{{0.5f, 0}, {0, 6}, {340, 30}};
// The cover of the locked assault tab: a padlock beside "ASSAULT SERIES" over "locked".
const Place kLockIcon{kCentre, {-110, 0}, {54, 54}};
const Place kLockText{kCentre, {30, 12}, {250, 36}};
const Place kLockHint{kCentre, {30, -18}, {250, 28}};
// A series page is one card: the required gun on the left half, the level's facts on the right half.
const Place kCard{kCentre, {0, 0}, {1040, 390}};
const Place kGun{kCentre, {-250, 60}, {440, 165}};
const Place kGunText{kCentre, {-250, -48}, {460, 40}};
const Place kEquipButton{kCentre, {-250, -130}, {280, 70}};
const Place kTitle{kCentre, {250, 150}, {460, 50}};
const Place kLevelCaption{kCentre, {110, 96}, {180, 40}};
const Place kLevel{kCentre, {310, 96}, {220, 40}};
const Place kObjective{kCentre, {250, 30}, {460, 70}};
const Place kCashIcon{kCentre, {70, -50}, {46, 46}};
const Place kCashReward{kCentre, {160, -50}, {120, 44}};
const Place kGoldIcon{kCentre, {290, -50}, {46, 46}};
const Place kGoldReward{kCentre, {380, -50}, {120, 44}};
const Place kWeatherCaption{kCentre, {150, -128}, {200, 40}};
const Place kWeatherIcon{kCentre, {300, -128}, {72, 72}};
}  // namespace series_at

/// One series page of the "LevelSelection" panel, filling `s` with its labels.
CanvasGroup& BuildSeriesPage(MenuBuild& m, GameObject& panel, const std::string& name, game::series& s,
                             game::PlayModes& modes) {
    using namespace series_at;
    CanvasGroup& page = ui::MakePanel(panel, name);
    GameObject& card = Card(m.Art(), page.gameObject(), name + "Card", kCard);
    s.panel_currentGun = &Picture(card, "panel_currentGun", nullptr, kGun);
    s.panel_currentGunText =
        &Label(card, "panel_currentGunText", "", kGunText, 28, TextAnchor::MiddleCenter, kInk, true);
    game::PlayModes* pm = &modes;
    s.equip = m.Art().Button(Look::Orange, kEquipButton.size);
    s.equiped = m.Art().Button(Look::Blue, kEquipButton.size);
    s.equipBtn =
        &FaceButton(m.Art(), card, "equipBtn", "CHOOSE GUN", kEquipButton, {Look::Blue, 28}, [pm] { pm->BtnAction(); });
    s.panel_title_series = &Label(card, "panel_title_series", "", kTitle, 36, TextAnchor::MiddleCenter, kAccent, true);
    Label(card, name + "LevelCaption", "LEVEL", kLevelCaption, 24, TextAnchor::MiddleLeft, kDim);
    s.panel_currentLevelText =
        &Label(card, "panel_currentLevelText", "", kLevel, 32, TextAnchor::MiddleLeft, kInk, true);
    s.panel_currentObjText = &Label(card, "panel_currentObjText", "", kObjective, 28);
    Picture(card, name + "CashIcon", m.Art().cash, kCashIcon);
    s.panel_currentCashRewardText =
        &Label(card, "panel_currentCashRewardText", "", kCashReward, 30, TextAnchor::MiddleLeft, kInk, true);
    Picture(card, name + "GoldIcon", m.Art().gold, kGoldIcon);
    s.panel_currentGoldRewardText =
        &Label(card, "panel_currentGoldRewardText", "", kGoldReward, 30, TextAnchor::MiddleLeft, kInk, true);
    Label(card, name + "WeatherCaption", "WEATHER", kWeatherCaption, 24, TextAnchor::MiddleLeft, kDim);
    s.weatherIcon = &Picture(card, "weatherIcon", m.Art().sunny, kWeatherIcon);
    return page;
}

void FillSeriesTables(Engine& engine, game::series& s, const char* document) {
    try {
        game::PlayModes::ReadSeriesTables(s, game::ContentDocument::BuiltIn(engine, document));
    } catch (const std::exception& e) {
        engine.log().Error(std::string("menu: ") + document + ": " + e.what());
    }
}

/// A series tab: it shows its series; its content (the name and the player's level in the series)
/// is returned so the assault tab can hide it while the series is locked.
GameObject& BuildSeriesTab(MenuBuild& m, GameObject& panel, game::PlayModes* modes, const std::string& name,
                           const char* label, float x, game::series& s, const char* id) {
    using namespace series_at;
    std::string series = id;
    Button& b = FaceButton(m.Art(), panel, name, "", {{0.5f, 1}, {x, kTabY}, kTabSize}, {Look::TabNormal, 28},
                           [modes, series] { modes->ShowSeries(series); });
    s.normalBtn = m.Art().Button(Look::TabNormal, kTabSize);
    s.pressedBtn = m.Art().Button(Look::TabPressed, kTabSize);
    s.mainButton = &b;
    GameObject& content = ui::MakeRect(b.gameObject(), name + "Content", kCentre, {0, 0}, kTabSize);
    Label(content, name + "Label", label, kTabName, 28, TextAnchor::MiddleCenter, kInk, true);
    s.currentLevel_info = &Label(content, "currentLevel_info", "", kTabLevel, 22, TextAnchor::MiddleCenter, kInk);
    return content;
}

/// The assault series stays covered until the controller opens it.
void BuildAssaultLock(MenuBuild& m, game::PlayModes* modes, GameObject& assaultTab) {
    using namespace series_at;
    m.gc->assaultButton = modes->AssaultSeriesBtn;
    m.gc->assaultButton->interactable = false;
    m.gc->ShotGunButton = &assaultTab;
    assaultTab.name = "ShotGunButton";
    assaultTab.SetActive(false);
    GameObject& lock = ui::MakeRect(modes->AssaultSeriesBtn->gameObject(), "lockPanel", kCentre, {0, 0}, kTabSize);
    lock.AddComponent<Image>()->color = {0, 0, 0, 0.55f};
    Picture(lock, "lockIcon", m.Art().lock, kLockIcon);
    Label(lock, "lockText", "ASSAULT SERIES", kLockText, 24, TextAnchor::MiddleCenter, kDim, true);
    Label(lock, "lockHint", "locked", kLockHint, 20, TextAnchor::MiddleCenter, kDim);
    m.gc->lockPanel = &lock;
}

GameObject& BuildSeries(MenuBuild& m, const std::vector<game::GunKind>& guns) {
    using namespace series_at;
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
    for (const game::GunKind& gun : guns) (gun.rifle ? sniper : assault).myGuns.push_back(m.Art().Gun(gun.name));

    BuildSeriesTab(m, panel, modes, "SniperSeriesBtn", "SNIPER SERIES", kSniperTabX, sniper, game::values::kRifle);
    GameObject& assaultTab = BuildSeriesTab(m, panel, modes, "AssaultSeriesBtn", "ASSAULT SERIES", kAssaultTabX,
                                            assault, game::values::kShotgun);
    modes->SniperSeriesBtn = sniper.mainButton;
    modes->AssaultSeriesBtn = assault.mainButton;
    BuildAssaultLock(m, modes, assaultTab);

    auto* pages = panel.AddComponent<SeriesPages>();
    pages->modes = modes;
    pages->sniper = &BuildSeriesPage(m, panel, "SniperPage", sniper, *modes);
    pages->assault = &BuildSeriesPage(m, panel, "AssaultPage", assault, *modes);
    pages->assault->Show(false);
    modes->PlayGameBtn = &FaceButton(m.Art(), panel, "PlayGameBtn", "PLAY", kPlayButton, {Look::Green, 44},
                                     [modes] { modes->PlayGame(); });
    m.BackButton(panel);
    return panel;
}

namespace tasks_at {
// The DAILY TASKS and ACHIEVEMENTS tabs over one card per list; a list's caption, its rows under it.
const Place kDailyTab{kCentre, {-160, 175}, {300, 64}};
const Place kLifetimeTab{kCentre, {160, 175}, {300, 64}};
const Place kCard{kCentre, {0, -40}, {1000, 330}};
const Place kCaption{kCentre, {0, 100}, {600, 44}};
const Place kDay{kCentre, {380, 100}, {180, 44}};
const Place kRows{kCentre, {0, -70}, {960, 220}};
// The daily list's two rows one under the other; the achievements in two columns.
const Vec2 kDailyRow{960, 110}, kAchievementRow{480, 84};
const int kDailyColumns = 1, kAchievementColumns = 2;
}  // namespace tasks_at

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
    // A progress or a caption broken over two lines reads as two things: they shrink instead.
    r.status->wordWrap = false;
    if (Transform* caption = r.btn->transform().Find("btnLabel"))
        if (auto* t = caption->gameObject().GetComponent<Text>()) {
            t->wordWrap = false;
            t->minSize = 8;
        }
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
    return TaskRowTemplate<game::DailyTaskComponent>("DailyTaskRow", std::move(art), clips, tasks_at::kDailyRow);
}

Template AchievementRowTemplate(std::shared_ptr<MenuArt> art, Clips clips) {
    return TaskRowTemplate<game::GameAchievementComponents>("AchievementRow", std::move(art), clips,
                                                            tasks_at::kAchievementRow);
}

/// The daily list shows its two tasks one under the other; the lifetime goals sit in two columns.
void AddTaskList(MenuBuild& m, GameObject& rows, bool daily) {
    if (daily) {
        auto* list = rows.AddComponent<game::DailyTasks>();
        list->itemPrefab = DailyTaskRowTemplate(m.art, m.clips);
        list->columnCount = tasks_at::kDailyColumns;
        list->day = &Label(rows.transform().parent()->gameObject(), "dayCaption", "", tasks_at::kDay, 28,
                           TextAnchor::MiddleRight, kAccent, true);
    } else {
        auto* list = rows.AddComponent<game::GameAchievement>();
        list->itemPrefab = AchievementRowTemplate(m.art, m.clips);
        list->columnCount = tasks_at::kAchievementColumns;
    }
}

GameObject& BuildTasks(MenuBuild& m, std::vector<Ref<GameObject>>& subPanels) {
    using namespace tasks_at;
    GameObject& panel = MenuPanel(*m.root, "Tasks").gameObject();
    PanelTitle(panel, "tasksTitle", "Tasks");
    Button& daily = m.MenuButton(panel, "daily_tasks", "DAILY TASKS", kDailyTab, {Look::TabNormal, 26});
    Button& lifetime = m.MenuButton(panel, "achievements", "ACHIEVEMENTS", kLifetimeTab, {Look::TabNormal, 26});
    const char* names[][2] = {{"DailyTasks", "Today's goals"}, {"GameAch", "Lifetime goals"}};
    for (auto& [name, caption] : names) {
        CanvasGroup& sub = ui::MakePanel(panel, name);
        Card(m.Art(), sub.gameObject(), std::string(name) + "Card", kCard);
        Label(sub.gameObject(), std::string(name) + "Caption", caption, kCaption, 30, TextAnchor::MiddleCenter, kDim,
              true);
        // The rows of the day's tasks and of the achievements go here.
        GameObject& rows =
            ui::MakeRect(sub.gameObject(), std::string(name) + "Rows", kRows.anchor, kRows.pos, kRows.size);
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
const Place kRifleTab{kCentre, {-515, 170}, {146, 56}};
const Place kShotgunTab{kCentre, {-365, 170}, {146, 56}};
const Place kGunList{kCentre, {-440, -30}, {300, 340}};
const Place kModelStage{kCentre, {440, 110}, {480, 180}};
// A page holds up to kThumbRows rows of thumbnails; more guns open further columns, which share the
// list's width.
const int kThumbRows = 3;
const float kThumbStep = 110, kThumbGap = 10;
const float kThumbHeight = kThumbStep - kThumbGap;
// On a thumbnail: the gun's picture (for a thumbnail as wide as the list), and its name at the bottom left.
const Place kThumbPicture{kCentre, {0, 8}, {220, 80}};
const Place kThumbName{{0, 0}, {12, 4}, {200, 30}};

/// Where the `index`th of `count` thumbnails of a page sits in the list: rows first, centred.
Place ThumbPlace(int index, int count) {
    int columns = (count + kThumbRows - 1) / kThumbRows;
    int rows = (count + columns - 1) / columns;
    float width = (kGunList.size.x - kThumbGap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    int row = index / columns, column = index % columns;
    return {kCentre,
            {(width + kThumbGap) * (static_cast<float>(column) - static_cast<float>(columns - 1) / 2),
             kThumbStep * (static_cast<float>(rows - 1) / 2 - static_cast<float>(row))},
            {width, kThumbHeight}};
}
const Place kGunName{kCentre, {0, -45}, {480, 56}};
const Place kPriceIcon{kCentre, {-70, -115}, {48, 48}};
const Place kPrice{kCentre, {40, -115}, {160, 48}};
const Place kBuyButton{kCentre, {0, -190}, {280, 80}};
const Place kStatsCard{kCentre, {440, 5}, {320, 300}};
// Each figure on the card: its caption over its bar, from the figure's line.
const float kStatX = 440, kStatCaptionAbove = 22, kStatBarBelow = 8;
const Vec2 kStatCaption{260, 30}, kStatBar{260, 20};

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
void BuildGunList(MenuBuild& m, GameObject& panel, game::GunStore* store, const std::vector<game::GunKind>& guns) {
    GameObject& rifles = ui::MakeRect(panel, "rifleContent", kGunList.anchor, kGunList.pos, kGunList.size);
    GameObject& shotguns = ui::MakeRect(panel, "shotgunContent", kGunList.anchor, kGunList.pos, kGunList.size);
    store->rifleContent = &rifles;
    store->shotgunContent = &shotguns;
    // Each page carries its guns' models, so only the page shown shows a model.
    GameObject& sniperGuns = ui::MakeRect(rifles, "SniperGuns", kModelStage.anchor, kModelStage.pos, kModelStage.size);
    GameObject& assaultGuns =
        ui::MakeRect(shotguns, "Assaultguns", kModelStage.anchor, kModelStage.pos, kModelStage.size);
    const auto rifleCount =
        static_cast<int>(std::count_if(guns.begin(), guns.end(), [](const game::GunKind& g) { return g.rifle; }));
    const int assaultCount = static_cast<int>(guns.size()) - rifleCount;
    int rifleIndex = 0, shotgunIndex = 0;
    for (const game::GunKind& gun : guns) {
        GameObject& page = gun.rifle ? rifles : shotguns;
        int& index = gun.rifle ? rifleIndex : shotgunIndex;
        Place at = ThumbPlace(index++, gun.rifle ? rifleCount : assaultCount);
        // The picture keeps a margin of kThumbGap each side on a narrow thumbnail.
        float scale = std::min(1.0f, (at.size.x - 2 * kThumbGap) / kThumbPicture.size.x);
        std::string name = gun.name;
        bool rifle = gun.rifle;
        Button& thumb = ui::MakeButton(page, name, "", at.anchor, at.pos, at.size, Color::White());
        thumb.gameObject().GetComponent<Image>()->sprite = m.Art().Card(at.size, {0.1f, 0.16f, 0.12f, 0.92f});
        thumb.onClick.AddListener([store, name, rifle] { store->ShowThumb(name, rifle); });
        Picture(thumb.gameObject(), name + "Thumb", m.Art().Gun(name), kThumbPicture.anchor, kThumbPicture.pos,
                kThumbPicture.size * scale);
        Place label = kThumbName;
        label.size.x = std::min(label.size.x, at.size.x - 2 * label.pos.x);
        Label(thumb.gameObject(), name + "Label", name, label, 22, TextAnchor::MiddleLeft, kInk, true);
        Image& model = Picture(rifle ? sniperGuns : assaultGuns, name + "Model", m.Art().Gun(name), kCentre, {0, 0},
                               kModelStage.size);
        model.gameObject().SetActive(false);
        game::Guns entry{name,
                         gun.card.bullets,
                         gun.card.reloadSpeed,
                         gun.card.clipSize,
                         gun.card.damage,
                         gun.priceType,
                         gun.price,
                         false,
                         false};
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
        Label(panel, std::string(stat.name) + "Caption", stat.caption,
              {kCentre, {kStatX, stat.y + kStatCaptionAbove}, kStatCaption}, 22, TextAnchor::MiddleLeft, kDim);
        *stat.field =
            &Bar(panel, stat.name, {kCentre, {kStatX, stat.y - kStatBarBelow}, kStatBar}, {0.3f, 0.75f, 0.35f, 1});
    }
}

GameObject& BuildGunStore(MenuBuild& m, const std::vector<game::GunKind>& guns) {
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
namespace currency_at {
const Place kHint{kCentre, {0, 125}, {800, 36}};
// The CASH and GOLD tabs side by side over their pages.
const float kCashTabX = -110, kGoldTabX = 110, kTabY = 180;
const Vec2 kTabSize{200, 60};
// A page holds three pack cards in a row; the bigger the pack, the bigger its icon.
const float kFirstCardX = -340, kCardStep = 340, kCardY = -50;
const Vec2 kCardSize{300, 300};
const int kPacksPerPage = 3;
const float kIconTop = -18, kIconSize = 84, kIconGrowth = 10;
const Place kAmount{kCentre, {0, -12}, {260, 52}};
const Place kUnit{kCentre, {0, -54}, {260, 28}};
const Place kWatchButton{{0.5f, 0}, {0, 14}, {250, 62}};
}  // namespace currency_at

struct PackPage {
    const char* name;
    const char* tab;
    const char* prefix;
    const char* unit;
    SpritePtr icon;
    float x;
};

/// Pack `i` (from 1) of a page: its icon, amount and unit, and the button that plays its video.
void BuildPackCard(MenuBuild& m, GameObject& page, const PackPage& p, int i, game::InappStore* store,
                   game::IAPs* packs) {
    using namespace currency_at;
    std::string pack = p.prefix + std::to_string(i);
    const char* key = nullptr;
    int amount = 0;
    game::IAPs::PackReward(pack, key, amount);
    float x = kFirstCardX + kCardStep * (i - 1);
    GameObject& card = Card(m.Art(), page, pack + "Card", {kCentre, {x, kCardY}, kCardSize});
    float icon = kIconSize + kIconGrowth * i;
    Picture(card, pack + "Icon", p.icon, {{0.5f, 1}, {0, kIconTop}, {icon, icon}});
    Label(card, pack + "Amount", std::to_string(amount), kAmount, 44, TextAnchor::MiddleCenter, kInk, true);
    Label(card, pack + "Unit", p.unit, kUnit, 22, TextAnchor::MiddleCenter, kDim);
    FaceButton(m.Art(), card, pack, "WATCH VIDEO", kWatchButton, {Look::Orange, 26}, [store, packs, pack] {
        store->sounds();
        packs->PurchasePack(pack);
    });
}

GameObject& BuildCurrencyStore(MenuBuild& m, std::vector<Ref<GameObject>>& pages) {
    using namespace currency_at;
    GameObject& panel = MenuPanel(*m.root, "GameStore").gameObject();
    PanelTitle(panel, "gameStoreTitle", "Store");
    auto* store = panel.AddComponent<game::InappStore>();
    store->clicksound = m.clips.click;
    auto* packs = panel.AddComponent<game::IAPs>();
    Label(panel, "storeHint", "Watch a short video to earn a pack", kHint, 24, TextAnchor::MiddleCenter, kDim);
    PackPage list[] = {{"CashPacks", "CASH", "cashpack_", "CASH", m.Art().cash, kCashTabX},
                       {"GoldPacks", "GOLD", "goldpack_", "GOLD", m.Art().gold, kGoldTabX}};
    auto* packTabs = panel.AddComponent<TabFaces>();
    for (PackPage& p : list) {
        std::string name = p.name;
        Button& tab = FaceButton(m.Art(), panel, name + "Tab", p.tab, {kCentre, {p.x, kTabY}, kTabSize},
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
        for (int i = 1; i <= kPacksPerPage; ++i) BuildPackCard(m, page.gameObject(), p, i, store, packs);
    }
    store->packs = pages;
    m.BackButton(panel);
    return panel;
}

GameObject& BuildSettings(MenuBuild& m) {
    GameObject& panel = MenuPanel(*m.root, "Settings").gameObject();
    PanelTitle(panel, "settingsTitle", "Settings");
    BuildPlayerOptions(m.Art(), panel, *m.buttons);
    m.BackButton(panel);
    BuildAboutPage(m.engine, m.Art(), panel);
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

    const std::vector<game::GunKind>& guns = game::GunKinds();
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
