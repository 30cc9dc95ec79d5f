#pragma once
// Content documents as the content update stores them, for tests of the readers' preference for them.
#include "data/ContentDocument.h"

#include "platform/Engine.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// A content document `text` with `version` as its document element's first child, as the server
/// serves it; the first `from` in it replaced by `to` when `from` is given.
inline std::string WithVersion(std::string text, int version, const std::string& from = "",
                               const std::string& to = "") {
    std::size_t root = text.find('<');
    if (text.compare(root, 2, "<?") == 0) root = text.find('<', text.find("?>"));
    text.insert(text.find('>', root) + 1, "<Version>" + std::to_string(version) + "</Version>");
    if (!from.empty()) {
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "'" << from << "' is not in the document";
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

/// The built-in document `name`, versioned and changed as WithVersion does.
inline std::string VersionedCopy(platform::Engine& engine, const std::string& name, int version,
                                 const std::string& from = "", const std::string& to = "") {
    return WithVersion(game::data::ContentDocument::BuiltIn(engine, name), version, from, to);
}

/// Writes `text` where the content update keeps its copy of `name`.
inline void StoreDownloaded(platform::Engine& engine, const std::string& name, const std::string& text) {
    ASSERT_TRUE(
        engine.files().WriteAllText(game::data::ContentDocument::DownloadedPath(engine.files(), name).value(), text));
}

}  // namespace testing_support
