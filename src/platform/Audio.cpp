/*
 * Tracks sounds by voice id: the headless device counts down the seconds each voice has left, and
 * an AudioSource keeps the id of its one current voice. Play stops the old voice before starting
 * another, and Update passes later changes of volume, bus volume or pitch to it. One-shots store
 * no id, so the source can neither stop nor retune them.
 */
#include "platform/Audio.h"

#include "platform/Engine.h"

#include <algorithm>
#include <cmath>

namespace platform {

void AudioDevice::SetBusVolume(AudioBus bus, float volume) {
    float v = std::isnan(volume) ? 1.0f : std::clamp(volume, 0.0f, 1.0f);
    (bus == AudioBus::Music ? music_ : effects_) = v;
}

int HeadlessAudioDevice::Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
    Record(clip, volume, pitch, loop);
    if (!clip || pitch <= 0) return 0;
    // Pitch shortens the voice: a 3 s clip at pitch 1.5 has 2 s left. The check above keeps the
    // divisor positive.
    voices_.push_back({next_, clip->length() / pitch, loop});
    return next_++;
}

void HeadlessAudioDevice::Stop(int voice) {
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; }),
                  voices_.end());
}

bool HeadlessAudioDevice::IsPlaying(int voice) const {
    return std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == voice; });
}

void HeadlessAudioDevice::Advance(double seconds) {
    if (paused_) return;
    for (auto& v : voices_) v.left -= seconds;
    // A looping voice's time may run below zero; it stays in the list until Stop removes it.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop && v.left <= 0; }),
                  voices_.end());
}

void AudioSource::Play() {
    Stop();
    if (mute) return;
    if (!clip) {  // remembered: a LazyClip that is making the clip starts it when it is there
        waitingForClip_ = true;
        return;
    }
    playingVolume_ = Loudness();
    voice_ = engine().audio().Play(clip, playingVolume_, pitch, loop);
    playingPitch_ = pitch;
}

void AudioSource::Stop() {
    if (voice_) engine().audio().Stop(voice_);
    voice_ = 0;
    waitingForClip_ = false;
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
    if (!oneShot || mute) return;
    engine().audio().Play(oneShot, Loudness() * volumeScale, pitch, false);
}

bool AudioSource::isPlaying() const {
    return (waitingForClip_ && clipPending) || (voice_ && engine().audio().IsPlaying(voice_));
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

float AudioSource::Loudness() const { return volume * engine().audio().busVolume(bus); }

void AudioSource::Update() {
    if (!voice_) return;
    // The argument also stores the new value, so the device is told once for each change and not
    // in every frame.
    if (float loud = Loudness(); loud != playingVolume_) engine().audio().SetVolume(voice_, playingVolume_ = loud);
    if (pitch != playingPitch_) engine().audio().SetPitch(voice_, playingPitch_ = pitch);
}

}  // namespace platform
