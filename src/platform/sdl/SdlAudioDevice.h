#pragma once
// Sound through SDL: the default output device pulls float stereo from the software mixer on SDL's
// audio thread. Every play is also recorded, as the headless device does.
#include "platform/Audio.h"
#include "platform/audio/AudioMixer.h"

#include <SDL.h>

#include <memory>

namespace platform {

class Log;

class SdlAudioDevice : public AudioDevice {
public:
    /// Opens the default output; null, with the reason logged, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(Log& log);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int voice, float volume) override;
    void SetPitch(int voice, float pitch) override;
    void SetPaused(bool paused) override;

    AudioMixer& mixer() { return *mixer_; }
    int sampleRate() const { return mixer_->sampleRate(); }
    /// SDL's device, for pausing it from the lifecycle filter's thread (SDL locks the device).
    SDL_AudioDeviceID deviceId() const { return device_; }

private:
    SdlAudioDevice() = default;
    static void Fill(void* self, Uint8* stream, int bytes);

    std::unique_ptr<AudioMixer> mixer_;  ///< made once the device's rate is known
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace platform
