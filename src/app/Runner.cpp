/*
 * Builds a game session from the parsed options, runs it frame by frame and reports the outcome as
 * an exit status. Run sets up the engine, settings, backend, automation, first scene and
 * statistics in that order, since later steps use what earlier ones made, and returns 2 if one of
 * its checks fails. It then hands the main loop two callbacks, Frame and Finish, which share the
 * Session that owns all of this.
 */
#include "app/Runner.h"

#include "app/FrameStats.h"
#include "content/BuiltInDocuments.h"
#include "content/Game.h"
#include "data/TextOptions.h"
#include "platform/App.h"
#include "platform/Automation.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/MainLoop.h"
#include "platform/Prefs.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessBackend.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

// Tries XDG_DATA_HOME, then HOME, then the system's temporary directory; a variable that is set
// but empty counts as missing. With only HOME=/home/u the result is /home/u/.local/share/hunt/.
std::string DefaultDataDir() {
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/share";
    else base = std::filesystem::temp_directory_path().string();
    return base + "/hunt/";
}

namespace {

// For "-" the text is left untouched, so Run loads an empty script and then attaches standard
// input as the source of lines.
bool ReadScript(const std::string& path, std::string& text) {
    if (path == "-") return true;  // read a line at a time as the run goes, see Run()
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// Applies defaults, then settings.ini, then the --setting flags, so the command line has the last
// word. The battery saver is read after all three, and only the exact text "True" turns it on.
void ApplySettings(platform::Engine& engine, const Options& o) {
    auto& settings = engine.settings();
    settings.SetDefaults(content::DefaultSettings());
    std::string ini = engine.files().PathOf("settings.ini");
    if (engine.files().Exists(ini))
        if (auto text = engine.files().ReadAllText(ini)) settings.LoadIni(*text, engine.log());
    for (auto& [k, v] : o.settings) settings.Set(k, v);
    engine.app().batterySaver = settings.Get("app.battery_saver", "False") == "True";
}

}  // namespace

/// Everything one run owns. It lives on the heap because in the browser the loop outlives Run().
struct Session {
    Options options;
    // Members are destroyed in reverse order, so the driver goes before the backend and engine it
    // was built on. Keep the engine declared first.
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::Backend> backend;
    std::unique_ptr<platform::Automation> driver;
    FrameStats stats;
    bool scripted = false;
    // Frames presented so far; passes spent suspended do not count towards --frames.
    long frame = 0;
    long storeWrites = 0;  ///< preference writes so far, counted for --kill-at-store-write and --fail-store-write

    /// One pass of the frame loop; false when the run is over.
    bool Frame() {
        const Options& o = options;
        if (engine->quitRequested()) return false;
        // Checked before any work: --frames 3 presents frames 0, 1 and 2 and stops on the fourth
        // pass, and --frames 0 presents none.
        if (o.frames >= 0 && frame >= o.frames) return false;
        stats.FrameStart();
        if (scripted) {
            driver->BeforeFrame();
            // A finished script ends the run only when no frame limit was given; with --frames the
            // loop carries on to that count.
            if (driver->finished() && o.frames < 0) return false;
        }
        if (!backend->PumpEvents(*engine)) return false;
        // Keeps the loop alive without ticking or drawing. FrameEnd is skipped too, so no
        // statistics line is written, and the next FrameStart replaces the mark made above.
        if (backend->suspended()) return true;
        stats.UpdateStart();
        engine->Tick(backend->FrameDelta());
        stats.RenderStart();
        backend->Present(*engine);
        stats.FrameEnd(backend->lastFrame());
        ++frame;
        return true;
    }

