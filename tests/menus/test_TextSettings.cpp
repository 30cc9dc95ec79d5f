// The settings panel's language and text size buttons in the real menu: each tap steps to the next
// choice, stores it and shows it; a new start shows the stored choice whatever the system's locale.
#include "MenuFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"
#include "data/TextOptions.h"
#include "menus/TextSettings.h"

#include "platform/App.h"
#include "platform/Scenes.h"
#include "platform/StringTable.h"

#include <string>
#include <vector>

using namespace game::data;
using namespace menu_testing;

namespace {

// Stores PheliDafa as 2, sets ad mediation to "none" and registers the scenes, but leaves loading
// the menu to Open, so that a test can set the system's locale before the first start.
struct TextSettingsTest : MenuTest {
    TextSettingsTest() {
        prefs().SetInt(keys::kPheliDafa, 2);
        engine.settings().Set("ads.mediation", "none");
        content::RegisterScenes(engine);
    }
    void Open() {
        // Applied before "Main" is loaded, so the menu is built with the language and scale
        // already in force. A second call to Open therefore stands for the next start.
        TextOptions::Apply(engine);
        ASSERT_TRUE(engine.scenes().LoadImmediately("Main"));
        Step(2);
        FindHandles();
    }
    /// The English caption of `button`, as the component wrote it.
    std::string Label(const std::string& button) {
        // The caption is a separate object named after the button: "language" gives
        // "languageLabel". When it is missing the marker text fails the comparison readably, where
        // a null pointer would crash.
        GameObject* o = engine.Find(button + "Label");
        return o ? o->GetComponent<Text>()->text : "<no " + button + "Label>";
    }
    std::string Shown(const std::string& english) { return engine.Service<StringTable>().Translate(english); }
};

}  // namespace

TEST_F(TextSettingsTest, the_language_button_steps_through_the_languages_storing_each_and_the_menu_follows) {
    Open();
    EXPECT_EQ(Label("language"), "Language: English");
    // The order is the cycle itself, starting from English, so the third tap checks the wrap back
    // to it.
    const std::vector<std::pair<std::string, std::string>> steps = {
        {"es", "Language: Español"}, {"de", "Language: Deutsch"}, {"en", "Language: English"}};
    for (const auto& [code, caption] : steps) {
        Click("language");
        EXPECT_EQ(prefs().GetString(keys::kLanguage), code);
        EXPECT_EQ(Label("language"), caption);
    }
    // A fourth tap leaves English again, as a translation can only be told from its key in another
    // language.
    Click("language");
    EXPECT_EQ(Shown(Label("language")), "Idioma: Español") << "the caption itself is translated";
    EXPECT_EQ(Shown("PLAY"), "JUGAR");
}

TEST_F(TextSettingsTest, the_text_size_button_steps_through_the_sizes_and_wraps_to_the_smallest) {
    Open();
    EXPECT_EQ(Label("textSize"), "Text size: Normal");
    EXPECT_FALSE(prefs().HasKey(keys::kTextSize)) << "nothing stored until the player chooses";
    const std::vector<std::pair<float, std::string>> steps = {
        {1.15f, "Large"}, {1.3f, "Largest"}, {0.85f, "Small"}, {1, "Normal"}};
    // From Normal (1) the taps go up to 1.3, wrap to 0.85 and return to 1. The stored and the live
    // scale are both compared.
    for (const auto& [scale, name] : steps) {
        Click("textSize");
        EXPECT_FLOAT_EQ(prefs().GetFloat(keys::kTextSize), scale);
        EXPECT_FLOAT_EQ(engine.screen().textScale, scale);
        EXPECT_EQ(Label("textSize"), "Text size: " + name);
    }
}

TEST_F(TextSettingsTest, the_choices_are_kept_for_the_next_start_whatever_the_systems_locale) {
    engine.app().preferredLocales = {"es_ES"};
    Open();
    EXPECT_EQ(prefs().GetString(keys::kLanguage), "es") << "the first start takes the system's language";
    Click("language");  // Deutsch
    Click("textSize");  // Large
    // The live scale and language are moved away from the choices, so the checks below pass only
    // if Open takes them from the store.
    engine.screen().textScale = 1;
    engine.Service<StringTable>().SetLanguage("en");
    engine.app().preferredLocales = {"fr_FR", "es_ES"};
    Open();  // the next start reads the store
    EXPECT_EQ(engine.Service<StringTable>().language(), "de");
    EXPECT_FLOAT_EQ(engine.screen().textScale, 1.15f);
    EXPECT_EQ(Label("language"), "Language: Deutsch");
    EXPECT_EQ(Label("textSize"), "Text size: Large");
}
