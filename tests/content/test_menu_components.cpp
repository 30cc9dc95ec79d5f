// The main scene's own components, in the scene as built: tabs wear the face of the page shown, the
// series panel shows the page of the series drawn, and the selected season's button is marked.
#include "menus/MenuFixture.h"

#include "content/menu/MenuArt.h"
#include "content/menu/SeasonMarks.h"
#include "content/menu/SeriesPages.h"
#include "content/menu/SettingsLayout.h"
#include "content/menu/TabFaces.h"

#include "platform/ui/UiFactory.h"

#include <functional>

using namespace platform;
using menu_testing::MenuTest;

namespace {

// Sets the preferences before a test calls Open, so that the menu is opened with them. The helpers
// read what a player would see: the face a tab wears and how opaque a page is.
struct MenuComponentsTest : MenuTest {
    MenuComponentsTest() {
        prefs().SetInt("PheliDafa", 2);  // a returning player: the menu stays up
        prefs().SetInt("curr_xp", 10);   // with the assault series open
    }
    /// "pressed" or "normal": the face the tab named `name` wears, after a frame.
    std::string Face(const std::string& panel, const std::string& name) {
        // The panel must be known to the fixture and carry a TabFaces; neither is checked here, so
        // a wrong name stops the test rather than giving a readable mismatch.
        auto* faces = panels.at(panel)->GetComponent<content::menu::TabFaces>();
        for (auto& tab : faces->tabs) {
            if (tab.face->gameObject().name != name) continue;
            // The sprite is compared by identity with the tab's own two faces. A third sprite
            // gives "<other>", and a missing tab "<no tab>", so a failed check says which it was.
            return tab.face->sprite == tab.pressed ? "pressed" : tab.face->sprite == tab.normal ? "normal" : "<other>";
        }
        return "<no tab>";
    }
    // Pages are shown and hidden by the alpha of their CanvasGroup, 1 for shown and 0 for hidden.
    float Alpha(const std::string& page) { return engine.Find(page)->GetComponent<CanvasGroup>()->alpha; }
};

}  // namespace

TEST_F(MenuComponentsTest, the_tab_of_the_page_shown_wears_the_pressed_face_however_the_page_was_chosen) {
    // Some cases click a tab and others call the store's methods directly, so the faces must
    // follow the page and not the click. The second case of each panel leaves the page chosen by
    // the first, which makes the faces change back. The lambdas capture nothing and get the
    // fixture as an argument.
    struct Case {
        const char* panel;
        std::function<void(MenuComponentsTest&)> choose;
        const char* pressed;
        const char* normal;
    } cases[] = {
        {"GunStore", [](MenuComponentsTest& t) { t.store->ShowShotgunTab(); }, "shotgunTab", "rifleTab"},
        {"GunStore", [](MenuComponentsTest& t) { t.store->displayRifleGun("M4A1"); }, "rifleTab", "shotgunTab"},
        {"GameStore", [](MenuComponentsTest& t) { t.Click("GoldPacksTab"); }, "GoldPacksTab", "CashPacksTab"},
        {"GameStore", [](MenuComponentsTest& t) { t.currency->showPack("CashPacks"); }, "CashPacksTab", "GoldPacksTab"},
        {"Tasks", [](MenuComponentsTest& t) { t.Click("achievements"); }, "achievements", "daily_tasks"},
        {"Tasks", [](MenuComponentsTest& t) { t.Click("game_tasks"); }, "daily_tasks", "achievements"},  // TASKS
        {"Settings", [](MenuComponentsTest& t) { t.Click("ControlsPageTab"); }, "ControlsPageTab", "SoundPageTab"},
        {"Settings", [](MenuComponentsTest& t) { t.Click("GamePageTab"); }, "GamePageTab", "ControlsPageTab"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel) + " " + c.pressed);
        gc->OpenMenu(c.panel);
        Step(1);
        c.choose(*this);
        StepSeconds(0.5);  // past any fade
        EXPECT_EQ(Face(c.panel, c.pressed), "pressed");
        EXPECT_EQ(Face(c.panel, c.normal), "normal");
    }
}

