#pragma once
// Command-line flags of the game binary.
#include "platform/Prefs.h"

#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string dataDir;  ///< empty: the per-user data directory
    unsigned seed = 1;
    long frames = -1;    ///< stop after this many frames (-1: run on)
    std::string script;  ///< automation script path, "-" for standard input
    double timeStep = 1.0 / 60.0;
    std::string scene;  ///< start here instead of the first scene of the build list
    std::vector<std::pair<std::string, std::string>> settings;
    std::string screenshot;  ///< PNG of the last frame when the run ends
    std::string stats;       ///< CSV of per-frame timings and draw counts
    int width = 1280;
    int height = 720;
    bool verbose = false;
    /// The system's preferred locales, most preferred first (`--locale de_DE,en`): the language of the
    /// first start. Empty: the device's (none headless, which is English).
    std::vector<std::string> locales;
    /// Test aid for the crash-injection test: the process kills itself (SIGKILL) just before its Nth
    /// write to the preference store; 0 only counts them. The count is printed as store_writes=N.
    long killAtStoreWrite = -1;
    /// Test aid for the I/O-error test: the Nth write to the preference store fails with `storeFault`
    /// (counted as for killAtStoreWrite; 0 only counts them).
    long failAtStoreWrite = -1;
    platform::Prefs::Fault storeFault = platform::Prefs::Fault::ioError;
    bool help = false;
    bool version = false;  ///< print "hunt X.Y.Z" and stop
};

/// Parses argv; on a bad flag returns false with a message.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
const char* Usage();

}  // namespace app
