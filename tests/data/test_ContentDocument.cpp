/*
 * Tests how content documents are opened and their numbers parsed, then uses both to check the
 * built-in level and series tables. ContentDocument treats the last child of the root as the
 * record list, so loops start at list().first_child() and step through siblings. ParseIntField and
 * ParseFloatField throw on text they can't take whole, so a bad number in a built-in table fails
 * the test instead of reading as zero.
 */
#include "EngineFixture.h"

#include "data/AnimalKind.h"
#include "data/ContentDocument.h"

#include <cstring>

using namespace game::data;
using testing_support::EngineTest;

TEST(ContentDocumentTest, the_records_are_the_children_of_the_last_child_of_the_document_element) {
    ContentDocument doc("<Root><Ignored><a/></Ignored><List><x/><y/><z/></List></Root>");
    EXPECT_STREQ(doc.list().name(), "List");
    EXPECT_EQ(doc.recordCount(), 3);
    // The first text is not well-formed; the next one is, but its root has no child to serve as
    // the list. The constructor throws the same type for both.
    EXPECT_THROW(ContentDocument("<Root>"), std::runtime_error);
    EXPECT_THROW(ContentDocument("<Root/>"), std::runtime_error);
}

TEST(ContentDocumentTest, numbers_parse_strictly) {
    pugi::xml_document d;
    // Surrounding spaces are allowed, but trailing letters, empty text and a fraction read as an
    // integer are not. 1e400 is beyond even a double, whose limit is about 1.8e308, and is
    // reported as an invalid argument too.
    d.load_string("<r><a> 42 </a><b>-3</b><c>4x</c><e></e><f>2.5</f><g>1e400</g></r>");
    auto r = d.child("r");
    EXPECT_EQ(ParseIntField(r.child("a")), 42);
    EXPECT_EQ(ParseIntField(r.child("b")), -3);
    EXPECT_THROW(ParseIntField(r.child("c")), std::invalid_argument);
    EXPECT_THROW(ParseIntField(r.child("e")), std::invalid_argument);
    EXPECT_THROW(ParseIntField(r.child("f")), std::invalid_argument);
    EXPECT_FLOAT_EQ(ParseFloatField(r.child("f")), 2.5f);
    EXPECT_FLOAT_EQ(ParseFloatField(r.child("a")), 42.0f);
    EXPECT_THROW(ParseFloatField(r.child("g")), std::invalid_argument);
}

// The shipped level and series tables: 14 levels each, with a rising, winnable load.
struct BuiltInDocumentsTest : EngineTest {
    struct Level {
        KindCounts animals;
        float time = 0;
    };
    std::vector<Level> Levels(const std::string& name) {
        ContentDocument doc(ContentDocument::BuiltIn(engine, name));
        std::vector<Level> out;
        for (auto r = doc.list().first_child(); r; r = r.next_sibling()) {
            Level l;
            // Goes through the table of kinds, so a new kind with a field is read without a change
            // here. The rhino's empty field matches no element, and a field missing from a level
            // is skipped.
            for (const AnimalKind& kind : AnimalKinds())
                if (auto field = r.child(kind.field.c_str())) l.animals[kind.id] = ParseIntField(field);
            l.time = ParseFloatField(r.child("time"));
            out.push_back(l);
        }
        return out;
    }
};

TEST_F(BuiltInDocumentsTest, each_series_has_fourteen_levels_whose_target_never_shrinks) {
    for (const char* name : {"RifleLevels", "ShotgunLevels"}) {
        auto levels = Levels(name);
        ASSERT_EQ(levels.size(), 14u) << name;
        bool rifle = std::strcmp(name, "RifleLevels") == 0;
        int previous = 0;
        for (size_t i = 0; i < levels.size(); ++i) {
            const Level& l = levels[i];
            // Only animals hunted with the series' gun count. Rifle level 1 has 2 deer and 2
            // rabbits, so its target is 2.
            int target = l.animals.target(rifle ? "rifle" : "shotgun");
            EXPECT_GE(target, previous) << name << " level " << i + 1;
            EXPECT_GT(target, 0);
            EXPECT_GE(l.time, 60) << name << " level " << i + 1;
            // Caps the seconds allowed per target animal. Rifle level 1 gives 150 / 2 = 75, under
            // the limit of 90. The division is in float, so a target of 0 gives infinity and fails
            // without crashing.
            EXPECT_LE(l.time / target, rifle ? 90.0f : 60.0f) << "too easy: " << name << " level " << i + 1;
            previous = target;
        }
    }
}

TEST_F(BuiltInDocumentsTest, some_assault_level_has_both_bears_and_boars) {
    auto levels = Levels("ShotgunLevels");
    // Both conditions sit in one predicate, so bears and boars must share a level; one level with
    // bears and another with boars isn't enough.
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const Level& l) {
        return l.animals[Animals::Bear] > 0 && l.animals[Animals::Boar] > 0;
    }));
    EXPECT_TRUE(std::any_of(levels.begin(), levels.end(), [](const Level& l) { return l.animals[Animals::Fox] > 0; }))
        << "foxes are hunted in the assault series";
}

TEST_F(BuiltInDocumentsTest, series_tables_have_fourteen_levels_with_a_gun_and_weather) {
    for (const char* name : {"RifleSeries", "ShotgunSeries"}) {
        ContentDocument doc(ContentDocument::BuiltIn(engine, name));
        ASSERT_EQ(doc.recordCount(), 14) << name;
        int n = 1;
        for (auto r = doc.list().first_child(); r; r = r.next_sibling(), ++n) {
            // Numbers must run from 1 in document order, so a record's place and its number always
            // agree.
            EXPECT_EQ(ParseIntField(r.child("number")), n);
            EXPECT_FALSE(FieldText(r.child("gun")).empty());
            std::string weather = FieldText(r.child("weather"));
            EXPECT_TRUE(weather == "sunny" || weather == "cloudy") << weather;
            EXPECT_GT(ParseIntField(r.child("reward_cash")), 0);
        }
    }
    // A name without a built-in document throws; it doesn't give an empty one.
    EXPECT_THROW(ContentDocument::BuiltIn(engine, "NoSuchDocument"), std::runtime_error);
}
