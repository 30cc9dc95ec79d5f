#pragma once
// The texts the player reads, in the language the player chose. The game writes every text in
// English; the table gives the same text in another language, looked up where it is drawn, so what
// scripts tap and print stays the English text. A text with numbers or names in it is matched by a
// pattern row ("Level {}"): the pieces in the braces are looked up in turn and put in the
// translation's braces in the same order. A text the table lacks is shown in English.
#include "platform/System.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

class Engine;

class StringTable : public System {
public:
    static constexpr const char* kEnglish = "en";

    struct Language {
        std::string code;  ///< "es"
        std::string name;  ///< in the language itself: "Español"
    };

    StringTable() = default;
    explicit StringTable(Engine&) {}

    /// Replaces the rows with those of an XML document:
    /// `<Strings><Language code="es" name="Español"/>... <Text en="PLAY" es="JUGAR"/>...</Strings>`.
    /// Returns what is wrong with it (the table is then left as it was), or an empty string. A
    /// translation whose braces do not match its English text's is left out: the English shows.
    std::string Load(std::string_view xml);

    /// The languages of the table, English first (English alone before a table is loaded).
    const std::vector<Language>& languages() const { return languages_; }
    bool HasLanguage(std::string_view code) const;
    /// The table's language that best matches the system's preferred locales ("de_DE", "es-419", "fr"),
    /// the first that names one; English when none does.
    std::string Match(const std::vector<std::string>& locales) const;

    /// Chooses the language texts are shown in; an unknown code chooses English.
    void SetLanguage(std::string_view code);
    const std::string& language() const { return language_; }
    /// Goes up whenever what Translate gives may have changed (the language or the rows).
    std::uint64_t version() const { return version_; }

    /// `english` in the chosen language; `english` itself when the table has no translation of it.
    std::string Translate(std::string_view english) const { return TranslateInto(english, language_); }
    /// Whether a row (exact or pattern) gives `english` in `language`. Visible for testing.
    bool Translates(std::string_view english, std::string_view language) const;
    /// Every English text of the table, in document order. Visible for testing.
    std::vector<std::string> EnglishTexts() const;

private:
    struct Row {
        std::string english;
        std::unordered_map<std::string, std::string> texts;  ///< by language code
    };
    struct Pattern {
        std::vector<std::string> pieces;  ///< the literal text around the braces (one more than braces)
        std::size_t literalLength = 0;
        std::size_t row = 0;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    const Row* Find(std::string_view english, std::vector<std::string_view>& captures) const;
    std::string TranslateInto(std::string_view english, std::string_view language) const;

    std::vector<Language> languages_{{kEnglish, "English"}};
    std::vector<Row> rows_;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> exact_;
    std::vector<Pattern> patterns_;  ///< most literal text first, so the most specific row wins
    std::string language_ = kEnglish;
    std::uint64_t version_ = 1;
};

}  // namespace platform
