/*
 * Drives the software mixer with clips of constant level, so that volume can be read from one
 * output sample and duration by counting frames that are not zero. The mixer tests start voices,
 * ask for blocks of interleaved stereo and check the samples together with the state of the
 * voices. A voice moves on as frames are mixed, so nothing here waits on a real clock. The last
 * test reaches the same kind of mixer through the audio device and its callback.
 */
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerAudioDevice.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// The level is the same in each frame, so resampling by pitch or rate changes how long the clip
// sounds but not its value.
AudioClipPtr Constant(int frames, float left, float right, int rate = 44100) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = rate;
    clip->channels = 2;
    clip->samples.resize(static_cast<std::size_t>(frames) * 2);
    for (int i = 0; i < frames; ++i) {
        clip->samples[2 * i] = left;
        clip->samples[2 * i + 1] = right;
    }
    return clip;
}

std::vector<float> MixFrames(AudioMixer& mixer, int frames) {
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);  // Mix must overwrite
    mixer.Mix(out.data(), frames);
    return out;
}

// A frame counts if either side is non-zero, so a test clip needs a non-zero level for its length
// to be measured.
int SoundingFrames(const std::vector<float>& out) {
    int n = 0;
    for (std::size_t i = 0; i < out.size(); i += 2)
        if (out[i] != 0 || out[i + 1] != 0) ++n;
    return n;
}

}  // namespace

TEST(AudioMixer, one_shot_plays_for_its_length_over_pitch_and_then_ends) {
    struct Case {
        float pitch;
        int clipRate;
        int expectedFrames;
    };
    // Output frames are clip frames * 44100 / (clip rate * pitch): 1000 at pitch 2 gives 500, and
    // 1000 at 22050 Hz gives 2000.
    for (auto c : {Case{1, 44100, 1000}, Case{2, 44100, 500}, Case{0.5f, 44100, 2000}, Case{1, 22050, 2000}}) {
        SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << " rate " << c.clipRate);
        AudioMixer mixer(44100);
        auto voice = mixer.PlayOneShot(Constant(1000, 0.5f, 0.5f, c.clipRate), 1, c.pitch);
        ASSERT_NE(voice, 0u);
        auto out = MixFrames(mixer, 3000);
        EXPECT_EQ(SoundingFrames(out), c.expectedFrames);
        EXPECT_FALSE(mixer.IsPlaying(voice));
        EXPECT_EQ(mixer.voiceCount(), 0);
    }
}

TEST(AudioMixer, one_shot_that_ends_exactly_at_a_buffer_end_is_reported_finished) {
    AudioMixer mixer;
    auto voice = mixer.PlayOneShot(Constant(256, 0.5f, 0.5f));
    // The clip's last frame lands on the buffer's last frame; the voice must count as finished
    // now, not at the next Mix.
    MixFrames(mixer, 256);
    EXPECT_FALSE(mixer.IsPlaying(voice));
}

TEST(AudioMixer, loop_keeps_going_until_stopped) {
    AudioMixer mixer;
    auto voice = mixer.PlayLoop(Constant(100, 0.5f, 0.5f));
    // 512 is not a multiple of 100, so the loop's seam falls inside the blocks and a gap there
    // would lower the count.
    for (int block = 0; block < 10; ++block) {
        auto out = MixFrames(mixer, 512);
        ASSERT_EQ(SoundingFrames(out), 512) << "block " << block;
    }
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.Stop(voice);
    EXPECT_FALSE(mixer.IsPlaying(voice));
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 512)), 0);
}

TEST(AudioMixer, volume_and_master_volume_scale_and_the_sum_is_clamped) {
    AudioMixer mixer;
    auto voice = mixer.PlayLoop(Constant(64, 0.5f, -0.25f), 0.5f);
    auto out = MixFrames(mixer, 16);
    EXPECT_FLOAT_EQ(out[0], 0.25f);
    EXPECT_FLOAT_EQ(out[1], -0.125f);  // channels stay apart

    mixer.SetVolume(voice, 1);
    mixer.SetMasterVolume(0.5f);
    out = MixFrames(mixer, 16);
    EXPECT_FLOAT_EQ(out[0], 0.25f);

    mixer.SetMasterVolume(1);
    mixer.PlayLoop(Constant(64, 0.8f, 0.8f));
    mixer.PlayLoop(Constant(64, 0.8f, 0.8f));
    out = MixFrames(mixer, 16);
    // The three loops add up to 0.5 + 0.8 + 0.8 = 2.1, which is cut to 1.
    EXPECT_FLOAT_EQ(out[0], 1.0f);
}

