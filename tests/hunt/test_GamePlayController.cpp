/*
 * Plays hunts frame by frame on the fixture's engine and checks what the player would see and what
 * stays stored afterwards. A test picks a series and level, or hands in its own level document,
 * builds the hunt and steps it; the first step runs the setup, so preferences and scene objects
 * that setup reads have to be in place before it. Kills, losses, pauses and tutorial presses are
 * then fed straight into the controller, and their effects are read back from the labels, the
 * clock, the preferences, the logged events and the active scene. The controller's static flags
 * outlive a single hunt, which is why some tests set or check them explicitly.
 */
#include "HuntFixture.h"

#include "hunt/PauseMenu.h"
#include "hunt/WalkableGround.h"
#include "player/MouseLooking.h"
#include "services/LocalMediation.h"
#include "wildlife/Animal.h"
#include "wildlife/HerdDetail.h"

#include "platform/Random.h"
#include "platform/ui/Selectable.h"

#include <cmath>
#include <optional>
#include <set>

using namespace game::data;
using namespace game::services;
using namespace game::player;
using namespace game::hunt;
using namespace platform;

// ------------------------------------------------------------------------------- level records

struct LevelCase {
    const char* series;
    int level;
    int target;
    const char* label;
    // Animals are counted by tag here. In rifle level 14 the 13 tagged Deer are the whole target,
    // while its 8 rabbits and 3 bears add nothing; in shotgun level 4 the target 7 is 5 + 1 + 1,
    // without the 3 rabbits.
    int deerTagged, rabits, bears, boars;
    float time;
};

struct LevelRecords : HuntTest, ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelRecords, the_stored_level_sets_spawns_target_label_clock_and_resets_the_bonus) {
    const LevelCase& p = GetParam();
    SetLevel(p.series, p.level);
    // A leftover bonus from an earlier level. The check below reads with a default of -1, so it
    // passes only if setup really wrote a 0 and not if the key is merely gone.
    engine.prefs().SetInt(keys::kLevelBonus, 55);
    Build();
    Step();
    EXPECT_EQ(c->level(), p.level);
    EXPECT_EQ(target->text, std::to_string(p.target));
    EXPECT_EQ(label->text, p.label);
    EXPECT_EQ(engine.prefs().GetInt(keys::kLevelBonus, -1), 0);
    EXPECT_TRUE(c->hud.isGameStarted);
    Step(40);  // 41 clock frames in all: setup runs before the first one
    // One animal spawns per frame, so the 41 frames run so far cover even the largest herd in the
    // table, 13 + 8 + 3 = 24 in rifle level 14.
    EXPECT_EQ(Count("Deer"), p.deerTagged);
    EXPECT_EQ(Count("Rabit"), p.rabits);
    EXPECT_EQ(Count("Bear"), p.bears);
    EXPECT_EQ(Count("Boar"), p.boars);
    // For rifle level 3 this is 165 - 0.68 = 164.32 seconds, shown as 2:44.
    EXPECT_EQ(clock->text, HuntHud::ClockText(p.time - 41.0f / 60));
    EXPECT_EQ(EventCount("Start"), 1);
    EXPECT_EQ(EventCount("Start_Level_00"), 1);  // no player level stored yet
}

INSTANTIATE_TEST_SUITE_P(BuiltInDocuments, LevelRecords,
                         ::testing::Values(LevelCase{"rifle", 3, 4, "Deer(s) Remaining", 4, 3, 0, 0, 165},
                                           LevelCase{"rifle", 14, 13, "Deer(s) Remaining", 13, 8, 3, 0, 270},
                                           LevelCase{"shotgun", 4, 7, "Animal(s) Remaining", 5, 3, 1, 1, 150},
                                           LevelCase{"shotgun", 1, 3, "Animal(s) Remaining", 3, 2, 0, 0, 120}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // differ within the suite, hence names like rifle_level_3.
                             return std::string(info.param.series) + "_level_" + std::to_string(info.param.level);
                         });

TEST_F(HuntTest, rifle_targets_count_deer_and_stags_and_the_last_one_completes_the_level) {
    // The numbers of a level are deer, stags, bears, boars, rabbits and seconds. The target is 2 +
    // 1 = 3; the 4 bears, 3 boars and 5 rabbits leave it alone.
    BuildWithDocument("rifle", 1, LevelDocument({{2, 1, 4, 3, 5, 90}}));
    EXPECT_EQ(target->text, "3");
    c->getTarget(1);
    EXPECT_EQ(target->text, "2");
    EXPECT_EQ(engine.prefs().GetInt(keys::kHunt), 1);
    c->getTarget(1);
    EXPECT_FALSE(c->closing());
    c->getTarget(1);
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(target->text, "0");
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameUp);
    // Completion already stores the next level, so nothing has to wait for the scene change.
    EXPECT_EQ(engine.prefs().GetInt(keys::kCurrentRifleLevel), 2);
}

