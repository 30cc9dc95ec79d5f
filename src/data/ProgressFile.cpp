/*
 * Writes the preference store as lines of tab-separated text and reads such text back. Export and
 * Import mirror each other: Escape keeps tabs and line breaks out of the fields, so Split can cut
 * lines and fields before Unescape restores them. Import collects parsed values in a map, checking
 * each against the table of rules, and touches the store only after the last line has passed. Save
 * and Load add the file access around the two.
 */
#include "data/ProgressFile.h"

#include "data/GameConstants.h"

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Prefs.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <variant>
#include <vector>

namespace game::data {

using platform::Prefs;

namespace {

// The backslash is escaped too, or a text that already holds a backslash followed by "t" would
// come back as a tab.
std::string Escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\t') out += "\\t";
        else if (c == '\n') out += "\\n";
        else if (c == '\\') out += "\\\\";
        else out += c;
    }
    return out;
}

/// The text with its escapes undone; false on a lone backslash or an unknown escape.
bool Unescape(const std::string& s, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        // Steps onto the character after the backslash; reaching the end here means the backslash
        // stood alone.
        if (++i == s.size()) return false;
        if (s[i] == 't') out += '\t';
        else if (s[i] == 'n') out += '\n';
        else if (s[i] == '\\') out += '\\';
        else return false;
    }
    return true;
}

// Gives one part more than there are separators and keeps empty parts, so a string line with
// nothing after its second tab still has three fields and an empty value.
std::vector<std::string> Split(const std::string& s, char at) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == at) parts.emplace_back();
        else parts.back() += c;
    }
    return parts;
}

/// Control characters other than tab and line break have no business in a key or a text.
bool Printable(const std::string& s) {
    // The unsigned type matters: with a signed char, the bytes of UTF-8 letters beyond ASCII would
    // be negative and count as below 0x20.
    for (unsigned char c : s)
        if ((c < 0x20 && c != '\t' && c != '\n') || c == 0x7f) return false;
    return true;
}

using Value = std::variant<int, float, std::string>;

/// What the game expects of the values it knows: their type and, for numbers, their range.
struct Rule {
    enum Kind { Int, Float, OnOff } kind;
    double min = 0, max = 0;
};

const std::map<std::string, Rule>& Rules() {
    // A double holds the largest int exactly, so int and float rules can share one pair of limits.
    constexpr double kIntMax = std::numeric_limits<int>::max();
    static const std::map<std::string, Rule> rules = [] {
        std::map<std::string, Rule> r = {
            {keys::kTotalCash, {Rule::Int, 0, kIntMax}},
            {keys::kTotalGold, {Rule::Int, 0, kIntMax}},
            {keys::kCurrLvl, {Rule::Int, 1, 10000}},
            {keys::kCurrXp, {Rule::Int, 0, kIntMax}},
            {keys::kPlayerScore, {Rule::Int, 0, kIntMax}},
            {keys::kCurrentRifleLevel, {Rule::Int, 1, values::kLevelsPerSeries}},
            {keys::kCurrentShotgunLevel, {Rule::Int, 1, values::kLevelsPerSeries}},
            {keys::kPheliDafa, {Rule::Int, 0, kIntMax}},
            {keys::kEffectsVolume, {Rule::Float, 0, 1}},
            {keys::kMusicVolume, {Rule::Float, 0, 1}},
        };
        // Every kill counter has two keys, one for the day and one for the game, both held to the
        // same range.
        for (const std::string& counter : GameConstants::KillCounters()) {
            r[keys::DailyKillsKey(counter)] = {Rule::Int, 0, kIntMax};
            r[keys::GameKillsKey(counter)] = {Rule::Int, 0, kIntMax};
        }
        for (const char* k : {keys::kSounds, keys::kMusics, keys::kBulletCamera, keys::kLeftHanded,
                              keys::kFireOnRelease, keys::kGyro, keys::kAnalytics})
            r[k] = {Rule::OnOff};
        return r;
    }();
    return rules;
}

/// Why `value` is not what the game expects under `key`, or empty when it is.
std::string Check(const std::string& key, const Value& value) {
    auto it = Rules().find(key);
    // A key without a rule passes with any type and value, so the store can hold keys this table
    // does not list.
    if (it == Rules().end()) return "";
    const Rule& rule = it->second;
    double n = 0;
    switch (rule.kind) {
        case Rule::OnOff: {
            auto* s = std::get_if<std::string>(&value);
            if (!s || (*s != values::kTrue && *s != values::kFalse)) return "'" + key + "' must be True or False";
            return "";
        }
        case Rule::Int:
            if (!std::holds_alternative<int>(value)) return "'" + key + "' must be a whole number";
            n = std::get<int>(value);
            break;
        case Rule::Float:
            // A whole number is accepted where a float is expected: a volume given as int 1
            // passes. The reverse fails, since an Int rule refuses even a float of 3.
            if (auto* i = std::get_if<int>(&value)) n = *i;
            else if (auto* f = std::get_if<float>(&value)) n = *f;
            else return "'" + key + "' must be a number";
            break;
    }
    // Both limits are allowed. A current level of 0 gives "is out of range (from 1 to 10000)".
    if (n < rule.min || n > rule.max) {
        char range[96];
        std::snprintf(range, sizeof range, "from %g to %g", rule.min, rule.max);
        return "'" + key + "' is out of range (" + range + ")";
    }
    return "";
}

