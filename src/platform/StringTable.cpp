/*
 * Reads an XML table of English texts with their translations and turns English text into another
 * language on request. Load builds everything in locals and moves it into the members only once
 * the whole document has passed its checks. Find looks for an exact row by hash, then tries the
 * pattern rows in their sorted order and hands back what stood in the braces. TranslateInto sends
 * each of those parts through the same lookup before joining them into the translation.
 */
#include "platform/StringTable.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cctype>

namespace platform {

namespace {

constexpr std::string_view kBraces = "{}";

// Gives one piece more than there are braces, empty ones included: "Level {}" gives "Level " and
// "", and a text without braces gives itself.
std::vector<std::string> SplitAtBraces(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(kBraces, from)) != std::string_view::npos; from = at + kBraces.size())
        pieces.emplace_back(text.substr(from, at - from));
    pieces.emplace_back(text.substr(from));
    return pieces;
}

/// Fills `captures` with what stands in the braces of `pieces` in `text`; each is at least a character.
bool MatchPieces(const std::vector<std::string>& pieces, std::string_view text,
                 std::vector<std::string_view>& captures) {
    captures.clear();
    const std::string& first = pieces.front();
    const std::string& last = pieces.back();
    // Leaves a character for each brace and keeps the first and last piece from overlapping:
    // "a{}a" must not match "a".
    if (text.size() < first.size() + last.size() + pieces.size() - 1) return false;
    if (!text.starts_with(first) || !text.ends_with(last)) return false;
    std::size_t pos = first.size();
    const std::size_t end = text.size() - last.size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        // Starting at pos + 1 keeps the capture from being empty. The earliest hit leaves the most
        // room for later pieces, so no other split need be tried. "{} of {}" on "3 of 10" finds "
        // of " at 1, captures "3" and goes on from 5.
        std::size_t at = text.find(pieces[i], pos + 1);
        if (at == std::string_view::npos || at + pieces[i].size() >= end) return false;
        captures.push_back(text.substr(pos, at - pos));
        pos = at + pieces[i].size();
    }
    if (end <= pos) return false;
    captures.push_back(text.substr(pos, end - pos));
    return true;
}

std::size_t CountBraces(std::string_view text) { return SplitAtBraces(text).size() - 1; }

}  // namespace

std::string StringTable::Load(std::string_view xml) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(xml.data(), xml.size());
    if (!parsed) return std::string("the string table is not XML: ") + parsed.description();
    pugi::xml_node root = doc.child("Strings");
    if (!root) return "the string table has no <Strings> element";

    std::vector<Language> languages{{kEnglish, "English"}};
    for (pugi::xml_node l : root.children("Language")) {
        std::string code = l.attribute("code").value(), name = l.attribute("name").value();
        if (code.empty() || name.empty()) return "a <Language> of the string table has no code or name";
        if (code == kEnglish) languages.front().name = name;
        else languages.push_back({code, name});
    }
    std::vector<Row> rows;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> exact;
    std::vector<Pattern> patterns;
    for (pugi::xml_node t : root.children("Text")) {
        Row row;
        row.english = t.attribute("en").value();
        if (row.english.empty()) return "a <Text> of the string table has no English text";
        std::vector<std::string> pieces = SplitAtBraces(row.english);
        // Only inner pieces are checked, as a brace may open or close a text. "{}{}" has an empty
        // inner piece, so nothing marks where one capture ends.
        for (std::size_t i = 1; i + 1 < pieces.size(); ++i)
            if (pieces[i].empty())
                return "'" + row.english + "' has two braces side by side, which cannot be told apart";
        for (const Language& l : languages) {
            if (l.code == kEnglish) continue;
            std::string text = t.attribute(l.code.c_str()).value();
            // Equal brace counts keep captures[i - 1] in range in TranslateInto.
            if (!text.empty() && CountBraces(text) == pieces.size() - 1) row.texts[l.code] = std::move(text);
        }
        std::size_t index = rows.size();
        if (pieces.size() == 1) {
            if (!exact.emplace(row.english, index).second) return "'" + row.english + "' is in the string table twice";
        } else {
            std::size_t literal = 0;
            for (const auto& p : pieces) literal += p.size();
            // Such a row would match any text that is long enough, and "{}" would capture the
            // whole of it, so TranslateInto would call itself without end. With some literal text,
            // each capture is shorter than its text.
            if (literal == 0) return "'" + row.english + "' has nothing but braces";
            patterns.push_back({std::move(pieces), literal, index});
        }
        rows.push_back(std::move(row));
    }
    // "Level {} of {}" (10 literal characters) is tried before "Level {}" (6), which would
    // otherwise capture "3 of 5" whole. Equal lengths keep document order.
    std::stable_sort(patterns.begin(), patterns.end(),
                     [](const Pattern& a, const Pattern& b) { return a.literalLength > b.literalLength; });
    languages_ = std::move(languages);
    rows_ = std::move(rows);
    exact_ = std::move(exact);
    patterns_ = std::move(patterns);
    // The new table may lack the language chosen under the old one.
    if (!HasLanguage(language_)) language_ = kEnglish;
    ++version_;
    return {};
}

