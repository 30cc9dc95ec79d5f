// The game's string table against the scenes as the game builds them: every text a scene shows has
// its Spanish and German, and the choice of language is applied and kept.
#include "EngineFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"
#include "data/TextOptions.h"
#include "hunt/GamePlayController.h"

#include "platform/App.h"
#include "platform/Resources.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/text/Font.h"
#include "platform/text/TextFit.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace platform;

/// A text the player reads in words: numbers, times and signs alone need no translation.
bool HasWords(const std::string& text) {
    // The cast is needed because isalpha is undefined for negative values, which the bytes of
    // accented UTF-8 letters can be where char is signed. "12:30" has no words, while "x2" has.
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

// Builds one scene per parameter with the game's default settings. The defaults go in before the
// ads.mediation override, which they could otherwise replace, and the text options are applied
// last. isOver is static and outlives the engine, so it is cleared both before and after each
// test.
struct SceneTexts : testing_support::EngineTest, ::testing::WithParamInterface<std::string> {
    SceneTexts() {
        game::hunt::GamePlayController::isOver = false;
        content::RegisterScenes(engine);
        engine.settings().SetDefaults(content::DefaultSettings());
        engine.settings().Set("ads.mediation", "none");
        game::data::TextOptions::Apply(engine);
    }
    ~SceneTexts() override { game::hunt::GamePlayController::isOver = false; }

    void Load() {
        // This parameter is not a scene name: it loads GamePlay with the kPheliDafa pref left
        // unset, whereas the other parameters set it to 2 first. The same scene is thus checked in
        // both states.
        if (GetParam() == "GamePlay-first-run") {
            ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
        } else {
            engine.prefs().SetInt(game::data::keys::kPheliDafa, 2);
            ASSERT_TRUE(engine.scenes().LoadImmediately(GetParam()));
        }
        StepSeconds(1);
    }

    /// Whether `text` is a name that stands as it is in every language: the About page's credits (the
    /// libraries' names, holders and licences as their notices word them) and the game's own name.
    bool IsName(const Text& t) {
        std::string product = engine.app().productName(), upper = product;
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return t.gameObject().name.starts_with("credit") || t.text == product || t.text == upper;
    }
    /// Every text of the scene, shown or not yet, but names.
    std::set<std::string> Texts() {
        std::set<std::string> texts;
        // Passing true takes in inactive texts, so panels that open later are covered without
        // opening them. The set keeps a text repeated across the scene from being reported more
        // than once.
        for (Text* t : engine.FindObjectsOfType<Text>(true))
            if (HasWords(t->text) && !IsName(*t)) texts.insert(t->text);
        return texts;
    }
};

}  // namespace

TEST_P(SceneTexts, every_text_the_scene_builds_has_its_spanish_and_german) {
    Load();
    const auto& strings = engine.Service<StringTable>();
    // Gaps are gathered and compared with an empty string at the end, so a single run lists them
    // all instead of stopping at the first.
    std::ostringstream missing;
    for (const std::string& text : Texts())
        for (const char* language : {"es", "de"})
            if (!strings.Translates(text, language)) missing << "  " << language << ": \"" << text << "\"\n";
    EXPECT_EQ(missing.str(), "") << "texts of the scene without a translation";
}

TEST_P(SceneTexts, the_games_own_name_is_shown_as_it_is_in_every_language) {
    Load();
    auto& strings = engine.Service<StringTable>();
    for (Text* t : engine.FindObjectsOfType<Text>(true)) {
        // Credits count as names too but are left out here, which leaves the product name, as
        // written or in capitals, to be checked.
        if (!IsName(*t) || t->gameObject().name.starts_with("credit")) continue;
        for (const char* language : {"es", "de"}) {
            strings.SetLanguage(language);
            EXPECT_EQ(strings.Translate(t->text), t->text) << language << ": " << t->gameObject().name;
        }
    }
}

TEST(StringTableDocument, what_the_settings_say_while_they_run_has_its_spanish_and_german) {
    // Said once a tap has done its work, so no scene holds them when it is built.
    Resources resources;
    resources.Add(content::BuiltInDocuments());
    StringTable table;
    // Load answers with an error text, so an empty string means that the table was read.
    ASSERT_EQ(table.Load(*resources.LoadText("CustomData/Strings")), "");
    // Several samples carry a path, a file name or a line number already filled in, so the table
    // has to recognise the finished sentence and not just its fixed words.
    for (const char* said :
         {"Progress saved to /home/p/progress-export.txt", "Progress downloaded as progress-export.txt",
          "Choose the progress file to import", "No file chosen: nothing imported",
          "Progress imported from progress-export.txt", "Not imported: line 3: unknown key"})
        for (const char* language : {"es", "de"})
            EXPECT_TRUE(table.Translates(said, language)) << language << ": " << said;
}

