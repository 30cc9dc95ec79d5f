/*
 * Carries one run from parsed flags to exit status. The script is read first, then the engine is
 * built and given its settings, the backend is opened, and the first scene is loaded before the
 * loop starts. Each full pass pumps events, ticks the engine and presents, with timing marks
 * between the steps. Failures before the loop return 2; a failed screenshot or script errors
 * return 1.
 */
#include "app/Runner.h"

#include "app/FrameStats.h"
#include "content/BuiltInDocuments.h"
#include "content/Game.h"
#include "platform/Automation.h"
#include "platform/Backend.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Scenes.h"
#include "platform/Settings.h"
#include "platform/headless/HeadlessBackend.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace app {

// An empty variable counts as unset. With only HOME=/home/u the result is
// /home/u/.local/share/hunt/.
std::string DefaultDataDir() {
    std::string base;
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) base = x;
    else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/share";
    else base = std::filesystem::temp_directory_path().string();
    return base + "/hunt/";
}

namespace {

bool ReadScript(const std::string& path, std::string& text) {
    // Standard input is read to its end before the engine exists, so a script piped in takes
    // effect only once the writer closes the pipe.
    if (path == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        text = ss.str();
        return true;
    }
    std::ifstream in(path);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// Goes from general to specific: built-in defaults, then settings.ini from the data directory if
// present, then the --setting flags in the order given.
void ApplySettings(platform::Engine& engine, const Options& o) {
    auto& settings = engine.settings();
    settings.SetDefaults(content::DefaultSettings());
    std::string ini = engine.files().PathOf("settings.ini");
    if (engine.files().Exists(ini))
        if (auto text = engine.files().ReadAllText(ini)) settings.LoadIni(*text, engine.log());
    for (auto& [k, v] : o.settings) settings.Set(k, v);
}

}  // namespace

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
    platform::Engine engine(eo);
    engine.log().SetVerbose(o.verbose);
    ApplySettings(engine, o);

    std::unique_ptr<platform::Backend> backend;
    if (!o.headless) {
        // The factory itself may be empty as well as return null; both end in the same error.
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

    platform::Automation driver(engine, *backend, std::cout);
    content::RegisterAutomation(engine, driver);
    bool scripted = !o.script.empty();
    if (scripted) {
        // The preamble runs after the backend is up but before scenes are registered and the first
        // one is loaded, so its commands cannot count on a scene.
        driver.Load(script);
        driver.RunPreamble();
    }

    content::RegisterScenes(engine);
    std::string first = o.scene.empty() ? engine.scenes().NameAt(0) : o.scene;
    if (!engine.scenes().LoadImmediately(first)) {
        std::cerr << "error: no scene named '" << first << "'\n";
        return 2;
    }

    FrameStats stats;
    if (!o.stats.empty()) {
        std::string error;
        if (!stats.Open(o.stats, error)) {
            std::cerr << "error: --stats: " << error << "\n";
            return 2;
        }
    }
    long frame = 0;
    while (!engine.quitRequested()) {
        // Tested before any work, so --frames 0 loads the scene but ticks nothing.
        if (o.frames >= 0 && frame >= o.frames) break;
        stats.FrameStart();
        if (scripted) {
            driver.BeforeFrame();
            // With a --frames limit the run goes on to that count after the script has finished;
            // without one, the script's end ends the run.
            if (driver.finished() && o.frames < 0) break;
        }
        if (!backend->PumpEvents(engine)) break;
        // A suspended pass neither ticks nor counts towards --frames. The next pass sets the start
        // mark again, so the time spent here stays out of the CSV.
        if (backend->suspended()) continue;
        stats.UpdateStart();
        engine.Tick(backend->FrameDelta());
        stats.RenderStart();
        backend->Present(engine);
        stats.FrameEnd(backend->lastFrame());
        ++frame;
    }
    // Runs stopped by the frame limit, the script or PumpEvents still go through Quit; one that
    // already asked to quit does not call it twice.
    if (!engine.quitRequested()) engine.Quit();

    int status = 0;
    if (!o.screenshot.empty()) {
        std::string error;
        if (!backend->Screenshot(engine, o.screenshot, error)) {
            std::cerr << "error: screenshot: " << error << "\n";
            status = 1;
        }
    }
    std::cout.flush();
    if (scripted && driver.errors() > 0) status = 1;
    return status;
}

}  // namespace app
