#pragma once
// Content documents as the content update stores them, for tests of the readers' preference for them.
#include "data/ContentDocument.h"

#include "platform/Engine.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

/// The built-in document `name` with `version` as the document element's first child, as the server
/// serves it; the first `from` in it replaced by `to` when `from` is given.
inline std::string VersionedCopy(platform::Engine& engine, const std::string& name, int version,
                                 const std::string& from = "", const std::string& to = "") {
    std::string text = game::ContentDocument::BuiltIn(engine, name);
    std::size_t root = text.find('<');
    if (text.compare(root, 2, "<?") == 0) root = text.find('<', text.find("?>"));
    text.insert(text.find('>', root) + 1, "<Version>" + std::to_string(version) + "</Version>");
    if (!from.empty()) {
        std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << "'" << from << "' is not in " << name;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

/// Writes `text` where the content update keeps its copy of `name`.
inline void StoreDownloaded(platform::Engine& engine, const std::string& name, const std::string& text) {
    ASSERT_TRUE(engine.files().WriteAllText(game::ContentDocument::DownloadedPath(engine.files(), name), text));
}

}  // namespace testing_support
