/*
 * Checks how stored player preferences decide whether an effect is heard and how loud. Each test
 * writes preferences, calls PlayEffect or StoredVolume, and compares the result with the engine's
 * record of played clips or the returned volume.
 */
#include "EngineFixture.h"

#include "sound/Effects.h"

#include "platform/Audio.h"

#include <cmath>
#include <limits>
#include <memory>

using namespace game::sound;
using testing_support::EngineTest;

namespace {

struct EffectsTest : EngineTest {
    platform::AudioClipPtr click = std::make_shared<platform::AudioClip>();

    EffectsTest() { click->name = "click"; }
    int Plays() { return static_cast<int>(engine.audio().played().size()); }
};

// The comparison is case-sensitive and has no default in favour of sound: "true", an empty string
// and a missing key are all silent.
TEST_F(EffectsTest, an_effect_plays_only_while_sounds_is_exactly_true_read_at_each_play) {
    struct Case {
        const char* sounds;  // nullptr: never stored
        int plays;
    };
    for (Case c : {Case{"True", 1}, Case{"False", 0}, Case{"true", 0}, Case{"", 0}, Case{nullptr, 0}}) {
        // Without this, the row for a missing key would still see the value stored by the row
        // before it.
        engine.prefs().DeleteKey("Sounds");
        if (c.sounds) engine.prefs().SetString("Sounds", c.sounds);
        engine.audio().ClearPlayed();
        PlayEffect(engine, click);
        EXPECT_EQ(Plays(), c.plays) << "Sounds = " << (c.sounds ? c.sounds : "<missing>");
    }
    // Sounds are on here, so the null clip is the only reason for silence.
    engine.prefs().SetString("Sounds", "True");
    engine.audio().ClearPlayed();
    PlayEffect(engine, nullptr);
    EXPECT_EQ(Plays(), 0) << "a missing clip plays nothing";
}

TEST_F(EffectsTest, an_effect_is_scaled_by_the_players_effects_volume) {
    engine.prefs().SetString("Sounds", "True");
    engine.prefs().SetFloat("EffectsVolume", 0.5f);
    engine.prefs().SetFloat("MusicVolume", 0.25f);
    ApplyVolumes(engine);
    // The call's own volume is multiplied by the stored one: 0.8 * 0.5 = 0.4. The music volume of
    // 0.25 must not enter into it.
    PlayEffect(engine, click, 0.8f);
    ASSERT_EQ(Plays(), 1);
    EXPECT_FLOAT_EQ(engine.audio().played()[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(engine.audio().busVolume(platform::AudioBus::Music), 0.25f);
}

// The range is 0 to 1, so -2 becomes 0 and 7 becomes 1. NaN compares false with everything and can
// slip through an ordinary clamp, so it needs its own row; it counts as broken and gives full
// volume.
TEST_F(EffectsTest, a_stored_volume_is_held_to_its_range_and_a_missing_or_broken_one_is_full) {
    struct Case {
        float stored;
        float volume;
    };
    for (Case c : {Case{0.3f, 0.3f}, Case{-2, 0}, Case{7, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 1}}) {
        engine.prefs().SetFloat("EffectsVolume", c.stored);
        EXPECT_FLOAT_EQ(StoredVolume(engine.prefs(), "EffectsVolume"), c.volume) << "stored " << c.stored;
    }
    EXPECT_FLOAT_EQ(StoredVolume(engine.prefs(), "MusicVolume"), 1) << "never stored";
    engine.prefs().SetString("MusicVolume", "loud");
    EXPECT_FLOAT_EQ(StoredVolume(engine.prefs(), "MusicVolume"), 1) << "not a number";
}

}  // namespace
