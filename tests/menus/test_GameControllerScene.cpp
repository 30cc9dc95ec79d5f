// The main menu controller in the real main scene: its panels and their back navigation, the exit
// dialog and the back key, the assault series' cover, the result panel, the first run and the frame rate.
#include "menus/MenuFixture.h"

#include "platform/App.h"
#include "platform/Scenes.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <limits>

using namespace platform;
using menu_testing::MenuTest;

TEST_F(MenuTest, fresh_install_shows_level_one_the_first_target_and_the_seeded_wallet) {
    Open();
    EXPECT_EQ(gc->lvlTxt->text, "1");
    EXPECT_EQ(gc->xpText->text, "0/100");  // the first player level needs 100
    EXPECT_EQ(gc->cashTxt->text, "1500");
    EXPECT_EQ(gc->goldTxt->text, "100");
    EXPECT_EQ(gc->scoreTxt->text, "0");
    EXPECT_FLOAT_EQ(gc->xpBar->fillAmount, 0.0f);
    // The default of -1 tells a stored 0 from a missing key, which would otherwise read the same.
    EXPECT_EQ(prefs().GetInt("hunt", -1), 0);
    for (const char* counter : {"Daily_Deer_kills", "Daily_Bear_kills", "Daily_Rhino_kills", "Daily_Rabit_kills",
                                "Game_Deer_kills", "Game_Bear_kills", "Game_Rhino_kills", "Game_Rabit_kills"}) {
        EXPECT_TRUE(prefs().HasKey(counter)) << counter;
        EXPECT_EQ(prefs().GetInt(counter, -1), 0) << counter;
    }
    // Score is summed, never seeded: it reads 0 while absent.
    EXPECT_FALSE(prefs().HasKey("player_score") && prefs().GetInt("player_score") != 0);
    EXPECT_EQ(Shown(), "MainMenu");
    EXPECT_FALSE(Visible("DailyTasks"));
    EXPECT_FALSE(Visible("GameAch"));
}

TEST_F(MenuTest, back_follows_the_navigation_graph) {
    struct Case {
        const char* shown;
        const char* after;
    } cases[] = {
        {"MissionSelection", "MainMenu"},
        {"LevelSelection", "MissionSelection"},
        {"Tasks", "MainMenu"},
        {"GunStore", "LevelSelection"},
        {"GameStore", "MainMenu"},
        {"Settings", "MainMenu"},
    };
    Open();
    for (const Case& c : cases) {
        // Goes straight to the panel, so each row tests one step back and does not depend on the
        // way there.
        gc->OpenMenu(c.shown);
        gc->Back();
        EXPECT_EQ(Shown(), c.after) << "Back from " << c.shown;
        EXPECT_EQ(Count("Exit"), 0);
    }
}

TEST_F(MenuTest, back_on_the_main_menu_offers_the_exit_dialog_once_and_logs_the_event) {
    // Asks for the ads before opening, since the exit event is read from them below.
    withAds = true;
    Open();
    gc->Back();
    game::menus::PopUp* exit = Dialog("Exit");
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->title->text, "Exit");
    EXPECT_EQ(exit->msg->text, "Do you want to exit?");
    EXPECT_EQ(exit->buttonText->text, "Yes");
    EXPECT_EQ(exit->action, "quit");
    EXPECT_EQ(&exit->transform().parent()->gameObject(), &gc->gameObject());
    // The dialog is still open at this second call. It must not bring up another one or log the
    // event again; both counts below stay at 1.
    gc->Back();
    EXPECT_EQ(Count("Exit"), 1);
    auto& events = ads->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ExitButton"), 1);
}

TEST_F(MenuTest, back_passes_over_a_shown_panel_it_does_not_know) {
    Open();
    CanvasGroup& extra = ui::MakePanel(*root, "Credits");
    // Put in front of the known panels, so a search from the start of the list meets it before
    // Tasks.
    gc->Menues.insert(gc->Menues.begin(), &extra.gameObject());
    gc->OpenMenu("Tasks");
    // Shown after OpenMenu, so it is visible together with Tasks. Back has to skip it and still
    // take the step from Tasks to the main menu.
    extra.Show(true);
    gc->Back();
    EXPECT_TRUE(Visible("MainMenu"));
}