    /// Ends the run; returns the exit status.
    int Finish() {
        // Comes before the store_writes line below, so a preference write made while quitting is
        // still in the printed count.
        if (!engine->quitRequested()) engine->Quit();
        int status = 0;
        if (!options.screenshot.empty()) {
            std::string error;
            // A failed screenshot sets the status but does not return, so the write count and
            // script errors are still dealt with.
            if (!backend->Screenshot(*engine, options.screenshot, error)) {
                std::cerr << "error: screenshot: " << error << "\n";
                status = 1;
            }
        }
        if (options.killAtStoreWrite >= 0 || options.failAtStoreWrite >= 0)
            std::cout << "store_writes=" << storeWrites << "\n";
        std::cout.flush();
        if (scripted && driver->errors() > 0) status = 1;
        return status;
    }
};

int Run(const Options& o, const BackendFactory& realtime) {
    std::string script;
    if (!o.script.empty() && !ReadScript(o.script, script)) {
        std::cerr << "error: cannot read script '" << o.script << "'\n";
        return 2;
    }
    platform::EngineOptions eo;
    eo.dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    eo.seed = o.seed;
    eo.screenWidth = o.width;
    eo.screenHeight = o.height;
    eo.resources = content::BuiltInDocuments();
    auto session = std::make_shared<Session>();
    session->options = o;
    session->engine = std::make_unique<platform::Engine>(eo);
    platform::Engine& engine = *session->engine;
    if (engine.dataDirInUse()) {
        // Two copies writing one store each from what it loaded would give progress away.
        std::cerr << "error: another copy of the game is using the data folder '" << eo.dataDir
                  << "'; close it first\n";
        return 2;
    }
    engine.log().SetVerbose(o.verbose);
    // Installed before settings, scripts and scenes, so writes they cause are counted. It captures
    // a plain pointer because the session owns the engine holding this callback; a shared_ptr here
    // would form a cycle and keep both alive.
    if (o.killAtStoreWrite >= 0 || o.failAtStoreWrite >= 0)
        engine.prefs().SetBeforeWrite([s = session.get()] {
            // Counts from 1, so a flag value of 0 matches no write and only counts. With
            // --fail-store-write 2 the first write passes, the second gets the fault and the third
            // passes again.
            long n = ++s->storeWrites;
            if (n == s->options.killAtStoreWrite) std::raise(SIGKILL);
            return n == s->options.failAtStoreWrite ? s->options.storeFault : platform::Prefs::Fault::none;
        });
    ApplySettings(engine, o);

    auto& backend = session->backend;
    if (!o.headless) {
        // An empty factory and one that returns null both end in the error below.
        backend = realtime ? realtime(o) : nullptr;
        if (!backend) {
            std::cerr << "error: this build has no real-time backend; run with --headless\n";
            return 2;
        }
    } else {
        backend = std::make_unique<platform::HeadlessBackend>(o.timeStep);
    }
    if (!backend->Init(engine)) {
        std::cerr << "error: the display could not be opened (see the log above)\n";
        return 2;
    }

    session->driver = std::make_unique<platform::Automation>(engine, *backend, std::cout);
    platform::Automation& driver = *session->driver;
    content::RegisterAutomation(engine, driver);
    session->scripted = !o.script.empty();
    if (session->scripted) {
        driver.Load(script);
        // Standard input is read as the script needs it, so a driver outside can write the next lines
        // after reading what the last ones printed.
        if (o.script == "-")
            driver.SetSource([](std::string& line) { return static_cast<bool>(std::getline(std::cin, line)); });
        // Runs ahead of the locales, text options and first scene, so its effects are in place
        // when those are set up.
        driver.RunPreamble();
    }

    if (!o.locales.empty()) engine.app().preferredLocales = o.locales;
    game::data::TextOptions::Apply(engine);
    content::RegisterScenes(engine);
    // Needs the scenes registered just above: without --scene the first registered name is used.
    std::string first = o.scene.empty() ? engine.scenes().NameAt(0) : o.scene;
    if (!engine.scenes().LoadImmediately(first)) {
        std::cerr << "error: no scene named '" << first << "'\n";
        return 2;
    }

    // Opened last because opening empties an existing file; a run that fails earlier, say on a
    // wrong scene name, leaves old statistics alone.
    if (!o.stats.empty()) {
        std::string error;
        if (!session->stats.Open(o.stats, error)) {
            std::cerr << "error: --stats: " << error << "\n";
            return 2;
        }
    }
    // Both callbacks hold a share of the session, so it lives as long as the loop keeps either of
    // them, even after Run has returned.
    return platform::RunMainLoop([session] { return session->Frame(); }, [session] { return session->Finish(); });
}

}  // namespace app
