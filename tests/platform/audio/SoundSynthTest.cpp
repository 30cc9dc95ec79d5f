#include "platform/audio/SoundSynth.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

float Peak(const AudioClip& c) {
    float p = 0;
    for (float s : c.samples) p = std::max(p, std::abs(s));
    return p;
}

float Rms(const AudioClip& c) {
    double sum = 0;
    for (float s : c.samples) sum += double(s) * s;
    return c.samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / c.samples.size()));
}

}  // namespace

TEST(SoundSynth, every_named_sound_is_short_audible_stereo_at_44100) {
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
        EXPECT_EQ(c.channels, 2);
        EXPECT_EQ(c.samples.size() % 2, 0u);
        EXPECT_GT(c.length(), 0.03);
        EXPECT_LT(c.length(), name == "music" ? 20.0 : 2.0);
        EXPECT_LE(Peak(c), 1.0f);
        EXPECT_GT(Peak(c), 0.3f);
        EXPECT_GT(Rms(c), 0.005f);
        for (float s : c.samples) ASSERT_TRUE(std::isfinite(s));
    }
    EXPECT_FALSE(SynthesizeClip("fanfare"));
}

TEST(SoundSynth, same_samples_every_time) {
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(SynthesizeClip(name)->samples, SynthesizeClip(name)->samples);
    }
}

TEST(SoundSynth, one_shots_end_in_silence_and_the_music_loops_without_a_seam) {
    for (auto name : kSynthesizedClipNames) {
        SCOPED_TRACE(std::string(name));
        auto clip = SynthesizeClip(name);
        const auto& s = clip->samples;
        std::size_t n = s.size();
        if (name != "music") {
            EXPECT_NEAR(s[n - 2], 0, 1e-6f);
            EXPECT_NEAR(s[n - 1], 0, 1e-6f);
            continue;
        }
        // Across the seam the wave moves no more than it does between neighbours next to the seam.
        float largestStep = 0;
        for (std::size_t i = 2; i < 128; ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
        for (std::size_t i = n - 128; i < n; ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 2]));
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
            int steps = 1;
            while (!parts.Step(frames)) ++steps;
            ASSERT_TRUE(parts.clip());
            EXPECT_EQ(parts.clip()->name, whole->name);
            EXPECT_EQ(parts.clip()->channels, whole->channels);
            EXPECT_EQ(parts.clip()->samples, whole->samples);
            if (name == "music") {
                EXPECT_GT(steps, frames == 1 ? 100 : 10) << "made in parts, not at once";
            }
        }
    }
    ClipSynthesis unknown("fanfare");
    EXPECT_TRUE(unknown.Step(1));
    EXPECT_FALSE(unknown.clip());
}
