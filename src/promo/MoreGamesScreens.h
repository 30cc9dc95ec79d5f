#pragma once
// Scene pieces of the cross-promotion: the surviving catalogue object with its overlay templates, the
// main menu's widget and the full promotion screen.
#include "platform/Math.h"
#include "platform/Template.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace game::promo {

class MoreGameData;
class MoreGames_MainMenu;

/// The catalogue object (kept across scenes; a second call's copy destroys itself).
MoreGameData& AddMoreGameData(platform::Engine& engine);
/// The promotion screen; `banner` makes the short strip form.
platform::Template MoreGamesScreenTemplate(bool banner);
/// The main menu's widget: a framed icon that opens the shown game, and a "more games" button.
MoreGames_MainMenu& PlaceMoreGamesWidget(platform::GameObject& parent, platform::Vec2 anchor, platform::Vec2 pos);

}  // namespace game::promo
