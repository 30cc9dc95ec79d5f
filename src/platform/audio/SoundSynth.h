#pragma once
// The game's sounds, made from oscillators and seeded noise at start-up so that no recorded audio
// ships with it. Every run makes the same samples.
#include "platform/Audio.h"

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::array<std::string_view, 9> kSynthesizedClipNames = {
    "shot", "bolt", "reload", "click", "collect", "completed", "popup", "impact", "music"};

/// One built-in sound by name; null for a name not in kSynthesizedClipNames. "music" is a seamless loop.
AudioClipPtr SynthesizeClip(std::string_view name, int sampleRate = 44100);
/// Every built-in sound by name.
std::map<std::string, AudioClipPtr> SynthesizeAllClips(int sampleRate = 44100);

}  // namespace platform
