#pragma once
// Sound effects of the menus: an effect plays only while "Sounds" is exactly "True", read again at
// every play so a change of the setting applies to the very next sound. The player's volumes of
// effects and music are handed to the audio device, which scales every sound of the kind.
#include "platform/Audio.h"

#include <string>

namespace platform {
class Engine;
class Prefs;
}  // namespace platform

namespace game::sound {

/// Plays `clip` once at `volume` when sound effects are on; a null clip plays nothing.
void PlayEffect(platform::Engine& engine, const platform::AudioClipPtr& clip, float volume = 1);

/// A stored volume, 0..1: missing is 1, out of range is held to the range, not a number is 1.
float StoredVolume(const platform::Prefs& prefs, const std::string& key);
/// Gives the audio device the stored volumes of effects and music.
void ApplyVolumes(platform::Engine& engine);

}  // namespace game::sound
