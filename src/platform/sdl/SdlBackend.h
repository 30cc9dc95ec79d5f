#pragma once
// The real-time backend: an SDL2 window with an OpenGL ES 3.0 context. It feeds SDL's touch, mouse
// and key events to the engine, measures frame time, draws the world, the UI and the immediate-mode
// pass, paces frames (vertical sync and the frame-rate cap), stops while the app is in the
// background, plays sound through an SDL audio device and reads the gyroscope where there is one.
#include "platform/Backend.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace platform {

class Engine;

/// Makes the backend for a window of `width` x `height` points; Init opens it.
std::unique_ptr<Backend> MakeSdlBackend(int width, int height);

class SdlBackend : public Backend {
public:
    SdlBackend(int width, int height);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    bool Init(Engine& engine) override;
    bool PumpEvents(Engine& engine) override;
    double FrameDelta() override;
    void Present(Engine& engine) override;
    bool Screenshot(Engine& engine, const std::string& path, std::string& error) override;
    bool suspended() const override { return suspended_; }
    FrameReport lastFrame() const override;

    /// Draws the current state into an offscreen image of the drawable's size (without running the
    /// immediate-mode pass again): RGBA rows from the top. Used by screenshots; visible for testing.
    bool CaptureFrame(Engine& engine, std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error);
    /// Draws a frame into the window's own back buffer, as `Present` does, and reads it back
    /// unswapped: what the screen shows, through the window's framebuffer rather than ours.
    bool CaptureWindowFrame(Engine& engine, std::vector<std::uint8_t>& rgba, int& width, int& height,
                            std::string& error);

    SDL_Window* window() const;
    /// The system's preferred locales, most preferred first ("de_DE"), as SDL reads them.
    static std::vector<std::string> PreferredLocales();
    /// Draw calls of the last frame, world and UI (benchmarks).
    int drawCalls() const;
    /// Pictures of far objects drawn for billboards so far (tests of when they are drawn again).
    int picturesDrawn() const;
    /// Whether the window's own framebuffer has a depth buffer (only a screen whose world is drawn
    /// at every pixel by the automatic scale asks for one).
    bool windowHasDepth() const;

private:
    void HandleEvent(Engine& engine, const SDL_Event& event);
    /// Acts on what the lifecycle filter heard since the last look: the background, the return, the
    /// end of the app and low memory.
    void TakeLifecycle(Engine& engine);
    /// Suspends or resumes the game when the background, a minimized window or a covering layer of
    /// the page starts or stops hiding it.
    void UpdateSuspended(Engine& engine);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool suspended_ = false;
};

}  // namespace platform