TEST_F(HuntTest, shotgun_targets_count_every_kind_but_rabbits) {
    // 2 deer, 1 stag, 1 bear and 1 boar make 5; the 6 rabbits are left out.
    BuildWithDocument("shotgun", 1, LevelDocument({{2, 1, 1, 1, 6, 90}}));
    EXPECT_EQ(target->text, "5");
    EXPECT_EQ(label->text, "Animal(s) Remaining");
    // One call may report several kills: 5 - 4 leaves 1, and the level must stay open until that
    // one falls too.
    c->getTargetKilledShotgun(4);
    EXPECT_EQ(target->text, "1");
    EXPECT_FALSE(c->closing());
    c->getTargetKilledShotgun(1);
    EXPECT_TRUE(c->closing());
    EXPECT_EQ(engine.prefs().GetInt(keys::kHunt), 0);
}

// Valid levels run from 1 to 14, so 0 and 15 are the nearest values outside. The fallback is also
// written back to the preferences, which keeps a later hunt from meeting the same bad number.
TEST_F(HuntTest, a_stored_level_outside_the_series_starts_level_one_with_its_animals_and_a_log_line) {
    struct Case {
        const char* series;
        std::optional<int> stored;
    };
    for (Case k : {Case{"rifle", 0}, Case{"rifle", 15}, Case{"shotgun", -3}, Case{"shotgun", 99}, Case{"rifle", {}}}) {
        std::string key = std::string(k.series) == "rifle" ? keys::kCurrentRifleLevel : keys::kCurrentShotgunLevel;
        SCOPED_TRACE(key + " " + (k.stored ? std::to_string(*k.stored) : "missing"));
        // Animals of the previous case would otherwise be added to this case's deer count.
        engine.UnloadSceneObjects();
        engine.log().Clear();
        SetLevel(k.series, k.stored.value_or(0));
        // SetLevel is still needed to choose the series; only the level it stored is removed
        // again, to stand for a player with no level saved.
        if (!k.stored) engine.prefs().DeleteKey(key);
        Build(false);
        Step();
        EXPECT_TRUE(engine.log().Contains("starting at level 1", LogLevel::Warning));
        EXPECT_EQ(c->level(), 1);
        EXPECT_EQ(engine.prefs().GetInt(key), 1);
        EXPECT_TRUE(c->hud.isGameStarted);
        // Level 1 has two rabbits in either series and they come first, so the deer are all out by
        // the fifth frame at the latest.
        Step(10);
        EXPECT_EQ(Count("Deer"), std::string(k.series) == "rifle" ? 2 : 3) << "level 1's deer";
    }
}

// ---------------------------------------------------------------------------------- spawning

namespace {

// Refuses the first `partials` candidates as only partly reachable.
struct StubbornGround : WalkableGround {
    // Both counters are mutable because the overridden query is const yet has to remember how
    // often it was called.
    mutable int partials;
    mutable int asked = 0;
    explicit StubbornGround(int p) : partials(p) {}
    std::optional<Vec3> SamplePosition(Vec3 point, float) const override { return Vec3{point.x, 0, point.z}; }
    GroundPathStatus CalculatePath(Vec3, Vec3) const override {
        ++asked;
        // The value is compared before it is lowered: with 2 the first two calls return Partial
        // and the third, seeing 0, returns Complete, as do all later ones.
        return partials-- > 0 ? GroundPathStatus::Partial : GroundPathStatus::Complete;
    }
};

}  // namespace

TEST_F(HuntTest, animals_spawn_one_per_frame_rabbits_first_then_deer_bears_stags_and_boars) {
    // A series that belongs to neither gun leaves the first step with nothing to spawn, so the
    // whole herd comes from the document read below and each candidate position goes through the
    // stub.
    engine.prefs().SetString(keys::kCurrentSeries, "none");
    Build();
    auto ground = std::make_shared<StubbornGround>(2);
    c->spawner.ground = ground;
    Step();
    SetLevel("rifle", 1);
    c->readingDataRifle(LevelDocument({{2, 1, 1, 1, 2, 90}}));
    std::vector<std::string> order;
    std::set<int> seen;
    for (int frame = 0; frame < 20; ++frame) {
        Step();
        int born = 0;
        for (auto& o : engine.objects()) {
            // Scene furniture carries the tag Untagged, and ids already seen are skipped, so what
            // remains was born in this very frame.
            if (o->destroyed() || seen.count(o->id()) || o->tag == "Untagged") continue;
            seen.insert(o->id());
            order.push_back(o->name);
            ++born;
            Vec3 p = o->transform().position();
            // Spawn points lie in a circle around the origin, measured on the ground plane; the
            // small margin only absorbs float rounding.
            EXPECT_LE(std::hypot(p.x, p.z), c->spawner.walkRadius + 1e-3f);
            EXPECT_FLOAT_EQ(p.y, 0);
            Vec3 up = o->transform().up();
            EXPECT_NEAR(up.y, 1, 1e-4f);  // turned about the vertical axis only
        }
        EXPECT_LE(born, 1);
    }
    // Seven animals in 20 frames leave spare frames, so an eighth animal would show up here as
    // well.
    EXPECT_EQ(order, (std::vector<std::string>{"Rabit", "Rabit", "Deer", "Deer", "Bear", "Stag", "Boar"}));
    EXPECT_EQ(ground->asked, 9);  // two refused candidates were retried
    EXPECT_EQ(c->spawner.total_Animal, 0);
}