bool StringTable::HasLanguage(std::string_view code) const {
    return std::any_of(languages_.begin(), languages_.end(), [&](const Language& l) { return l.code == code; });
}

std::string StringTable::Match(const std::vector<std::string>& locales) const {
    for (const std::string& locale : locales) {
        std::string code;
        // Keeps the language part in lower case: "pt_BR.UTF-8" becomes "pt". Table codes must have
        // that form to be found here.
        for (char c : locale) {
            if (c == '_' || c == '-' || c == '.' || c == '@') break;
            code += char(std::tolower(static_cast<unsigned char>(c)));
        }
        if (!code.empty() && HasLanguage(code)) return code;
    }
    return kEnglish;
}

void StringTable::SetLanguage(std::string_view code) {
    std::string chosen = HasLanguage(code) ? std::string(code) : std::string(kEnglish);
    if (chosen == language_) return;
    language_ = std::move(chosen);
    ++version_;
}

// Captures are views into `english` and stay empty for an exact row. They mean nothing when the
// result is null, since a failed pattern may leave some behind.
const StringTable::Row* StringTable::Find(std::string_view english, std::vector<std::string_view>& captures) const {
    captures.clear();
    if (auto it = exact_.find(english); it != exact_.end()) return &rows_[it->second];
    for (const Pattern& p : patterns_)
        if (MatchPieces(p.pieces, english, captures)) return &rows_[p.row];
    return nullptr;
}

std::string StringTable::TranslateInto(std::string_view english, std::string_view language) const {
    if (language == kEnglish || english.empty()) return std::string(english);
    std::vector<std::string_view> captures;
    const Row* row = Find(english, captures);
    if (!row) return std::string(english);
    auto it = row->texts.find(std::string(language));
    // The first matching row decides: without a translation there, the whole text stays English
    // and no later pattern is tried.
    if (it == row->texts.end()) return std::string(english);
    if (captures.empty()) return it->second;
    std::vector<std::string> pieces = SplitAtBraces(it->second);
    std::string out = pieces.front();
    for (std::size_t i = 1; i < pieces.size(); ++i) out += TranslateInto(captures[i - 1], language) + pieces[i];
    return out;
}

// False for English itself, as Load stores no texts under its code. Captured parts are not
// checked.
bool StringTable::Translates(std::string_view english, std::string_view language) const {
    std::vector<std::string_view> captures;
    const Row* row = Find(english, captures);
    return row && row->texts.count(std::string(language)) > 0;
}

std::vector<std::string> StringTable::EnglishTexts() const {
    std::vector<std::string> texts;
    texts.reserve(rows_.size());
    for (const Row& r : rows_) texts.push_back(r.english);
    return texts;
}

}  // namespace platform
