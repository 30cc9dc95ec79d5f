/*
 * Brings the player's language and text size from the preferences to the screen and back. Apply
 * loads the string table first, then selects a language and sets the text scale; the two setters
 * change the live value and store it in one step. Sizes pass through InSizeRange both when set and
 * when read, so a stored value out of range does no harm to the layout scale.
 */
#include "data/TextOptions.h"

#include "data/GameConstants.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/StringTable.h"

#include <algorithm>
#include <cmath>

namespace game::data {

namespace {

constexpr const char* kTable = "CustomData/Strings";

float InSizeRange(float scale) {
    // Clamping would let NaN through, so it becomes 1, as infinity does. Otherwise 2 becomes 1.3
    // and 0.5 becomes 0.85, while a value between two offered sizes, such as 1.1, is kept.
    if (!std::isfinite(scale)) return 1;
    return std::clamp(scale, TextOptions::kSizes.front().scale, TextOptions::kSizes.back().scale);
}

}  // namespace

void TextOptions::Apply(platform::Engine& engine) {
    auto& strings = engine.Service<platform::StringTable>();
    if (auto xml = engine.resources().LoadText(kTable)) {
        // A failed load is only logged; the language and size below are still applied.
        if (std::string error = strings.Load(*xml); !error.empty())
            engine.log().Error("texts are shown in English: " + error);
    } else {
        engine.log().Error(std::string("texts are shown in English: the string table '") + kTable + "' is missing");
    }
    platform::Prefs& prefs = engine.prefs();
    if (prefs.HasKey(keys::kLanguage)) {
        strings.SetLanguage(prefs.GetString(keys::kLanguage));
    } else {
        strings.SetLanguage(strings.Match(engine.app().preferredLocales));
        prefs.SetString(keys::kLanguage, strings.language());
    }
    engine.screen().textScale = StoredTextSize(prefs);
}

void TextOptions::SetLanguage(platform::Engine& engine, const std::string& code) {
    auto& strings = engine.Service<platform::StringTable>();
    strings.SetLanguage(code);
    // Stores what the table reports as its language, not the code asked for, so the preference
    // agrees with what is shown.
    engine.prefs().SetString(keys::kLanguage, strings.language());
}

void TextOptions::SetTextSize(platform::Engine& engine, float scale) {
    engine.screen().textScale = InSizeRange(scale);
    engine.prefs().SetFloat(keys::kTextSize, engine.screen().textScale);
}

float TextOptions::StoredTextSize(const platform::Prefs& prefs) {
    return InSizeRange(prefs.GetFloat(keys::kTextSize, 1));
}

}  // namespace game::data
