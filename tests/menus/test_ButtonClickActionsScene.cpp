// The menu buttons and the sound settings in the real main scene: the button table's panels, clicks,
// dialogs, links and scene loads, and the sound switch reaching every effect of the menus.
#include "menus/MenuFixture.h"

#include "platform/App.h"
#include "platform/Scenes.h"

#include <algorithm>

using namespace platform;
using menu_testing::MenuTest;

namespace {

/// An audio device that notes, for every sound, which panel was shown and how many analytics events
/// had been logged at that moment, so the order of click, panel switch and event can be checked.
class WitnessDevice : public HeadlessAudioDevice {
public:
    // Called for each click just before it is played. While it is empty nothing is noted, so a
    // test can open the scene first and start listening afterwards.
    std::function<std::string()> witness;
    std::vector<std::string> seen;
    // Notes clips named "click" and no others. The witness runs before the sound is passed on, so
    // what it returns is the state at the moment of the call. The base device still does the
    // playing, and its return value goes back unchanged.
    int Play(const AudioClipPtr& clip, float volume, float pitch, bool loop) override {
        if (witness && clip && clip->name == "click") seen.push_back(witness());
        return HeadlessAudioDevice::Play(clip, volume, pitch, loop);
    }
};

struct ButtonsTest : MenuTest {
    // Hands the id straight to the handler, so these tests cover what an id does and not how the
    // widgets are wired to it.
    void Press(const std::string& id) { buttons->actionOfButton(id); }
};

}  // namespace

TEST_F(ButtonsTest, the_button_table_switches_panels_with_a_click) {
    struct Case {
        const char* id;
        const char* menu;  // panel shown after
        const char* task;  // task sub-panel shown after, or null
    } cases[] = {
        {"store", "GameStore", nullptr},
        {"play_to_levels", "MissionSelection", nullptr},
        {"mission_btns", "LevelSelection", nullptr},
        {"game_tasks", "Tasks", "DailyTasks"},
        {"achievements", "Tasks", "GameAch"},
        {"daily_tasks", "Tasks", "DailyTasks"},
        {"back_to_main", "MainMenu", nullptr},
        {"GunStore", "GunStore", nullptr},
        {"settings", "Settings", nullptr},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Both rows expect the Tasks menu around their sub-panel, so it is opened here and does
        // not depend on the row before having left it shown.
        if (std::string(c.id) == "achievements" || std::string(c.id) == "daily_tasks") gc->OpenMenu("Tasks");
        // Cleared after any OpenMenu above, so the list compared below holds the sounds of this
        // press alone.
        engine.audio().ClearPlayed();
        Press(c.id);
        EXPECT_EQ(Shown(), c.menu);
        if (c.task) {
            EXPECT_TRUE(Visible(c.task));
            // The two task sub-panels exclude each other: a row that expects "GameAch" checks that
            // "DailyTasks" is hidden, and the other way round.
            EXPECT_FALSE(Visible(std::string(c.task) == "GameAch" ? "DailyTasks" : "GameAch"));
        }
        // Comparing the whole list rejects a missing click, a second click and any other sound.
        EXPECT_EQ(Played(), (std::vector<std::string>{"click"}));
    }
}

TEST_F(ButtonsTest, game_tasks_opens_the_daily_tasks_even_after_the_achievements) {
    Open();
    Press("game_tasks");
    Press("achievements");
    ASSERT_TRUE(Visible("GameAch"));
    // Leaves Tasks while the achievements are its shown sub-panel, so the next "game_tasks" must
    // choose the daily tasks again and not just bring back what was there.
    Press("back");
    Press("game_tasks");
    EXPECT_TRUE(Visible("DailyTasks"));
    EXPECT_FALSE(Visible("GameAch"));
}

TEST_F(ButtonsTest, wallet_buttons_pay_without_a_click_and_unknown_ones_do_nothing) {
    // Ids are matched by exact case: "Store" and "link1" do nothing, although "store" and "Link1"
    // are buttons. The empty id is ignored in the same way.
    struct Case {
        const char* id;
        int cash, gold, xp;
    } cases[] = {{"cash", 50, 0, 0}, {"gold", 0, 100, 0}, {"xp", 0, 0, 10},  {"energy", 0, 0, 0},
                 {"Store", 0, 0, 0}, {"", 0, 0, 0},       {"link1", 0, 0, 0}};
    Open();
    // Tasks is not the panel the scene starts on, so a stray jump to the main menu or to the store
    // would show in the check of Shown().
    gc->OpenMenu("Tasks");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The wallet carries over from row to row, so each row is judged by the difference. The 10
        // experience stays far below the first target of 100, so no level-up takes any of it away
        // again.
        int cash = prefs().GetInt("total_cash"), gold = prefs().GetInt("total_gold"), xp = prefs().GetInt("curr_xp");
        engine.audio().ClearPlayed();
        Press(c.id);
        EXPECT_TRUE(engine.audio().played().empty());
        EXPECT_EQ(prefs().GetInt("total_cash") - cash, c.cash);
        EXPECT_EQ(prefs().GetInt("total_gold") - gold, c.gold);
        EXPECT_EQ(prefs().GetInt("curr_xp") - xp, c.xp);
        EXPECT_EQ(Shown(), "Tasks");
        EXPECT_TRUE(engine.app().openedUrls().empty());
    }
}

