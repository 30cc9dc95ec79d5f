// The two sound settings of the menu buttons' handler: stored "True" on a fresh install, shown by the
// settings panel's switches, followed by the menu music; on a handler with its switches and music alone.
#include "EngineFixture.h"

#include "menus/ButtonClickActions.h"

#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiFactory.h"

#include <memory>

using namespace platform;

namespace {

struct ButtonsTest : testing_support::EngineTest {
    game::menus::ButtonClickActions* buttons = nullptr;
    AudioSource* music = nullptr;

    Prefs& prefs() { return engine.prefs(); }

    /// The handler with the switches wired to it as the settings panel wires them, and a looping music
    /// source; it wakes when the build ends and starts on the first frame.
    void Open() {
        {
            Engine::BuildScope scope(engine);
            GameObject& root = ui::MakeCanvas(engine, "Canvas").gameObject();
            music = engine.CreateObject("MenuMusic").AddComponent<AudioSource>();
            music->clip = std::make_shared<AudioClip>();
            music->clip->name = "music";
            music->clip->samples.assign(4410, 0.0f);  // a tenth of a second of silence, looped
            music->loop = true;
            buttons = root.AddComponent<game::menus::ButtonClickActions>();
            buttons->MusicSource = music;
            game::menus::ButtonClickActions* b = buttons;
            buttons->Sounds = &ui::MakeToggle(root, "Sounds", "Sound effects", {0.5f, 0.5f}, {0, 50}, {300, 50}, true);
            buttons->Sounds->onValueChanged.AddListener([b](bool on) { b->setSound(on); });
            buttons->Musics = &ui::MakeToggle(root, "Musics", "Music", {0.5f, 0.5f}, {0, -50}, {300, 50}, true);
            buttons->Musics->onValueChanged.AddListener([b](bool on) { b->setMusic(on); });
        }
        Step(1);
    }
};

}  // namespace

TEST_F(ButtonsTest, a_fresh_install_has_sound_and_music_on) {
    Open();
    EXPECT_EQ(prefs().GetString("Sounds"), "True");
    EXPECT_EQ(prefs().GetString("Musics"), "True");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(buttons->Sounds->isOn());
    EXPECT_TRUE(buttons->Musics->isOn());
}

TEST_F(ButtonsTest, stored_settings_set_the_toggles_and_the_music_when_the_menu_opens) {
    prefs().SetString("Sounds", "False");
    prefs().SetString("Musics", "true");  // only "True" counts as on
    Open();
    EXPECT_FALSE(buttons->Sounds->isOn());
    EXPECT_FALSE(buttons->Musics->isOn());
    EXPECT_FALSE(music->isPlaying());
    // An existing value is not reseeded "True"; the toggle, turned off, stores what it now shows.
    EXPECT_EQ(prefs().GetString("Musics"), "False");
    EXPECT_EQ(prefs().GetString("Sounds"), "False");
}

TEST_F(ButtonsTest, the_music_toggle_stops_and_starts_the_menu_music) {
    Open();
    buttons->Musics->SetIsOn(false);
    EXPECT_EQ(prefs().GetString("Musics"), "False");
    EXPECT_FALSE(music->isPlaying());
    buttons->Musics->SetIsOn(true);
    EXPECT_EQ(prefs().GetString("Musics"), "True");
    EXPECT_TRUE(music->isPlaying());
}
