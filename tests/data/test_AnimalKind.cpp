/*
 * Pins down the table of animal kinds that ties each id to its tag, document field, kill counter
 * and clips. Lookups by id, tag and field lead back to entries of that one table, so the tests
 * compare addresses and not just contents. Several kinds may share a tag or counter, but ids,
 * names and non-empty fields are unique. Per-kind counts are then summed by gun to give a level's
 * target.
 */
#include "data/AnimalKind.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace game::data;

// The spellings stored progress, scripts and level documents rely on.
TEST(AnimalKind, every_kind_keeps_the_tag_field_and_counter_the_stored_data_spell) {
    // A stag is tagged and counted as a deer, and a boar is counted under Rhino while keeping its
    // own tag. The rhino has no document field.
    struct Case {
        Animals id;
        const char *tag, *field, *counter;
    } cases[] = {
        {Animals::Deer, "Deer", "deer", "Deer"},     {Animals::Stag, "Deer", "stag", "Deer"},
        {Animals::Bear, "Bear", "bear", "Bear"},     {Animals::Boar, "Boar", "boar", "Rhino"},
        {Animals::Rabit, "Rabit", "rabit", "Rabit"}, {Animals::Rhino, "Rhino", "", "Rhino"},
        {Animals::Fox, "Fox", "fox", "Fox"},
    };
    // Comparing sizes makes a newly added kind fail until it gets a row here.
    ASSERT_EQ(AnimalKinds().size(), std::size(cases));
    for (const Case& c : cases) {
        const AnimalKind& k = KindOf(c.id);
        SCOPED_TRACE(k.name);
        EXPECT_EQ(k.tag, c.tag);
        EXPECT_EQ(k.field, c.field);
        EXPECT_EQ(k.counter, c.counter);
        if (*c.field) {
            EXPECT_EQ(KindOfField(c.field), &k);
        }
    }
    // These four values are fixed, so reordering the enum fails here even when the lookups still
    // work.
    EXPECT_EQ(static_cast<int>(Animals::Deer), 0);
    EXPECT_EQ(static_cast<int>(Animals::Bear), 1);
    EXPECT_EQ(static_cast<int>(Animals::Rhino), 2);
    EXPECT_EQ(static_cast<int>(Animals::Rabit), 3);
}

TEST(AnimalKind, kinds_that_share_a_tag_are_booked_alike_and_the_tag_finds_the_first) {
    std::map<std::string, const AnimalKind*> first;
    for (const AnimalKind& k : AnimalKinds()) {
        // emplace keeps the first entry and reports fresh as false for a repeated tag. A stag
        // therefore finds the deer already stored and is compared with it.
        auto [at, fresh] = first.emplace(k.tag, &k);
        EXPECT_EQ(KindOfTag(k.tag), at->second) << k.name;
        if (fresh) continue;
        const AnimalKind& other = *at->second;
        EXPECT_EQ(k.counter, other.counter) << k.name;
        EXPECT_EQ(k.rifleTarget, other.rifleTarget) << k.name;
        EXPECT_EQ(k.shotgunTarget, other.shotgunTarget) << k.name;
        EXPECT_EQ(k.onRadar, other.onRadar) << k.name;
    }
    EXPECT_EQ(KindOfTag("Deer")->id, Animals::Deer);
    EXPECT_EQ(KindOfTag("Untagged"), nullptr);
    EXPECT_EQ(KindOfField(""), nullptr);
    EXPECT_EQ(KindOfField("time"), nullptr);
}

TEST(AnimalKind, ids_names_and_document_fields_are_each_used_once) {
    std::set<Animals> ids;
    std::set<std::string> names, fields;
    for (const AnimalKind& k : AnimalKinds()) {
        EXPECT_TRUE(ids.insert(k.id).second) << k.name;
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        if (!k.field.empty()) {
            EXPECT_TRUE(fields.insert(k.field).second) << k.field;
        }
        // Keeps each id usable as an index into an array of kAnimalKindCount entries.
        EXPECT_LT(static_cast<size_t>(k.id), kAnimalKindCount);
        EXPECT_FALSE(k.walkClips.empty() || k.runClips.empty() || k.idleClips.empty() || k.attackClip.empty())
            << k.name;
        EXPECT_LE(k.runLow, k.runHigh) << k.name;
    }
}

TEST(AnimalKind, the_sniper_series_hunts_deer_and_stags_the_assault_series_all_but_rabbits_and_rhinos) {
    KindCounts level;
    level[Animals::Deer] = 2;
    level[Animals::Stag] = 1;
    level[Animals::Bear] = 3;
    level[Animals::Boar] = 4;
    level[Animals::Rabit] = 5;
    level[Animals::Fox] = 6;
    level[Animals::Rhino] = 7;
    EXPECT_EQ(level.total(), 28);
    EXPECT_EQ(level.target("rifle"), 3);
    // The sum is 23, the total of 28 less the 5 rabbits; the rhinos are included.
    EXPECT_EQ(level.target("shotgun"), 2 + 1 + 3 + 4 + 6 + 7);
    // A gun name that no kind is hunted with gives a target of zero.
    EXPECT_EQ(level.target("none"), 0);
    EXPECT_FALSE(CountsToward(KindOf(Animals::Fox), "rifle"));
    EXPECT_TRUE(CountsToward(KindOf(Animals::Fox), "shotgun"));
    EXPECT_FALSE(CountsToward(KindOf(Animals::Rabit), "shotgun"));
}

TEST(AnimalKind, levels_place_rabbits_first_then_deer_bears_stags_and_boars) {
    std::vector<Animals> order;
    for (const AnimalKind& k : AnimalKinds())
        if (!k.field.empty()) order.push_back(k.id);
    // Must stop the test when short, since begin() + 5 below would run past the end.
    ASSERT_GE(order.size(), 5u);
    EXPECT_EQ(std::vector<Animals>(order.begin(), order.begin() + 5),
              (std::vector<Animals>{Animals::Rabit, Animals::Deer, Animals::Bear, Animals::Stag, Animals::Boar}));
}
