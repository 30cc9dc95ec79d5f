#pragma once
// The game's side of the web page (browser builds only): the data directory in the browser's storage,
// the back gesture as the back key, a canvas that follows the window and its pixel ratio, the safe-area
// insets of a notch, addresses opened in a new tab. The page's side is pre.js.
#include <SDL.h>

namespace platform {

class Engine;

class WebPage {
public:
    /// Hooks the engine to the page: every committed preference write copies the data directory to
    /// IndexedDB; opened addresses go to a new tab. The canvas is fitted on the first Pump.
    void Attach(Engine& engine, SDL_Window* window);
    /// Once a frame before the events: the back gesture and the canvas size. True when the drawing
    /// buffer changed size.
    bool Pump(Engine& engine);
    /// Whether the page's "turn your phone" layer covers the game (a phone held upright), as of the
    /// last Pump. The game is then held as in the background.
    bool covered() const { return covered_; }

private:
    bool FitCanvas();
    /// The screen's safe insets from the page, in device pixels.
    void FitInsets(Engine& engine);

    SDL_Window* window_ = nullptr;
    bool backHeld_ = false;
    bool covered_ = false;
    int cssWidth_ = 0, cssHeight_ = 0;
    double pixelRatio_ = 0;
};

}  // namespace platform
