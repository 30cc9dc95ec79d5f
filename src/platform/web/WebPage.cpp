#include "platform/web/WebPage.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Prefs.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <cstdio>
#include <utility>

namespace {
// Set by the page between frames, read on the main loop (one thread).
int pendingBacks = 0;
enum class Upload { None, Picked, NotPicked };
Upload upload = Upload::None;
// Where the page writes the player's pick: memory only, never the stored data directory.
constexpr const char* kUploadPath = "/tmp/hunt-upload";
}  // namespace

/// The page calls this when the browser's back gesture or button was used.
extern "C" EMSCRIPTEN_KEEPALIVE void hunt_web_back() { ++pendingBacks; }
/// The page calls this once the file asked for is at kUploadPath (1), or when none came (0).
extern "C" EMSCRIPTEN_KEEPALIVE void hunt_web_uploaded(int picked) {
    upload = picked ? Upload::Picked : Upload::NotPicked;
}

namespace platform {

void WebPage::Attach(Engine& engine, SDL_Window* window) {
    window_ = window;
    engine.prefs().SetOnCommit([] {
        EM_ASM({
            if (Module.huntCommitted) Module.huntCommitted();
        });
    });
    engine.app().urlOpener = [](const std::string& url) {
        // A new tab that cannot reach back into the game's page.
        return EM_ASM_INT(
                   {
                       var tab = window.open(UTF8ToString($0), "_blank");
                       if (!tab) return 0;
                       tab.opener = null;
                       return 1;
                   },
                   url.c_str()) != 0;
    };
    engine.app().downloadOfferer = [](const std::string& path, const std::string& name) {
        return EM_ASM_INT({ return Module.huntDownload(UTF8ToString($0), UTF8ToString($1)) ? 1 : 0; }, path.c_str(),
                          name.c_str()) != 0;
    };
    engine.app().uploadPicker = [this](std::size_t maxBytes, std::function<void(const std::string&)> picked) {
        upload = Upload::None;
        std::remove(kUploadPath);
        picked_ = std::move(picked);
        EM_ASM({ Module.huntUpload(UTF8ToString($0), $1); }, kUploadPath, double(maxBytes));
        return true;
    };
}

void WebPage::DeliverUpload() {
    if (upload == Upload::None) return;
    bool got = upload == Upload::Picked;
    upload = Upload::None;
    auto picked = std::move(picked_);
    picked_ = nullptr;
    if (picked) picked(got ? kUploadPath : "");
    std::remove(kUploadPath);
}

bool WebPage::Pump(Engine& engine) {
    // One back gesture is one press: down this frame, up the next.
    if (backHeld_) {
        engine.input().QueueKeyUp("escape");
        backHeld_ = false;
    } else if (pendingBacks > 0) {
        --pendingBacks;
        engine.input().QueueKeyDown("escape");
        backHeld_ = true;
    }
    DeliverUpload();
    if (!FitCanvas()) return false;
    // The insets and the portrait layer change only with the page's size or orientation, which resize
    // the canvas too: read them then, not every frame.
    FitInsets(engine);
    // The page's stylesheet decides when the layer shows (upright on a touch screen); ask it.
    covered_ = EM_ASM_INT({
                   var turn = document.getElementById('turn');
                   return turn && getComputedStyle(turn).display != 'none' ? 1 : 0;
               }) != 0;
    return true;
}

void WebPage::FitInsets(Engine& engine) {
    // The page measures env(safe-area-inset-*) in CSS pixels (read anew with the left side).
    auto side = [](int i) { return EM_ASM_DOUBLE({ return Module.huntInset ? Module.huntInset($0) : 0; }, i); };
    double ratio = emscripten_get_device_pixel_ratio();
    engine.screen().safeInsets = {float(side(0) * ratio), float(side(1) * ratio), float(side(2) * ratio),
                                  float(side(3) * ratio)};
}

bool WebPage::FitCanvas() {
    double w = 0, h = 0;
    if (emscripten_get_element_css_size("#canvas", &w, &h) != EMSCRIPTEN_RESULT_SUCCESS) return false;
    double ratio = emscripten_get_device_pixel_ratio();
    int cssW = int(std::lround(w)), cssH = int(std::lround(h));
    if (cssW <= 0 || cssH <= 0 || (cssW == cssWidth_ && cssH == cssHeight_ && ratio == pixelRatio_)) return false;
    cssWidth_ = cssW;
    cssHeight_ = cssH;
    pixelRatio_ = ratio;
    // SDL learns the size in CSS pixels (touch and mouse scale by it) and sends its size event; the
    // drawing buffer gets the device pixels. The page's style keeps the canvas at the window's size.
    SDL_SetWindowSize(window_, cssW, cssH);
    emscripten_set_canvas_element_size("#canvas", int(std::lround(w * ratio)), int(std::lround(h * ratio)));
    EM_ASM({
        Module.canvas.style.width = "100vw";
        Module.canvas.style.height = "100vh";
    });
    return true;
}

}  // namespace platform
