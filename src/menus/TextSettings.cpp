/*
 * Steps through the offered languages and text sizes, wrapping at the end. Each button finds the
 * current choice, applies the next through TextOptions and calls Show, which reads the current
 * state back for the labels instead of keeping a copy here.
 */
#include "menus/TextSettings.h"

#include "data/TextOptions.h"

#include "platform/Engine.h"
#include "platform/StringTable.h"
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

namespace game::menus {

using namespace game::data;

namespace {

/// The index of the offered size nearest `scale`.
std::size_t NearestSize(float scale) {
    // The current scale need not equal an offered one, so the closest counts. On a tie the earlier
    // entry stays, because only a strictly smaller distance replaces it.
    std::size_t best = 0;
    for (std::size_t i = 1; i < TextOptions::kSizes.size(); ++i)
        if (std::abs(TextOptions::kSizes[i].scale - scale) < std::abs(TextOptions::kSizes[best].scale - scale))
            best = i;
    return best;
}

}  // namespace

void TextSettings::Start() { Show(); }

void TextSettings::nextLanguage() {
    const auto& strings = engine().Service<platform::StringTable>();
    const auto& languages = strings.languages();
    auto at = std::find_if(languages.begin(), languages.end(),
                           [&](const platform::StringTable::Language& l) { return l.code == strings.language(); });
    // With three languages, index 2 gives (2 + 1) % 3 = 0, the first again. A current language
    // that is not listed also leads to the first.
    std::size_t next = at == languages.end() ? 0 : std::size_t(at - languages.begin() + 1) % languages.size();
    TextOptions::SetLanguage(engine(), languages[next].code);
    Show();
}

void TextSettings::nextTextSize() {
    std::size_t next = (NearestSize(engine().screen().textScale) + 1) % TextOptions::kSizes.size();
    TextOptions::SetTextSize(engine(), TextOptions::kSizes[next].scale);
    Show();
}

void TextSettings::Show() {
    const auto& strings = engine().Service<platform::StringTable>();
    // The label keeps its old text when the current language is not in the list.
    if (auto* t = languageLabel.get()) {
        for (const auto& l : strings.languages())
            if (l.code == strings.language()) t->text = LanguageCaption(l.name);
    }
    if (auto* t = textSizeLabel.get())
        t->text = TextSizeCaption(TextOptions::kSizes[NearestSize(engine().screen().textScale)].name);
}

}  // namespace game::menus