/// One line's value of type `type`; false when the text is not one.
bool ParseValue(const std::string& type, const std::string& text, Value& out) {
    if (type == "int") {
        int v = 0;
        const char* end = text.data() + text.size();
        auto [stop, ec] = std::from_chars(text.data(), end, v);
        // from_chars stops at the first character it cannot use, so "12a" is caught by comparing
        // stop with the end; a number too large for an int is reported in ec.
        if (text.empty() || ec != std::errc() || stop != end) return false;
        out = v;
        return true;
    }
    if (type == "float") {
        double d = 0;
        // The size is checked while the number is still a double, because converting one beyond
        // float's range is undefined.
        if (!platform::ParseDouble(text, d) || !std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
            return false;
        out = static_cast<float>(d);
        return true;
    }
    if (type == "string") {
        std::string s;
        // The limit counts bytes after the escapes are undone, so an escaped tab counts as one.
        if (!Unescape(text, s) || s.size() > ProgressFile::kMaxTextBytes || !Printable(s)) return false;
        out = std::move(s);
        return true;
    }
    return false;
}

}  // namespace

std::string ProgressFile::Export(const Prefs& prefs) {
    std::string out = std::string(kHeader) + "\n";
    for (const std::string& key : prefs.Keys()) {
        std::string type, text;
        // A key that Describe cannot describe is left out of the text.
        if (!prefs.Describe(key, type, text)) continue;
        if (type == "float") {
            char buf[64];  // every digit a float holds, so the value comes back exactly
            std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(prefs.GetFloat(key)));
            text = buf;
        }
        // Only strings need escaping among the values, but any key may hold a tab, so keys are
        // escaped for every type.
        out += type + "\t" + Escape(key) + "\t" + (type == "string" ? Escape(text) : text) + "\n";
    }
    return out;
}

ProgressFile::Result ProgressFile::Import(const std::string& text, Prefs& prefs) {
    Result r;
    if (text.size() > kMaxBytes) {
        r.error = "the file is larger than " + std::to_string(kMaxBytes / 1024) + " KB";
        return r;
    }
    std::vector<std::string> lines = Split(text, '\n');
    // The line break that ends the last line leaves one empty part, which is dropped. Any other
    // blank line stays and fails below for want of three fields.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    // Accepts files whose lines end in a carriage return and a line feed.
    for (auto& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    // Empty text has no lines left by now, so emptiness must be tested before lines[0] is read.
    if (lines.empty() || lines[0] != kHeader) {
        r.error = "not a progress file (its first line is not the progress header)";
        return r;
    }
    std::map<std::string, Value> entries;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::string where = "line " + std::to_string(i + 1) + ": ";
        std::vector<std::string> f = Split(lines[i], '\t');
        std::string key;
        Value value;
        // The order of these tests matters: the field count guards f[1] and f[2], and the key and
        // value must be decoded before the duplicate and rule checks use them. Duplicates are
        // compared after unescaping. The first failure returns with the store untouched.
        if (f.size() != 3) r.error = where + "expected a type, a key and a value";
        else if (!Unescape(f[1], key) || key.empty() || key.size() > kMaxKeyBytes || !Printable(key))
            r.error = where + "the key is empty, too long or holds control characters";
        else if (!ParseValue(f[0], f[2], value)) r.error = where + "'" + f[2] + "' is not a " + f[0] + " value";
        else if (entries.count(key)) r.error = where + "'" + key + "' appears twice";
        else if (std::string why = Check(key, value); !why.empty()) r.error = where + why;
        if (!r.error.empty()) return r;
        entries.emplace(std::move(key), std::move(value));
        // Tested after the insertion, so exactly kMaxEntries values pass and one more is refused.
        if (entries.size() > kMaxEntries) {
            r.error = "more than " + std::to_string(kMaxEntries) + " values";
            return r;
        }
    }
    {
        // The inner block ends the transaction before cannotSave() is asked below; without it the
        // question would come while the transaction is still open.
        Prefs::Transaction replace(prefs);
        for (const std::string& key : prefs.Keys())
            if (!entries.count(key)) prefs.DeleteKey(key);
        for (auto& [key, value] : entries) {
            // The type written in the file decides how a value is stored, also for a whole number
            // accepted under a Float rule.
            if (auto* i = std::get_if<int>(&value)) prefs.SetInt(key, *i);
            else if (auto* f = std::get_if<float>(&value)) prefs.SetFloat(key, *f);
            else prefs.SetString(key, std::get<std::string>(value));
        }
    }
    if (prefs.cannotSave()) {
        r.error = "the progress store cannot be written";
        return r;
    }
    r.ok = true;
    r.values = entries.size();
    return r;
}

ProgressFile::Result ProgressFile::Save(const platform::Files& files, const Prefs& prefs, const std::string& path) {
    Result r;
    std::string text = Export(prefs);
    if (!files.WriteAllText(path, text)) {
        r.error = "cannot write '" + path + "'";
        return r;
    }
    r.ok = true;
    r.values = prefs.Keys().size();
    return r;
}

ProgressFile::Result ProgressFile::Load(const platform::Files& files, const std::string& path, Prefs& prefs) {
    Result r;
    // On failure r still has ok false, and r.error was handed to ReadLimited to take the reason.
    std::optional<std::string> text = files.ReadLimited(path, kMaxBytes, r.error);
    if (!text) return r;
    return Import(*text, prefs);
}

}  // namespace game::data