// With nothing to hunt the target is 0 from the start, and that must not count as a completed
// level. Half a second plus 2.5 more uses up the three-second clock, and the stored status is then
// a loss.
TEST_F(HuntTest, a_level_with_no_animals_spawns_nothing_and_only_the_clock_ends_it) {
    BuildWithDocument("shotgun", 1, LevelDocument({{0, 0, 0, 0, 0, 3}}));
    Step(30);
    for (const AnimalKind& kind : AnimalKinds()) EXPECT_EQ(Count(kind.tag), 0) << kind.tag;
    EXPECT_FALSE(c->closing());
    StepSeconds(2.5);
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);
}

TEST_F(HuntTest, a_level_arms_the_guns_with_its_own_rounds_or_three_an_animal) {
    // deer 2, stag 1, bear 1, boar 0, rabbits 4: eight animals.
    std::string xml = LevelDocument({{2, 1, 1, 0, 4, 90}, {2, 1, 1, 0, 4, 90}});
    xml.replace(xml.rfind("<time>"), 0, "<rounds>40</rounds>");  // the second level says how many
    BuildWithDocument("rifle", 1, xml);
    // Level 1 names no rounds, so its eight animals are multiplied by three: 8 * 3 = 24.
    EXPECT_EQ(c->roundsForLevel(), 24);
    SetLevel("rifle", 2);
    // Reading the document again applies the newly stored level without building a second hunt.
    c->readingDataRifle(xml);
    EXPECT_EQ(c->roundsForLevel(), 40);
}

TEST_F(HuntTest, the_hunt_blows_its_levels_own_wind_or_one_drawn_for_the_hunt) {
    std::string xml = LevelDocument({{1, 0, 0, 0, 0, 90}, {1, 0, 0, 0, 0, 90}, {1, 0, 0, 0, 0, 90}});
    // Replacing zero characters inserts the text in front of the tag. find reaches the first
    // level's time and rfind the third's, which leaves the second level without any wind of its
    // own.
    xml.replace(xml.find("<time>"), 0, "<wind_dir>270</wind_dir><wind_speed>6.5</wind_speed>");
    xml.replace(xml.rfind("<time>"), 0, "<wind_speed>0</wind_speed>");  // the third: still air, any bearing
    BuildWithDocument("rifle", 1, xml);
    HuntBook& book = *c;
    EXPECT_FLOAT_EQ(book.wind().towardDegrees, 270);
    EXPECT_FLOAT_EQ(book.wind().speed, 6.5f);

    // The second level says nothing: each hunt draws a bearing and a modest breeze from its seed.
    std::vector<game::data::HuntWind> drawn;
    // Seed 1 comes twice to show that the draw repeats, and seed 2 shows that it depends on the
    // seed at all.
    for (unsigned seed : {1u, 1u, 2u}) {
        engine.random().Seed(seed);
        SetLevel("rifle", 2);
        c->readingDataRifle(xml);
        game::data::HuntWind w = book.wind();
        EXPECT_GE(w.towardDegrees, 0);
        // The bearing is half open, as 360 would be the same direction as 0.
        EXPECT_LT(w.towardDegrees, 360);
        EXPECT_GE(w.speed, 0.5f);
        EXPECT_LE(w.speed, 4);
        drawn.push_back(w);
    }
    EXPECT_EQ(drawn[0].towardDegrees, drawn[1].towardDegrees) << "the same seed, the same wind";
    EXPECT_EQ(drawn[0].speed, drawn[1].speed);
    EXPECT_NE(drawn[0].towardDegrees, drawn[2].towardDegrees);

    SetLevel("rifle", 3);
    c->readingDataRifle(xml);
    // A written speed of 0 has to be kept as still air; taking it for a missing value would draw
    // at least 0.5.
    EXPECT_EQ(book.wind().speed, 0);
}

TEST_F(HuntTest, a_level_may_widen_or_narrow_its_animals_hearing_and_scent_for_the_whole_hunt) {
    std::string xml = LevelDocument({{2, 0, 0, 0, 0, 90}, {2, 0, 0, 0, 0, 90}});
    xml.replace(xml.rfind("<time>"), 0, "<hearing>1.5</hearing><scent>0</scent>");  // the second level
    BuildWithDocument("rifle", 1, xml);
    // A level without these tags gets a plain 1 for both.
    EXPECT_FLOAT_EQ(c->alertRadii().hearing, 1);
    EXPECT_FLOAT_EQ(c->alertRadii().scent, 1);
    SetLevel("rifle", 2);
    c->readingDataRifle(xml);
    EXPECT_FLOAT_EQ(c->alertRadii().hearing, 1.5f);
    // The written 0 counts as a setting of its own and does not fall back to 1.
    EXPECT_FLOAT_EQ(c->alertRadii().scent, 0);
}

// ------------------------------------------------------------------------------------- clock

