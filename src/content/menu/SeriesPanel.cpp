/*
 * Builds the "LevelSelection" panel: two series tabs, a page for each series, and one PLAY button
 * for both. `PlayModes` owns a `series` record for each, and the builders fill these with the
 * labels, pictures and button faces they make. A tab's click calls `ShowSeries`, and `SeriesPages`
 * brings the matching page forward afterwards. The order in `BuildSeries` matters: the records
 * come before the tabs, and the tabs before the assault lock, which needs the tab's button. The
 * lock's parts go to the game controller, `m.gc`.
 */
#include "content/menu/MenuPanels.h"

#include "content/hunt/HuntTemplates.h"
#include "content/menu/MenuBuild.h"
#include "content/menu/SeriesPages.h"
#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "data/GunKind.h"
#include "menus/GameController.h"
#include "menus/PlayModes.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

namespace content::menu {

using namespace platform;

namespace {

namespace series_at {
// The two series tabs across the top, each with its name over the player's level in it.
const float kSniperTabX = -190, kAssaultTabX = 190, kTabY = -10;
// With centres at -190 and 190 the tabs cover -370 to -10 and 10 to 370, leaving 20 between them.
const Vec2 kTabSize{360, 84};
const Place kTabName{{0.5f, 1}, {0, -6}, {340, 40}};
const Place kTabLevel{{0.5f, 0}, {0, 6}, {340, 30}};
// The cover of the locked assault tab: a padlock beside "ASSAULT SERIES" over "locked".
const Place kLockIcon{kCentre, {-110, 0}, {54, 54}};
// The words keep clear of the padlock, so that a larger text size or a longer language never runs under it.
const Place kLockText{kCentre, {45, 12}, {240, 36}};
// Both lines of text run from x -75 to 165: 8 clear of the padlock, which ends at -83, and inside
// the tab's edge at 180.
const Place kLockHint{kCentre, {45, -18}, {240, 28}};
// A series page is one card: the required gun on the left half, the level's facts on the right half.
const Place kCard{kCentre, {0, 0}, {1040, 390}};
// The card reaches from x -520 to 520. The gun's widgets stay left of -20 and the facts start at
// 20, so the halves keep 40 apart.
const Place kGun{kCentre, {-250, 60}, {440, 165}};
const Place kGunText{kCentre, {-250, -48}, {460, 40}};
const Place kEquipButton{kCentre, {-250, -130}, {280, 70}};
const Place kTitle{kCentre, {250, 150}, {460, 50}};
const Place kLevelCaption{kCentre, {110, 96}, {180, 40}};
const Place kLevel{kCentre, {310, 96}, {220, 40}};
const Place kObjective{kCentre, {250, 30}, {460, 70}};
const Place kCashIcon{kCentre, {70, -50}, {46, 46}};
// Each reward starts 7 after its icon: the cash icon ends at 93 and its text starts at 100, the
// gold icon ends at 313 and its text starts at 320.
const Place kCashReward{kCentre, {160, -50}, {120, 44}};
const Place kGoldIcon{kCentre, {290, -50}, {46, 46}};
const Place kGoldReward{kCentre, {380, -50}, {120, 44}};
const Place kWeatherCaption{kCentre, {150, -128}, {200, 40}};
const Place kWeatherIcon{kCentre, {300, -128}, {72, 72}};
}  // namespace series_at

/// One series page of the "LevelSelection" panel, filling `s` with its labels.
CanvasGroup& BuildSeriesPage(MenuBuild& m, GameObject& panel, const std::string& name, game::menus::series& s,
                             game::menus::PlayModes& modes) {
    using namespace series_at;
    CanvasGroup& page = ui::MakePanel(panel, name);
    GameObject& card = Card(m.Art(), page.gameObject(), name + "Card", kCard);
    // The gun picture and the empty labels here are only placed; their content has to come later
    // through the pointers kept in `s`.
    s.panel_currentGun = &Picture(card, "panel_currentGun", nullptr, kGun);
    s.panel_currentGunText =
        &Label(card, "panel_currentGunText", "", kGunText, 28, TextAnchor::MiddleCenter, kInk, true);
    // The click listener outlives this call, so it copies a pointer, and `modes` has to live as
    // long as the button.
    game::menus::PlayModes* pm = &modes;
    // Both faces are made at the button's own size, so either one fits it. The button itself
    // starts with the blue look.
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

// An exception while the tables are read is logged with the document's name and goes no further,
// so the rest of the menu still gets built. The series then keeps whatever its tables held at that
// point.
void FillSeriesTables(Engine& engine, game::menus::series& s, const char* document) {
    try {
        game::menus::PlayModes::ReadSeriesTables(s, game::data::ContentDocument::BuiltIn(engine, document));
    } catch (const std::exception& e) {
        engine.log().Error(std::string("menu: ") + document + ": " + e.what());
    }
}

/// A series tab: it shows its series; its content (the name and the player's level in the series)
/// is returned so the assault tab can hide it while the series is locked.
GameObject& BuildSeriesTab(MenuBuild& m, GameObject& panel, game::menus::PlayModes* modes, const std::string& name,
                           const char* label, float x, game::menus::series& s, const char* id) {
    using namespace series_at;
    // A copy for the listener to own, so it doesn't depend on how long `id` stays valid.
    std::string series = id;
    // The button's own text is empty because the name goes into the content child below, which can
    // be hidden while the button stays visible.
    Button& b = FaceButton(m.Art(), panel, name, "", {{0.5f, 1}, {x, kTabY}, kTabSize}, {Look::TabNormal, 28},
                           [modes, series] { modes->ShowSeries(series); });
    s.normalBtn = m.Art().Button(Look::TabNormal, kTabSize);
    s.pressedBtn = m.Art().Button(Look::TabPressed, kTabSize);
    // `BuildSeries` reads this back to set the two tab buttons of `PlayModes`.
    s.mainButton = &b;
    GameObject& content = ui::MakeRect(b.gameObject(), name + "Content", kCentre, {0, 0}, kTabSize);
    Label(content, name + "Label", label, kTabName, 28, TextAnchor::MiddleCenter, kInk, true);
    s.currentLevel_info = &Label(content, "currentLevel_info", "", kTabLevel, 22, TextAnchor::MiddleCenter, kInk);
    return content;
}

/// The assault series stays covered until the controller opens it.
void BuildAssaultLock(MenuBuild& m, game::menus::PlayModes* modes, GameObject& assaultTab) {
    using namespace series_at;
    // `AssaultSeriesBtn` must already be set when this runs, as it is used without a check here
    // and as the parent of the cover below.
    m.gc->assaultButton = modes->AssaultSeriesBtn;
    m.gc->assaultButton->interactable = false;
    // Despite the field's name, this is the tab's content (name and level), not the button. It is
    // hidden below while the button stays active.
    m.gc->ShotGunButton = &assaultTab;
    assaultTab.name = "ShotGunButton";
    assaultTab.SetActive(false);
    // The cover is a child of the button and a sibling of the hidden content, so hiding the
    // content leaves the cover visible. It has the tab's full size.
    GameObject& lock = ui::MakeRect(modes->AssaultSeriesBtn->gameObject(), "lockPanel", kCentre, {0, 0}, kTabSize);
    lock.AddComponent<Image>()->color = {0, 0, 0, 0.55f};
    Picture(lock, "lockIcon", m.Art().lock, kLockIcon);
    Label(lock, "lockText", "ASSAULT SERIES", kLockText, 24, TextAnchor::MiddleCenter, kDim, true);
    Label(lock, "lockHint", "locked", kLockHint, 20, TextAnchor::MiddleCenter, kDim);
    m.gc->lockPanel = &lock;
}

}  // namespace

GameObject& BuildSeries(MenuBuild& m, const std::vector<game::data::GunKind>& guns) {
    using namespace series_at;
    GameObject& panel = MenuPanel(*m.root, "LevelSelection").gameObject();
    auto* modes = panel.AddComponent<game::menus::PlayModes>();
    modes->click = m.clips.click;
    modes->sunnyIcon = m.Art().sunny;
    modes->cloudyIcon = m.Art().cloudy;
    modes->LoadingObj = hunt::LoadingScreenTemplate();
    // Sized once, before the references below are taken: growing the vector later could move its
    // elements and leave `sniper` and `assault` dangling. Index 0 is the rifle series, index 1 the
    // shotgun series.
    modes->GameSeries.resize(2);
    game::menus::series& sniper = modes->GameSeries[0];
    game::menus::series& assault = modes->GameSeries[1];
    sniper.Series_type = game::menus::series::Rifle;
    assault.Series_type = game::menus::series::Shot_Gun;
    // The sniper tables are scene data; they come from the same document the hunt's levels follow.
    FillSeriesTables(m.engine, sniper, "RifleSeries");
    // Splits the gun pictures by kind, keeping the order of `guns` within each series.
    for (const game::data::GunKind& gun : guns) (gun.rifle ? sniper : assault).myGuns.push_back(m.Art().Gun(gun.name));

    BuildSeriesTab(m, panel, modes, "SniperSeriesBtn", "SNIPER SERIES", kSniperTabX, sniper,
                   game::data::values::kRifle);
    GameObject& assaultTab = BuildSeriesTab(m, panel, modes, "AssaultSeriesBtn", "ASSAULT SERIES", kAssaultTabX,
                                            assault, game::data::values::kShotgun);
    modes->SniperSeriesBtn = sniper.mainButton;
    modes->AssaultSeriesBtn = assault.mainButton;
    // Comes after the assignment above, because the lock reads the button from `modes`.
    BuildAssaultLock(m, modes, assaultTab);

    auto* pages = panel.AddComponent<SeriesPages>();
    pages->modes = modes;
    // Both pages are centred in the panel and lie on top of each other, so just one should show at
    // a time.
    pages->sniper = &BuildSeriesPage(m, panel, "SniperPage", sniper, *modes);
    pages->assault = &BuildSeriesPage(m, panel, "AssaultPage", assault, *modes);
    // The panel starts on the sniper page, without waiting for the first `LateUpdate` of
    // `SeriesPages` to hide this one.
    pages->assault->Show(false);
    // Placed on the panel and not on a page, so it stays when the pages change.
    modes->PlayGameBtn = &FaceButton(m.Art(), panel, "PlayGameBtn", "PLAY", kPlayButton, {Look::Green, 44},
                                     [modes] { modes->PlayGame(); });
    m.BackButton(panel);
    return panel;
}

}  // namespace content::menu
