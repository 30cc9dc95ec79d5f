/*
 * Plays menu effects at the caller's volume times the Effects bus volume, and copies the stored
 * effects and music volumes onto the audio buses.
 */
#include "sound/Effects.h"

#include "data/GameConstants.h"

#include "platform/Engine.h"
#include "platform/Prefs.h"

#include <algorithm>
#include <cmath>

namespace game::sound {

using namespace game::data;

void PlayEffect(platform::Engine& engine, const platform::AudioClipPtr& clip, float volume) {
    if (!clip || !IsOn(engine.prefs(), keys::kSounds)) return;
    auto& audio = engine.audio();
    audio.Play(clip, volume * audio.busVolume(platform::AudioBus::Effects), 1, false);
}

float StoredVolume(const platform::Prefs& prefs, const std::string& key) {
    float v = prefs.GetFloat(key, 1);
    // NaN is tested first because clamp works by comparing, and comparisons with NaN are false, so
    // it would come through unchanged; 1.7 becomes 1 and -0.2 becomes 0.
    return std::isnan(v) ? 1.0f : std::clamp(v, 0.0f, 1.0f);
}

void ApplyVolumes(platform::Engine& engine) {
    engine.audio().SetBusVolume(platform::AudioBus::Effects, StoredVolume(engine.prefs(), keys::kEffectsVolume));
    engine.audio().SetBusVolume(platform::AudioBus::Music, StoredVolume(engine.prefs(), keys::kMusicVolume));
}

}  // namespace game::sound