TEST(ClockText, minutes_and_two_digit_seconds) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Fractions are cut off, never rounded up: 59.9 gives 0:59 and 61.5 gives 1:01. Seconds are
    // padded to two digits, minutes are not.
    for (Case c : {Case{90, "1:30"}, Case{59.9f, "0:59"}, Case{600, "10:00"}, Case{0, "0:00"}, Case{61.5f, "1:01"},
                   Case{105, "1:45"}}) {
        EXPECT_EQ(HuntHud::ClockText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(HuntTest, a_level_whose_time_is_zero_fails_on_the_first_clock_frame) {
    // A clock with less than a second left already reads 0:00 and ends the hunt, so half a second
    // fails on the same first frame as zero, and the time is then set to exactly 0, not left at
    // 0.48.
    for (float t : {0.0f, 0.5f}) {
        BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, t}}), false);
        Step();
        EXPECT_TRUE(c->closing()) << t;
        EXPECT_EQ(clock->text, "0:00");
        EXPECT_EQ(c->hud.time, 0);
        EXPECT_TRUE(GamePlayController::isOver);
        EXPECT_TRUE(GamePlayController::isGameOver);
        EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);
        EXPECT_FALSE(controls->activeSelf());
    }
}

// Pausing and a zero time scale stop the clock independently, so each is tried with the other one
// out of the way. The frames themselves go on in both cases.
TEST_F(HuntTest, the_clock_stands_still_while_paused_and_at_time_scale_zero) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    Step(60);
    float before = c->hud.time;
    c->setPauseStatus(true);
    StepSeconds(1);
    EXPECT_EQ(c->hud.time, before);
    c->setPauseStatus(false);
    engine.time().timeScale = 0;
    StepSeconds(1);
    EXPECT_EQ(c->hud.time, before);
    engine.time().timeScale = 1;
    StepSeconds(1);
    // The tolerance of 0.05 seconds is three frames.
    EXPECT_NEAR(c->hud.time, before - 1, 0.05f);
}

// --------------------------------------------------------------------------- level complete

TEST_F(HuntTest, completing_a_level_advances_its_series_and_level_fourteen_wraps_to_one) {
    struct Case {
        const char* series;
        int level, next;
    };
    // Level 13 leads to the last level, not back to the first.
    for (Case k : {Case{"rifle", 14, 1}, Case{"rifle", 5, 6}, Case{"rifle", 13, 14}, Case{"shotgun", 14, 1},
                   Case{"shotgun", 1, 2}, Case{"shotgun", 13, 14}}) {
        // No case expects 7 as its next level, so a 7 that survives proves the other series was
        // left alone, and one that is overwritten shows which series moved.
        engine.prefs().SetInt(keys::kCurrentRifleLevel, 7);
        engine.prefs().SetInt(keys::kCurrentShotgunLevel, 7);
        SetLevel(k.series, k.level);
        Build(false);
        Step();
        c->OnGameUp();
        bool rifle = std::string(k.series) == "rifle";
        EXPECT_EQ(engine.prefs().GetInt(keys::kCurrentRifleLevel), rifle ? k.next : 7) << k.series << k.level;
        EXPECT_EQ(engine.prefs().GetInt(keys::kCurrentShotgunLevel), rifle ? 7 : k.next) << k.series << k.level;
    }
}

TEST_F(HuntTest, a_completed_level_stores_its_outcome_and_the_next_level_in_one_commit) {
    for (int level : {5, 14}) {
        SetLevel("rifle", level);
        Build(false);
        Step();
        // The outcome and the next level have to reach storage together. With two commits the
        // program could stop in between and leave a won level that is never advanced.
        EXPECT_EQ(CommitsDuring([&] { c->OnGameUp(); }), 1) << level;
        EXPECT_EQ(engine.prefs().GetInt(keys::kCurrentRifleLevel), level == 14 ? 1 : level + 1);
        // Clears the finished hunt away before the second level is built.
        engine.UnloadSceneObjects();
    }
}

TEST_F(HuntTest, one_completed_level_advances_the_series_once_however_many_reports_follow) {
    // Only the third entry is played. It has two deer, so the first report below completes it.
    BuildWithDocument("rifle", 3, LevelDocument({{1}, {1}, {2, 0, 0, 0, 0, 90}, {1}}));
    c->getTarget(2);
    c->getTarget(1);  // a bullet still in flight
    c->OnGameUp();
    c->OnGameOver();  // and the clock or a bear right after
    Step();
    c->getTarget(1);
    // Level 3 leads to 4 once; if each late report counted, the stored level would run on past it.
    EXPECT_EQ(engine.prefs().GetInt(keys::kCurrentRifleLevel), 4);
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameUp);
    EXPECT_EQ(EventCount("Complete"), 1);
    EXPECT_EQ(EventCount("Fail"), 0);
    // By now the screen is black and one loading object exists; about two seconds later the main
    // scene takes over. A second leaving sequence would show as a second loading object.
    StepSeconds(3.1);
    EXPECT_EQ(engine.FindObjectsOfType<LoadingStandIn>().size(), 1u);
    EXPECT_NEAR(c->outcomes.blacky->fadeAlpha(), 1, 1e-3f);
    StepSeconds(2.2);
    EXPECT_EQ(engine.scenes().activeName(), "Main");
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameUp);
    EXPECT_GT(engine.prefs().GetFloat(keys::kTimer), 3);
}

// ---------------------------------------------------------------------- game over, more time

