/*
 * Builds named sounds out of sines, pitch sweeps and filtered noise. A recipe function returns a
 * Score, a list of stored calls to AddTone, AddSweep or AddNoise, with nothing drawn yet.
 * ClipSynthesis::Step has the Score draw some of them into its Canvas, where they add up, and once
 * none is left Canvas::Finish scales the sum and packs it as a clip. SynthesizeClip does this in
 * one go, LazyClip a share per frame. Since the sum is scaled at the end, amplitudes within a
 * recipe matter only relative to each other.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/Engine.h"
#include "platform/Object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

namespace {

constexpr double kTau = 6.283185307179586;

/// Stereo scratch buffer the recipes draw into. A wrapping canvas folds what runs past its end back
/// onto its start, so a loop's tails ring into its beginning and the seam is inaudible.
class Canvas {
public:
    Canvas(int rate, double seconds, bool wrap)
        : rate_(rate), wrap_(wrap), left_(static_cast<std::size_t>(seconds * rate)), right_(left_.size()) {}

    int rate() const { return rate_; }
    long size() const { return static_cast<long>(left_.size()); }
    long FrameAt(double seconds) const { return std::lround(seconds * rate_); }

    // Adds to what the frame already holds. In a wrapping canvas of 8 seconds at 44100 Hz (352800
    // frames) frame 357210 lands on 4410; without wrapping it is dropped, so a piece may run past
    // the end.
    void Add(long frame, float l, float r) {
        long n = size();
        if (wrap_) {
            frame %= n;
            // The remainder of a negative number is negative or zero: -10 stays -10 and becomes n
            // - 10 here.
            if (frame < 0) frame += n;
        } else if (frame < 0 || frame >= n) {
            return;
        }
        left_[static_cast<std::size_t>(frame)] += l;
        right_[static_cast<std::size_t>(frame)] += r;
    }

    /// Scales the loudest sample to `peak`, fades the last few milliseconds of a one-shot, packs it.
    AudioClipPtr Finish(const std::string& name, float peak, ClipFormat format) {
        float loudest = 0;
        for (std::size_t i = 0; i < left_.size(); ++i)
            loudest = std::max({loudest, std::abs(left_[i]), std::abs(right_[i])});
        // A silent canvas gets gain 0 instead of a division by zero.
        float gain = loudest > 0 ? peak / loudest : 0;
        std::size_t n = left_.size();
        // At 44100 Hz this is 220 frames. A loop gets no fade, since a dip to silence would be
        // heard at its seam.
        std::size_t fade = wrap_ ? 0 : std::min(n, static_cast<std::size_t>(rate_ / 200));
        auto gainAt = [&](std::size_t i) {
            std::size_t fromEnd = n - i;
            // With a fade of 220 the gain runs from 219/220 of full down to exactly 0 on the last
            // frame, so a one-shot ends without a click.
            return fromEnd <= fade ? gain * static_cast<float>(fromEnd - 1) / static_cast<float>(fade) : gain;
        };
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sampleRate = rate_;
        clip->channels = 2;
        if (format == ClipFormat::Float) {
            clip->samples.resize(n * 2);
            for (std::size_t i = 0; i < n; ++i) {
                clip->samples[2 * i] = left_[i] * gainAt(i);
                clip->samples[2 * i + 1] = right_[i] * gainAt(i);
            }
            return clip;
        }
        // The clamp comes before the conversion because a value beyond full scale would not fit in
        // 16 bits; 1.0 becomes 32767 and -1.0 becomes -32767.
        auto step = [](float v) { return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767)); };
        bool mono = true;
        // The sides are compared as the 16-bit steps that will be stored, so a difference lost in
        // rounding does not cost a second channel. One differing frame makes the whole clip
        // stereo.
        for (std::size_t i = 0; i < n && mono; ++i) mono = step(left_[i] * gainAt(i)) == step(right_[i] * gainAt(i));
        clip->channels = mono ? 1 : 2;
        clip->pcm16.resize(mono ? n : n * 2);
        for (std::size_t i = 0; i < n; ++i) {
            if (mono) {
                clip->pcm16[i] = step(left_[i] * gainAt(i));
            } else {
                clip->pcm16[2 * i] = step(left_[i] * gainAt(i));
                clip->pcm16[2 * i + 1] = step(right_[i] * gainAt(i));
            }
        }
        return clip;
    }

private:
    int rate_;
    bool wrap_;
    // The constructor sizes right_ from left_, so left_ must stay declared first.
    std::vector<float> left_, right_;
};

struct PanGains {
    float left, right;
};
PanGains Pan(float pan) {  // -1 left .. 1 right, constant power
    // Maps -1..1 to an angle of 0 to 90 degrees. The squares of cosine and sine add up to 1, so
    // the power stays the same across the range; the centre gives about 0.707 on both sides.
    double a = (std::clamp(pan, -1.0f, 1.0f) + 1.0) * kTau / 8;
    return {static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))};
}

/// A sine by rotation, so long notes need no trigonometry per sample.
struct Phasor {
    // c and s are the cosine and sine of the current phase, cw and sw those of the phase step per
    // frame. Starting at phase 0 makes the first sample 0.
    double c = 1, s = 0, cw, sw;
    Phasor(double freq, int rate) : cw(std::cos(kTau * freq / rate)), sw(std::sin(kTau * freq / rate)) {}
    void Next() {
        // The angle-sum formulas turn the phase by one step. The new cosine waits in nc because
        // the sine on the next line still needs the old one.
        double nc = c * cw - s * sw;
        s = s * cw + c * sw;
        c = nc;
    }
    /// The fundamental with its second and third harmonics mixed in.
    float Voice(float h2, float h3) const {
        // Uses sin 2x = 2 sin x cos x and sin 3x = 3 sin x - 4 sin^3 x, so the harmonics come from
        // the same rotation and stay in phase with the fundamental.
        return static_cast<float>(s + h2 * 2 * s * c + h3 * (3 * s - 4 * s * s * s));
    }
};

/// Attack ramp, exponential decay, a short linear release at the end of the note.
class Envelope {
public:
    // Turns seconds into frames. Both ramps last at least one frame, as Next divides by their
    // lengths, and decay has a floor for the same reason. The decay time is how long the level
    // takes to fall to 1/e, about 37 percent.
    Envelope(int rate, float attack, float decay, float length, float release)
        : attackFrames_(std::max(1L, std::lround(attack * rate))),
          frames_(std::lround(length * rate)),
          releaseFrames_(std::max(1L, std::lround(release * rate))),
          factor_(std::exp(-1.0 / (std::max(decay, 1e-4f) * rate))) {}
    long frames() const { return frames_; }
    // Gives the gain of frame i. Call it once per frame with i rising from 0, because the decaying
    // level is carried from call to call and not worked out from i.
    float Next(long i) {
        float e;
        if (i < attackFrames_) {
            e = static_cast<float>(i) / attackFrames_;
        } else {
            e = static_cast<float>(level_);
            level_ *= factor_;
        }
        // The release multiplies whatever attack or decay gave, so a note still loud at its end is
        // led down too. On the last frame left is 1, one release step above silence.
        long left = frames_ - i;
        if (left < releaseFrames_) e *= static_cast<float>(left) / releaseFrames_;
        return e;
    }

private:
    long attackFrames_, frames_, releaseFrames_;
    double factor_;
    double level_ = 1;
};

struct Tone {
    double freq = 440;
    float amp = 0.5f;
    float attack = 0.005f;
    float decay = 0.3f;
    float length = 1;
    float release = 0.01f;
    float pan = 0;
    float h2 = 0, h3 = 0;
    float spread = 0;  ///< the channels are detuned by this ratio either way, for width
};

// Draws a note by multiplying the oscillators by envelope and pan, frame by frame. Its length
// comes from the envelope alone; the canvas decides what happens to frames beyond its end.
void AddTone(Canvas& c, double start, const Tone& t) {
    long first = c.FrameAt(start);
    Envelope env(c.rate(), t.attack, t.decay, t.length, t.release);
    // A spread of 0.002 at 440 Hz gives 439.12 Hz on the left and 440.88 Hz on the right, which
    // drift slowly against each other.
    Phasor left(t.freq * (1 - t.spread), c.rate()), right(t.freq * (1 + t.spread), c.rate());
    PanGains p = Pan(t.pan);
    for (long i = 0; i < env.frames(); ++i) {
        float e = env.Next(i) * t.amp;
        float l = left.Voice(t.h2, t.h3);
        float r = t.spread != 0 ? right.Voice(t.h2, t.h3) : l;
        c.Add(first + i, l * e * p.left, r * e * p.right);
        left.Next();
        right.Next();
    }
}

/// A sine whose pitch glides exponentially from f0 to f1 over `glide` seconds.
struct Sweep {
    double f0 = 200, f1 = 50;
    float glide = 0.1f;
    float amp = 0.5f;
    float attack = 0.002f;
    float decay = 0.1f;
    float length = 0.3f;
    float h2 = 0;
};

// Sweeps have no pan: both sides get the full value, where a centred tone of equal amplitude gets
// about 0.707 of it.
void AddSweep(Canvas& c, double start, const Sweep& s) {
    long first = c.FrameAt(start);
    Envelope env(c.rate(), s.attack, s.decay, s.length, 0.01f);
    double phase = 0;
    for (long i = 0; i < env.frames(); ++i) {
        double t = static_cast<double>(i) / c.rate();
        // Equal times give equal pitch ratios: from 140 to 45 Hz the halfway point is about 79 Hz,
        // not 92.5. After the glide the pitch rests at f1. Both frequencies must be above 0.
        double f = s.f0 * std::pow(s.f1 / s.f0, std::min(t / s.glide, 1.0));
        float v = static_cast<float>(std::sin(phase) + s.h2 * std::sin(2 * phase));
        float e = env.Next(i) * s.amp;
        c.Add(first + i, v * e, v * e);
        // The phase is summed step by step because the frequency changes; computing it as
        // frequency times elapsed time would distort the glide.
        phase += kTau * f / c.rate();
        // Taking off a whole turn changes neither sine, as the second harmonic then loses two
        // whole turns, and it keeps the phase small and precise.
        if (phase > kTau) phase -= kTau;
    }
}

/// Seeded white noise (xorshift): the same hiss on every run and every machine.
class NoiseSource {
public:
    // A xorshift state of 0 would stay 0 for good, so seed 0 is replaced.
    explicit NoiseSource(std::uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the 32-bit state onto -1..1.
        return static_cast<float>(state_ / 4294967295.0 * 2.0 - 1.0);
    }

private:
    std::uint32_t state_;
};

/// Two-pole low-pass and one-pole high-pass, enough to colour noise.
class Filter {
public:
    Filter(int rate, float lowpassHz, float highpassHz)
        : lp_(Coefficient(rate, lowpassHz)), hp_(highpassHz > 0 ? Coefficient(rate, highpassHz) : 0) {}
    float Next(float x) {
        // The high-pass follows the slow part of the signal and subtracts it. A coefficient of 0
        // means no high-pass.
        if (hp_ > 0) {
            hpState_ += hp_ * (x - hpState_);
            x -= hpState_;
        }
        // Two equal one-pole low-passes in a row, each moving a share of the way to its input, cut
        // the highs more steeply than one would.
        a_ += lp_ * (x - a_);
        b_ += lp_ * (a_ - b_);
        return b_;
    }

private:
    static float Coefficient(int rate, float hz) {
        // The share to move per sample: 8000 Hz at a rate of 44100 gives about 0.68. The cutoff is
        // held below half the sample rate, so recipes also work at low rates.
        return static_cast<float>(1.0 - std::exp(-kTau * std::min<double>(hz, rate * 0.45) / rate));
    }
    float lp_, hp_;
    float a_ = 0, b_ = 0, hpState_ = 0;
};

struct Noise {
    float amp = 0.5f;
    float attack = 0.001f;
    float decay = 0.05f;
    float length = 0.2f;
    float lowpass = 8000;
    float highpass = 0;
    float pan = 0;
    bool stereo = false;  ///< independent noise per channel (a wider, softer tail)
    std::uint32_t seed = 1;
};

void AddNoise(Canvas& c, double start, const Noise& n) {
    long first = c.FrameAt(start);
    Envelope env(c.rate(), n.attack, n.decay, n.length, 0.01f);
    // The right seed is scrambled from the left one, so that stereo noise differs between the
    // sides yet repeats exactly on each run.
    NoiseSource srcL(n.seed), srcR(n.seed * 2654435761u + 1);
    Filter fl(c.rate(), n.lowpass, n.highpass), fr(c.rate(), n.lowpass, n.highpass);
    PanGains p = Pan(n.pan);
    for (long i = 0; i < env.frames(); ++i) {
        float e = env.Next(i) * n.amp;
        float l = fl.Next(srcL.Next());
        // Without stereo the one filtered signal serves both sides, and only the pan gains can
        // tell them apart.
        float r = n.stereo ? fr.Next(srcR.Next()) : l;
        c.Add(first + i, l * e * p.left, r * e * p.right);
    }
}

/// A recipe written down as pieces (a tone, a sweep, a burst of noise each) over its canvas, so that it
/// can be drawn at once or a few pieces at a time: the same pieces in the same order give the same samples.
class Score {
public:
    Score(std::string name, int rate, double seconds, bool loop, float peak)
        : name_(std::move(name)), peak_(peak), canvas_(rate, seconds, loop) {}

    int rate() const { return canvas_.rate(); }
    /// A piece that adds `seconds` of sound.
    void Add(double seconds, std::function<void(Canvas&)> draw) {
        // The frame count only measures the work for Draw's budget. Where the piece lies on the
        // canvas is known to draw alone.
        pieces_.push_back({std::lround(seconds * rate()), std::move(draw)});
    }

    /// Draws pieces worth `frames` of sound, one at the least, then the finish; the clip once finished.
    AudioClipPtr Draw(long frames, ClipFormat format) {
        long spent = 0;
        do {
            if (next_ < pieces_.size()) {
                spent += pieces_[next_].frames;
                pieces_[next_++].draw(canvas_);
            } else {
                return canvas_.Finish(name_, peak_, format);
            }
        } while (spent < frames);
        return nullptr;
    }

private:
    struct Piece {
        long frames;
        std::function<void(Canvas&)> draw;
    };
    std::string name_;
    float peak_;
    Canvas canvas_;
    std::vector<Piece> pieces_;
    std::size_t next_ = 0;
};

void AddTone(Score& s, double start, const Tone& t) {
    // The start and settings are captured by value because the piece is drawn after the recipe
    // function has returned.
    s.Add(t.length, [start, t](Canvas& c) { AddTone(c, start, t); });
}
void AddSweep(Score& s, double start, const Sweep& w) {
    s.Add(w.length, [start, w](Canvas& c) { AddSweep(c, start, w); });
}
void AddNoise(Score& s, double start, const Noise& n) {
    s.Add(n.length, [start, n](Canvas& c) { AddNoise(c, start, n); });
}

/// A struck piece of metal: a few inharmonic partials that die away fast, over a burst of hiss.
void AddClack(Score& s, double start, std::initializer_list<double> partials, float amp, float decay,
              std::uint32_t seed) {
    // Five decay times bring a partial below 1 percent, so its end is not heard: a decay of 0.035
    // s gives a length of 0.175 s.
    for (double f : partials) AddTone(s, start, {f, amp, 0.0005f, decay, decay * 5, 0.005f});
    AddNoise(s, start, {amp * 1.6f, 0.0003f, 0.006f, 0.05f, 9000, 1800, 0, false, seed});
}

// Note 69 is A at 440 Hz and 12 notes make an octave, so 57 gives 220 Hz.
double Midi(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

// --- the recipes

Score Shot(int rate) {
    // A short bright crack, a longer duller blast, a falling thump and a low stereo rumble. The
    // rumble ends at 0.89 s, just inside the canvas.
    Score c("shot", rate, 0.9, false, 0.9f);
    AddNoise(c, 0, {1.0f, 0.0005f, 0.025f, 0.15f, 7000, 0, 0, false, 11});
    AddNoise(c, 0, {1.2f, 0.001f, 0.1f, 0.5f, 2500, 0, 0, false, 12});
    AddSweep(c, 0, {140, 45, 0.15f, 0.6f, 0.001f, 0.12f, 0.6f, 0.3f});
    AddNoise(c, 0.01, {0.35f, 0.01f, 0.35f, 0.88f, 400, 0, 0, true, 13});
    return c;
}

Score Bolt(int rate) {
    // Two clacks with a soft scrape between them; the second one is lower in decay speed but
    // higher in pitch.
    Score c("bolt", rate, 0.45, false, 0.7f);
    AddClack(c, 0.0, {1850, 2950, 4400}, 0.25f, 0.035f, 21);
    AddNoise(c, 0.05, {0.15f, 0.04f, 0.06f, 0.14f, 3000, 800, 0, false, 22});
    AddClack(c, 0.22, {2100, 3300, 5200}, 0.3f, 0.04f, 23);
    return c;
}

Score Reload(int rate) {
    Score c("reload", rate, 1.0, false, 0.7f);
    AddClack(c, 0.0, {1400, 2600}, 0.2f, 0.02f, 31);
    AddNoise(c, 0.08, {0.12f, 0.08f, 0.1f, 0.22f, 3000, 700, 0, false, 32});
    // This clack and the noise below start together and are heard as one heavy hit.
    AddClack(c, 0.5, {900, 1700, 2900}, 0.35f, 0.045f, 33);
    AddNoise(c, 0.5, {0.4f, 0.001f, 0.015f, 0.08f, 3000, 0, 0, false, 34});
    AddClack(c, 0.78, {2400, 3800}, 0.22f, 0.025f, 35);
    return c;
}

Score Click(int rate) {
    Score c("click", rate, 0.06, false, 0.45f);
    AddTone(c, 0, {1600, 1.0f, 0.0005f, 0.01f, 0.06f, 0.005f});
    AddTone(c, 0, {3200, 0.3f, 0.0005f, 0.006f, 0.06f, 0.005f});
    return c;
}

Score Collect(int rate) {
    Score c("collect", rate, 0.6, false, 0.55f);
    for (auto [start, note] : {std::pair{0.0, 83}, std::pair{0.09, 88}}) {  // B5, E6
        double f = Midi(note);
        AddTone(c, start, {f, 0.6f, 0.003f, 0.22f, 0.5f, 0.02f, 0, 0.2f, 0.05f});
        // A faint partial at 2.76 times the pitch, off the harmonic series, adds a bell-like ring
        // that dies before the note does.
        AddTone(c, start, {f * 2.76, 0.08f, 0.001f, 0.08f, 0.3f, 0.01f});
    }
    return c;
}

Score Completed(int rate) {
    Score c("completed", rate, 1.5, false, 0.6f);
    const int notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    const float pans[] = {-0.3f, -0.1f, 0.1f, 0.3f};
    for (int i = 0; i < 4; ++i) {
        // The fourth note starts at 0.33 s and rings for 1.15 s, ending at 1.48 s of the 1.5 s
        // canvas.
        bool last = i == 3;
        AddTone(c, 0.11 * i,
                {Midi(notes[i]), 0.5f, 0.004f, last ? 0.7f : 0.45f, last ? 1.15f : 0.9f, 0.05f, pans[i], 0.3f, 0.15f});
    }
    // A quiet, slightly detuned chord swells under the last note, starting and ending with it.
    for (int n : {72, 76, 79}) AddTone(c, 0.33, {Midi(n), 0.1f, 0.2f, 0.6f, 1.15f, 0.2f, 0, 0.2f, 0, 0.002f});
    return c;
}

Score Popup(int rate) {
    Score c("popup", rate, 0.22, false, 0.45f);
    // The pitch rises by exactly one octave in 0.1 s and then holds.
    AddSweep(c, 0, {520, 1040, 0.1f, 1.0f, 0.004f, 0.07f, 0.22f, 0.2f});
    return c;
}

Score Impact(int rate) {
    Score c("impact", rate, 0.35, false, 0.8f);
    AddSweep(c, 0, {110, 50, 0.12f, 1.0f, 0.001f, 0.07f, 0.35f, 0});
    AddNoise(c, 0, {0.6f, 0.0005f, 0.025f, 0.1f, 1200, 0, 0, false, 41});
    AddNoise(c, 0, {0.3f, 0.002f, 0.09f, 0.33f, 300, 0, 0, true, 42});
    return c;
}

/// Four bars in A minor (Am F C G) at 120 beats a minute: a soft pad, a plucked arpeggio with a
/// ping-pong echo, a round bass and a quiet shaker. Eight seconds that loop without a seam.
Score Music(int rate) {
    constexpr double kBar = 2.0;
    constexpr double kEighth = kBar / 8;
    struct Chord {
        int bass;
        int pad[3];
    };
    // Each chord is a bass note and three pad notes, as MIDI numbers. The arpeggio reuses the pad
    // notes.
    const Chord chords[] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const int pattern[] = {0, 1, 2, 1, 0, 1, 2, 1};
    Score c("music", rate, kBar * 4, true, 0.5f);
    std::uint32_t seed = 100;
    for (int b = 0; b < 4; ++b) {
        double bar = b * kBar;
        const Chord& ch = chords[b];
        for (int beat : {0, 2})
            AddTone(c, bar + beat * 0.5, {Midi(ch.bass), 0.22f, 0.01f, 0.5f, 0.95f, 0.08f, 0, 0.2f});
        // Pad notes last 2.4 s in a bar of 2 s, so each chord fades out under the next. The last
        // bar's run to 8.4 s and wrap onto the first 0.4 s of the loop.
        for (int n : ch.pad)
            AddTone(c, bar,
                    {Midi(n), 0.06f, 0.35f, 6.0f, static_cast<float>(kBar) + 0.4f, 0.45f, 0, 0.25f, 0.08f, 0.0015f});
        for (int i = 0; i < 8; ++i) {
            // The arpeggio steps through the chord's pad notes one octave higher.
            double f = Midi(ch.pad[pattern[i]] + 12);
            float pan = i % 2 ? 0.35f : -0.35f;
            double at = bar + i * kEighth;
            AddTone(c, at, {f, 0.10f, 0.004f, 0.22f, 0.9f, 0.05f, pan, 0.3f, 0.1f});
            // The echo comes one and a half eighths later, 0.375 s, at about a third of the level
            // and on the opposite side.
            AddTone(c, at + 3 * kEighth / 2, {f, 0.035f, 0.004f, 0.22f, 0.9f, 0.05f, -pan, 0.3f, 0.1f});
            // The shaker falls halfway between eighths. Each hit takes a new seed, 100 to 131 over
            // the loop, so that no two are the same noise.
            AddNoise(c, at + kEighth / 2, {0.025f, 0.002f, 0.03f, 0.08f, 11000, 5000, 0, true, seed++});
        }
    }
    return c;
}

// Finds the recipe and runs it, which allocates the canvas and lists the pieces but draws none.
// Null for an unknown name or a sample rate of 0 or less.
std::unique_ptr<Score> ScoreOf(std::string_view name, int sampleRate) {
    if (sampleRate <= 0) return nullptr;
    using Recipe = Score (*)(int);
    static constexpr std::pair<std::string_view, Recipe> kRecipes[] = {
        {"shot", Shot},           {"bolt", Bolt},   {"reload", Reload}, {"click", Click}, {"collect", Collect},
        {"completed", Completed}, {"popup", Popup}, {"impact", Impact}, {"music", Music},
    };
    for (auto& [n, recipe] : kRecipes)
        if (n == name) return std::make_unique<Score>(recipe(sampleRate));
    return nullptr;
}

}  // namespace

struct ClipSynthesis::Impl {
    std::unique_ptr<Score> score;
    ClipFormat format;
};

ClipSynthesis::ClipSynthesis(std::string_view name, int sampleRate, ClipFormat format)
    : impl_(std::make_unique<Impl>()) {
    impl_->score = ScoreOf(name, sampleRate);
    impl_->format = format;
}

// Defined here, where Impl is complete, because the unique_ptr must be able to delete it.
ClipSynthesis::~ClipSynthesis() = default;

bool ClipSynthesis::Step(long frames) {
    // A finished sound and an unknown name both count as done, so a caller's loop ends either way;
    // clip() tells them apart.
    if (clip_ || !impl_->score) return true;
    clip_ = impl_->score->Draw(frames, impl_->format);
    if (clip_) impl_->score.reset();  // the scratch canvas is as large as the clip
    return clip_ != nullptr;
}

AudioClipPtr SynthesizeClip(std::string_view name, int sampleRate, ClipFormat format) {
    ClipSynthesis synthesis(name, sampleRate, format);
    // With the largest budget the first Step draws all the pieces and finishes the clip.
    while (!synthesis.Step(std::numeric_limits<long>::max())) {}
    return synthesis.clip();
}

std::map<std::string, AudioClipPtr> SynthesizeAllClips(int sampleRate) {
    std::map<std::string, AudioClipPtr> out;
    for (auto name : kSynthesizedClipNames) out.emplace(std::string(name), SynthesizeClip(name, sampleRate));
    return out;
}

void LazyClip::Awake() {
    // Marks the source as waiting from the start, before any Update has made part of the clip.
    if (auto* source = gameObject().GetComponent<AudioSource>()) source->clipPending = true;
}

void LazyClip::Update() {
    if (done_) return;
    if (firstFrame_) {  // the first frame is shown before any of the work
        firstFrame_ = false;
        return;
    }
    // Created only on the second update, so the canvas is not allocated before the first frame
    // either.
    if (!synthesis_) synthesis_ = std::make_unique<ClipSynthesis>(clipName);
    if (!synthesis_->Step(framesPerUpdate)) return;
    done_ = true;
    if (!synthesis_->clip()) engine().log().Error("no built-in sound named '" + clipName + "'");
    if (auto* source = gameObject().GetComponent<AudioSource>()) {
        // Must be read before the clip and the pending flag change, as it stands for a request
        // made while the clip was missing.
        bool asked = source->isPlaying();  // a Play is waiting for the clip
        source->clip = synthesis_->clip();
        source->clipPending = false;
        if (asked) source->Play();
    }
    // Frees the synthesis; the source keeps its own share of the clip.
    synthesis_.reset();
}

}  // namespace platform
