#pragma once
// The settings panel's player options: a card for sound and the bullet camera, a card for the hunt's
// controls, wired to a `game::ControlSettings` on the panel, and a row of the game's own options.
#include "content/menu/MenuArt.h"

namespace game {
class ButtonClickActions;
}
namespace platform {
class GameObject;
}

namespace content::menu {

/// Lays the settings `panel` out: a card for sound and the bullet camera, a card for the hunt's
/// controls, and below them the analytics switch, the About page's button and the progress file's.
/// The sound widgets are wired to `sound`.
void BuildPlayerOptions(MenuArt& art, platform::GameObject& panel, game::ButtonClickActions& sound);

}  // namespace content::menu
