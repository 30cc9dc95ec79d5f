// The hunt's music, made after the scene's first frame, still starts with the hunt.
#include "EngineFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"

#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"

using namespace platform;
using namespace game::data;

TEST(HuntMusic, the_hunt_music_starts_once_made_and_stays_off_when_switched_off) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        // The test fixture cannot be created by itself because TestBody is pure virtual. The empty
        // body makes it an ordinary object, so each pass of the loop gets an engine of its own
        // with no sounds or prefs from the pass before.
        struct Hunt : testing_support::EngineTest {
            void TestBody() override {}
        } t;
        content::RegisterScenes(t.engine);
        t.engine.settings().SetDefaults(content::DefaultSettings());
        auto& p = t.engine.prefs();
        p.SetInt(keys::kPheliDafa, 2);
        p.SetString(keys::kCurrentSeries, values::kRifle);
        p.SetInt(keys::kCurrentRifleLevel, 2);
        // Stored before the scene is loaded, so the hunt finds the choice in place when it makes
        // its music.
        p.SetString(keys::kMusics, OnOffText(on));
        ASSERT_TRUE(t.engine.scenes().LoadImmediately("GamePlay"));
        t.StepSeconds(1.5);
        int plays = 0;
        for (auto& played : t.engine.audio().played())
            if (played.clip == "music") {
                ++plays;
                EXPECT_TRUE(played.loop);
                EXPECT_FLOAT_EQ(played.volume, 0.5f);
            }
        // Exactly one start is expected when switched on: none would mean a silent hunt, two would
        // mean the music was started over itself.
        EXPECT_EQ(plays, on ? 1 : 0);
    }
}
