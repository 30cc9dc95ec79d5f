#pragma once
// The settings panel's language and text size buttons, beside its title.
#include "content/menu/MenuArt.h"

namespace platform {
class GameObject;
}

namespace content::menu {

/// Adds the language and text size buttons to the settings `panel`, wired to a `game::TextSettings`.
void BuildTextRows(MenuArt& art, platform::GameObject& panel);

}  // namespace content::menu
