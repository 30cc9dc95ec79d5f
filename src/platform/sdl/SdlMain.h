#pragma once
// What a phone build of the game binary takes from SDL. SDL_main.h renames `main` to `SDL_main` where
// SDL's own entry point must start the game (Android: SDLActivity loads libmain.so and calls it); on the
// desktop it changes nothing.
#include "platform/Log.h"

#include <SDL_main.h>

#include <string>

namespace platform {

/// The per-user data folder the system gives the app (Android: its internal storage), ending in '/';
/// empty when SDL cannot name one.
std::string SdlPrefPath(const std::string& organisation, const std::string& app);
/// A log sink writing through SDL_Log, which reaches logcat on Android.
Log::Sink SdlLogSink();

}  // namespace platform
