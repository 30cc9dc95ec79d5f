#pragma once
// Sound: clips, a device that plays them, and the AudioSource component. The headless device plays
// nothing and records every play so tests can see what sounded.
#include "platform/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  ///< interleaved, -1..1
    /// Or, when `samples` is empty, the same in 16-bit steps of 1/32767: half the room, as the
    /// built-in sounds are kept.
    std::vector<std::int16_t> pcm16;

    std::size_t sampleCount() const { return samples.empty() ? pcm16.size() : samples.size(); }
    float Sample(std::size_t i) const { return samples.empty() ? pcm16[i] * (1.0f / 32767) : samples[i]; }
    double length() const { return channels > 0 && sampleRate > 0 ? double(sampleCount()) / channels / sampleRate : 0; }
};
using AudioClipPtr = std::shared_ptr<AudioClip>;

/// What a sound is, for the player's volume of each kind.
enum class AudioBus { Effects, Music };

class AudioDevice {
public:
    struct PlayRecord {
        std::string clip;
        float volume;
        float pitch;
        bool loop;
    };

    virtual ~AudioDevice() = default;
    /// Starts a voice; returns its id (0 when nothing plays).
    virtual int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(int voice) = 0;
    virtual bool IsPlaying(int voice) const = 0;
    virtual void SetVolume(int voice, float volume) = 0;
    virtual void SetPitch(int voice, float pitch) = 0;
    /// The app went to the background (true) or came back.
    virtual void SetPaused(bool paused) = 0;

    const std::vector<PlayRecord>& played() const { return played_; }
    void ClearPlayed() { played_.clear(); }

    /// The volume of every sound of a kind, 0..1 (anything else is brought into range; NaN is 1).
    /// Sources scale their voices by it, and their playing voices follow a change within a frame.
    void SetBusVolume(AudioBus bus, float volume);
    float busVolume(AudioBus bus) const { return bus == AudioBus::Music ? music_ : effects_; }

protected:
    void Record(const AudioClipPtr& clip, float volume, float pitch, bool loop) {
        played_.push_back({clip ? clip->name : "", volume, pitch, loop});
    }

private:
    std::vector<PlayRecord> played_;
    float effects_ = 1, music_ = 1;
};

/// Plays nothing; a voice lasts its clip's length in real (frame) time as told by Advance.
class HeadlessAudioDevice : public AudioDevice {
public:
    int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override;
    void Stop(int voice) override;
    bool IsPlaying(int voice) const override;
    void SetVolume(int, float) override {}
    void SetPitch(int, float) override {}
    void SetPaused(bool paused) override { paused_ = paused; }
    void Advance(double seconds);

private:
    struct Voice {
        int id;
        double left;
        bool loop;
    };
    std::vector<Voice> voices_;
    int next_ = 1;
    bool paused_ = false;
};

class AudioSource : public Component {
public:
    AudioClipPtr clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    /// The player's volume of this kind scales `volume`.
    AudioBus bus = AudioBus::Effects;
    bool playOnAwake = false;
    bool mute = false;
    /// The clip is still being made (LazyClip): a Play, even one asked before this was set, waits for
    /// it, and the source counts as playing meanwhile.
    bool clipPending = false;

    void Play();
    void Stop();
    void Pause() { Stop(); }
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    /// `volume` times the device's volume of this source's kind.
    float Loudness() const;

    int voice_ = 0;
    bool waitingForClip_ = false;
    float playingVolume_ = -1, playingPitch_ = -1;
};

}  // namespace platform
