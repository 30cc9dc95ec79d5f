/*
 * Drives the play menu directly and checks what it draws, what it stores in the preferences and
 * what it hands to the hunt. A test stores its keys first, then calls Open, or calls Build,
 * disables the store and steps once where the store's start would choose a series of its own.
 * After a later change to keys or tables, Load or ShowSeries draws the panel again and PlayGame
 * hands the drawn level over. CurrentSeries is stored again before each direct Load, because that
 * key decides which series is drawn.
 */
#include "DownloadedCopies.h"
#include "menus/MenuFixture.h"

using namespace platform;
using menu_testing::MenuTest;

namespace {

struct PlayModesTest : MenuTest {
    // The position in GameSeries decides which series is which: 0 is the sniper series, 1 the
    // assault series. Both accessors return references into modes, so a test can change a level
    // table in place and the next Load or PlayGame works with the changed entry.
    game::menus::series& Sniper() { return modes->GameSeries[0]; }
    game::menus::series& Assault() { return modes->GameSeries[1]; }
    /// Which of its series' two faces the gun button wears.
    std::string EquipLook(game::menus::series& s) {
        // Compares the shown sprite with the series' own two sprites, so the answer does not
        // depend on what the pictures are called. Any third sprite gives a word that no test
        // expects and that reads clearly in a failure.
        auto* image = s.equipBtn->gameObject().GetComponent<Image>();
        return image->sprite == s.equip ? "equip" : image->sprite == s.equiped ? "equiped" : "<other>";
    }
};

}  // namespace

TEST_F(PlayModesTest, the_first_start_shows_level_one_of_the_sniper_series_and_play_waits_for_a_gun) {
    prefs().SetString("current_rifle", "none");
    // Build and Step are separate calls here so that the store can be disabled before the first
    // frame runs its start.
    Build();
    store->SetEnabled(false);  // its start would show the assault page and store "shotgun"
    Step(1);
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "rifle");
    EXPECT_EQ(modes->seriesName, "rifle");
    EXPECT_EQ(prefs().GetInt("CurrentRifleLevel"), 1);
    // The test stores neither level key, yet both come out as 1, the assault one too, although its
    // panel is not drawn.
    EXPECT_EQ(prefs().GetInt("CurrentShotgunLevel"), 1);
    EXPECT_EQ(modes->size, 14);
    EXPECT_EQ(Sniper().panel_title_series->text, "Sniper Series");
    EXPECT_EQ(Sniper().panel_currentLevelText->text, "1/14");
    EXPECT_EQ(Sniper().currentLevel_info->text, "1/14");
    // Levels count from 1 but the tables from 0, so level 1 reads entry 0 of each table.
    EXPECT_EQ(Sniper().panel_currentObjText->text, Sniper().level_objectives[0]);
    EXPECT_EQ(Sniper().panel_currentCashRewardText->text, std::to_string(Sniper().level_reward_cash[0]));
    EXPECT_EQ(Sniper().panel_currentGoldRewardText->text, std::to_string(Sniper().level_reward_gold[0]));
    EXPECT_EQ(Sniper().panel_currentGunText->text, "Required MK 11");
    EXPECT_EQ(Sniper().panel_currentGun->sprite->name, "MK 11");
    EXPECT_EQ(modes->gunName, "MK 11");
    // The required gun is named and pictured even though the player has none; the stored "none" is
    // what keeps play disabled and the button on its "equip" face.
    EXPECT_FALSE(modes->PlayGameBtn->interactable);
    EXPECT_EQ(EquipLook(Sniper()), "equip");
    EXPECT_EQ(Assault().panel_title_series->text, "") << "only the current series is drawn";
}

TEST_F(PlayModesTest, any_equipped_gun_of_the_series_enables_play) {
    prefs().SetString("current_rifle", "M 107");  // not the level's required MK 11
    Open();
    EXPECT_TRUE(modes->PlayGameBtn->interactable);
    EXPECT_EQ(Sniper().panel_currentGunText->text, "Required MK 11");
    EXPECT_EQ(EquipLook(Sniper()), "equiped");
    prefs().SetString("current_rifle", "none");
    // Load draws the series named by this key, so it is stored again to make sure the sniper panel
    // is the one redrawn with the gun now missing.
    prefs().SetString("CurrentSeries", "rifle");
    modes->Load();
    EXPECT_FALSE(modes->PlayGameBtn->interactable);
}

TEST_F(PlayModesTest, the_weather_icon_follows_the_series_weather) {
    Open();
    for (auto [weather, icon] :
         {std::pair{"sunny", "sunny"}, std::pair{"cloudy", "cloudy"}, std::pair{"foggy", "cloudy"}}) {
        // Load derives the icon from weatherName, so changing the word in place and drawing again
        // is enough, without a level document. Foggy has no icon of its own and shares the cloudy
        // one.
        Sniper().weatherName = weather;
        prefs().SetString("CurrentSeries", "rifle");
        modes->Load();
        EXPECT_EQ(Sniper().weatherIcon->sprite->name, icon) << weather;  // an unknown word keeps the icon
    }
}