TEST_F(MenuComponentsTest, the_series_panel_shows_the_page_of_the_series_drawn_last) {
    Open();
    gc->OpenMenu("LevelSelection");
    Step(1);
    EXPECT_EQ(Alpha("SniperPage"), 1.0f);
    EXPECT_EQ(Alpha("AssaultPage"), 0.0f);
    // This works because the fixture stored enough experience for the assault series to be open.
    Click("AssaultSeriesBtn");
    Step(1);
    EXPECT_EQ(Alpha("SniperPage"), 0.0f);
    EXPECT_EQ(Alpha("AssaultPage"), 1.0f);
    // The gun store's PLAY draws the series of the gun it shows.
    store->displayRifleGun("M 107");
    store->GotoLevelSelection();
    Step(1);
    EXPECT_EQ(Alpha("SniperPage"), 1.0f);
    EXPECT_EQ(Alpha("AssaultPage"), 0.0f);
}

TEST_F(MenuComponentsTest, the_settings_panel_shows_one_page_at_a_time_the_one_whose_tab_was_pressed_last) {
    Open();
    gc->OpenMenu("Settings");
    Step(1);
    // Joins the names of all pages at full alpha. Two pages at once would give "SoundPage
    // GamePage" and none an empty string, so comparing with a single name also proves that the
    // others are hidden.
    auto shown = [&] {
        std::string on;
        for (const char* page : {"SoundPage", "ControlsPage", "GamePage"})
            if (Alpha(page) == 1.0f) on += std::string(on.empty() ? "" : " ") + page;
        return on;
    };
    EXPECT_EQ(shown(), "SoundPage") << "the first page opens first";
    // ControlsPage comes twice to press the tab of the page already shown: the page must stay, and
    // the press must still sound.
    for (const char* page : {"GamePage", "ControlsPage", "ControlsPage", "SoundPage"}) {
        // Emptied on each round, so that the count below covers this one click.
        engine.audio().ClearPlayed();
        Click(std::string(page) + "Tab");
        Step(1);
        EXPECT_EQ(shown(), page);
        EXPECT_EQ(engine.audio().played().size(), 1u) << "a tab clicks as every menu button does";
    }
    // Left and opened again: the page last chosen.
    Click("GamePageTab");
    // Opening another panel is what leaves Settings; the choice of GamePage has to survive that.
    gc->OpenMenu("MainMenu");
    gc->OpenMenu("Settings");
    Step(1);
    EXPECT_EQ(shown(), "GamePage");
    EXPECT_FALSE(engine.log().Contains("settings: no room", LogLevel::Error)) << "every row fits its page";
}

TEST_F(MenuComponentsTest, a_settings_column_with_no_room_left_for_a_row_says_which_and_where) {
    using namespace content::menu;
    Canvas& canvas = ui::MakeCanvas(engine, "Canvas");
    MenuArt art;
    // The layout is given `art`, which is declared first and therefore destroyed after it.
    SettingsLayout layout(art, canvas.gameObject(), engine.log(), {});
    SettingsLayout::Page page = layout.AddPage("CrowdedPage", "CROWDED");
    // Four switches, fits0 to fits3, are what the column takes without an error. A change to the
    // row height or the spacing can move that limit, and this number with it.
    for (int i = 0; i < 4; ++i) page.left.Switch("fits" + std::to_string(i), "Fits", [](bool) {});
    EXPECT_EQ(engine.log().ErrorCount(), 0);
    // The fifth row is the one that must be reported, with both its own name and the page's in the
    // message.
    page.left.Switch("oneTooMany", "One too many", [](bool) {});
    EXPECT_TRUE(engine.log().Contains("no room left for oneTooMany on the page CrowdedPage", LogLevel::Error));
}

TEST_F(MenuComponentsTest, only_the_selected_seasons_button_is_marked) {
    Open();
    for (const char* season : {"snow", "spring", "autumn"}) {
        SCOPED_TRACE(season);
        Click(season);
        Step(1);
        // All three marks are checked after each click: with "snow" chosen, snowMark is on while
        // springMark and autumnMark are off. Marks that are off are inactive, hence the search
        // that includes them.
        for (const char* other : {"snow", "spring", "autumn"})
            EXPECT_EQ(engine.FindIncludingInactive(std::string(other) + "Mark")->activeSelf(),
                      std::string(other) == season)
                << other;
    }
    // A season that is not offered marks none.
    seasons->setValues("winter");
    Step(1);
    // Autumn was the last season clicked, so its mark has to go out here and not merely stay off.
    for (const char* other : {"snow", "spring", "autumn"})
        EXPECT_FALSE(engine.FindIncludingInactive(std::string(other) + "Mark")->activeSelf()) << other;
}
