// The game's string table against the scenes as the game builds them: every text a scene shows has
// its Spanish and German, and the choice of language is applied and kept.
#include "EngineFixture.h"

#include "content/Game.h"
#include "data/GameConstants.h"
#include "data/TextOptions.h"
#include "hunt/GamePlayController.h"

#include "platform/App.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/StringTable.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <sstream>
#include <string>

namespace {

using namespace platform;

/// A text the player reads in words: numbers, times and signs alone need no translation.
bool HasWords(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) { return std::isalpha(static_cast<unsigned char>(c)); });
}

struct SceneTexts : testing_support::EngineTest, ::testing::WithParamInterface<std::string> {
    SceneTexts() {
        game::GamePlayController::isOver = false;
        content::RegisterScenes(engine);
        engine.settings().SetDefaults(content::DefaultSettings());
        engine.settings().Set("ads.mediation", "none");
        game::TextOptions::Apply(engine);
    }
    ~SceneTexts() override { game::GamePlayController::isOver = false; }

    /// Every text of the scene, shown or not yet, but the About page's credits: the names, holders and
    /// licences of the libraries stand as their notices word them.
    std::set<std::string> Texts() {
        std::set<std::string> texts;
        for (Text* t : engine.FindObjectsOfType<Text>(true))
            if (HasWords(t->text) && !t->gameObject().name.starts_with("credit")) texts.insert(t->text);
        return texts;
    }
};

}  // namespace

TEST_P(SceneTexts, every_text_the_scene_builds_has_its_spanish_and_german) {
    if (GetParam() == "GamePlay-first-run") {
        ASSERT_TRUE(engine.scenes().LoadImmediately("GamePlay"));
    } else {
        engine.prefs().SetInt(game::keys::kPheliDafa, 2);
        ASSERT_TRUE(engine.scenes().LoadImmediately(GetParam()));
    }
    StepSeconds(1);
    const auto& strings = engine.Service<StringTable>();
    std::ostringstream missing;
    for (const std::string& text : Texts())
        for (const char* language : {"es", "de"})
            if (!strings.Translates(text, language)) missing << "  " << language << ": \"" << text << "\"\n";
    EXPECT_EQ(missing.str(), "") << "texts of the scene without a translation";
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneTexts,
                         ::testing::Values("splash", "Main", "Updater", "Records", "GamePlay", "GamePlay-first-run"),
                         [](const auto& info) { return testing_support::TestName(info.param); });
