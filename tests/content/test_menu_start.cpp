// The main menu's start: what is made after the first frame (the music) still comes, the same as
// when it was made before it.
#include "EngineFixture.h"

#include "content/Game.h"
#include "platform/Object.h"
#include "platform/Scenes.h"
#include "platform/audio/SoundSynth.h"

using namespace platform;

namespace {

struct MenuStartTest : testing_support::EngineTest {
    // Loads the main scene at once without running a frame, so a test can look at the state before
    // the first step. Gives null if the music object is missing.
    AudioSource* OpenMenu() {
        content::RegisterScenes(engine);
        EXPECT_TRUE(engine.scenes().LoadImmediately("Main"));
        GameObject* music = engine.Find("MenuMusic");
        return music ? music->GetComponent<AudioSource>() : nullptr;
    }
    const AudioDevice::PlayRecord* MusicPlayed() {
        // Finds the first playback of the music clip, looped or not; null means that none has
        // reached the device.
        for (auto& p : engine.audio().played())
            if (p.clip == "music") return &p;
        return nullptr;
    }
};

}  // namespace

TEST_F(MenuStartTest, the_menu_music_starts_within_a_second_and_is_the_same_music) {
    AudioSource* source = OpenMenu();
    ASSERT_NE(source, nullptr);
    Step();
    EXPECT_FALSE(MusicPlayed()) << "not made before the first frame";
    EXPECT_TRUE(source->isPlaying()) << "but asked for";
    StepSeconds(1);
    const AudioDevice::PlayRecord* played = MusicPlayed();
    ASSERT_TRUE(played);
    EXPECT_TRUE(played->loop);
    EXPECT_FLOAT_EQ(played->volume, 0.6f);
    ASSERT_TRUE(source->clip);
    // Compares sample by sample with a freshly synthesized clip, which holds only while the
    // synthesis gives the same output on each run.
    EXPECT_EQ(source->clip->pcm16, SynthesizeClip("music")->pcm16);
}

TEST_F(MenuStartTest, with_the_music_switched_off_the_menu_stays_silent) {
    // Written before the scene loads, so that the setting is already in place when the menu
    // starts.
    engine.prefs().SetString("Musics", "False");
    OpenMenu();
    StepSeconds(1);
    EXPECT_FALSE(MusicPlayed());
}
