/*
 * Renders the built-in sounds and checks the samples themselves: level, length, endings,
 * repeatability and agreement between the ways of making one sound. The tests walk
 * kSynthesizedClipNames and mostly set two renderings of a name against each other: 16-bit against
 * float, stepped against whole, second against first. The last test also sends both formats
 * through AudioMixer into plain buffers, so the comparison covers pitched playback as well.
 */
#include "platform/audio/SoundSynth.h"

#include "platform/audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

// Reads through Sample(), so it works for a clip that keeps its data in 16 bits; an empty clip
// peaks at 0.
float Peak(const AudioClip& c) {
    float p = 0;
    for (std::size_t i = 0; i < c.sampleCount(); ++i) p = std::max(p, std::abs(c.Sample(i)));
    return p;
}

// Sums in double because a long clip adds up over a million squares, where a float total would
// lose the small ones. An empty clip gives 0 rather than a division by zero.
float Rms(const AudioClip& c) {
    double sum = 0;
    for (std::size_t i = 0; i < c.sampleCount(); ++i) sum += double(c.Sample(i)) * c.Sample(i);
    return c.sampleCount() == 0 ? 0.0f : static_cast<float>(std::sqrt(sum / c.sampleCount()));
}

// One step of a 16-bit sample scaled to 1.0, about 0.00003.
constexpr float kStep = 1.0f / 32767;

}  // namespace

TEST(SoundSynth, every_named_sound_is_short_and_audible_at_44100_the_music_in_stereo) {
    auto clips = SynthesizeAllClips();
    ASSERT_EQ(clips.size(), kSynthesizedClipNames.size());
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        auto it = clips.find(std::string(name));
        ASSERT_NE(it, clips.end());
        ASSERT_TRUE(it->second);
        const AudioClip& c = *it->second;
        EXPECT_EQ(c.name, name);
        EXPECT_EQ(c.sampleRate, 44100);
        EXPECT_EQ(c.channels, name == "music" || name == "shot" || name == "completed" || name == "impact" ? 2 : 1);
        // Channels are interleaved, so a remainder here would mean an incomplete last frame.
        EXPECT_EQ(c.sampleCount() % c.channels, 0u);
        EXPECT_GT(c.length(), 0.03);
        EXPECT_LT(c.length(), name == "music" ? 20.0 : 2.0);
        EXPECT_LE(Peak(c), 1.0f);
        EXPECT_GT(Peak(c), 0.3f);
        // Catches what the peak check lets through: a single full-scale sample in 44100 has a peak
        // of 1 but an RMS of 1/210, about 0.0048, which fails.
        EXPECT_GT(Rms(c), 0.005f);
    }
    // An unknown name gives a null clip, not an empty or silent one.
    EXPECT_FALSE(SynthesizeClip("fanfare"));
}

TEST(SoundSynth, same_samples_every_time) {
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        // Compared exactly, without a tolerance, so noise from a changing seed or state left by an
        // earlier call would fail.
        EXPECT_EQ(SynthesizeClip(name)->pcm16, SynthesizeClip(name)->pcm16);
        EXPECT_EQ(SynthesizeClip(name, 44100, ClipFormat::Float)->samples,
                  SynthesizeClip(name, 44100, ClipFormat::Float)->samples);
    }
}

