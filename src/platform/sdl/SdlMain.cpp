/*
 * Wraps SDL's per-user folder and its log output in the string and sink types the engine uses.
 */
#include "platform/sdl/SdlMain.h"

#include <SDL.h>

namespace platform {

std::string SdlPrefPath(const std::string& organisation, const std::string& app) {
    char* path = SDL_GetPrefPath(organisation.c_str(), app.c_str());
    if (!path) return "";
    // The path is copied first because SDL's own buffer is freed on the next line.
    std::string out = path;
    SDL_free(path);
    if (!out.empty() && out.back() != '/') out += '/';
    return out;
}

Log::Sink SdlLogSink() {
    return [](LogLevel level, std::string_view text) {
        SDL_LogPriority priority = level == LogLevel::Error     ? SDL_LOG_PRIORITY_ERROR
                                   : level == LogLevel::Warning ? SDL_LOG_PRIORITY_WARN
                                                                : SDL_LOG_PRIORITY_INFO;
        // The length is passed along because a string_view need not end in a zero byte.
        SDL_LogMessage(SDL_LOG_CATEGORY_APPLICATION, priority, "%.*s", static_cast<int>(text.size()), text.data());
    };
}

}  // namespace platform
