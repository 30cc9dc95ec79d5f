#pragma once
// The audio device the real-time backend installs: voices go to a software mixer, and the sound
// card's callback pulls mixed float stereo from it (SDL: AUDIO_F32SYS, 2 channels, userdata = this
// device, callback = MixerAudioDevice::Callback). Plays are recorded like on every device.
#include "platform/Audio.h"
#include "platform/audio/AudioMixer.h"

#include <cstdint>

namespace platform {

class MixerAudioDevice : public AudioDevice {
public:
    explicit MixerAudioDevice(int sampleRate = 44100) : mixer_(sampleRate) {}

    int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override { mixer_.Stop(Id(voice)); }
    bool IsPlaying(int voice) const override { return mixer_.IsPlaying(Id(voice)); }
    void SetVolume(int voice, float volume) override { mixer_.SetVolume(Id(voice), volume); }
    void SetPitch(int voice, float pitch) override { mixer_.SetPitch(Id(voice), pitch); }
    void SetPaused(bool paused) override { mixer_.SetPaused(paused); }

    AudioMixer& mixer() { return mixer_; }

    /// Sound-card callback: fills `bytes` bytes of interleaved float stereo. Runs on the audio thread.
    static void Callback(void* device, std::uint8_t* stream, int bytes);

private:
    static AudioMixer::VoiceId Id(int voice) { return voice > 0 ? static_cast<AudioMixer::VoiceId>(voice) : 0; }
    AudioMixer mixer_;
};

}  // namespace platform
