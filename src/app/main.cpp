// The game binary: flags, backend choice, the loop.
#include "app/Options.h"
#include "app/Runner.h"

#ifdef HUNT_HAVE_SDL
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlMain.h"  // on a phone, SDL's entry point calls this main
#endif

#include <iostream>

int main(int argc, char** argv) {
    app::Options options;
    std::string error;
    if (!app::ParseOptions(argc, argv, options, error)) {
        std::cerr << "error: " << error << "\n" << app::Usage();
        return 2;
    }
    if (options.help) {
        std::cout << app::Usage();
        return 0;
    }
    if (options.version) {
        std::cout << "hunt " << HUNT_VERSION << "\n";
        return 0;
    }
#if defined(__ANDROID__) && defined(HUNT_HAVE_SDL)
    // The app's own storage: a phone has no XDG folders, and its home is not writable.
    if (options.dataDir.empty()) options.dataDir = platform::SdlPrefPath("com.example", "hunt");
#endif
    app::BackendFactory realtime = [](const app::Options& o) -> std::unique_ptr<platform::Backend> {
#ifdef HUNT_HAVE_SDL
        return platform::MakeSdlBackend(o.width, o.height);
#else
        (void)o;
        return nullptr;
#endif
    };
    return app::Run(options, realtime);
}
