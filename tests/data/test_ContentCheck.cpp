/*
 * Checks the gate that content documents pass before the game reads them. ContentCheck::Problem
 * returns an empty string for a good document and otherwise a reason that the tests search for the
 * cause. VersionedCopy supplies the input, a built-in document given a version and, where asked,
 * one piece of text swapped for another. The last test follows stored copies through
 * ContentDocument, where a failing copy is logged and the built-in document is used in its place.
 */
#include "DownloadedCopies.h"
#include "EngineFixture.h"

#include "data/ContentCheck.h"
#include "data/ContentDocument.h"

#include "platform/Log.h"

using namespace game::data;
using testing_support::EngineTest;
using testing_support::StoreDownloaded;
using testing_support::VersionedCopy;

struct ContentCheckTest : EngineTest {};

TEST_F(ContentCheckTest, every_built_in_document_passes_once_versioned) {
    for (const char* name : {"RifleLevels", "ShotgunLevels", "PlayerLevels", "Tasks", "Achievements", "GameData"}) {
        SCOPED_TRACE(name);
        // Comparing with the empty string, and not just testing for it, makes a failure print the
        // reason.
        EXPECT_EQ(ContentCheck::Problem(name, VersionedCopy(engine, name, 0)), "");
    }
}

TEST_F(ContentCheckTest, out_of_range_documents_are_refused_with_their_cause) {
    struct Case {
        const char* what;
        const char* name;
        // The text to look for must match the document letter for letter, including the version
        // element that VersionedCopy adds.
        std::string from, to;
        const char* cause;  // a piece of the reason given
    };
    // The animal counts of the first rifle level, all but its bears. Bears are already 0 there, so
    // zeroing these four leaves no animal at all, and the same text helps to cut out the whole
    // level, leaving 13 of 14.
    const std::string rifle1 = "<deer>2</deer><stag>0</stag><boar>0</boar><rabit>2</rabit>";
    // Optional fields are spliced in after the time element, which reads 150 in the rifle document
    // and 120 in the shotgun one. Some values are well-formed numbers that only a range check can
    // refuse: 1e9 is a valid float, and 2000000000 still fits a 32-bit int, whose limit is
    // 2147483647. "nan" needs care because comparisons with NaN are false, so a plain test for too
    // low or too high would let it through.
    const Case cases[] = {
        {"negative version", "RifleLevels", "<Version>0</Version>", "<Version>-1</Version>", "negative"},
        {"no version", "Tasks", "<Version>0</Version>", "", "not an integer"},
        {"a herd too big", "RifleLevels", "<deer>2</deer>", "<deer>5000</deer>", "deer 5000"},
        {"a negative count", "ShotgunLevels", "<rabit>2</rabit>", "<rabit>-2</rabit>", "rabit -2"},
        {"a den of foxes", "ShotgunLevels", "<fox>1</fox>", "<fox>5000</fox>", "fox 5000"},
        {"no animal at all", "RifleLevels", rifle1, "<deer>0</deer><stag>0</stag><boar>0</boar><rabit>0</rabit>",
         "0 animals"},
        {"a level of no time", "RifleLevels", "<time>150</time>", "<time>0</time>", "level time"},
        {"a level of endless time", "RifleLevels", "<time>150</time>", "<time>1e9</time>", "level time"},
        {"a level missing", "RifleLevels",
         "<Level><number>1</number>" + rifle1 + "<bear>0</bear><time>150</time></Level>", "", "13 levels"},
        {"a count that is no number", "RifleLevels", "<deer>2</deer>", "<deer>two</deer>", "not an integer"},
        {"no rounds to hunt with", "RifleLevels", "<time>150</time>", "<time>150</time><rounds>0</rounds>", "rounds 0"},
        {"a crate of rounds", "ShotgunLevels", "<time>120</time>", "<time>120</time><rounds>100000</rounds>",
         "rounds 100000"},
        {"a wind blowing past the compass", "RifleLevels", "<time>150</time>",
         "<time>150</time><wind_dir>400</wind_dir>", "wind_dir 400"},
        {"a wind blowing backwards", "ShotgunLevels", "<time>120</time>", "<time>120</time><wind_speed>-3</wind_speed>",
         "wind_speed -3"},
        {"a hurricane", "RifleLevels", "<time>150</time>", "<time>150</time><wind_speed>90</wind_speed>",
         "wind_speed 90"},
        {"a wind that is no number", "RifleLevels", "<time>150</time>", "<time>150</time><wind_speed>calm</wind_speed>",
         "not a number"},
        {"ears that hear a continent", "RifleLevels", "<time>150</time>", "<time>150</time><hearing>40</hearing>",
         "hearing 40"},
        {"a nose that smells less than nothing", "ShotgunLevels", "<time>120</time>",
         "<time>120</time><scent>-1</scent>", "scent -1"},
        {"a hearing that is no number", "RifleLevels", "<time>150</time>", "<time>150</time><hearing>nan</hearing>",
         "hearing"},
        {"no experience needed", "PlayerLevels", "<xp_need>100</xp_need>", "<xp_need>0</xp_need>", "xp_need 0"},
        {"experience past the bound", "PlayerLevels", "<xp_need>100</xp_need>", "<xp_need>2000000000</xp_need>",
         "xp_need"},
        {"a negative task reward", "Tasks", "<reward_value>200</reward_value>", "<reward_value>-200</reward_value>",
         "reward_value -200"},
        {"a fortune for a task", "Tasks", "<reward_value>200</reward_value>", "<reward_value>99999999</reward_value>",
         "reward_value"},
        {"a day-long timer task", "Tasks", "<task_target>5</task_target>", "<task_target>100000</task_target>",
         "task_target 100000"},
        {"a negative achievement reward", "Achievements", "<reward_value>10</reward_value>",
         "<reward_value>-10</reward_value>", "reward_value -10"},
        {"a target that is no number", "Achievements", "<task_target>5</task_target>", "<task_target>5x</task_target>",
         "not an integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::string problem = ContentCheck::Problem(c.name, VersionedCopy(engine, c.name, 0, c.from, c.to));
        // Looks for a fragment because the reason may say more than the cause, such as where the
        // bad value sits.
        EXPECT_NE(problem.find(c.cause), std::string::npos) << problem;
    }
    // Text that isn't well-formed XML, such as a saved error page, must come back as a reason and
    // not as an exception.
    EXPECT_NE(ContentCheck::Problem("RifleLevels", "<html>502"), "");
    // The menu takes a level number from its table at the position of "player_level" in the element.
    std::string oneLevel = "<P><V>1</V><L><xp_1><xp_need>50</xp_need><player_level>1</player_level></xp_1></L></P>";
    // Here player_level stands second, after xp_need, and the reason must name that field.
    EXPECT_NE(ContentCheck::Problem("PlayerLevels", oneLevel).find("player_level"), std::string::npos)
        << ContentCheck::Problem("PlayerLevels", oneLevel);
    // The third argument caps the document's length. The Tasks document is longer than 100, so a
    // copy fails on size alone.
    EXPECT_NE(ContentCheck::Problem("Tasks", VersionedCopy(engine, "Tasks", 1), 100), "") << "longer than allowed";
}

TEST_F(ContentCheckTest, a_level_s_hearing_and_scent_shares_pass_from_none_to_four_times) {
    // Both ends of the range are allowed: 0 and 4 pass here, while -1 and 40 are refused in the
    // table above.
    for (const char* share :
         {"<hearing>0</hearing>", "<hearing>4</hearing>", "<scent>0.5</scent>", "<scent>4</scent>"}) {
        SCOPED_TRACE(share);
        std::string copy =
            VersionedCopy(engine, "RifleLevels", 0, "<time>150</time>", std::string("<time>150</time>") + share);
        EXPECT_EQ(ContentCheck::Problem("RifleLevels", copy), "");
    }
}

TEST_F(ContentCheckTest, a_document_the_game_does_not_read_needs_only_its_version) {
    // No field rules exist for this name, so the -5 passes. The version is found under the element
    // name V here and under Version in the copies above.
    EXPECT_EQ(ContentCheck::Problem("Extra", "<R><V>3</V><L><anything>-5</anything></L></R>"), "");
    // The version rule still applies to a document without field rules.
    EXPECT_NE(ContentCheck::Problem("Extra", "<R><V>-3</V><L/></R>"), "");
}

TEST_F(ContentCheckTest, the_readers_pass_over_a_stored_copy_that_fails_and_log_why) {
    // With nothing stored the result is an empty optional, not an error.
    EXPECT_FALSE(ContentDocument::Downloaded(engine, "RifleLevels").has_value()) << "nothing stored";
    // Seven deer are within bounds yet differ from the built-in two, so the checks below can tell
    // which document was returned.
    std::string good = VersionedCopy(engine, "RifleLevels", 4, "<deer>2</deer>", "<deer>7</deer>");
    StoreDownloaded(engine, "RifleLevels", good);
    EXPECT_EQ(ContentDocument::Downloaded(engine, "RifleLevels"), good);
    EXPECT_EQ(ContentDocument::Preferred(engine, "RifleLevels"), good);

    // Storing under the same name replaces the good copy. The refused one therefore falls back to
    // the built-in document and not to the earlier download.
    StoreDownloaded(engine, "RifleLevels",
                    VersionedCopy(engine, "RifleLevels", 4, "<deer>2</deer>", "<deer>700</deer>"));
    EXPECT_FALSE(ContentDocument::Downloaded(engine, "RifleLevels").has_value());
    EXPECT_EQ(ContentDocument::Preferred(engine, "RifleLevels"), ContentDocument::BuiltIn(engine, "RifleLevels"));
    EXPECT_TRUE(engine.log().Contains("downloaded 'RifleLevels' passed over", platform::LogLevel::Warning));
    // The log carries the reason from the check, so the offending value can be found without
    // opening the stored copy.
    EXPECT_TRUE(engine.log().Contains("deer 700", platform::LogLevel::Warning));
}
