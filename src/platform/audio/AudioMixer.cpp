/*
 * Mixes playing clips into an interleaved stereo buffer, resampling each voice to the output rate.
 * Play adds a voice and returns its id, the setters change it by id, and Mix adds up the voices
 * and removes those that have ended. The voices, master volume and pause flag are shared under
 * mutex_; Find and MixVoice do not lock, so their callers must already hold it. An id that is no
 * longer in the list is ignored by the setters and by Stop.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr float kMaxPitch = 8;
// Volume has no upper limit here; loud sums are cut at the end of Mix. A value that is not finite
// would spoil every sample it touched, so it becomes silence.
float CleanVolume(float v) { return std::isfinite(v) ? std::max(v, 0.0f) : 0.0f; }
float CleanPitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.0f, kMaxPitch) : 1.0f; }
}  // namespace

AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 44100) {}

int AudioMixer::FramesOf(const AudioClip& clip) {
    return clip.channels > 0 ? static_cast<int>(clip.sampleCount() / static_cast<std::size_t>(clip.channels)) : 0;
}

AudioMixer::VoiceId AudioMixer::Play(AudioClipPtr clip, PlayOptions options) {
    // 0 means no voice was started. Refusing clips without frames also keeps the loop wrap in
    // MixVoice from dividing by zero.
    if (!clip || FramesOf(*clip) == 0 || clip->sampleRate <= 0) return 0;
    std::lock_guard lock(mutex_);
    if (static_cast<int>(voices_.size()) >= kMaxVoices) {
        // New voices go to the end, so the first match is the one-shot started longest ago. Loops
        // are not pushed out; if all voices loop, the new sound is refused.
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        if (oldest == voices_.end()) return 0;
        voices_.erase(oldest);
    }
    Voice v;
    v.id = nextId_++;
    // Wraps to 1 and not 0, since 0 is the failure result.
    if (nextId_ > kMaxVoiceId) nextId_ = 1;
    v.clip = std::move(clip);
    v.volume = CleanVolume(options.volume);
    v.pitch = CleanPitch(options.pitch);
    v.loop = options.loop;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMixer::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [&](const Voice& v) { return v.id == voice; });
}

void AudioMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMixer::SetVolume(VoiceId voice, float volume) {
    std::lock_guard lock(mutex_);
    if (auto v = Find(voice)) v->volume = CleanVolume(volume);
}

void AudioMixer::SetPitch(VoiceId voice, float pitch) {
    std::lock_guard lock(mutex_);
    if (auto v = Find(voice)) v->pitch = CleanPitch(pitch);
}

void AudioMixer::SetLoop(VoiceId voice, bool loop) {
    std::lock_guard lock(mutex_);
    if (auto v = Find(voice)) v->loop = loop;
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    // A paused mixer or a voice held at pitch 0 still counts as playing, because the voice stays
    // in the list.
    return Find(voice) != nullptr;
}

int AudioMixer::voiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(voices_.size());
}

void AudioMixer::SetMasterVolume(float volume) {
    std::lock_guard lock(mutex_);
    master_ = CleanVolume(volume);
}

float AudioMixer::masterVolume() const {
    std::lock_guard lock(mutex_);
    return master_;
}

void AudioMixer::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    paused_ = paused;
}

bool AudioMixer::paused() const {
    std::lock_guard lock(mutex_);
    return paused_;
}

bool AudioMixer::MixVoice(Voice& v, float* out, int frames, float master) const {
    const AudioClip& c = *v.clip;
    // Float samples win when a clip has them. Otherwise the integer samples are scaled so that
    // 32767 becomes 1.
    if (!c.samples.empty()) return MixVoice(v, c.samples.data(), 1.0f, out, frames, master);
    return MixVoice(v, c.pcm16.data(), 1.0f / 32767, out, frames, master);
}

template <class Sample>
bool AudioMixer::MixVoice(Voice& v, const Sample* s, float scale, float* out, int frames, float master) const {
    const int n = FramesOf(*v.clip);
    const int stride = v.clip->channels;
    const int second = stride > 1 ? 1 : 0;  // a mono clip feeds both sides
    if (v.pitch <= 0) return true;          // held: silent until the pitch comes back
    // Clip frames per output frame: a 22050 Hz clip at pitch 1 into 44100 Hz output advances by
    // 0.5.
    const double step = v.pitch * static_cast<double>(v.clip->sampleRate) / sampleRate_;
    const float gain = v.volume * master * scale;
    for (int f = 0; f < frames; ++f) {
        if (v.position >= n) {
            if (!v.loop) return false;
            // Keeps the fraction, so a loop has no timing jump: position 100.5 in a clip of 100
            // frames becomes 0.5. It also copes with a step longer than the clip.
            v.position = std::fmod(v.position, static_cast<double>(n));
        }
        int i = static_cast<int>(v.position);
        float frac = static_cast<float>(v.position - i);
        // The last frame blends toward the first in a loop, and toward itself otherwise, so
        // nothing past the end is read.
        int j = i + 1 < n ? i + 1 : (v.loop ? 0 : i);
        std::size_t a = static_cast<std::size_t>(i) * stride, b = static_cast<std::size_t>(j) * stride;
        // Position 2.25 takes three quarters of frame 2 and one quarter of frame 3.
        float left = float(s[a]) + float(s[b] - s[a]) * frac;
        float right = float(s[a + second]) + float(s[b + second] - s[a + second]) * frac;
        out[2 * f] += left * gain;
        out[2 * f + 1] += right * gain;
        v.position += step;
    }
    // A one-shot that ends exactly with the buffer is dropped now, not on the next call.
    return v.loop || v.position < n;
}

void AudioMixer::Mix(float* out, int frames) {
    if (!out || frames <= 0) return;
    // Voices add to the buffer, so it must start at zero; this also makes the paused return below
    // silent.
    std::fill(out, out + 2 * static_cast<std::size_t>(frames), 0.0f);
    {
        std::lock_guard lock(mutex_);
        if (paused_) return;
        std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out, frames, master_); });
    }
    // Overlapping voices can exceed the range: 0.8 and 0.7 sum to 1.5 and are cut to 1. Only the
    // caller's buffer is touched here, so the lock is already released.
    for (std::size_t i = 0; i < 2 * static_cast<std::size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace platform
