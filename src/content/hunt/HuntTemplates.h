#pragma once
// Templates and shared objects of the hunt and the menus: the loading screen, the advertising facade
// with its loader overlay, the pause menu and stand-in animals.
#include "content/hunt/HudArt.h"

#include "platform/Math.h"
#include "platform/Template.h"

#include <memory>
#include <string>

namespace platform {
class Engine;
}

namespace content::hunt {

/// The loading screen: a full-screen panel with "Loading..." and a progress bar (a `game::menus::Loading`).
platform::Template LoadingScreenTemplate();
/// The overlay shown while an interstitial opens.
platform::Template AdLoaderTemplate();
/// The pause menu, a card of the menus over the dimmed hunt, with its sensitivity slider and the
/// buttons "resume", "replay" and "main" (captioned RESUME, REPLAY, MAIN) drawn with `art`.
platform::Template PauseMenuTemplate(std::shared_ptr<HudArt> art = std::make_shared<HudArt>());
/// Creates the advertising facade and its companion; later copies remove themselves, so every scene
/// that may open first calls this.
void AddAdsFacade(platform::Engine& engine);
/// A stand-in animal: a body with a head, tagged for the kill accounting.
platform::Template PlaceholderAnimal(const std::string& name, const std::string& tag, platform::Color color,
                                     platform::Vec3 bodySize);

}  // namespace content::hunt