TEST_F(HuntTest, a_bear_that_keeps_attacking_starts_one_failing_sequence) {
    BuildWithDocument("rifle", 1, LevelDocument({{3, 0, 1, 0, 0, 90}}));
    for (int frame = 0; frame < 150; ++frame) {
        c->OnGameOver();  // every frame of an attack
        Step();
    }
    EXPECT_EQ(EventCount("Fail"), 1);
    EXPECT_TRUE(c->outcomes.isTimer);
    EXPECT_TRUE(panel->activeSelf());
}

TEST_F(HuntTest, the_offer_counts_down_from_ten_and_then_the_hunt_leaves_for_the_main_menu) {
    // A time of 0 loses the hunt on the first clock frame, so the waits below can be measured from
    // the start.
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 0}}));
    Step();
    StepSeconds(0.95);
    EXPECT_FALSE(c->outcomes.isTimer);
    StepSeconds(1.1);
    ASSERT_TRUE(c->outcomes.isTimer);
    CloseAdvert();  // the countdown runs once the lost hunt's advert is closed
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(EventCount("Fail"), 1);
    EXPECT_EQ(EventCount("Fail_Level_00"), 1);
    std::vector<std::string> shown;
    // The frame limit turns a countdown that never finishes into a failed check and not an endless
    // loop.
    for (int frame = 0; frame < 11 * 60 && engine.FindObjectsOfType<LoadingStandIn>().empty(); ++frame) {
        Step();
        // Only changes of the text are recorded, so a number that is skipped or comes back makes
        // the list differ from the expected one.
        if (shown.empty() || shown.back() != countdown->text) shown.push_back(countdown->text);
    }
    std::vector<std::string> expected;
    // Eleven texts, since both 10 and 0 are shown.
    for (int s = 10; s >= 0; --s) expected.push_back(std::to_string(s) + " SEC");
    EXPECT_EQ(shown, expected);
    EXPECT_FALSE(c->outcomes.isTimer);
    StepSeconds(2.3);
    EXPECT_EQ(engine.scenes().activeName(), "Main");
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);
}

TEST_F(HuntTest, the_countdown_ring_empties_with_the_offer_and_is_full_again_for_a_later_one) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 0}}));
    StepSeconds(2.1);
    ASSERT_TRUE(c->outcomes.isTimer);
    CloseAdvert();
    // The ring shows the share of the ten seconds still left; after four seconds it has lost 0.4.
    EXPECT_NEAR(ring->fillAmount, c->outcomes.timeRemaining / 10, 0.01f);
    float before = ring->fillAmount;
    StepSeconds(4);
    EXPECT_NEAR(ring->fillAmount, c->outcomes.timeRemaining / 10, 0.01f);
    EXPECT_NEAR(before - ring->fillAmount, 0.4f, 0.02f) << "four of the ten seconds gone";
    // Calls the reward handler directly, which skips the video. The grant puts the offer back to
    // ten seconds, so the next loss starts from a full ring.
    c->GetMoreTimeCallBack({});
    c->OnGameOver();
    StepSeconds(2.1);
    CloseAdvert();
    EXPECT_NEAR(ring->fillAmount, 1, 0.01f) << "a second offer starts full";
}

TEST_F(HuntTest, the_clock_turns_red_in_its_last_ten_seconds_and_back_with_more_time) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 12}}));
    // The normal colour is given a value of its own, so that the checks can tell it from the
    // warning colour.
    c->hud.clockColor = Color{0.9f, 0.9f, 0.9f, 1};
    // 12 - 1.5 leaves about 10.5 seconds, still in the normal colour. Another 0.6 brings it to
    // about 9.9, which is below ten and turns the clock red.
    StepSeconds(1.5);
    EXPECT_EQ(clock->text, "0:10");
    EXPECT_EQ(clock->color, c->hud.clockColor);
    StepSeconds(0.6);
    EXPECT_EQ(clock->text, "0:09");
    EXPECT_EQ(clock->color, c->hud.warningColor);
    // Covers the rest of the clock and the two-second wait before the offer.
    StepSeconds(12);
    ASSERT_TRUE(c->outcomes.isTimer);
    CloseAdvert();
    c->GetMoreTimeCallBack({});
    Step();
    EXPECT_EQ(clock->text, "0:59");
    EXPECT_EQ(clock->color, c->hud.clockColor);
}

// A grant adds 60 seconds to whatever the clock held, here 0, and undoes the ending: the panel
// closes, the controls return and closing is cleared, so the hunt can be lost a second time.
TEST_F(HuntTest, more_time_resumes_the_hunt_at_one_minute_and_a_later_expiry_offers_again_from_ten) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 0}}));
    StepSeconds(2.1);
    ASSERT_TRUE(c->outcomes.isTimer);
    CloseAdvert();
    StepSeconds(3);  // the countdown is under way
    c->GetMoreTime();
    c->GetMoreTime();  // tapped twice: still one video, one reward
    EXPECT_TRUE(ads->rewardedVideoShowing());
    int frames = 0;
    while (c->outcomes.isTimer && frames++ < 3 * 60) Step();
    ASSERT_FALSE(c->outcomes.isTimer);
    EXPECT_NEAR(c->hud.time, 60, 0.02f);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(controls->activeSelf());
    EXPECT_FALSE(GamePlayController::isOver);
    // Unlike isOver, this flag is not taken back by the grant, and neither is the stored status
    // checked below.
    EXPECT_TRUE(GamePlayController::isGameOver);
    EXPECT_FALSE(c->closing());
    EXPECT_EQ(c->outcomes.timeRemaining, 10);
    Step();
    EXPECT_EQ(clock->text, "0:59");
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kGameOver);

    // About half a second of the minute is left, which already reads 0:00 and so counts as
    // expired.
    StepSeconds(59.5);
    EXPECT_TRUE(c->closing());
    frames = 0;
    while (!c->outcomes.isTimer && frames++ < 3 * 60) Step();
    ASSERT_TRUE(c->outcomes.isTimer);
    EXPECT_EQ(EventCount("Fail"), 2);
    CloseAdvert();
    Step();
    EXPECT_EQ(countdown->text, "10 SEC");
    EXPECT_NEAR(c->hud.time, 0, 1e-6f);
}

