#pragma once
// Templates the main menu instantiates: the dialog every menu raises and the result panels shown on
// return from a hunt.
#include "content/menu/MenuArt.h"

#include "platform/Audio.h"
#include "platform/Template.h"

#include <memory>

namespace content::menu {

/// The dialog (a game::menus::PopUp on the root): a dimmed screen, a card with the title, the message,
/// the action button, a rate-us button (exit dialogs only) and a close button.
platform::Template PopUpTemplate(std::shared_ptr<MenuArt> art, platform::AudioClipPtr click,
                                 platform::AudioClipPtr sound);
/// The result panel of a finished hunt (a game::menus::GameUp on the root): the rewards, the score, the
/// experience bar and the collect, double, continue and rate buttons; "GameOver" adds one more try.
platform::Template ResultTemplate(const std::string& name);

}  // namespace content::menu