TEST(StringTableDocument, every_english_text_of_the_game_table_has_its_spanish_and_german) {
    Resources resources;
    resources.Add(content::BuiltInDocuments());
    auto xml = resources.LoadText("CustomData/Strings");
    StringTable table;
    ASSERT_TRUE(xml);
    ASSERT_EQ(table.Load(*xml), "");
    ASSERT_EQ(table.languages().size(), 3u);
    std::ostringstream missing;
    for (const std::string& english : table.EnglishTexts())
        for (const char* language : {"es", "de"})
            if (!table.Translates(english, language)) missing << "  " << language << ": \"" << english << "\"\n";
    EXPECT_EQ(missing.str(), "");
    // An almost empty table would have no gaps to report, so a minimum size keeps the check above
    // from passing on nothing.
    EXPECT_GT(table.EnglishTexts().size(), 200u);
}

/// The engine's own font, as the window draws with it.
std::unique_ptr<Font> EngineFont(Engine& engine, bool bold) {
    // A missing font gives null, which the caller must test before measuring with it.
    auto bytes = engine.resources().LoadBytes(bold ? "Fonts/DejaVuSans-Bold" : "Fonts/DejaVuSans");
    if (!bytes) return nullptr;
    return std::make_unique<Font>(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

TEST_P(SceneTexts,
       every_text_fits_its_box_in_each_language_at_each_text_size_no_smaller_than_two_thirds_of_the_english) {
    Load();
    auto regular = EngineFont(engine, false), bold = EngineFont(engine, true);
    ASSERT_TRUE(regular && regular->valid() && bold && bold->valid());
    auto& strings = engine.Service<StringTable>();
    std::ostringstream faults;
    // English is included because a larger text size can make the original overflow as well.
    for (const char* language : {"en", "es", "de"}) {
        strings.SetLanguage(language);
        for (float scale :
             {game::data::TextOptions::kSizes.front().scale, 1.0f, game::data::TextOptions::kSizes.back().scale}) {
            for (Text* t : engine.FindObjectsOfType<Text>(true)) {
                if (!HasWords(t->text) || IsName(*t)) continue;
                auto* rt = t->rectTransform();
                // A text without a canvas has no scale factor to apply, so 1 stands in for it.
                float k = rt->hierarchyScale() * (rt->canvas() ? rt->canvas()->scaleFactor() : 1);
                Rect r = rt->ScreenRect();
                Font& font = t->bold ? *bold : *regular;
                std::string shown = strings.Translate(t->text);
                int size = ShownSize(font, *t, shown, {r.width, r.height}, k, scale);
                // The English size in pixels before the player's text scale or any shrinking is
                // applied; it sets the room that the English text takes as designed.
                int normal = std::max(1, int(std::lround(float(t->fontSize) * k)));
                float width = t->wordWrap ? r.width : std::numeric_limits<float>::infinity();
                Vec2 english = MeasureText(font, t->text, normal, width);
                Vec2 m = MeasureText(font, shown, size, width);
                // Where the English at its normal size already exceeds the box, the allowed area
                // grows to match it, so a translation isn't blamed for a tight box: with a box 100
                // wide and English 110 wide, 110 is allowed.
                bool fits = FitsBox(font, shown, size, {std::max(r.width, english.x), std::max(r.height, english.y)},
                                    t->wordWrap);
                int englishSize = ShownSize(font, *t, t->text, {r.width, r.height}, k, scale);
                // The two-thirds rule is kept in whole numbers to avoid rounding. Against an
                // English size of 18, a size of 12 passes (36 is not below 36) and 11 fails (33
                // is). Both sizes are taken at the same text scale.
                if (!fits || 3 * size < 2 * englishSize)
                    faults << "  " << language << " x" << scale << " " << t->gameObject().name << " \"" << shown
                           << "\": " << size << " px (English " << englishSize << "), " << m.x << " x " << m.y << " in "
                           << r.width << " x " << r.height << (fits ? "" : " (overflows)") << "\n";
            }
        }
    }
    EXPECT_EQ(faults.str(), "");
}

// The parameters pass through TestName because the framework allows no hyphens in test names, and
// GamePlay-first-run has two.
INSTANTIATE_TEST_SUITE_P(Scenes, SceneTexts,
                         ::testing::Values("splash", "Main", "Updater", "Records", "GamePlay", "GamePlay-first-run"),
                         [](const auto& info) { return testing_support::TestName(info.param); });