// The clock keeps its 45 seconds while the hunt is closing, so the grant makes 45 + 60 = 105. The
// few frames that run before the pause bring it just under that, and the cut-off fraction makes
// the text 1:44.
TEST_F(HuntTest, a_charging_animal_with_45_seconds_left_fails_and_a_grant_shows_one_forty_five) {
    BuildWithDocument("rifle", 1, LevelDocument({{3, 0, 1, 0, 0, 45}}));
    c->OnGameOver();
    StepSeconds(2.1);
    CloseAdvert();
    c->GetMoreTime();
    StepSeconds(2.1);
    ASSERT_FALSE(c->outcomes.isTimer);
    c->setPauseStatus(true);  // freeze the clock to read it
    Step();
    EXPECT_EQ(clock->text, "1:44");
    EXPECT_NEAR(c->hud.time, 105, 0.15f);
    c->setPauseStatus(false);
    // The grant must have cleared the closing state, or this second loss would be ignored and no
    // second Fail event would follow.
    c->OnGameOver();  // the bear is still next to the player
    EXPECT_TRUE(c->closing());
    StepSeconds(1.1);
    EXPECT_EQ(EventCount("Fail"), 2);
}

TEST_F(HuntTest, a_video_closed_early_grants_nothing_and_the_countdown_ends_the_hunt) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 0}}));
    StepSeconds(2.1);
    CloseAdvert();
    c->GetMoreTime();
    Step();
    // Closing a video before its end is something only the local mediation offers, so the test
    // needs the concrete type behind the interface.
    auto* local = dynamic_cast<LocalMediation*>(ads->mediation.get());
    ASSERT_NE(local, nullptr);
    local->CloseVideo();
    // More than the ten seconds of the offer, so the countdown has run out and the hunt is
    // leaving.
    StepSeconds(11);
    EXPECT_EQ(engine.FindObjectsOfType<LoadingStandIn>().size(), 1u);
    EXPECT_TRUE(GamePlayController::isOver);
    EXPECT_EQ(c->hud.time, 0);
}

TEST_F(HuntTest, without_the_facade_more_time_cannot_be_had) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 0}}), false);
    StepSeconds(2.1);
    c->GetMoreTime();
    // Longer than a rewarded video takes in the other tests but shorter than the ten-second offer,
    // so the panel is still open and no time has been added.
    StepSeconds(5);
    EXPECT_TRUE(c->outcomes.isTimer);
    EXPECT_EQ(c->hud.time, 0);
}

TEST_F(HuntTest, level_events_carry_the_player_level) {
    struct Case {
        int level;
        const char* event;
    };
    for (Case k : {Case{7, "Fail_Level_07"}, Case{12, "Fail_Level_12"}}) {
        engine.prefs().SetInt(keys::kCurrLvl, k.level);
        // The advert facade is built on the first pass only, and the second pass goes on using it.
        // The two levels show that the event name pads to two digits: 7 becomes 07 and 12 stays
        // 12.
        BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 30}}), ads == nullptr);
        c->OnGameOver();
        StepSeconds(1.1);
        EXPECT_EQ(EventCount(k.event), 1) << k.event;
    }
}

// --------------------------------------------------------------------------------------- pause

