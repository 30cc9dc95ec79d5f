#pragma once
// Built-in resources compiled into the binary ("CustomData/RifleLevels", "Fonts/DejaVuSans"). The
// engine brings its own fonts; the game hands over its documents (EngineOptions::resources).
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// One built-in file: its path and its bytes, which live as long as the program.
struct ResourceFile {
    std::string_view path;
    std::string_view bytes;
};

class Resources {
public:
    /// The engine's own resources (its fonts).
    Resources();
    /// Adds `files`; a path already present keeps its first bytes.
    void Add(std::span<const ResourceFile> files);

    std::optional<std::string> LoadText(std::string_view path) const;
    std::optional<std::string_view> LoadBytes(std::string_view path) const;
    std::vector<std::string> List() const;

private:
    std::vector<ResourceFile> files_;
};

}  // namespace platform