TEST_F(PlayModesTest, play_on_the_assault_series_hands_the_levels_rewards_to_the_hunt) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetInt("CurrentShotgunLevel", 5);
    prefs().SetString("CurrentSeries", "shotgun");
    prefs().SetString("current_shotgun", "AK 47");
    Open();
    ASSERT_EQ(modes->seriesName, "shotgun");
    EXPECT_EQ(Assault().panel_currentLevelText->text, "5/14");
    modes->PlayGame();
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "shotgun");
    // Level 5 is entry 4 of each table. Using at() makes a table that is too short fail with an
    // exception instead of reading past its end.
    EXPECT_EQ(prefs().GetInt("CashReward"), Assault().level_reward_cash.at(4));
    EXPECT_EQ(prefs().GetInt("GoldReward"), Assault().level_reward_gold.at(4));
    EXPECT_EQ(prefs().GetInt("XpReward"), Assault().xp.at(4));
    EXPECT_EQ(prefs().GetInt("CashReward"), 540);  // the built-in assault document's level 5
    // No Step runs after PlayGame, so the loading object must already exist, under gc, when the
    // call returns.
    auto* loading = engine.FindObjectOfType<game::menus::Loading>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->levelNamee, "GamePlay");
    EXPECT_EQ(loading->transform().parent(), &gc->transform());
}

TEST_F(PlayModesTest, play_stores_the_series_last_drawn_not_the_one_stored_since) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetString("current_rifle", "MK 11");
    Open();
    // Something stored another series after the panel drew the sniper series.
    prefs().SetString("CurrentSeries", "shotgun");
    // PlayGame goes by the series the panel shows, not by the key. It overwrites the stored
    // "shotgun" with "rifle" and takes the reward from sniper level 1, entry 0, so the player gets
    // the hunt that was on the screen.
    modes->PlayGame();
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "rifle");
    EXPECT_EQ(prefs().GetInt("CashReward"), Sniper().level_reward_cash.at(0));
}

TEST_F(PlayModesTest, each_play_adds_the_time_spent_in_the_menu) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetFloat("Timer", 10);
    Open();
    StepSeconds(3);
    modes->PlayGame();
    // The timer accumulates: 10 stored plus about 3 seconds in the menu gives about 13. The lower
    // bound below is needed because this check alone would also pass if the level time had stayed
    // at zero.
    EXPECT_NEAR(prefs().GetFloat("Timer"), 10 + engine.time().timeSinceLevelLoad, 1e-3);
    EXPECT_GT(prefs().GetFloat("Timer"), 12.9f);
}

TEST_F(PlayModesTest, another_stored_series_draws_nothing) {
    Open();
    std::string title = Sniper().panel_title_series->text;
    // Redrawing the same title would look like no drawing at all, so a marker text is put in its
    // place; it survives only if Load leaves the panel alone.
    Sniper().panel_title_series->text = "untouched";
    prefs().SetString("CurrentSeries", "bow");
    modes->Load();
    EXPECT_EQ(Sniper().panel_title_series->text, "untouched");
    EXPECT_EQ(Assault().panel_title_series->text, "");
}

TEST_F(PlayModesTest, a_stored_level_outside_the_series_is_shown_and_played_as_level_one) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetString("current_shotgun", "AK 47");
    Open();
    // Valid levels run from 1 to 14, so 0 and 15 lie just outside either end, while -3 and 99 lie
    // well beyond.
    for (int stored : {0, 15, -3, 99}) {
        SCOPED_TRACE(stored);
        // Cleared in each round so that the warning found below comes from this stored level and
        // not from an earlier one.
        engine.log().Clear();
        prefs().SetInt("CurrentShotgunLevel", stored);
        prefs().SetString("CurrentSeries", "shotgun");
        modes->Load();
        EXPECT_TRUE(engine.log().Contains("starting at level 1", LogLevel::Warning));
        EXPECT_EQ(Assault().panel_currentLevelText->text, "1/14");
        // Stored again so that PlayGame meets the bad level itself, whatever Load made of it.
        // PlayGame must then write 1 back and hand over the reward of entry 0.
        prefs().SetInt("CurrentShotgunLevel", stored);
        modes->PlayGame();
        EXPECT_EQ(prefs().GetInt("CurrentShotgunLevel"), 1);
        EXPECT_EQ(prefs().GetInt("CashReward"), Assault().level_reward_cash.at(0));
        EXPECT_EQ(engine.FindObjectsOfType<game::menus::Loading>().size(), 1u) << "the hunt is on its way";
        // The loading object is removed and a frame run, so that the next round again counts
        // exactly one.
        for (auto* loading : engine.FindObjectsOfType<game::menus::Loading>()) engine.Destroy(&loading->gameObject());
        Step(1);
    }
}