TEST_F(HuntTest, pause_then_main_leaves_with_status_none_and_the_time_spent_added_to_the_timer) {
    // An earlier total to add to: 100 + 3 seconds of hunting + 2 in the pause menu = 105.
    engine.prefs().SetFloat(keys::kTimer, 100);
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    StepSeconds(3);
    c->Hud("pause");
    EXPECT_TRUE(c->getPauseStatus());
    GameObject* menu = engine.Find("PauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->transform().parent(), &c->CanvasObj->transform());
    EXPECT_EQ(EventCount("Pause"), 1);
    StepSeconds(2);  // paused time counts as play time
    menu->GetComponent<PauseMenu>()->ClickButton("main");
    // The menu is gone only after the next frame, so the lookup has to wait for one.
    Step();
    EXPECT_EQ(engine.Find("PauseMenu"), nullptr);
    EXPECT_EQ(engine.prefs().GetString(keys::kGameStatus), values::kStatusNone);
    EXPECT_NEAR(engine.prefs().GetFloat(keys::kTimer), 105, 0.1f);
    EXPECT_EQ(EventCount("Home"), 1);
    EXPECT_EQ(EventCount("Home_Level_00"), 1);
    StepSeconds(2.3);
    EXPECT_EQ(engine.scenes().activeName(), "Main");
}

TEST_F(HuntTest, resume_closes_the_menu_and_the_clock_runs_again) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    Step();
    c->Hud("pause");
    // Resuming has to put the time scale back to 1 as well; clearing the pause alone would leave
    // the clock frozen.
    engine.time().timeScale = 0;  // as a pop-up dialog would leave it
    float before = c->hud.time;
    StepSeconds(1);
    engine.Find("PauseMenu")->GetComponent<PauseMenu>()->ClickButton("resume");
    Step();
    EXPECT_FALSE(c->getPauseStatus());
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_EQ(engine.Find("PauseMenu"), nullptr);
    StepSeconds(1);
    EXPECT_NEAR(c->hud.time, before - 1, 0.05f);
    // A button name that Hud does not know must leave the hunt running.
    c->Hud("other");
    EXPECT_FALSE(c->getPauseStatus());
}

// --------------------------------------------------------------------------------- background

TEST_F(HuntTest, a_hunt_sent_to_the_background_comes_back_in_its_pause_menu_with_the_clock_stopped) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    StepSeconds(1);
    // The pause menu is there on return without a single step, so no clock frame can slip in
    // between.
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    EXPECT_TRUE(c->getPauseStatus());
    GameObject* menu = engine.Find("PauseMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(EventCount("Pause"), 0) << "the player did not press pause";
    EXPECT_FALSE(ads->AdvertShowing()) << "and gets no advert for coming back";
    float before = c->hud.time;
    StepSeconds(2);
    EXPECT_EQ(c->hud.time, before);
    menu->GetComponent<PauseMenu>()->ClickButton("resume");
    StepSeconds(1);
    EXPECT_NEAR(c->hud.time, before - 1, 0.05f);
    EXPECT_EQ(engine.FindObjectsOfType<PauseMenu>().size(), 0u);
}

// The three situations in which going to the background must not open a menu: one is already open,
// the hunt has ended, or the tutorial is on screen.
enum class AwayState { Paused, Over, Tutorial };

struct HuntAway : HuntTest, ::testing::WithParamInterface<AwayState> {};

TEST_P(HuntAway, going_to_the_background_opens_no_second_menu_and_leaves_ended_hunts_and_the_tutorial_alone) {
    AwayState state = GetParam();
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    // Set in every case, as the flag is static and might still hold the value of an earlier hunt.
    GamePlayController::isOver = state == AwayState::Over;
    if (state == AwayState::Paused) c->Hud("pause");
    // A tutorial object that is present and active is enough for the controller to treat the
    // tutorial as running.
    if (state == AwayState::Tutorial) c->gameToturial = &engine.CreateObject("gameToturial");
    engine.NotifyPause(true);
    engine.NotifyPause(false);
    Step();
    // The single menu in the Paused case is the one opened by hand above.
    EXPECT_EQ(engine.FindObjectsOfType<PauseMenu>().size(), state == AwayState::Paused ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(States, HuntAway, ::testing::Values(AwayState::Paused, AwayState::Over, AwayState::Tutorial));

// On opening, the slider takes its value from the look controller and stores it; without a
// controller it keeps the stored value. Moving the slider then writes to both axes and to the
// preferences at once.
TEST_F(HuntTest, the_sensitivity_slider_takes_and_sets_the_look_controller_and_the_stored_value) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    engine.prefs().SetFloat(keys::kSens, 0.9f);
    c->Hud("pause");
    auto* menu = engine.Find("PauseMenu")->GetComponent<PauseMenu>();
    EXPECT_FLOAT_EQ(menu->SensitivitySlider->value(), 0.9f);  // no look controller: unchanged
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::kSens), 0.9f);
    menu->ClickButton("resume");
    // Lets the closed menu disappear, so that the next lookup finds the new one.
    Step();

    auto* look = engine.CreateObject("Look").AddComponent<MouseLooking>();
    Step();  // started: it took the stored 0.9
    // Differs from the stored 0.9, so the checks can tell which of the two the menu took.
    look->sensitivityX = look->sensitivityY = 0.7f;
    c->Hud("pause");
    menu = engine.Find("PauseMenu")->GetComponent<PauseMenu>();
    EXPECT_FLOAT_EQ(menu->SensitivitySlider->value(), 0.7f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::kSens), 0.7f);
    menu->SensitivitySlider->SetValue(1.2f);
    EXPECT_FLOAT_EQ(look->sensitivityX, 1.2f);
    EXPECT_FLOAT_EQ(look->sensitivityY, 1.2f);
    EXPECT_FLOAT_EQ(engine.prefs().GetFloat(keys::kSens), 1.2f);
}

// ----------------------------------------------------------------------------- score and hits

TEST_F(HuntTest, score_and_bonus_are_kept_for_the_result_screen) {
    // Both totals add up over the calls, 10 + 50 = 60 and 25 + 25 = 50, and are already in the
    // preferences while the hunt is still running.
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    c->getScore(10);
    c->getScore(50);
    c->addBonus(25);
    c->addBonus(25);
    EXPECT_EQ(score->text, "60");
    EXPECT_EQ(engine.prefs().GetInt(keys::kPlayerGameScore), 60);
    EXPECT_EQ(engine.prefs().GetInt(keys::kLevelBonus), 50);
}

