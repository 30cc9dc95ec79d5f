#include "platform/sdl/SdlAudioDevice.h"

#include "platform/Log.h"
#include "platform/sdl/ForeignStartupAllocations.h"

#include <string>

namespace platform {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(Log& log) {
    int started;
    {
        [[maybe_unused]] ForeignStartupAllocations foreign;  // the desktop bus, for device discovery
        started = SDL_InitSubSystem(SDL_INIT_AUDIO);
    }
    if (started != 0) {
        log.Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: short enough for shots to feel immediate
    want.callback = &SdlAudioDevice::Fill;
    std::unique_ptr<SdlAudioDevice> device(new SdlAudioDevice());
    want.userdata = device.get();
    // The mixer works at whatever rate the device prefers; SDL converts the sample format. The device
    // opens paused, so the callback cannot run before the mixer exists.
    device->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device->device_ == 0) {
        log.Warning(std::string("no sound: ") + SDL_GetError());
        return nullptr;  // the destructor quits the subsystem
    }
    device->mixer_ = std::make_unique<AudioMixer>(have.freq);
    SDL_PauseAudioDevice(device->device_, 0);
    log.Info("sound: " + std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "?") + " at " +
             std::to_string(have.freq) + " Hz");
    return device;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device_) SDL_CloseAudioDevice(device_);  // waits for the callback to finish
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
#ifndef HUNT_LEAK_CHECKER
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // see SdlBackend: the leak checker keeps SDL up
#endif
}

void SdlAudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    int frames = bytes / int(2 * sizeof(float));
    device->mixer_->Mix(reinterpret_cast<float*>(stream), frames);
}

int SdlAudioDevice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    Record(clip, volume, pitch, loop);
    return static_cast<int>(mixer_->Play(clip, {volume, pitch, loop}));
}

void SdlAudioDevice::Stop(int voice) { mixer_->Stop(static_cast<AudioMixer::VoiceId>(voice)); }

bool SdlAudioDevice::IsPlaying(int voice) const {
    return voice != 0 && mixer_->IsPlaying(static_cast<AudioMixer::VoiceId>(voice));
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
    mixer_->SetVolume(static_cast<AudioMixer::VoiceId>(voice), volume);
}

void SdlAudioDevice::SetPitch(int voice, float pitch) {
    mixer_->SetPitch(static_cast<AudioMixer::VoiceId>(voice), pitch);
}

void SdlAudioDevice::SetPaused(bool paused) {
    mixer_->SetPaused(paused);
    SDL_PauseAudioDevice(device_, paused ? 1 : 0);  // no callbacks in the background
}

}  // namespace platform
