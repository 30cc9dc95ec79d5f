/*
 * Checks that the player-level reader picks the record of the stored level by its element name and
 * leaves the target in xpNeeded and the level in levelNo. The tests set the level in the
 * preferences first, because it is looked up at the time of the read. The table then comes as
 * text, from the component's start, or from a file in the data directory. The last test covers how
 * a Documents path is derived from a data path.
 */
#include "EngineFixture.h"

#include "data/ContentDocument.h"
#include "data/GameConstants.h"
#include "data/PlayerLevels.h"
#include "platform/Files.h"
#include "platform/Prefs.h"

using namespace game::data;
using testing_support::EngineTest;

namespace {

// xp_3 is the fifth child of the list element. Versioned as the content update stores it.
const char* kTable = R"(<PlayerLevels><Version>2</Version><Levels>
  <xp_1><xp_need>100</xp_need><player_level>1</player_level></xp_1>
  <xp_2><xp_need>150</xp_need><player_level>2</player_level></xp_2>
  <xp_9><xp_need>900</xp_need><player_level>9</player_level></xp_9>
  <xp_8><xp_need>800</xp_need><player_level>8</player_level></xp_8>
  <xp_3><player_level>3</player_level><xp_need>275</xp_need></xp_3>
</Levels></PlayerLevels>)";

}  // namespace

struct PlayerLevelsTest : EngineTest {
    PlayerLevels* levels = engine.CreateObject("PlayerLevels").AddComponent<PlayerLevels>();
};

// Picking by position would fail here: the third child is xp_9, with 900. The fields of xp_3 are
// also in swapped order, so they too must be found by name.
TEST_F(PlayerLevelsTest, reads_the_element_of_the_stored_player_level_by_name) {
    engine.prefs().SetInt(keys::kCurrLvl, 3);
    levels->readingData(kTable);
    EXPECT_EQ(levels->xpNeeded, 275);
    EXPECT_EQ(levels->levelNo, 3);
}

// The table has no xp_4, so the second read leaves the first one's 150 and 2 standing.
TEST_F(PlayerLevelsTest, a_level_missing_from_the_table_keeps_the_previous_target) {
    engine.prefs().SetInt(keys::kCurrLvl, 2);
    levels->readingData(kTable);
    engine.prefs().SetInt(keys::kCurrLvl, 4);
    levels->readingData(kTable);
    EXPECT_EQ(levels->xpNeeded, 150);
    EXPECT_EQ(levels->levelNo, 2);
}

TEST_F(PlayerLevelsTest, the_built_in_table_is_read_at_start_for_the_current_level) {
    engine.prefs().SetInt(keys::kCurrLvl, 1);
    Step();
    EXPECT_GT(levels->xpNeeded, 0);
    EXPECT_EQ(levels->levelNo, 1);
}

TEST_F(PlayerLevelsTest, a_downloaded_copy_is_read_only_when_it_exists) {
    engine.prefs().SetInt(keys::kCurrLvl, 3);
    EXPECT_FALSE(levels->checkFileExists("PlayerLevels"));
    EXPECT_EQ(levels->xpNeeded, 0);
    ASSERT_TRUE(engine.files().WriteAllText(levels->getPath("PlayerLevels.xml"), kTable));
    EXPECT_TRUE(levels->checkFileExists("PlayerLevels"));
    EXPECT_EQ(levels->xpNeeded, 275);
    EXPECT_EQ(levels->getPath("x.xml"), engine.files().dataPath() + "x.xml");
}

TEST(DocumentsPath, drops_five_characters_cuts_at_the_last_slash_and_appends_Documents) {
    struct Case {
        const char* dataPath;
        const char* documents;
    };
    // First case: without "/Data" the path ends in "Hunt.app", and cutting at the last slash
    // leaves "/var/apps/ABC". Text shorter than five characters, or with no slash, leaves nothing
    // before "/Documents".
    for (Case c : {Case{"/var/apps/ABC/Hunt.app/Data", "/var/apps/ABC/Documents"},
                   Case{"/home/p/.local/share/hunt/", "/home/p/.local/share/Documents"}, Case{"abc", "/Documents"},
                   Case{"nodirs-at-all", "/Documents"}}) {
        EXPECT_EQ(ContentDocument::DocumentsPath(c.dataPath), c.documents) << c.dataPath;
    }
}
