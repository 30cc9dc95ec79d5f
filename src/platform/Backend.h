#pragma once
// A backend feeds the engine its input and frame time and shows what it drew. The headless one runs
// fixed steps with nothing on screen; the real-time one (sdl/) opens a window.
#include <string>

namespace platform {

class Engine;

/// What the last Present drew, for --stats: draw calls and triangles of the world and the UI, and the
/// seconds it slept for frame pacing (not work, so left out of the frame's cost).
struct FrameReport {
    int drawCalls = 0;
    long triangles = 0;
    double pacingWait = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    /// Prepares the device; false (with a logged reason) when it cannot run.
    virtual bool Init(Engine& engine) = 0;
    /// Reads pending device events into the engine's input; false when the user closed the window.
    virtual bool PumpEvents(Engine& engine) = 0;
    /// Seconds the coming frame covers.
    virtual double FrameDelta() = 0;
    /// Draws the frame (scene, UI, then the immediate-mode pass) and waits for frame pacing.
    virtual void Present(Engine& engine) = 0;
    /// Writes the last frame as a PNG.
    virtual bool Screenshot(Engine& engine, const std::string& path, std::string& error) = 0;
    /// The app is in the background: the loop skips ticking and drawing.
    virtual bool suspended() const { return false; }
    /// The last Present's counts; nothing is drawn headless.
    virtual FrameReport lastFrame() const { return {}; }
};

}  // namespace platform
