/*
 * Lays out the main menu: the title and subtitle, a large PLAY button, two rows of three smaller
 * buttons, EXIT, and the more-games widget at the right edge. Buttons go through
 * MenuBuild::MenuButton with a name, a caption, a place and a look, and no callback is given here.
 * The title text comes from the app's product name.
 */
#include "content/menu/MenuPanels.h"

#include "content/menu/MenuBuild.h"
#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Object.h"
#include "platform/ui/Canvas.h"
#include "promo/MoreGamesScreens.h"

namespace content::menu {

using namespace platform;

namespace {

namespace main_menu_at {
const Place kTitle{kCentre, {0, 196}, {800, 100}};
const Place kSubtitle{kCentre, {0, 126}, {900, 40}};
const Place kPlay{kCentre, {0, 24}, {400, 110}};
// Two rows of three buttons under PLAY.
const float kColumnX[] = {-290, 0, 290};
// Rows are 100 apart for buttons 84 tall, leaving 16 between them; columns are 290 apart for a
// width of 260, leaving 30.
const float kFirstRowY = -100, kSecondRowY = -200;
const Vec2 kRowButton{260, 84};
// The more-games widget at the middle of the right edge.
const Vec2 kMoreGamesAnchor{1, 0.5f}, kMoreGamesPos{-20, 0};
}  // namespace main_menu_at

}  // namespace

GameObject& BuildMainMenu(MenuBuild& m) {
    using namespace main_menu_at;
    GameObject& panel = MenuPanel(*m.root, "MainMenu").gameObject();
    Label(panel, "gameTitle", Upper(m.engine.app().productName()), kTitle, 84, TextAnchor::MiddleCenter, kAccent, true);
    Label(panel, "gameSubtitle", "Pick a season, pick a gun, bring home the game", kSubtitle, 26,
          TextAnchor::MiddleCenter, kDim);
    m.MenuButton(panel, "play_to_levels", "PLAY", kPlay, {Look::Green, 52});
    const char* row1[][2] = {{"game_tasks", "TASKS"}, {"GunStore", "GUNS"}, {"store", "STORE"}};
    const char* row2[][2] = {{"leaderboard", "RECORDS"}, {"settings", "SETTINGS"}, {"rateus", "RATE US"}};
    // One index walks both rows, so the two tables and kColumnX must keep the same length. Index 2
    // of the second row, RATE US, is the one drawn orange.
    for (int i = 0; i < 3; ++i) {
        m.MenuButton(panel, row1[i][0], row1[i][1], {kCentre, {kColumnX[i], kFirstRowY}, kRowButton}, {Look::Blue});
        m.MenuButton(panel, row2[i][0], row2[i][1], {kCentre, {kColumnX[i], kSecondRowY}, kRowButton},
                     {i == 2 ? Look::Orange : Look::Blue});
    }
    m.MenuButton(panel, "back", "EXIT", kBackButton, {Look::Red, 30});
    game::promo::AddMoreGameData(m.engine);  // survives scene loads; a later copy removes itself
    game::promo::PlaceMoreGamesWidget(panel, kMoreGamesAnchor, kMoreGamesPos);
    return panel;
}

}  // namespace content::menu