TEST_F(MenuTest, the_back_key_goes_back_one_step_and_offers_the_exit_dialog_on_the_main_menu) {
    // With ads present an event sent by the key would be recorded, so the count of 0 at the end
    // means something.
    withAds = true;
    Open();
    struct Case {
        const char* from;
        const char* to;
    };
    for (Case k : {Case{"GunStore", "LevelSelection"}, Case{"LevelSelection", "MissionSelection"},
                   Case{"MissionSelection", "MainMenu"}, Case{"Tasks", "MainMenu"}, Case{"GameStore", "MainMenu"},
                   Case{"Settings", "MainMenu"}}) {
        gc->OpenMenu(k.from);
        ReleaseKey("escape");
        EXPECT_EQ(Shown(), k.to) << k.from;
        EXPECT_EQ(Count("Exit"), 0) << k.from;
    }
    // The last row already ends here; opening it again makes the next key press start from the
    // main menu whatever the table holds.
    gc->OpenMenu("MainMenu");
    ReleaseKey("escape");
    ASSERT_EQ(Count("Exit"), 1);
    EXPECT_EQ(Dialog("Exit")->action, "quit");
    // On an open dialog the key closes it.
    ReleaseKey("escape");
    // The dialog is given time to close before it is counted as gone. The key was used up by the
    // dialog, so the menu beneath has not moved.
    StepSeconds(0.3);
    EXPECT_EQ(Count("Exit"), 0);
    EXPECT_EQ(Shown(), "MainMenu");
    // The key path sends no analytics event.
    auto& events = ads->events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ExitButton"), 0);
}

TEST_F(MenuTest, the_assault_series_opens_at_three_experience) {
    // The values on either side of the threshold: 2 keeps the cover, 3 takes it away.
    for (int xp : {2, 3}) {
        SCOPED_TRACE(xp);
        // The old scene is removed and the experience stored before the new one opens, because the
        // cover is decided from the stored value.
        engine.UnloadSceneObjects();
        prefs().SetInt("curr_xp", xp);
        Open();
        bool open = xp >= 3;
        EXPECT_EQ(lockPanel->activeSelf(), !open);
        EXPECT_EQ(gc->assaultButton->interactable, open);
        EXPECT_EQ(assaultEntry->activeSelf(), open);
    }
}

TEST_F(MenuTest, the_assault_series_opens_when_the_collected_experience_reaches_three_and_stays_open) {
    prefs().SetInt("curr_xp", 0);
    Open();
    ASSERT_TRUE(lockPanel->activeSelf());
    // 5 passes the threshold of 3 but not the level target of 100, so no level-up takes part in
    // opening the series here.
    gc->UpdateXP(5);  // a won level's experience, collected on the result screen
    EXPECT_FALSE(lockPanel->activeSelf()) << "open at once, not at the next visit";
    EXPECT_TRUE(gc->assaultButton->interactable);
    EXPECT_TRUE(assaultEntry->activeSelf());

    // A level-up starts the experience again from its remainder: the series stays open.
    engine.UnloadSceneObjects();
    // Level 2 with no experience is what a level-up exactly at the target leaves. Looking at the
    // experience alone would close the series again, so the level has to count too.
    prefs().SetInt("curr_lvl", 2);
    prefs().SetInt("curr_xp", 0);
    Open();
    EXPECT_FALSE(lockPanel->activeSelf());
    EXPECT_TRUE(gc->assaultButton->interactable);
}

TEST_F(MenuTest, a_finished_hunt_brings_its_result_panel_once) {
    // A null status stands for a missing key, which must bring no panel, just like "NONE".
    struct Case {
        const char* status;
        bool panel;
    } cases[] = {{"GameUp", true}, {"GameOver", true}, {"NONE", false}, {nullptr, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status ? c.status : "absent");
        engine.UnloadSceneObjects();
        // Preferences outlive the scene, so the status of the row before is removed first;
        // otherwise the row without a status would not test an absent key.
        prefs().DeleteKey("GameStatus");
        if (c.status) prefs().SetString("GameStatus", c.status);
        prefs().SetInt("PheliDafa", 2);
        Open();
        GameObject* result = engine.Find("GameUp Menu");
        EXPECT_EQ(result != nullptr, c.panel);
        if (result) {
            EXPECT_EQ(result->transform().parent(), &gc->transform());
        }
        // The result lies over the main menu and is not one of its panels, so the shown panel is
        // the same with it or without it.
        EXPECT_EQ(Shown(), "MainMenu");
    }
}

