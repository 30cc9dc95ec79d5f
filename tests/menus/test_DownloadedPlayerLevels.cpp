// The main menu reads the content update's copy of the player-level table when it is usable.
#include "DownloadedCopies.h"
#include "EngineFixture.h"

#include "content/Game.h"
#include "menus/GameController.h"

#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

using testing_support::StoreDownloaded;
using testing_support::VersionedCopy;

struct DownloadedPlayerLevelsTest : testing_support::EngineTest {
    // Uses EXPECT, because ASSERT cannot be used in a function that returns a value. The
    // controller may come back null, so each caller checks it before use.
    game::menus::GameController* OpenMenu() {
        // Marks a returning player; a fresh one would be sent on into the hunt instead of staying
        // in the menu.
        engine.prefs().SetInt("PheliDafa", 2);
        content::RegisterScenes(engine);
        EXPECT_TRUE(engine.scenes().LoadImmediately("Main"));
        Step(2);
        return engine.FindObjectOfType<game::menus::GameController>();
    }
};

TEST_F(DownloadedPlayerLevelsTest, a_usable_copy_sets_the_experience_target_and_a_broken_one_is_passed_over) {
    struct Case {
        const char* what;
        std::string to;
        int target;
        bool passedOver;
    };
    // The first target is 100 in the built-in table. A copy that lowers it to 40 is used; a copy
    // that sets it to 0 is refused as a whole, so the target is 100 again and a warning is logged.
    const Case cases[] = {
        {"lowered target", "<xp_need>40</xp_need>", 40, false},
        {"no target", "<xp_need>0</xp_need>", 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Emptied for each row, so a warning found below belongs to this copy.
        engine.log().Clear();
        // The copy has to be stored before the menu opens, as the tables are read while it opens.
        // The second row's copy takes the place of the first.
        StoreDownloaded(engine, "PlayerLevels",
                        VersionedCopy(engine, "PlayerLevels", 2, "<xp_need>100</xp_need>", c.to));
        game::menus::GameController* gc = OpenMenu();
        ASSERT_NE(gc, nullptr);
        EXPECT_EQ(gc->xpNeeded, c.target);
        EXPECT_EQ(gc->xpText->text, "0/" + std::to_string(c.target));
        EXPECT_EQ(engine.log().Contains("downloaded 'PlayerLevels' passed over", platform::LogLevel::Warning),
                  c.passedOver);
    }
}

TEST_F(DownloadedPlayerLevelsTest, a_copy_shorter_than_the_menu_indexes_into_is_refused_and_the_built_in_table_used) {
    // One level: the menu takes a level number from its table at the position of the "player_level"
    // field (the second), which a one-entry table does not have.
    StoreDownloaded(engine, "PlayerLevels",
                    "<PlayerLevels><Version>2</Version><Levels><xp_1><xp_need>50</xp_need>"
                    "<player_level>1</player_level></xp_1></Levels></PlayerLevels>");
    game::menus::GameController* gc = OpenMenu();
    ASSERT_NE(gc, nullptr);
    // Had the one-level copy been used, the text would end in 50.
    EXPECT_EQ(gc->xpText->text, "0/100") << "the built-in table's first target";
    EXPECT_TRUE(engine.log().Contains("downloaded 'PlayerLevels' passed over", platform::LogLevel::Warning));
    // "range_check" is part of the message of the standard library's exception for a vector index
    // out of range. Its absence shows that the copy was refused before anything indexed past its
    // end.
    EXPECT_FALSE(engine.log().Contains("range_check"));
    EXPECT_EQ(gc->xpNeed.size(), 50u);
}

TEST_F(DownloadedPlayerLevelsTest, the_menus_reading_stops_at_the_end_of_its_tables_without_indexing_past_them) {
    game::menus::GameController* gc = OpenMenu();
    ASSERT_NE(gc, nullptr);
    engine.log().Clear();
    struct Case {
        const char* what;
        std::vector<int> xpNeed, playerLevel;
        int target;  // what the reading leaves in xpNeeded (it starts at 7)
    };
    // A fresh player is at level 1, position 0. With no experience table the pass stops before
    // setting anything, so 7 stays. In the second row entry 0 gives 30, then "player_level" asks
    // for entry 1 of a table with one entry and the pass stops there.
    const Case cases[] = {
        {"no experience table", {}, {1, 2}, 7},
        {"a level-number table too short", {30}, {1}, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->xpNeed = c.xpNeed;
        gc->playerLevel = c.playerLevel;
        // 7 is in neither table, so finding it afterwards means the target was not touched.
        gc->xpNeeded = 7;
        EXPECT_FALSE(gc->readingXmlData(game::data::ContentDocument::BuiltIn(engine, "PlayerLevels")));
        EXPECT_EQ(gc->xpNeeded, c.target);
    }
    EXPECT_FALSE(engine.log().Contains("range_check"));
    EXPECT_TRUE(engine.log().Contains("is beyond the menu's", platform::LogLevel::Error));
}

TEST_F(DownloadedPlayerLevelsTest, the_controller_offers_the_paths_of_the_downloaded_copies) {
    game::menus::GameController* gc = OpenMenu();
    ASSERT_NE(gc, nullptr);
    // No copy has been stored in this test, so the file does not exist.
    EXPECT_FALSE(gc->checkFileExists("PlayerLevels"));
    // The path is the data path and the name joined as they are, with no separator put between
    // them.
    EXPECT_EQ(gc->getPath("PlayerLevels.xml"), engine.files().dataPath() + "PlayerLevels.xml");
    EXPECT_EQ(gc->GetiPhoneDocumentsPath(), game::data::ContentDocument::DocumentsPath(engine.files().dataPath()));
}
