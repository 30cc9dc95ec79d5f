/*
 * Keeps a flat list of views of paths and bytes and finds an entry by a linear search for the
 * exact path; no bytes are copied until LoadText makes a string of them.
 */
#include "platform/Resources.h"

namespace platform {

/// The engine's fonts, generated at build time (see cmake/Embed.cmake).
std::span<const ResourceFile> BuiltInFonts();

Resources::Resources() { Add(BuiltInFonts()); }

void Resources::Add(std::span<const ResourceFile> files) {
    // Searches files_ as it grows, so a path repeated within one batch is dropped too.
    for (const ResourceFile& file : files)
        if (!LoadBytes(file.path)) files_.push_back(file);
}

std::optional<std::string_view> Resources::LoadBytes(std::string_view path) const {
    for (const ResourceFile& file : files_)
        if (file.path == path) return file.bytes;
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) const {
    auto bytes = LoadBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(*bytes);
}

std::vector<std::string> Resources::List() const {
    std::vector<std::string> out;
    for (const ResourceFile& file : files_) out.emplace_back(file.path);
    return out;
}

}  // namespace platform
