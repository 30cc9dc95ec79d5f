#pragma once
// Shared reading of the built-in content documents. A document's records are the children of its
// list element: the last child of the document element (the names of both do not matter). A record's
// fields are its child elements, named by element name, valued by inner text.
#include <pugixml.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
class Engine;
class Files;
}  // namespace platform

namespace game::data {

class ContentDocument {
public:
    /// Parses `text`; throws std::runtime_error when it is not well-formed XML or has no list element.
    explicit ContentDocument(const std::string& text);
    ContentDocument(const ContentDocument&) = delete;
    ContentDocument& operator=(const ContentDocument&) = delete;

    /// The element whose children are the records.
    pugi::xml_node list() const { return list_; }
    /// Number of record nodes.
    int recordCount() const;

    /// The built-in text "CustomData/<name>"; throws std::runtime_error when it is not built in.
    static std::string BuiltIn(platform::Engine& engine, const std::string& name);
    /// Where the content update stores its copy of a document: the data directory, then name + ".xml".
    /// Nothing (logged) when the name is not a plain file name, so no name can point elsewhere.
    static std::optional<std::string> DownloadedPath(const platform::Files& files, const std::string& name);
    /// The content update's copy of `name` when it is there and passes ContentCheck; nothing when it
    /// is absent. A copy that cannot be read or fails the check is logged and passed over.
    static std::optional<std::string> Downloaded(platform::Engine& engine, const std::string& name);
    /// Hands the usable downloaded copy of `name` to `read` (a reader's parse); returns whether it was
    /// read. A copy that `read` throws on is logged and passed over like one that fails the check.
    static bool ReadDownloaded(platform::Engine& engine, const std::string& name,
                               const std::function<void(const std::string&)>& read);
    /// The downloaded copy when usable, else the built-in document (throws when that is missing).
    static std::string Preferred(platform::Engine& engine, const std::string& name);
    /// The documents folder beside the application's data path: drop the last 5 characters, cut at
    /// the last '/', append "/Documents".
    static std::string DocumentsPath(const std::string& dataPath);

private:
    pugi::xml_document doc_;
    pugi::xml_node list_;
};

/// A field's inner text as a decimal integer (surrounding spaces allowed); throws
/// std::invalid_argument naming the field when it is not one.
int ParseIntField(const pugi::xml_node& field);
/// A field's inner text as a decimal number; throws std::invalid_argument when it is not one.
float ParseFloatField(const pugi::xml_node& field);
/// The field's inner text.
std::string FieldText(const pugi::xml_node& field);

}  // namespace game::data