TEST(SoundSynth, one_shots_end_in_silence_and_the_music_loops_without_a_seam) {
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        auto clip = SynthesizeClip(name, 44100, ClipFormat::Float);
        const auto& s = clip->samples;
        std::size_t n = s.size();
        if (name != "music") {
            // Float clips are stereo, so n - 2 and n - 1 are the two sides of the last frame. A
            // sound that stopped away from zero would click.
            EXPECT_NEAR(s[n - 2], 0, 1e-6f);
            EXPECT_NEAR(s[n - 1], 0, 1e-6f);
            auto kept = SynthesizeClip(name);
            EXPECT_EQ(kept->pcm16.back(), 0) << "in 16 bits too";
            continue;
        }
        // Across the seam the wave moves no more than it does between neighbours next to the seam.
        float largestStep = 0;
        // The neighbour on the same side is two samples back, hence the start at 2.
        for (std::size_t i = 2; i < 128; ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        for (std::size_t i = n - 128; i < n; ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        // In a loop frame 0 follows the last frame, so s[0] comes after s[n - 2] and s[1] after
        // s[n - 1].
        EXPECT_LE(std::abs(s[0] - s[n - 2]), largestStep);
        EXPECT_LE(std::abs(s[1] - s[n - 1]), largestStep);
        // And the seam is not a cut to silence.
        EXPECT_GT(std::abs(s[0]) + std::abs(s[n - 2]), 1e-4f);
    }
}

TEST(SoundSynth, made_a_part_at_a_time_a_sound_has_the_same_samples_as_made_at_once) {
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        auto whole = SynthesizeClip(name);
        for (long frames : {1L, 3L * 44100}) {
            ClipSynthesis parts(name);
            // Starts at 1 because the loop does not count the call that returns true.
            int steps = 1;
            while (!parts.Step(frames)) ++steps;
            ASSERT_TRUE(parts.clip());
            EXPECT_EQ(parts.clip()->name, whole->name);
            EXPECT_EQ(parts.clip()->channels, whole->channels);
            EXPECT_EQ(parts.clip()->pcm16, whole->pcm16);
            if (name == "music") {
                // The music is under 20 s, so 3 s of finished output per call would take at most 7
                // calls; needing more than 10 shows that a call does not simply deliver that many
                // finished frames.
                EXPECT_GT(steps, frames == 1 ? 100 : 10) << "made in parts, not at once";
            }
        }
    }
    ClipSynthesis unknown("fanfare");
    // An unknown name is done on the first call, so a loop that steps until done still ends; the
    // clip stays null.
    EXPECT_TRUE(unknown.Step(1));
    EXPECT_FALSE(unknown.clip());
}

TEST(SoundSynth, kept_in_16_bits_a_sound_plays_the_floats_it_was_drawn_as_to_within_a_step) {
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        auto drawn = SynthesizeClip(name, 44100, ClipFormat::Float);
        auto kept = SynthesizeClip(name);
        ASSERT_TRUE(drawn->pcm16.empty() && kept->samples.empty());
        ASSERT_EQ(drawn->channels, 2);
        std::size_t frames = drawn->samples.size() / 2;
        ASSERT_EQ(kept->pcm16.size(), frames * std::size_t(kept->channels));
        // Mono only where both sides were the same to the step.
        for (std::size_t f = 0; f < frames; ++f)
            for (std::size_t side = 0; side < 2; ++side)
                ASSERT_NEAR(kept->Sample(f * kept->channels + (kept->channels == 2 ? side : 0)),
                            drawn->samples[2 * f + side], kStep)
                    << "frame " << f << " side " << side;

        // And mixed, at a pitch that reads between the samples, a step's worth apart at most.
        AudioMixer a, b;
        a.Play(drawn, {0.8f, 1.37f, true});
        b.Play(kept, {0.8f, 1.37f, true});
        std::vector<float> outA(2 * 8192), outB(2 * 8192);
        a.Mix(outA.data(), 8192);
        b.Mix(outB.data(), 8192);
        float loudest = 0;
        for (std::size_t i = 0; i < outA.size(); ++i) {
            // Blending two neighbours with weights that add up to 1 cannot enlarge their error, so
            // the bound is one step times the 0.8 volume, plus 1% for float rounding.
            ASSERT_NEAR(outA[i], outB[i], 0.8f * kStep * 1.01f) << "sample " << i;
            loudest = std::max(loudest, std::abs(outA[i]));
        }
        // Without this, two silent mixes would agree and pass.
        EXPECT_GT(loudest, 0.05f);
    }
    EXPECT_EQ(SynthesizeClip("music")->pcm16.size() * sizeof(std::int16_t),
              SynthesizeClip("music", 44100, ClipFormat::Float)->samples.size() * sizeof(float) / 2)
        << "half the room";
}
