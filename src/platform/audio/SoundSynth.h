#pragma once
// The game's sounds, made from oscillators and seeded noise at start-up so that no recorded audio
// ships with it. Every run makes the same samples.
#include "platform/Audio.h"

#include "platform/Component.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::array<std::string_view, 9> kSynthesizedClipNames = {
    "shot", "bolt", "reload", "click", "collect", "completed", "popup", "impact", "music"};

/// How a made sound keeps its samples: in 16-bit steps, mono where both sides come out the same
/// (a quarter of the room of stereo floats), or as the floats drawn.
enum class ClipFormat { Pcm16, Float };

/// One built-in sound by name; null for a name not in kSynthesizedClipNames. "music" is a seamless loop.
AudioClipPtr SynthesizeClip(std::string_view name, int sampleRate = 44100, ClipFormat format = ClipFormat::Pcm16);
/// Every built-in sound by name.
std::map<std::string, AudioClipPtr> SynthesizeAllClips(int sampleRate = 44100);

/// A built-in sound made a part at a time, so that a long one (the music) holds up no frame. The
/// samples are the same as SynthesizeClip's.
class ClipSynthesis {
public:
    /// Draws nothing yet. A name not in kSynthesizedClipNames makes nothing: Step returns true at once.
    explicit ClipSynthesis(std::string_view name, int sampleRate = 44100, ClipFormat format = ClipFormat::Pcm16);
    ~ClipSynthesis();
    ClipSynthesis(const ClipSynthesis&) = delete;
    ClipSynthesis& operator=(const ClipSynthesis&) = delete;

    /// Draws parts worth `frames` sample frames of sound (one part at the least); true once it is made.
    bool Step(long frames);
    /// The sound once made; null before, and for an unknown name.
    const AudioClipPtr& clip() const { return clip_; }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    AudioClipPtr clip_;
};

/// Makes a built-in sound for the AudioSource on its object a part each frame, from the second frame
/// on, so that a long sound neither delays the first frame nor holds up a later one. A Play asked of
/// the source meanwhile starts when the sound is there.
class LazyClip : public Component {
public:
    std::string clipName;
    /// Sound made per frame, in sample frames: about a millisecond's work on a desktop.
    long framesPerUpdate = 3 * 44100;

    void Awake() override;
    void Update() override;
    bool done() const { return done_; }

private:
    std::unique_ptr<ClipSynthesis> synthesis_;
    bool firstFrame_ = true;
    bool done_ = false;
};

}  // namespace platform