TEST_F(MenuTest, the_result_card_and_a_dialog_hide_the_menu_under_them) {
    // The screen around them is dimmed; the cards themselves are opaque, or the menu's bright title
    // shows through their words.
    for (const char* status : {"GameUp", "GameOver"}) {
        SCOPED_TRACE(status);
        engine.UnloadSceneObjects();
        prefs().SetString("GameStatus", status);
        prefs().SetInt("PheliDafa", 2);
        Open();
        GameObject* result = engine.Find("GameUp Menu");
        ASSERT_NE(result, nullptr);
        // An alpha of 1 is fully opaque, so nothing beneath the card can be seen through it.
        EXPECT_EQ(result->transform().Find("card")->gameObject().GetComponent<Image>()->color.a, 1);
    }
    // The scene of the last status is still open, so the dialog comes up on top of a result card
    // and both can be checked together.
    ASSERT_NE(gc->ShowExitDialog(), nullptr);
    Step();
    int cards = 0;
    // Collects the cards by name over the whole scene, so any active image called "card" has to be
    // opaque, whichever panel it belongs to.
    for (Image* image : engine.FindObjectsOfType<Image>())
        if (image->gameObject().name == "card" && image->gameObject().activeInHierarchy()) {
            ++cards;
            EXPECT_EQ(image->color.a, 1) << image->gameObject().transform().parent()->gameObject().name;
        }
    // Keeps the loop from passing for want of anything to check.
    EXPECT_GE(cards, 2) << "the result card and the dialog's";
}

TEST_F(MenuTest, the_first_run_goes_into_the_hunt_through_the_loading_screen) {
    // Stage 0 is a player who has never been in the hunt and is the one stage that starts it; 1
    // and 2 stay in the menu.
    for (int stage : {0, 1, 2}) {
        SCOPED_TRACE(stage);
        engine.UnloadSceneObjects();
        prefs().SetInt("PheliDafa", stage);
        // Build and not Open: the loading screen is looked for before a frame has run, while it is
        // still in the scene.
        Build();
        auto* loading = engine.FindObjectOfType<game::menus::Loading>();
        EXPECT_EQ(loading != nullptr, stage == 0);
        if (loading) {
            // The loading screen carries the name of the scene it leads to.
            EXPECT_EQ(loading->levelNamee, "GamePlay");
            EXPECT_EQ(loading->transform().parent(), &gc->transform());
        }
        Step(1);
    }
}

TEST_F(MenuTest, the_menu_does_not_wait_for_vertical_sync) {
    // Set to something other than the expected 0 beforehand, so the 0 found afterwards must come
    // from the menu.
    engine.app().vSyncCount = 1;
    Open();
    EXPECT_EQ(engine.app().vSyncCount, 0);
}

TEST_F(MenuTest, the_menu_draws_at_30_frames_a_second_between_touches_and_the_next_scene_does_not) {
    Open();
    // The lower rate is held in a setting of the application, not of the scene, so it has to be
    // taken back when the menu goes.
    EXPECT_EQ(engine.app().idleFrameRate, game::menus::GameController::kIdleFrameRate);
    EXPECT_EQ(engine.app().FrameRateCap(), 30);
    // An empty scene sets no rate of its own, so the 0 found after the change comes from leaving
    // the menu.
    engine.scenes().Add("Elsewhere", [](Engine&) {});
    ASSERT_TRUE(engine.scenes().LoadImmediately("Elsewhere"));
    EXPECT_EQ(engine.app().idleFrameRate, 0);
    // With no idle rate set, the cap is the normal target rate again.
    EXPECT_EQ(engine.app().FrameRateCap(), engine.app().targetFrameRate);
}