TEST_F(PlayModesTest, a_negative_level_reward_is_refused_and_handed_over_as_nothing) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetString("current_rifle", "MK 11");
    Open();
    // Just the cash entry is made negative. The cash is handed over as 0 with an error in the log,
    // while the gold of the same level still arrives, so one refused reward does not stop the
    // others.
    Sniper().level_reward_cash[0] = -900;
    modes->PlayGame();
    EXPECT_EQ(prefs().GetInt("CashReward"), 0);
    EXPECT_EQ(prefs().GetInt("GoldReward"), Sniper().level_reward_gold[0]);
    EXPECT_TRUE(engine.log().Contains("-900 is refused", LogLevel::Error));
}

TEST_F(PlayModesTest, play_hands_the_series_and_the_rewards_over_in_one_commit) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetString("current_rifle", "MK 11");
    Open();
    // A single commit means the store cannot be left with the new series but the rewards of an
    // earlier hunt, or the reverse.
    EXPECT_EQ(CommitsDuring([&] { modes->PlayGame(); }), 1);
}

TEST_F(PlayModesTest, a_required_gun_without_a_picture_leaves_the_gun_and_play_as_they_were) {
    prefs().SetString("current_rifle", "none");
    Open();
    ASSERT_FALSE(modes->PlayGameBtn->interactable);
    // The equipped MK 11 would normally enable play, so a button that is still disabled shows that
    // Load left it alone. The text still reads "Required MK 11" from the first drawing, not the
    // crossbow's name.
    Sniper().level_gun_type[0] = "Crossbow";
    prefs().SetString("current_rifle", "MK 11");
    prefs().SetString("CurrentSeries", "rifle");
    modes->Load();
    EXPECT_FALSE(modes->PlayGameBtn->interactable);
    EXPECT_EQ(Sniper().panel_currentGunText->text, "Required MK 11");
}

TEST_F(PlayModesTest, the_gun_button_opens_the_store_on_the_required_gun) {
    struct Case {
        const char* series;
        const char* equipped;  // of that series
        const char* expected;
    } cases[] = {{"rifle", "none", "MK 11"}, {"rifle", "M 107", "MK 11"}, {"shotgun", "none", "AK 47"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.series) + " " + c.equipped);
        // Each case gets a newly built menu, so neither the store's page nor the selected gun
        // carries over from the case before.
        engine.UnloadSceneObjects();
        prefs().SetString("CurrentSeries", c.series);
        prefs().SetString(std::string(c.series) == "rifle" ? "current_rifle" : "current_shotgun", c.equipped);
        Open();
        // Leaves the main menu showing first, so that finding "GunStore" afterwards is the work of
        // BtnAction.
        gc->OpenMenu("MainMenu");
        modes->BtnAction();
        EXPECT_EQ(Shown(), "GunStore");
        // The second case separates the required gun from the equipped one: with M 107 equipped,
        // the store must still open on MK 11.
        EXPECT_EQ(store->CurrentGunName->text, c.expected);
        EXPECT_EQ(store->isRifles, std::string(c.series) == "rifle");
        EXPECT_EQ(prefs().GetString("CurrentSeries"), c.series);
    }
}

TEST_F(PlayModesTest, the_assault_document_replaces_the_assault_tables) {
    Open();
    std::string doc = "<S><L>";
    for (int i = 1; i <= 14; ++i) {
        // Level i pays i * 10 in cash, so each entry can be told from its neighbours; level 14
        // pays 140 and is read back from entry 13.
        doc += "<Level><number>" + std::to_string(i) + "</number><reward_cash>" + std::to_string(i * 10) +
               "</reward_cash>";
        // Level 3 has no gun element. Its entry 2 must become empty while entry 3, level 4, keeps
        // its gun, which shows that a missing element does not shift the later levels.
        if (i != 3) doc += "<gun>AK 47</gun>";
        doc += std::string("<weather>") + (i == 14 ? "cloudy" : "sunny") + "</weather></Level>";
    }
    doc += "</L></S>";
    EXPECT_TRUE(modes->readingDataShotgun(doc));
    EXPECT_EQ(modes->size, 14);
    EXPECT_EQ(Assault().level_number.size(), 14u);
    EXPECT_EQ(Assault().level_reward_cash[13], 140);
    EXPECT_EQ(Assault().level_gun_type[2], "");
    EXPECT_EQ(Assault().level_gun_type[3], "AK 47");
    // The document has no gold elements, so a missing reward reads as 0.
    EXPECT_EQ(Assault().level_reward_gold[5], 0);
    EXPECT_EQ(Assault().weatherName, "cloudy");  // the later level's word wins
    // The sniper document counts only.
    EXPECT_TRUE(modes->readingDataRifle("<S><L><a/><b/><c/></L></S>"));
    // Both readers set the same size field. The sniper reader counts the three children of L
    // whatever their names are, and leaves its 14-entry tables as they were.
    EXPECT_EQ(modes->size, 3);
    EXPECT_EQ(Sniper().level_number.size(), 14u);
    // A malformed number ends the pass; what was read before stays.
    EXPECT_FALSE(
        modes->readingDataShotgun("<S><L><Level><number>1</number></Level><Level><number>x</number></Level></L></S>"));
    EXPECT_EQ(Assault().level_number[0], 1);
}