TEST(AudioMixer, pitch_zero_holds_the_voice_silent_until_it_comes_back) {
    AudioMixer mixer;
    auto voice = mixer.PlayOneShot(Constant(100, 0.5f, 0.5f), 1, 0);
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 1000)), 0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetPitch(voice, 1);
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 1000)), 100);
}

TEST(AudioMixer, a_full_mixer_drops_the_oldest_one_shot_but_never_a_loop) {
    AudioMixer mixer;
    auto music = mixer.PlayLoop(Constant(100, 0.1f, 0.1f));
    auto first = mixer.PlayOneShot(Constant(100, 0.1f, 0.1f));
    // Starts at 2 because the loop and the first one-shot already hold two voices.
    for (int i = 2; i < AudioMixer::kMaxVoices; ++i) mixer.PlayOneShot(Constant(100, 0.1f, 0.1f));
    ASSERT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
    auto latest = mixer.PlayOneShot(Constant(100, 0.1f, 0.1f));
    EXPECT_NE(latest, 0u);
    EXPECT_EQ(mixer.voiceCount(), AudioMixer::kMaxVoices);
    // The loop is older than the one-shot that was dropped, so age alone does not decide.
    EXPECT_TRUE(mixer.IsPlaying(music));
    EXPECT_FALSE(mixer.IsPlaying(first));
    EXPECT_TRUE(mixer.IsPlaying(latest));
}

TEST(AudioMixer, mono_clip_sounds_on_both_sides_for_its_length) {
    auto mono = std::make_shared<AudioClip>();
    mono->channels = 1;
    mono->samples.assign(300, 0.5f);
    AudioMixer mixer;
    mixer.PlayOneShot(mono);
    auto out = MixFrames(mixer, 1000);
    EXPECT_EQ(SoundingFrames(out), 300);
    EXPECT_FLOAT_EQ(out[0], 0.5f);
    EXPECT_FLOAT_EQ(out[1], 0.5f);
}

TEST(AudioMixer, paused_mixer_is_silent_and_resumes_where_it_was) {
    AudioMixer mixer;
    auto voice = mixer.PlayOneShot(Constant(300, 0.5f, 0.5f));
    MixFrames(mixer, 100);
    mixer.SetPaused(true);
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 1000)), 0);
    EXPECT_TRUE(mixer.IsPlaying(voice));
    mixer.SetPaused(false);
    // 300 frames less the 100 heard before the pause; the 1000 mixed while paused used up none.
    EXPECT_EQ(SoundingFrames(MixFrames(mixer, 1000)), 200);
}

TEST(AudioMixer, empty_or_missing_clips_start_nothing) {
    AudioMixer mixer;
    EXPECT_EQ(mixer.PlayOneShot(nullptr), 0u);
    EXPECT_EQ(mixer.PlayOneShot(std::make_shared<AudioClip>()), 0u);
    EXPECT_EQ(mixer.voiceCount(), 0);
}

TEST(MixerAudioDevice, plays_through_the_mixer_and_records_each_play) {
    MixerAudioDevice device;
    auto clip = Constant(200, 0.5f, 0.5f);
    clip->name = "click";
    int voice = device.Play(clip, 0.5f, 1, false);
    ASSERT_GT(voice, 0);
    ASSERT_EQ(device.played().size(), 1u);
    EXPECT_EQ(device.played()[0].clip, "click");
    EXPECT_TRUE(device.IsPlaying(voice));

    // What the sound card's callback receives.
    std::vector<float> buffer(2 * 256, 99.0f);
    // The length is passed in bytes, not in frames or samples: 512 floats of 4 bytes make 2048.
    MixerAudioDevice::Callback(&device, reinterpret_cast<std::uint8_t*>(buffer.data()),
                               static_cast<int>(buffer.size() * sizeof(float)));
    EXPECT_EQ(SoundingFrames(buffer), 200);
    EXPECT_FLOAT_EQ(buffer[0], 0.25f);
    EXPECT_FALSE(device.IsPlaying(voice));

    device.SetPaused(true);
    device.Play(clip, 1, 1, true);
    // Without the pause this play would sound, so silence shows that a voice started while paused
    // is held too.
    device.mixer().Mix(buffer.data(), 256);
    EXPECT_EQ(SoundingFrames(buffer), 0);
}
