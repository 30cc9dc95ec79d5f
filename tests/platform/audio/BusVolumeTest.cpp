/*
 * Checks that the volume of a bus scales the sound sent through it and leaves the other bus alone.
 * The fixture gives the engine a real mixing device but keeps a pointer to it, so a test can set
 * bus volumes and pull mixed frames by hand. The clips have a constant level, which makes each
 * expected output a plain product of clip level, source volume and bus volume.
 */
#include "platform/audio/MixerAudioDevice.h"

#include "support/EngineFixture.h"

#include "platform/Object.h"

#include <cmath>
#include <limits>

using namespace platform;

namespace {

// Every sample has the same value, so the mixed level does not depend on the playback position.
AudioClipPtr Held(float level) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "held";
    clip->samples.assign(44100, level);
    return clip;
}

struct BusVolumeTest : testing_support::EngineTest {
    MixerAudioDevice* device = nullptr;

    void SetUp() override {
        auto d = std::make_unique<MixerAudioDevice>();
        device = d.get();
        // The engine owns the device from here on; `device` only borrows it.
        engine.SetAudioDevice(std::move(d));
    }
    AudioSource& Source(AudioBus bus) {
        auto* s = engine.CreateObject("Source").AddComponent<AudioSource>();
        s->clip = Held(0.8f);
        s->loop = true;
        s->bus = bus;
        return *s;
    }
    /// The left channel of the next mixed frame.
    float Mixed() {
        float out[2 * 16];
        device->mixer().Mix(out, 16);
        return out[0];
    }
};

}  // namespace

TEST_F(BusVolumeTest, a_playing_voice_follows_the_volume_of_its_kind_and_the_other_kind_is_untouched) {
    AudioSource& music = Source(AudioBus::Music);
    music.volume = 0.5f;
    music.Play();
    // 0.8 from the clip times 0.5 from the source, with the music bus still at 1.
    EXPECT_FLOAT_EQ(Mixed(), 0.4f);
    device->SetBusVolume(AudioBus::Music, 0.25f);
    Step();  // the source hands the new loudness to its voice
    // 0.8 * 0.5 * 0.25.
    EXPECT_FLOAT_EQ(Mixed(), 0.1f);
    device->SetBusVolume(AudioBus::Effects, 0);
    Step();
    EXPECT_FLOAT_EQ(Mixed(), 0.1f) << "the effects' volume leaves music alone";
}

TEST_F(BusVolumeTest, a_one_shot_starts_at_the_volume_of_its_kind) {
    device->SetBusVolume(AudioBus::Effects, 0.5f);
    AudioSource& effects = Source(AudioBus::Effects);
    effects.PlayOneShot(Held(1), 0.5f);
    ASSERT_EQ(device->played().size(), 1u);
    EXPECT_FLOAT_EQ(device->played()[0].volume, 0.25f);
    // The one-shot's clip has level 1, so the output equals its volume, 0.5 * 0.5. The source's
    // own 0.8 clip was never started and adds nothing.
    EXPECT_FLOAT_EQ(Mixed(), 0.25f);
}

TEST(BusVolume, volumes_outside_zero_to_one_are_brought_into_range) {
    HeadlessAudioDevice device;
    struct Case {
        float asked, kept;
    };
    // NaN ends at 1 like an overlarge value, not at 0.
    for (Case c : {Case{-1, 0}, Case{0.3f, 0.3f}, Case{7, 1}, Case{std::numeric_limits<float>::infinity(), 1},
                   Case{std::numeric_limits<float>::quiet_NaN(), 1}}) {
        device.SetBusVolume(AudioBus::Music, c.asked);
        EXPECT_FLOAT_EQ(device.busVolume(AudioBus::Music), c.kept) << c.asked;
        EXPECT_FLOAT_EQ(device.busVolume(AudioBus::Effects), 1);
    }
}