TEST_F(PlayModesTest, a_series_tab_clicks_stores_its_series_and_draws_it) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetInt("curr_xp", 10);  // the assault series is open
    prefs().SetString("current_shotgun", "AK 47");
    Open();
    ASSERT_EQ(modes->seriesName, "rifle");
    // Forgets the sounds played so far, so that the count below covers the tab's click alone.
    engine.audio().ClearPlayed();
    Click("AssaultSeriesBtn");
    EXPECT_EQ(prefs().GetString("CurrentSeries"), "shotgun");
    EXPECT_EQ(modes->seriesName, "shotgun");
    EXPECT_EQ(Assault().panel_title_series->text, "Assault Series");
    EXPECT_EQ(PlayedCount(modes->click->name), 1);
    Click("SniperSeriesBtn");
    EXPECT_EQ(modes->seriesName, "rifle");
    EXPECT_EQ(Sniper().panel_title_series->text, "Sniper Series");
}

TEST_F(PlayModesTest, both_tabs_show_their_series_level_whichever_series_the_menu_opens_on) {
    prefs().SetInt("PheliDafa", 2);
    prefs().SetInt("curr_xp", 10);  // the assault series is open
    prefs().SetString("current_shotgun", "AK 47");
    prefs().SetInt("CurrentRifleLevel", 3);
    prefs().SetInt("CurrentShotgunLevel", 5);
    prefs().SetString("CurrentSeries", "shotgun");
    Build();
    store->SetEnabled(false);  // its start would choose a series of its own
    Step(1);
    ASSERT_EQ(modes->seriesName, "shotgun");
    // The two levels differ on purpose: with 3 and 5, swapped labels would fail. The sniper label
    // must be filled even though the menu opened on the assault series.
    EXPECT_EQ(Sniper().currentLevel_info->text, "3/14");
    EXPECT_EQ(Assault().currentLevel_info->text, "5/14");
    Click("SniperSeriesBtn");
    EXPECT_EQ(Sniper().currentLevel_info->text, "3/14");
    EXPECT_EQ(Assault().currentLevel_info->text, "5/14");
}

TEST_F(PlayModesTest, the_objective_follows_the_level_table_the_hunt_will_use) {
    struct Case {
        const char* document;
        std::string from, to;
        const char* series;
        const char* objective;
    };
    // Each case replaces one piece of a level document in a version 2 copy. The rifle level goes
    // from 2 to 5 deer and reads "Hunt 5 deer"; the shotgun level becomes 3 deer and 2 stags,
    // which is worded as their sum, "Hunt 5 animals".
    const Case cases[] = {
        {"RifleLevels", "<deer>2</deer><stag>0</stag>", "<deer>5</deer><stag>0</stag>", "rifle", "Hunt 5 deer"},
        {"ShotgunLevels", "<deer>3</deer><stag>0</stag>", "<deer>3</deer><stag>2</stag>", "shotgun", "Hunt 5 animals"},
    };
    // The copies are stored before Build, so the menu finds them when it starts.
    for (const Case& c : cases)
        testing_support::StoreDownloaded(engine, c.document,
                                         testing_support::VersionedCopy(engine, c.document, 2, c.from, c.to));
    prefs().SetInt("PheliDafa", 2);
    prefs().SetInt("curr_xp", 10);  // the assault series is open
    prefs().SetString("current_shotgun", "AK 47");
    Build();
    store->SetEnabled(false);
    Step(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.series);
        modes->ShowSeries(c.series);
        game::menus::series& s = std::string(c.series) == "rifle" ? Sniper() : Assault();
        EXPECT_EQ(s.panel_currentObjText->text, c.objective);
    }
    // A level the update left as it was keeps the same words.
    prefs().SetInt("CurrentRifleLevel", 2);
    // ShowSeries draws the newly stored level 2. Its words still name both kinds of animal, where
    // the changed assault level gives just a total.
    modes->ShowSeries("rifle");
    EXPECT_EQ(Sniper().panel_currentObjText->text, "Hunt 2 deer and 1 stag");
}
