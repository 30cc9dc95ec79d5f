#pragma once
// The settings panel's player options: a card for sound and the bullet camera, a card for the hunt's
// controls, wired to a `game::ControlSettings` on the panel.
#include "content/menu/MenuArt.h"

#include <functional>

namespace platform {
class GameObject;
class Toggle;
}  // namespace platform

namespace content::menu {

/// The sound effects and music toggles ("Sounds", "Musics"), on until the player's settings are read.
struct SoundToggles {
    platform::Toggle* sounds = nullptr;
    platform::Toggle* music = nullptr;
};

/// Lays the settings `panel` out in two cards: sound and the bullet camera, and the hunt's controls.
/// The sound toggles call `onSound` and `onMusic` when flipped.
SoundToggles BuildPlayerOptions(MenuArt& art, platform::GameObject& panel, std::function<void(bool)> onSound,
                                std::function<void(bool)> onMusic);

}  // namespace content::menu
