#pragma once
// The settings panel's player options: a card for sound and the bullet camera, a card for the hunt's
// controls, wired to a `game::ControlSettings` on the panel.
#include "content/menu/MenuArt.h"

namespace platform {
class GameObject;
}

namespace content::menu {

/// Lays the settings `panel` out in two cards; its sound and music toggles ("Sounds", "Musics") move
/// into the first.
void BuildPlayerOptions(MenuArt& art, platform::GameObject& panel);

}  // namespace content::menu
