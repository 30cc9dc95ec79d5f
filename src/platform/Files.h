#pragma once
// The per-user data directory and whole-file access. Writes go to a temporary file that is renamed
// into place, so a reader never sees half a file.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Log;

class Files {
public:
    Files(std::string dataDir, Log& log);
    /// Ends with a separator.
    const std::string& dataPath() const { return dataDir_; }
    /// A path under the data directory.
    std::string PathOf(const std::string& name) const { return dataDir_ + name; }
    /// Whether a name from outside (a setting, a document, the catalogue) may become part of a path:
    /// one or more ASCII letters, digits, '_' and '-', so it can name nothing but a file in its folder.
    static bool IsSafeFileName(std::string_view name);
    /// The path of `name` + `extension` under the data directory; nothing (with a log line) when
    /// `name` is not a safe file name.
    std::optional<std::string> PathOfName(const std::string& name, const std::string& extension) const;

    std::optional<std::string> ReadAllText(const std::string& path) const;
    bool WriteAllText(const std::string& path, const std::string& contents) const;
    bool Exists(const std::string& path) const;
    /// Puts `from` in the place of `to` in one step (both in the data directory); logged on failure.
    bool Rename(const std::string& from, const std::string& to) const;
    /// Deletes a file; a file already gone counts as deleted.
    bool Remove(const std::string& path) const;

private:
    std::string dataDir_;
    Log& log_;
};

}  // namespace platform
