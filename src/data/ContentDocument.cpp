/*
 * Turns content XML into a list of records and decides which copy of a document a reader gets.
 * Downloaded finds the stored copy, reads it and puts it through ContentCheck; Preferred and
 * ReadDownloaded both build on its answer. A rejected download is logged and then looks like an
 * absent one, while a missing built-in document throws. The field parsers at the end throw too,
 * and ReadDownloaded turns such an exception from its reader into a rejection.
 */
#include "data/ContentDocument.h"

#include "data/ContentCheck.h"

#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"

#include <charconv>
#include <stdexcept>

namespace game::data {

namespace {

// The result is a view into the caller's characters and must not outlive them. Blank input gives
// an empty view.
std::string_view Trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    // Both positions are inclusive, hence the + 1: for " 12 " b is 1 and e is 2, so two characters
    // are kept.
    return s.substr(b, e - b + 1);
}

[[noreturn]] void BadNumber(const pugi::xml_node& field, const char* kind) {
    throw std::invalid_argument(std::string("field '") + field.name() + "' holds '" + field.text().get() + "', not " +
                                kind);
}

}  // namespace

ContentDocument::ContentDocument(const std::string& text) {
    // load_buffer parses a copy of the bytes, so `text` may go away once the constructor returns.
    pugi::xml_parse_result result = doc_.load_buffer(text.data(), text.size());
    if (!result) throw std::runtime_error(std::string("content document is not XML: ") + result.description());
    pugi::xml_node root = doc_.last_child();
    if (!root) throw std::runtime_error("content document is empty");
    // A handle into the tree that doc_ owns, so neither it nor a node reached from list() may be
    // used after this object is gone.
    list_ = root.last_child();
    if (!list_) throw std::runtime_error("content document has no list element");
}

int ContentDocument::recordCount() const {
    int n = 0;
    for (auto child = list_.first_child(); child; child = child.next_sibling()) ++n;
    return n;
}

std::string ContentDocument::BuiltIn(platform::Engine& engine, const std::string& name) {
    auto text = engine.resources().LoadText("CustomData/" + name);
    if (!text) throw std::runtime_error("no built-in content document 'CustomData/" + name + "'");
    return *text;
}

std::optional<std::string> ContentDocument::DownloadedPath(const platform::Files& files, const std::string& name) {
    return files.PathOfName(name, ".xml");
}

std::optional<std::string> ContentDocument::Downloaded(platform::Engine& engine, const std::string& name) {
    auto path = DownloadedPath(engine.files(), name);
    if (!path || !engine.files().Exists(*path)) return std::nullopt;
    std::string problem;
    auto text = engine.files().ReadAllText(*path);
    if (!text) problem = "it cannot be read";
    else problem = ContentCheck::Problem(name, *text);
    // An empty problem also means the read succeeded, so `text` holds a value here.
    if (problem.empty()) return text;
    engine.log().Warning("downloaded '" + name + "' passed over, the built-in one is used: " + problem);
    return std::nullopt;
}

bool ContentDocument::ReadDownloaded(platform::Engine& engine, const std::string& name,
                                     const std::function<void(const std::string&)>& read) {
    auto text = Downloaded(engine, name);
    if (!text) return false;
    try {
        // Whatever `read` changed before throwing stays changed, so a reader has to discard
        // partial results before it falls back.
        read(*text);
    } catch (const std::exception& e) {
        engine.log().Warning("downloaded '" + name + "' passed over, the built-in one is used: " + e.what());
        return false;
    }
    return true;
}

std::string ContentDocument::Preferred(platform::Engine& engine, const std::string& name) {
    // Only the check decides here; a copy that passes it but fails the caller's own parse is not
    // replaced, which is what ReadDownloaded is for.
    if (auto text = Downloaded(engine, name)) return *text;
    return BuiltIn(engine, name);
}

std::string ContentDocument::DocumentsPath(const std::string& dataPath) {
    // "/a/Game.app/Data" becomes "/a/Game.app", then "/a", and gives "/a/Documents". The size test
    // keeps the unsigned subtraction from wrapping; a path that is too short or has no slash left
    // gives "/Documents".
    std::string path = dataPath.size() > 5 ? dataPath.substr(0, dataPath.size() - 5) : std::string();
    auto slash = path.rfind('/');
    path = slash == std::string::npos ? std::string() : path.substr(0, slash);
    return path + "/Documents";
}

int ParseIntField(const pugi::xml_node& field) {
    std::string_view s = Trim(field.text().get());
    // from_chars takes a minus sign but not a plus, so the plus is removed first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // from_chars stops quietly at the first character that doesn't fit, so "12a" is caught only by
    // comparing `end`. A value beyond int sets `ec`, and a missing field reads as empty text and
    // throws as well.
    if (s.empty() || ec != std::errc() || end != s.data() + s.size()) BadNumber(field, "an integer");
    return value;
}

float ParseFloatField(const pugi::xml_node& field) {
    std::string_view s = Trim(field.text().get());
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0;
    if (!platform::ParseFloat(s, value)) BadNumber(field, "a number");
    return value;
}

std::string FieldText(const pugi::xml_node& field) { return field.text().get(); }

}  // namespace game::data
