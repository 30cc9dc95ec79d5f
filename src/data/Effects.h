#pragma once
// Sound effects of the menus: an effect plays only while "Sounds" is exactly "True", read again at
// every play so a change of the setting applies to the very next sound.
#include "platform/Audio.h"

namespace platform {
class Engine;
}

namespace game {

/// Plays `clip` once at `volume` when sound effects are on; a null clip plays nothing.
void PlayEffect(platform::Engine& engine, const platform::AudioClipPtr& clip, float volume = 1);

}  // namespace game
