/*
 * Joins the game to the mixer: Play records a sound and starts a voice, and Callback lets the
 * audio thread pull mixed samples from that same mixer.
 */
#include "platform/audio/MixerAudioDevice.h"

namespace platform {

int MixerAudioDevice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    Record(clip, volume, pitch, loop);
    return static_cast<int>(mixer_.Play(clip, {volume, pitch, loop}));
}

void MixerAudioDevice::Callback(void* device, std::uint8_t* stream, int bytes) {
    if (!device || !stream || bytes <= 0) return;
    auto* out = reinterpret_cast<float*>(stream);  // the device was opened for float samples
    // A stereo frame is two floats, 8 bytes, so 4096 bytes ask for 512 frames.
    static_cast<MixerAudioDevice*>(device)->mixer_.Mix(out, bytes / static_cast<int>(2 * sizeof(float)));
}

}  // namespace platform
