#pragma once
// Software mixer: voices playing clips (mono or stereo) once or looped, each with its volume and
// pitch, summed into interleaved float stereo for the audio device. The game thread starts and
// stops voices while the device thread calls Mix(); a short lock keeps the two apart.
#include "platform/Audio.h"

#include <cstdint>
#include <mutex>
#include <vector>

namespace platform {

class AudioMixer {
public:
    using VoiceId = std::uint32_t;                      ///< 0 = no voice
    static constexpr VoiceId kMaxVoiceId = 0x7FFFFFFF;  ///< ids stay positive as ints
    static constexpr int kMaxVoices = 32;

    struct PlayOptions {
        float volume = 1;
        float pitch = 1;  ///< playback speed: 2 plays an octave up in half the time; 0 holds silent
        bool loop = false;
    };

    explicit AudioMixer(int sampleRate = 44100);

    /// Starts a voice. With every voice busy the oldest one-shot makes room; 0 when none can.
    VoiceId Play(AudioClipPtr clip, PlayOptions options);
    VoiceId Play(AudioClipPtr clip) { return Play(std::move(clip), PlayOptions{}); }
    VoiceId PlayOneShot(AudioClipPtr clip, float volume = 1, float pitch = 1) {
        return Play(std::move(clip), {volume, pitch, false});
    }
    /// A looping source, as for music.
    VoiceId PlayLoop(AudioClipPtr clip, float volume = 1, float pitch = 1) {
        return Play(std::move(clip), {volume, pitch, true});
    }
    void Stop(VoiceId voice);
    void StopAll();
    void SetVolume(VoiceId voice, float volume);
    void SetPitch(VoiceId voice, float pitch);
    void SetLoop(VoiceId voice, bool loop);
    /// False once a one-shot has played to its end or the voice was stopped.
    bool IsPlaying(VoiceId voice) const;
    int voiceCount() const;

    void SetMasterVolume(float volume);
    float masterVolume() const;
    /// While paused, Mix() gives silence and no voice moves on.
    void SetPaused(bool paused);
    bool paused() const;
    int sampleRate() const { return sampleRate_; }

    /// Overwrites `out` with `frames` frames of interleaved stereo (2 floats a frame), clamped to -1..1.
    void Mix(float* out, int frames);

private:
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;  // a playing clip's samples must not change
        double position = 0;                    ///< in clip frames
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };
    static int FramesOf(const AudioClip& clip);
    /// Adds the voice into `out`; false once it has ended.
    bool MixVoice(Voice& v, float* out, int frames, float master) const;
    template <class Sample>
    bool MixVoice(Voice& v, const Sample* s, float scale, float* out, int frames, float master) const;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    int sampleRate_;
    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    float master_ = 1;
    bool paused_ = false;
};

}  // namespace platform