TEST_F(ButtonsTest, settings_clicks_after_the_panel_switch_and_the_analytics_event) {
    withAds = true;
    auto device = std::make_unique<WitnessDevice>();
    // The engine takes ownership in the next line. This plain pointer is for reading the notes and
    // is valid as long as the engine keeps the device.
    WitnessDevice* witness = device.get();
    engine.SetAudioDevice(std::move(device));
    Open();
    // Set after Open, when the controller and the ads exist, so sounds made while opening are not
    // noted. Each note is the shown panel, with "+event" added once "SettingsButton" has been
    // logged.
    witness->witness = [this] {
        auto& e = ads->events();
        bool logged = std::find(e.begin(), e.end(), "SettingsButton") != e.end();
        return Shown() + (logged ? "+event" : "");
    };
    Press("settings");
    EXPECT_EQ(witness->seen, (std::vector<std::string>{"Settings+event"}));
    witness->seen.clear();
    Press("store");  // every other button clicks first
    // The note still names Settings, because the click came before the switch; a click after it
    // would have given "GameStore+event". The "+event" part is left from the earlier press, as the
    // event list is not cleared.
    EXPECT_EQ(witness->seen, (std::vector<std::string>{"Settings+event"}));
}

TEST_F(ButtonsTest, back_clicks_then_goes_back) {
    Open();
    gc->OpenMenu("LevelSelection");
    engine.audio().ClearPlayed();
    Press("back");
    EXPECT_EQ(Shown(), "MissionSelection");
    EXPECT_EQ(PlayedCount("click"), 1);
}

TEST_F(ButtonsTest, the_video_offer_raises_its_dialog_under_the_controller) {
    Open();
    Press("PopUpBeforeVideo");
    game::menus::PopUp* p = Dialog("WatchVideo");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->title->text, "Watch Video!");
    EXPECT_EQ(p->msg->text, "Watch Video and get reward of 100 Cash");
    EXPECT_EQ(p->buttonText->text, "Watch Now");
    EXPECT_EQ(p->action, "RewardedVideo");
    EXPECT_EQ(p->transform().parent(), &gc->transform());
}

TEST_F(ButtonsTest, the_records_button_loads_build_index_three) {
    // Each name spells its position counted from zero, so the active name tells which index was
    // loaded. The builders are empty because nothing but the name is checked.
    for (const char* name : {"zero", "one", "two", "three"}) engine.scenes().Add(name, [](Engine&) {});
    Open();
    Press("leaderboard");
    Step(1);
    EXPECT_EQ(engine.scenes().activeName(), "three");
}

TEST_F(ButtonsTest, store_links_come_from_settings_and_open_only_web_addresses) {
    struct Case {
        const char* id;
        const char* key;
        const char* address;
        bool opened;
    } cases[] = {
        {"rateus", "store.developer_page", "https://store.example/dev", true},
        {"Link1", "store.link1", "http://store.example/one", true},
        {"Link2", "store.link2", "https://store.example/two", true},
        {"Link3", "store.link3", "https://store.example/three", true},
        {"rateus", "store.developer_page", "file:///etc/passwd", false},
        {"Link1", "store.link1", "javascript:alert(1)", false},
        {"Link2", "store.link2", "intent://scan/#Intent;end", false},
        {"Link3", "store.link3", "https://store.example/a b", false},
        {"Link3", "store.link3", "", false},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " " + c.address);
        // The setting changes while the scene stays open, and some keys get a second address
        // further down the table. The button therefore has to read the address at the press and
        // not keep the one from opening.
        engine.settings().Set(c.key, c.address);
        size_t before = engine.app().openedUrls().size();
        Press(c.id);
        // True when this press added exactly one address. The list grows over the rows and is
        // never cleared, so its size is compared with the one before the press.
        bool opened = engine.app().openedUrls().size() == before + 1;
        EXPECT_EQ(opened, c.opened);
        if (opened) {
            EXPECT_EQ(engine.app().openedUrls().back(), c.address);
        }
    }
}

TEST_F(ButtonsTest, without_settings_the_links_open_their_built_in_web_addresses) {
    Open();
    for (const char* id : {"rateus", "Link1", "Link2", "Link3"}) Press(id);
    // No developer page is built in (none is published), so "rateus" opens nothing and says why.
    ASSERT_EQ(engine.app().openedUrls().size(), 3u);
    for (auto& url : engine.app().openedUrls()) EXPECT_EQ(url.rfind("https://", 0), 0u) << url;
    EXPECT_TRUE(engine.log().Contains("no address is set for 'store.developer_page'", LogLevel::Warning));
}

TEST_F(ButtonsTest, the_sound_toggle_silences_every_menu_effect) {
    Open();
    buttons->Sounds->SetIsOn(false);
    // Asserted, since the silence below would prove nothing if the switch had not been stored. The
    // value is the text "False", not a number.
    ASSERT_EQ(prefs().GetString("Sounds"), "False");
    // Drops whatever was played up to and including the switching, so the final check covers the
    // calls below.
    engine.audio().ClearPlayed();
    // Every source of an effect in the menus.
    Press("store");
    Press("settings");
    buttons->click();
    seasons->selectSeason("snow");
    modes->SoundsPlay();
    modes->BtnAction();
    store->sounds();
    store->buy();
    currency->sounds();
    game::menus::PopUp* p = game::menus::PopUp::Create(*gc, "Silent", "t", "m", "b", "ok");
    Step(1);
    p->PopUpAction();
    // Gives the dialog time after its action, so a sound played late would be caught as well.
    StepSeconds(0.3);
    // The message is evaluated only when the check fails, and then the list has a first entry;
    // front() is not called on an empty list.
    EXPECT_TRUE(engine.audio().played().empty()) << Played().front();
    // And back on: the very next click sounds.
    buttons->Sounds->SetIsOn(true);
    Press("store");
    EXPECT_EQ(PlayedCount("click"), 1);
}
