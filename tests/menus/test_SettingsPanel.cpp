// The settings panel's sound volumes, analytics switch, About page and progress file (also as a
// browser's download and upload): each as the player uses it in the real menu, and what it leaves in
// the store and the audio device.
#include "MenuFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"
#include "data/ProgressFile.h"
#include "menus/AboutPanel.h"
#include "menus/ControlSettings.h"
#include "menus/ProgressTransfer.h"

#include "platform/App.h"
#include "platform/Files.h"
#include "platform/Scenes.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

using namespace game::data;
using namespace game::menus;
using namespace menu_testing;

namespace {

/// The menu loaded as the game loads it, by name from the build list, so it can be loaded again.
struct SettingsPanelTest : MenuTest {
    // The scenes are registered before a test calls Open, which loads "Main" by name.
    SettingsPanelTest() {
        prefs().SetInt(keys::kPheliDafa, 2);
        engine.settings().Set("ads.mediation", "none");
        content::RegisterScenes(engine);
    }
    // Hides the fixture's own Open. The handles point into the loaded menu, so they have to be
    // looked up again after every load.
    void Open() {
        ASSERT_TRUE(engine.scenes().LoadImmediately("Main"));
        Step(2);
        FindHandles();
    }
    template <class T>
    T* Find() {
        // The pointer belongs to the menu that is loaded now; look it up again after the scene is
        // built anew.
        return engine.FindObjectOfType<T>();
    }
};

}  // namespace

TEST_F(SettingsPanelTest, the_volume_sliders_store_their_keys_and_the_device_follows_leaving_the_switches_alone) {
    Open();
    ASSERT_TRUE(buttons->EffectsVolume && buttons->MusicVolume);
    EXPECT_FLOAT_EQ(buttons->EffectsVolume->value(), 1) << "a player who never chose hears everything";
    // Showing the default must not store it: the key stays absent until the player moves the
    // slider.
    EXPECT_FALSE(prefs().HasKey(keys::kEffectsVolume));
    buttons->EffectsVolume->SetValue(0.3f);
    buttons->MusicVolume->SetValue(0.6f);
    EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kEffectsVolume), 0.3f);
    EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kMusicVolume), 0.6f);
    // No frame runs between the slider's change and this check, so the device must follow at once.
    EXPECT_FLOAT_EQ(engine.audio().busVolume(AudioBus::Effects), 0.3f);
    EXPECT_FLOAT_EQ(engine.audio().busVolume(AudioBus::Music), 0.6f);
    // Volume and the on/off switch are separate settings, so turning a slider down must not write
    // to the switch's key.
    EXPECT_EQ(prefs().GetString(keys::kSounds), values::kTrue);
    EXPECT_EQ(prefs().GetString(keys::kMusics), values::kTrue);

    engine.audio().ClearPlayed();
    buttons->click();
    ASSERT_EQ(engine.audio().played().size(), 1u);
    EXPECT_FLOAT_EQ(engine.audio().played()[0].volume, 0.3f) << "a menu click at the effects' volume";

    // Loading the menu again shows that the sliders take their position from the store.
    Open();
    EXPECT_FLOAT_EQ(buttons->EffectsVolume->value(), 0.3f);
    EXPECT_FLOAT_EQ(buttons->MusicVolume->value(), 0.6f);
}

TEST_F(SettingsPanelTest, a_stored_volume_out_of_range_is_shown_and_played_within_it) {
    prefs().SetFloat(keys::kEffectsVolume, 7);
    prefs().SetFloat(keys::kMusicVolume, -2);
    Open();
    // The stored 7 is brought down to 1 and the stored -2 up to 0, for the device as well as for
    // the slider.
    EXPECT_FLOAT_EQ(engine.audio().busVolume(AudioBus::Effects), 1);
    EXPECT_FLOAT_EQ(engine.audio().busVolume(AudioBus::Music), 0);
    EXPECT_FLOAT_EQ(buttons->MusicVolume->value(), 0);
}

TEST_F(SettingsPanelTest, the_analytics_switch_shows_on_by_default_and_stores_the_players_choice) {
    Open();
    auto* cs = Find<ControlSettings>();
    ASSERT_TRUE(cs && cs->analytics);
    EXPECT_TRUE(cs->analytics->isOn());
    // As with the volumes, a default that is merely shown leaves no key behind.
    EXPECT_FALSE(prefs().HasKey(keys::kAnalytics));
    cs->analytics->SetIsOn(false);
    EXPECT_EQ(prefs().GetString(keys::kAnalytics), values::kFalse);
}

TEST_F(SettingsPanelTest, the_about_page_names_the_version_and_credits_every_library_it_ships) {
    Open();
    auto* about = Find<AboutPanel>();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->shown());
    about->Open();
    EXPECT_TRUE(about->shown());
    // The page's words may be spread over several text objects, so all texts are joined and
    // searched as one.
    std::string all;
    for (Text* t : engine.FindObjectsOfType<Text>()) all += t->text + "\n";
    for (const char* name : {"SDL2", "Bullet Physics", "Recast & Detour", "pugixml", "SQLite", "curl", "GLM", "stb",
                             "DejaVu fonts", "Emscripten runtime", "MIT licence", "THIRD-PARTY-NOTICES.txt"})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    EXPECT_NE(all.find(std::string("Hunt ") + HUNT_VERSION), std::string::npos);
    about->Close();
    EXPECT_FALSE(about->shown());
}

