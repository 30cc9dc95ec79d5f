#pragma once
// The main scene's panels, one builder and one file each. A builder makes its panel under the canvas
// (hidden, as MenuPanel makes it), wires its components to the main menu controller and returns it;
// BuildMainScene lists the panels in the controller's `Menues`.
#include "platform/Ref.h"

#include <vector>

namespace platform {
class GameObject;
}
namespace game::data {
struct GunKind;
}  // namespace game::data

namespace content::menu {

struct MenuBuild;

/// The strip across the top: player level, experience, cash, gold, score; and the notice line.
void BuildHeader(MenuBuild& m);
/// "MainMenu": the title, PLAY and the buttons to every other panel.
platform::GameObject& BuildMainMenu(MenuBuild& m);
/// "MissionSelection": the season buttons and the chosen season's picture and weather.
platform::GameObject& BuildSeasons(MenuBuild& m);
/// "LevelSelection": the sniper and assault series tabs, their pages and PLAY.
platform::GameObject& BuildSeries(MenuBuild& m, const std::vector<game::data::GunKind>& guns);
/// "Tasks": the daily tasks and the achievements; their two lists are added to `subPanels`.
platform::GameObject& BuildTasks(MenuBuild& m, std::vector<platform::Ref<platform::GameObject>>& subPanels);
/// "GunStore": the guns of each series, the one shown, its figures and its buy button.
platform::GameObject& BuildGunStore(MenuBuild& m, const std::vector<game::data::GunKind>& guns);
/// "GameStore": the cash and gold packs earned by videos; their pages are added to `pages`.
platform::GameObject& BuildCurrencyStore(MenuBuild& m, std::vector<platform::Ref<platform::GameObject>>& pages);
/// "Settings": the player's options and the About page.
platform::GameObject& BuildSettings(MenuBuild& m);

}  // namespace content::menu
