// The SDL audio device on SDL's file-writing driver: what the game plays reaches the output.
#include "EngineFixture.h"
#include "platform/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

using namespace platform;

namespace {

// Plays generated sine tones through the audio device while SDL's disk driver writes the mixed
// output to a file, then checks the state of the voices and the peak of that file. The fixture
// sets the driver and the path in the environment before a test opens the device. Voices end on
// the audio thread, so the tests poll with WaitFor, and the file is read back only after the
// device is destroyed.
AudioClipPtr Tone(const std::string& name, double seconds, float amplitude) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->samples.resize(size_t(seconds * clip->sampleRate));
    for (size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = amplitude * float(std::sin(2 * 3.14159265 * 440 * double(i) / clip->sampleRate));
    return clip;
}

struct SdlAudioDeviceTest : ::testing::Test {
    std::string dir = testing_support::FreshDir("audio");
    std::string output = dir + "out.raw";
    Log log;
    void SetUp() override {
        log.SetEcho(false);
        // SDL reads both variables as it opens audio, so they must be set before Open; the last
        // argument replaces a value already there.
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    }
    void TearDown() override {
        unsetenv("SDL_AUDIODRIVER");
        unsetenv("SDL_DISKAUDIOFILE");
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    template <class F>
    static bool WaitFor(F done, int milliseconds = 5000) {
        // Counts nominal sleep, so 5000 allows 500 sleeps of 10 ms. The check after the loop
        // catches a condition that came true during the last sleep.
        for (int waited = 0; waited < milliseconds && !done(); waited += 10) SDL_Delay(10);
        return done();
    }
    std::vector<float> Written() const {
        std::ifstream in(output, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The division drops an incomplete last float: 10 bytes give 2 samples. A missing file
        // gives none.
        std::vector<float> samples(bytes.size() / sizeof(float));
        std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
        return samples;
    }
};

}  // namespace

TEST_F(SdlAudioDeviceTest, one_shots_end_loops_play_on_and_every_play_is_recorded) {
    auto device = SdlAudioDevice::Open(log);
    ASSERT_TRUE(device) << "the disk driver did not open";
    auto shot = Tone("shot", 0.1, 0.5f);
    auto music = Tone("music", 0.05, 0.1f);
    device->SetPaused(true);  // both voices start on the same sample, whatever the audio thread does
    int once = device->Play(shot, 1, 1, false);
    int loop = device->Play(music, 1, 1, true);
    device->SetPaused(false);
    EXPECT_TRUE(device->IsPlaying(once));
    EXPECT_TRUE(WaitFor([&] { return !device->IsPlaying(once); })) << "the one-shot never ended";
    EXPECT_TRUE(device->IsPlaying(loop));
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));
    ASSERT_EQ(device->played().size(), 2u);
    EXPECT_EQ(device->played()[0].clip, "shot");
    EXPECT_TRUE(device->played()[1].loop);
    device.reset();  // closes the file

    float peak = 0;
    for (float s : Written()) peak = std::max(peak, std::abs(s));
    // Both tones are 440 Hz and start together, so their peaks add: 0.5 + 0.1 = 0.6. The music's
    // 0.05 s holds 22 whole cycles, so looping keeps it in phase.
    EXPECT_NEAR(peak, 0.6f, 0.05f) << "the shot and the music, mixed";
}

TEST_F(SdlAudioDeviceTest, the_device_stops_pulling_sound_while_paused) {
    auto device = SdlAudioDevice::Open(log);
    ASSERT_TRUE(device);
    auto shot = Tone("shot", 0.05, 0.5f);
    device->SetPaused(true);
    int voice = device->Play(shot, 1, 1, false);
    SDL_Delay(200);  // four times the clip: it would have ended if anything pulled it
    EXPECT_TRUE(device->IsPlaying(voice));
    device->SetPaused(false);
    EXPECT_TRUE(WaitFor([&] { return !device->IsPlaying(voice); }));
}
