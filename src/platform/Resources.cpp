#include "platform/Resources.h"

#include <cstddef>

// The table is generated at build time from src/content (see cmake/Embed.cmake).
struct EmbeddedFile {
    std::string_view key;
    const unsigned char* data;
    std::size_t size;
};
extern const EmbeddedFile hunt_resources_files[];
extern const std::size_t hunt_resources_count;

namespace platform {

std::optional<std::string_view> Resources::LoadBytes(std::string_view path) const {
    for (std::size_t i = 0; i < hunt_resources_count; ++i)
        if (hunt_resources_files[i].key == path)
            return std::string_view(reinterpret_cast<const char*>(hunt_resources_files[i].data),
                                    hunt_resources_files[i].size);
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

std::vector<std::string> Resources::List() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < hunt_resources_count; ++i) out.emplace_back(hunt_resources_files[i].key);
    return out;
}

}  // namespace platform