TEST_F(HuntTest, one_shot_through_head_and_body_names_the_head_and_a_later_body_strike_its_own_zone) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    c->getHitPoint("Head");
    c->getHitPoint("Body");  // the same bullet's body strike, on the same frame
    EXPECT_EQ(hit->text, "Head Shot");
    // The head keeps its claim on the banner for one frame only; from the next frame on a body
    // strike counts as a new hit.
    Step(1);
    c->getHitPoint("Body");
    EXPECT_EQ(hit->text, "Body Shot");
}

TEST_F(HuntTest, two_head_shots_a_second_apart_hide_the_banner_two_seconds_after_the_first) {
    BuildWithDocument("rifle", 1, LevelDocument({{1, 0, 0, 0, 0, 90}}));
    c->getHitPoint("Head");
    EXPECT_EQ(hit->text, "Head Shot");
    StepSeconds(0.25);
    EXPECT_NEAR(hit->fadeAlpha(), 1, 1e-3f);
    StepSeconds(0.75);
    c->getHitPoint("Head");
    // 0.25 + 0.75 + 1.3 is 2.3 seconds after the first shot but only 1.3 after the second. The
    // banner is gone, so the second shot did not restart its two seconds.
    StepSeconds(1.3);
    EXPECT_LT(hit->fadeAlpha(), 0.05f);
}

// ------------------------------------------------------------------------------------ tutorial

TEST_F(HuntTest, the_first_run_tutorial_freezes_the_clock_while_animals_spawn_and_four_presses_end_it) {
    engine.prefs().SetString(keys::kCurrentSeries, "rifle");
    engine.prefs().SetInt(keys::kCurrentRifleLevel, 1);
    Build();
    GameObject& tutorial = engine.CreateObject("gameToturial");
    tutorial.SetActive(false);
    // The tutorial and its steps are handed over before the first Step, because setup decides
    // there whether to show them.
    c->gameToturial = &tutorial;
    for (int i = 0; i < 4; ++i) {
        GameObject& step = engine.CreateObject("step_" + std::to_string(i));
        step.SetActive(false);
        c->allSteps.emplace_back(&step);
    }
    Step();
    EXPECT_EQ(engine.time().timeScale, 0);
    EXPECT_TRUE(tutorial.activeSelf());
    EXPECT_TRUE(c->allSteps[0]->activeSelf());
    float start = c->hud.time;
    Step(10);
    EXPECT_EQ(c->hud.time, start);
    // Spawning goes by frames and not by scaled time; otherwise the player would leave the
    // tutorial and find no animals. Rifle level 1 has two deer and two rabbits.
    EXPECT_EQ(Count("Deer") + Count("Rabit"), 4);  // one per frame even while frozen
    for (int press = 1; press <= 3; ++press) {
        c->NextStep();
        EXPECT_TRUE(c->allSteps[static_cast<size_t>(press)]->activeSelf());
        EXPECT_FALSE(c->allSteps[static_cast<size_t>(press - 1)]->activeSelf());
    }
    // Three presses only move through the four steps. The fourth finds no further step, marks the
    // tutorial as done and starts time again.
    EXPECT_EQ(engine.prefs().GetInt(keys::kPheliDafa), 0);
    c->NextStep();
    EXPECT_EQ(engine.prefs().GetInt(keys::kPheliDafa), 1);
    EXPECT_EQ(engine.time().timeScale, 1);
    EXPECT_FALSE(tutorial.activeSelf());
}

// These flags are static and survive the hunt that set them. A leftover isOver would end the new
// hunt before it began, so building resets it without waiting for a step.
TEST_F(HuntTest, building_a_hunt_clears_what_an_earlier_hunt_left_but_remembers_a_lost_hunt) {
    GamePlayController::isOver = true;
    GamePlayController::isGameOver = true;
    game::wildlife::Animal::Alert = true;
    Build();
    EXPECT_FALSE(GamePlayController::isOver);
    EXPECT_FALSE(game::wildlife::Animal::Alert);
    EXPECT_TRUE(GamePlayController::isGameOver) << "a hunt lost since the program started stays lost";
}

// A herd bigger than the full-detail budget is thinned; no built-in level may be, or it would play
// differently from the way it was tuned.
TEST_F(HuntTest, every_built_in_level_has_no_more_animals_than_the_herd_steps_in_full_detail) {
    const int full = game::wildlife::HerdDetail{}.fullDetail;
    for (const char* series : {"rifle", "shotgun"}) {
        SCOPED_TRACE(series);
        // One build per series is enough, since the reader keeps all the levels of the document
        // and not just the chosen one.
        SetLevel(series, 1);
        Build(false);
        Step();
        // Without this check an empty table would pass, as the loop below would have nothing to
        // compare.
        ASSERT_EQ(c->reader.mylevel.size(), 14u);
        for (const auto& l : c->reader.mylevel) EXPECT_LE(l.animals.total(), full);
    }
}