TEST_F(SettingsPanelTest, export_then_import_brings_back_the_exported_progress_and_a_bad_file_is_refused_with_a_word) {
    Open();
    auto* transfer = Find<ProgressTransfer>();
    ASSERT_TRUE(transfer && transfer->status);
    prefs().SetInt(keys::kTotalCash, 4242);
    transfer->Export();
    EXPECT_NE(transfer->status->text.find("Progress saved to "), std::string::npos) << transfer->status->text;
    EXPECT_TRUE(engine.files().Exists(transfer->FilePath()));

    prefs().SetInt(keys::kTotalCash, 1);
    // This key did not exist when the file was exported. It must vanish on import, which shows
    // that the stored progress is replaced and not merged.
    prefs().SetString("spent_later", "x");
    transfer->Import();
    EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 4242);
    EXPECT_FALSE(prefs().HasKey("spent_later"));
    Step(3);  // the menu is built again from the imported store
    FindHandles();
    EXPECT_EQ(gc->cashTxt->text, "4242");

    // The import built the menu again, so the earlier pointer may no longer be used.
    transfer = Find<ProgressTransfer>();
    ASSERT_TRUE(engine.files().WriteAllText(transfer->FilePath(), "not a progress file"));
    transfer->Import();
    EXPECT_EQ(transfer->status->text.rfind("Not imported: ", 0), 0u) << transfer->status->text;
    // A refused file must leave the store exactly as the last good import made it.
    EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 4242);
    EXPECT_EQ(engine.scenes().activeName(), "Main");
}

// In a browser the export is also a download and the import the player's upload, which comes frames
// later, or never, or after the menu has gone.
TEST_F(SettingsPanelTest, in_a_browser_the_export_is_downloaded_and_the_import_is_the_players_upload) {
    std::vector<std::pair<std::string, std::string>> offered;
    // Stands in for the browser's download and reads the file at the moment it is offered, so the
    // bytes can be compared with a direct export.
    engine.app().downloadOfferer = [&](const std::string& path, const std::string& name) {
        offered.emplace_back(engine.files().ReadAllText(path).value_or("<unreadable>"), name);
        return true;
    };
    std::function<void(const std::string&)> pick;
    std::size_t limit = 0;
    // Keeps the callback instead of calling it, so the test decides when, and whether, the
    // player's choice arrives.
    engine.app().uploadPicker = [&](std::size_t maxBytes, std::function<void(const std::string&)> picked) {
        limit = maxBytes;
        pick = std::move(picked);
        return true;
    };
    Open();
    auto* transfer = Find<ProgressTransfer>();
    prefs().SetInt(keys::kTotalCash, 4242);
    transfer->Export();
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].second, ProgressFile::kDefaultName);
    EXPECT_EQ(offered[0].first, ProgressFile::Export(prefs()));
    EXPECT_EQ(transfer->status->text, std::string("Progress downloaded as ") + ProgressFile::kDefaultName);

    const std::string upload = dir + "upload";
    struct Case {
        const char* what;
        std::string file;  // empty: nothing chosen
        const char* said;
    };
    const Case refused[] = {
        {"nothing chosen", "", "No file chosen: nothing imported"},
        {"not a progress file", "hello", "Not imported: "},
        {"larger than the limit", std::string(ProgressFile::kMaxBytes + 1, 'x'),
         "Not imported: 'the file chosen' is larger"},
    };
    // The exported file holds 4242, so a stored 1 makes any unwanted import visible.
    prefs().SetInt(keys::kTotalCash, 1);
    for (const Case& c : refused) {
        SCOPED_TRACE(c.what);
        transfer->Import();
        ASSERT_TRUE(pick);
        EXPECT_EQ(limit, ProgressFile::kMaxBytes);
        EXPECT_EQ(transfer->status->text, "Choose the progress file to import");
        if (!c.file.empty()) {
            ASSERT_TRUE(engine.files().WriteAllText(upload, c.file));
        }
        Step(2);  // the player chooses while frames go on
        // Taking the callback out before calling it leaves pick empty, so the check in the next
        // round proves that Import opened a new chooser. An empty path stands for a closed
        // chooser.
        std::exchange(pick, nullptr)(c.file.empty() ? "" : upload);
        EXPECT_EQ(transfer->status->text.rfind(c.said, 0), 0u) << transfer->status->text;
        EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 1);
    }

    ASSERT_TRUE(engine.files().WriteAllText(upload, offered[0].first));
    transfer->Import();
    std::exchange(pick, nullptr)(upload);
    EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 4242);
    Step(3);  // the menu is built again from the imported store
    FindHandles();
    EXPECT_EQ(gc->cashTxt->text, "4242");

    // The menu goes while the chooser is open: the pick that comes later changes nothing.
    Find<ProgressTransfer>()->Import();
    // Loading the scene again removes the menu that asked for the file, while its callback is
    // still held in pick.
    ASSERT_TRUE(engine.scenes().LoadImmediately("Main"));
    Step(2);
    prefs().SetInt(keys::kTotalCash, 7);
    // The upload is still the valid export with 4242, so the 7 survives because the late pick is
    // ignored and not because the file is bad.
    std::exchange(pick, nullptr)(upload);
    EXPECT_EQ(prefs().GetInt(keys::kTotalCash), 7);
}
