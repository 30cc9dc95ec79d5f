#pragma once
// The settings panel's About page: the game's version and licence and the credits of what it ships,
// read from the built-in list the notices file is made from ("Legal/Credits").
#include "content/menu/MenuArt.h"

namespace platform {
class Engine;
class GameObject;
}  // namespace platform

namespace content::menu {

/// Builds the page over the settings `panel`, which holds its `game::menus::AboutPanel`.
void BuildAboutPage(platform::Engine& engine, MenuArt& art, platform::GameObject& panel);

}  // namespace content::menu
