#pragma once
// Builds the engine for the given flags and runs the frame loop.
#include "app/Options.h"

#include <functional>
#include <memory>

#include "platform/Backend.h"

namespace app {

/// Makes the real-time backend, or null when it is not built in.
using BackendFactory = std::function<std::unique_ptr<platform::Backend>(const Options&)>;

/// Returns the process exit status.
int Run(const Options& options, const BackendFactory& realtime);

/// The per-user data directory when none is given (ends with a separator).
std::string DefaultDataDir();

}  // namespace app
