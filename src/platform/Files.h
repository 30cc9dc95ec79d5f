#pragma once
// The per-user data directory and whole-file access. Writes go to a temporary file that is renamed
// into place, so a reader never sees half a file.
#include <optional>
#include <string>

namespace platform {

class Log;

class Files {
public:
    Files(std::string dataDir, Log& log);
    /// Ends with a separator.
    const std::string& dataPath() const { return dataDir_; }
    /// A path under the data directory.
    std::string PathOf(const std::string& name) const { return dataDir_ + name; }

    std::optional<std::string> ReadAllText(const std::string& path) const;
    bool WriteAllText(const std::string& path, const std::string& contents) const;
    bool Exists(const std::string& path) const;

private:
    std::string dataDir_;
    Log& log_;
};

}  // namespace platform
