#pragma once
// The game's side of the web page (browser builds only): the data directory in the browser's storage,
// the back gesture as the back key, a canvas that follows the window and its pixel ratio, the safe-area
// insets of a notch, addresses opened in a new tab, files downloaded and uploaded. The page's side is
// pre.js.
#include <SDL.h>

#include <functional>
#include <string>

namespace platform {

class Engine;

class WebPage {
public:
    /// Hooks the engine to the page: every committed preference write copies the data directory to
    /// IndexedDB; opened addresses go to a new tab; files offered are downloaded, and a file asked for
    /// is the player's pick in the browser's chooser. The canvas is fitted on the first Pump.
    void Attach(Engine& engine, SDL_Window* window);
    /// Once a frame before the events: the back gesture, an upload the page has read, and the canvas
    /// size. True when the drawing buffer changed size.
    bool Pump(Engine& engine);
    /// Whether the page's "turn your phone" layer covers the game (a phone held upright), as of the
    /// last Pump. The game is then held as in the background.
    bool covered() const { return covered_; }

private:
    bool FitCanvas();
    /// Hands the page's upload, once it is in memory, to whoever asked for it.
    void DeliverUpload();
    /// The screen's safe insets from the page, in device pixels.
    void FitInsets(Engine& engine);

    SDL_Window* window_ = nullptr;
    bool backHeld_ = false;
    bool covered_ = false;
    int cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 0;
    /// Waiting for the player's pick; a later request takes its place.
    std::function<void(const std::string&)> picked_;
};

}  // namespace platform
