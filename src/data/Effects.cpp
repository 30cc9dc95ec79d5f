/*
 * Plays a sound effect, returning before the audio engine is reached when the clip is null or
 * sounds are off.
 */
#include "data/Effects.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

namespace game {

void PlayEffect(platform::Engine& engine, const platform::AudioClipPtr& clip, float volume) {
    if (!clip || !IsOn(engine.prefs(), keys::kSounds)) return;
    engine.audio().Play(clip, volume, 1, false);
}

}  // namespace game
