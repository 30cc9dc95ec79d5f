/*
 * Checks that a sound synthesised over several frames reaches its AudioSource and that an earlier
 * request to play is honoured once it does. The fixture puts a looping source and the clip maker
 * on one object. Tests ask for play or stop, step the engine until the maker reports done, then
 * look at the clip and at the plays the audio device recorded.
 */
#include "platform/audio/SoundSynth.h"

#include "support/EngineFixture.h"

#include "platform/Object.h"

using namespace platform;

namespace {

struct LazyClipTest : testing_support::EngineTest {
    AudioSource* source = nullptr;
    LazyClip* lazy = nullptr;

    void SetUp() override {
        GameObject& o = engine.CreateObject("Music");
        source = o.AddComponent<AudioSource>();
        source->loop = true;
        lazy = o.AddComponent<LazyClip>();
        lazy->clipName = "music";
    }
    int MusicPlays() {
        int n = 0;
        // A looping play of the clip adds 1, since the bool converts to 0 or 1.
        for (auto& p : engine.audio().played()) n += p.clip == "music" && p.loop;
        return n;
    }
    /// Frames until the clip is there, at most `limit`.
    int FramesUntilMade(int limit = 600) {
        // The limit ends the loop if the clip never arrives, so the failure shows in the checks
        // that follow instead of hanging the test.
        int frames = 0;
        while (!lazy->done() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(LazyClipTest, the_sound_is_made_after_the_first_frame_and_a_play_asked_before_starts_then) {
    source->Play();
    EXPECT_TRUE(source->isPlaying()) << "asked to play, it counts as playing while the clip is made";
    Step();
    EXPECT_FALSE(source->clip) << "nothing is made before the first frame is shown";
    int frames = FramesUntilMade();
    ASSERT_TRUE(lazy->done());
    EXPECT_GT(frames, 5) << "spread over frames, not made in one";
    ASSERT_TRUE(source->clip);
    // The result made in pieces must equal the one made in a single call, sample for sample.
    EXPECT_EQ(source->clip->pcm16, SynthesizeClip("music")->pcm16);
    EXPECT_EQ(MusicPlays(), 1);
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(LazyClipTest, a_source_stopped_or_never_asked_stays_silent_when_the_sound_arrives) {
    // The first pass uses the fixture's source, never asked to play; the second makes a fresh
    // object and points both members at it.
    for (bool askedThenStopped : {false, true}) {
        SCOPED_TRACE(askedThenStopped);
        if (askedThenStopped) {
            GameObject& o = engine.CreateObject("Other");
            source = o.AddComponent<AudioSource>();
            lazy = o.AddComponent<LazyClip>();
            lazy->clipName = "music";
            source->Play();
            source->Stop();
        }
        EXPECT_FALSE(source->isPlaying());
        FramesUntilMade();
        ASSERT_TRUE(source->clip);
        EXPECT_EQ(MusicPlays(), 0);
        EXPECT_FALSE(source->isPlaying());
    }
}

TEST_F(LazyClipTest, an_unknown_sound_leaves_the_source_without_a_clip_and_says_so) {
    lazy->clipName = "fanfare";
    source->Play();
    FramesUntilMade(10);
    EXPECT_TRUE(lazy->done());
    EXPECT_FALSE(source->clip);
    EXPECT_FALSE(source->isPlaying()) << "nothing waits for a sound that will not come";
    EXPECT_EQ(engine.log().ErrorCount(), 1);
}

TEST_F(LazyClipTest, a_play_asked_before_the_clip_maker_woke_starts_too) {
    // As in a scene whose controller wakes, and plays the music, before the music's own object.
    GameObject& o = engine.CreateObject("EarlyMusic");
    auto* early = o.AddComponent<AudioSource>();
    early->loop = true;
    early->Play();
    o.AddComponent<LazyClip>()->clipName = "music";
    EXPECT_TRUE(early->isPlaying());
    for (int i = 0; i < 600 && !o.GetComponent<LazyClip>()->done(); ++i) Step();
    // The fixture's own Music source is never asked to play, so the one play counted belongs to
    // early.
    EXPECT_EQ(MusicPlays(), 1);
    EXPECT_EQ(early->clip->pcm16, SynthesizeClip("music")->pcm16);
}
