// Automation script lines, run against a small screen for at most a few seconds of game time.
#include "FuzzSupport.h"

#include "platform/Automation.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::HeadlessBackend backend;
    // The static initializer builds the screen once per process. Later inputs meet the canvas as
    // earlier scripts left it.
    static bool built = [] {
        auto& engine = fuzz::SharedEngine();
        platform::Engine::BuildScope scope(engine);
        platform::Canvas& canvas = platform::ui::MakeCanvas(engine, "Canvas");
        platform::ui::MakeButton(canvas.gameObject(), "next", "Next", {0.5f, 0.5f}, {0, 0}, {200, 80});
        platform::ui::MakeText(canvas.gameObject(), "label", "Hello", {0.5f, 0.5f}, {0, 100}, {300, 50});
        return true;
    }();
    (void)built;
    auto& engine = fuzz::SharedEngine();
    std::ostringstream out;
    // A new driver for each input, so no script lines or output carry over from the last one.
    platform::Automation driver(engine, backend, out);
    driver.Load(fuzz::Text(data, size));
    driver.RunPreamble();
    // The limit of 240 frames ends scripts that never finish, such as one with a long wait; a
    // script that finishes sooner stops the loop early.
    for (int frame = 0; frame < 240 && !driver.finished(); ++frame) {
        driver.BeforeFrame();
        engine.Tick(backend.FrameDelta());
    }
    return 0;
}
