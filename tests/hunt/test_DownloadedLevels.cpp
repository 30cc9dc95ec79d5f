// The hunt reads the content update's copy of its level table when it is usable.
#include "DownloadedCopies.h"
#include "HuntFixture.h"

#include "platform/Log.h"

using testing_support::StoreDownloaded;
using testing_support::VersionedCopy;

// Each case swaps one piece of text in a version 3 copy and plays level 1 from it. A refused copy
// leaves the built-in count: 600 deer gives 2 again, not the 6 that the first case stored for the
// same document.
TEST_F(HuntTest, a_usable_downloaded_level_table_sets_the_targets_and_a_broken_one_is_passed_over) {
    struct Case {
        const char* what;
        const char* series;
        const char* document;
        std::string from, to;
        int deer;  // of level 1
        bool passedOver;
    };
    const Case cases[] = {
        {"rifle, raised", "rifle", "RifleLevels", "<deer>2</deer>", "<deer>6</deer>", 6, false},
        {"shotgun, raised", "shotgun", "ShotgunLevels", "<deer>3</deer>", "<deer>5</deer>", 5, false},
        {"rifle, out of range", "rifle", "RifleLevels", "<deer>2</deer>", "<deer>600</deer>", 2, true},
        {"shotgun, not XML", "shotgun", "ShotgunLevels", "<Levels>", "<Levels", 3, true},
    };
    for (const auto& c_ : cases) {
        SCOPED_TRACE(c_.what);
        // The log outlives a case, so an old warning would otherwise answer for the next case.
        engine.log().Clear();
        StoreDownloaded(engine, c_.document, VersionedCopy(engine, c_.document, 3, c_.from, c_.to));
        SetLevel(c_.series, 1);
        engine.scenes().LoadImmediately("GamePlay");
        Build(false);
        Step();
        EXPECT_TRUE(c->hud.isGameStarted);
        // Rabbits come first, one animal a frame, so after a single step no deer has been taken
        // from this count.
        EXPECT_EQ(c->spawner.left[game::data::Animals::Deer], c_.deer);
        EXPECT_EQ(engine.log().Contains("passed over", platform::LogLevel::Warning), c_.passedOver);
    }
}

TEST_F(HuntTest, a_newer_level_table_takes_effect_at_the_next_hunt_never_in_the_running_one) {
    SetLevel("rifle", 1);
    Build(false);
    Step();
    ASSERT_EQ(c->target(), 2);
    StoreDownloaded(engine, "RifleLevels", VersionedCopy(engine, "RifleLevels", 2, "<deer>2</deer>", "<deer>6</deer>"));
    // Two seconds of frames are enough for a table read again mid-hunt to show up as a new target
    // or as extra deer.
    Step(120);
    EXPECT_EQ(c->target(), 2);
    EXPECT_EQ(Count("Deer"), 2);

    engine.scenes().LoadImmediately("GamePlay");
    Build(false);
    Step(30);
    EXPECT_EQ(c->target(), 6);
    EXPECT_EQ(Count("Deer"), 6);
}
