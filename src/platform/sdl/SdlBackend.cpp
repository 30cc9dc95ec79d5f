#include "platform/sdl/SdlBackend.h"

#include "platform/App.h"
#include "platform/Engine.h"
#include "platform/Gui.h"
#include "platform/Render.h"
#include "platform/sdl/ForeignStartupAllocations.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/GpuCache.h"
#include "platform/sdl/LensPass.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/RenderTarget.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlGyro.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlMain.h"
#include "platform/sdl/UiRenderer.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.h"
#endif

#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// After a frame that freed this much of uploaded copies, the heap's free pages go back to the
// system: the copies were freed in the middle of the heap, where nothing else would return them.
constexpr size_t kGiveBackAfterBytes = size_t(1) << 20;

bool IsSoftwareRasterizer(const std::string& renderer) {
    for (const char* name : {"llvmpipe", "softpipe", "SwiftShader", "swrast"})
        if (renderer.find(name) != std::string::npos) return true;
    return false;
}

/// Mesa's drivers do their work where GL is called unless asked to take it to a thread of their own;
/// on a software rasteriser that is every vertex and triangle, two thirds of the game's main thread.
/// Threaded, the main thread only records the calls and the driver works them off beside the next
/// frame's update. A value already set (a player's, a test's) is kept. The driver's threads share
/// the main heap: glibc gives a thread a heap of its own, which held 3.6 MB more at 2400 x 1080,
/// and the game's own threads hardly allocate while a frame is drawn.
void AskForThreadedDriver() {
#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    setenv("mesa_glthread", "true", 0);
#endif
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
#endif
}

void GiveBackFreedHeap() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace

std::unique_ptr<Backend> MakeSdlBackend(int width, int height) { return std::make_unique<SdlBackend>(width, height); }

struct SdlBackend::Impl {
    int requestedWidth, requestedHeight;
    Engine* engine = nullptr;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool glReady = false;
    int pixelWidth = 0, pixelHeight = 0;

    SdlInput input;
    SdlGyro gyro;
    FramePacer pacer;
    GpuCache cache;
    SceneRenderer scene{cache};
    UiRenderer ui{cache};

    int appliedSwapInterval = -1;
    Uint64 lastCounter = 0;

    // The lifecycle as SDL's event filter hears it, on the thread that sends the event (Android's UI
    // thread, which may stop the process soon after): set there, acted on by the frame loop.
    std::atomic<bool> wentToBackground{false};  ///< since the frame loop last looked
    std::atomic<bool> awayNow{false};
    std::atomic<bool> terminating{false};
    std::atomic<bool> lowMemory{false};
    std::atomic<SDL_AudioDeviceID> audioDevice{0};
    static int SDLCALL LifecycleFilter(void* impl, SDL_Event* event);
    bool quit = false;
    double lastPacingWait = 0;
    bool inBackground = false;  ///< the system sent the app to the background
    bool minimized = false;
    bool covered = false;  ///< the page's own layer hides the game (the browser's portrait overlay)
    bool hidden = false;   ///< the window or the browser tab is not shown

#ifdef __EMSCRIPTEN__
    WebPage page;
#endif
    RenderTarget offscreen;  ///< screenshots are drawn here
    RenderTarget world;      ///< the world at RenderSettings::resolutionScale, before it is scaled up
    bool worldTargetFailed = false;
    LensPass lens;  ///< the world through RenderSettings::lens, while it is on
    bool lensFailed = false;
    /// A screen larger than the automatic world scale draws its world into `world` anyway, so its
    /// window has no depth buffer of its own (a software driver keeps one the size of the screen).
    /// Without one, the world always goes through `world` (or the lens), at the screen's size if it must.
    bool windowDepth = true;
    bool softwareRasterizer = false;  ///< the driver shades on the processor (llvmpipe, SwiftShader)

    Impl(int w, int h) : requestedWidth(w), requestedHeight(h) {}
    ~Impl();
    double Now() const { return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency()); }
    void UpdateSurface(Engine& engine);
    void ApplySwapInterval(Engine& engine);
    /// The bound framebuffer's pixels, rows from the top; binds the window's framebuffer after.
    /// Draws a frame into the offscreen target (a screenshot) or the window's own buffer, and reads it.
    bool Capture(Engine& engine, bool intoOffscreen, std::vector<std::uint8_t>& rgba, int& width, int& height,
                 std::string& error);
    bool ReadBack(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error);
    /// Draws the frame into framebuffer `target` of `width` x `height` pixels.
    void Draw(Engine& engine, int width, int height, GLuint target);
};

int SDLCALL SdlBackend::Impl::LifecycleFilter(void* impl, SDL_Event* event) {
    auto& s = *static_cast<Impl*>(impl);
    switch (event->type) {
        case SDL_APP_WILLENTERBACKGROUND:
            // Sound stops before the activity is paused, whatever the frame loop is doing.
            if (SDL_AudioDeviceID device = s.audioDevice.load()) SDL_PauseAudioDevice(device, 1);
            s.awayNow = true;
            s.wentToBackground = true;
            return 0;
        case SDL_APP_DIDENTERFOREGROUND: s.awayNow = false; return 0;
        case SDL_APP_TERMINATING: s.terminating = true; return 0;
        case SDL_APP_LOWMEMORY: s.lowMemory = true; return 0;
        case SDL_APP_DIDENTERBACKGROUND:
        case SDL_APP_WILLENTERFOREGROUND: return 0;
        default: return 1;
    }
}

SdlBackend::Impl::~Impl() {
    if (videoStarted) SDL_SetEventFilter(nullptr, nullptr);
    gyro.Shutdown();
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        offscreen.Release();
        world.Release();
        lens.Release();
        cache.Release();
        scene.Release();
        ui.Release();
        SDL_GL_DeleteContext(context);
    }
    if (window) SDL_DestroyWindow(window);
#ifndef HUNT_LEAK_CHECKER
    // Under the leak checker video stays up until the process ends: quitting it unloads the GL
    // driver, whose own caches would then be reported as leaks that nobody can name.
    if (videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
#endif
}

void SdlBackend::Impl::UpdateSurface(Engine& e) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pixelWidth, &pixelHeight);
    pixelWidth = std::max(1, pixelWidth);
    pixelHeight = std::max(1, pixelHeight);
    input.SetSurface(w, h, pixelWidth, pixelHeight);
    e.screen().width = pixelWidth;
    e.screen().height = pixelHeight;
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 && ddpi > 0)
        e.screen().dpi = ddpi * float(pixelWidth) / float(std::max(1, w));
}

void SdlBackend::Impl::ApplySwapInterval(Engine& e) {
#ifdef __EMSCRIPTEN__
    // The browser's animation frames pace the loop; any other interval falls back to timers.
    (void)e;
    int wanted = 1;
#else
    int wanted = std::clamp(e.app().vSyncCount, 0, 2);
#endif
    if (wanted == appliedSwapInterval) return;
    appliedSwapInterval = wanted;
    if (SDL_GL_SetSwapInterval(wanted) != 0 && wanted > 1) SDL_GL_SetSwapInterval(1);
}

void SdlBackend::Impl::Draw(Engine& e, int width, int height, GLuint target) {
    // The world may be drawn at fewer pixels and scaled up (its shading is most of a frame on a
    // weak device); the UI is drawn after, at the screen's own pixels, so text stays sharp.
    const auto* rs = e.GetSystem<RenderSettings>();
    float scale = rs ? rs->WorldScale(width, height) : 1.0f;
    int w = std::max(1, int(std::lround(float(width) * scale))),
        h = std::max(1, int(std::lround(float(height) * scale)));
    bool lensOn = rs && rs->lens.on() && !lensFailed && scene.HasCamera(e);
    if (!lensOn && lens.made()) lens.Release();
    if (lensOn) {
        std::string error;
        if (!lens.Begin(w, h, error)) {
            e.log().Error("renderer: the world is drawn without its lens: " + error);
            lensFailed = true;
            lensOn = false;
            glBindFramebuffer(GL_FRAMEBUFFER, target);
        }
    }
    // The lens has a depth buffer of its own; without it, a window with none needs the world target.
    bool scaled = !lensOn && (((w < width || h < height) && scene.HasCamera(e)) ||
                              (target == 0 && !windowDepth && scene.DrawsMeshes(e)));
    scaled = scaled && !worldTargetFailed;
    if (scaled) {
        std::string error;
        if (!world.Ensure(w, h, 1, error)) {
            e.log().Error("renderer: the world is drawn at full size: " + error);
            worldTargetFailed = true;
            scaled = false;
        }
    }
    if (lensOn) {
        scene.Render(e, w, h);
        lens.Finish(rs->lens, width, height, target);
    } else if (scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, world.fbo);
        scene.Render(e, w, h);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
        auto upscale = rs ? rs->upscale : RenderSettings::Upscale::Automatic;
        bool smooth = upscale == RenderSettings::Upscale::Smooth ||
                      (upscale == RenderSettings::Upscale::Automatic && !softwareRasterizer);
        glBlitFramebuffer(0, 0, w, h, 0, 0, width, height, GL_COLOR_BUFFER_BIT, smooth ? GL_LINEAR : GL_NEAREST);
        const GLenum depth = GL_DEPTH_ATTACHMENT;
        glInvalidateFramebuffer(GL_READ_FRAMEBUFFER, 1, &depth);  // a tiled GPU need not write it back
        glBindFramebuffer(GL_FRAMEBUFFER, target);
    } else {
        scene.Render(e, width, height);
    }
    ui.RenderCanvases(e, width, height);
    ui.RenderGui(e, width, height);
    cache.Sweep();
    if (cache.TakeFreedBytes() >= kGiveBackAfterBytes) GiveBackFreedHeap();
}

// ---------------------------------------------------------------- backend

SdlBackend::SdlBackend(int width, int height) : impl_(std::make_unique<Impl>(width, height)) {}

SdlBackend::~SdlBackend() = default;

SDL_Window* SdlBackend::window() const { return impl_->window; }

int SdlBackend::drawCalls() const { return impl_->scene.drawCalls() + impl_->ui.drawCalls(); }
bool SdlBackend::windowHasDepth() const { return impl_->windowDepth; }
int SdlBackend::picturesDrawn() const { return impl_->scene.picturesDrawn(); }

FrameReport SdlBackend::lastFrame() const {
    const Impl& s = *impl_;
    return {drawCalls(), s.scene.triangles() + s.ui.triangles(), s.lastPacingWait};
}

bool SdlBackend::Init(Engine& engine) {
    Impl& s = *impl_;
    s.engine = &engine;
    // Touches arrive as touches and clicks as clicks; SDL must not echo one as the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
    AskForThreadedDriver();  // read when the driver is loaded
    int started;
    {
        [[maybe_unused]] ForeignStartupAllocations foreign;  // connects to the desktop bus
        started = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
    if (started != 0) {
        engine.log().Error(std::string("display: ") + SDL_GetError());
        return false;
    }
    s.videoStarted = true;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    bool wantDepth = RenderSettings::FitScale(s.requestedWidth, s.requestedHeight) >= 1;
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, wantDepth ? 24 : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    {
        [[maybe_unused]] ForeignStartupAllocations foreign;  // loads the GL driver
        s.window = SDL_CreateWindow(engine.app().productName().c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, s.requestedWidth), std::max(1, s.requestedHeight), flags);
    }
    if (!s.window) {
        engine.log().Error(std::string("window: ") + SDL_GetError());
        return false;
    }
    s.context = SDL_GL_CreateContext(s.window);
    if (!s.context && wantDepth) {  // some devices offer only a 16-bit depth buffer
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
        s.context = SDL_GL_CreateContext(s.window);
    }
    if (!s.context) {
        engine.log().Error(std::string("OpenGL ES 3.0 context: ") + SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(s.window, s.context);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (!version || std::strncmp(version, "OpenGL ES 3", 11) != 0) {
        engine.log().Error(std::string("OpenGL ES 3.0 is not available (got '") + (version ? version : "nothing") +
                           "')");
        return false;
    }
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    s.windowDepth = depthBits > 0;
    const char* driver = SDL_GetCurrentVideoDriver();
    s.softwareRasterizer = IsSoftwareRasterizer(renderer ? renderer : "");
    engine.log().Info(std::string("display: ") + version + " on " + (renderer ? renderer : "?") + " (" +
                      (driver ? driver : "?") + ")");
    std::string error;
    if (!s.scene.Init(error) || !s.ui.Init(error)) {
        engine.log().Error("renderer: " + error);
        return false;
    }
    s.glReady = true;
    s.UpdateSurface(engine);
    s.ApplySwapInterval(engine);

    engine.app().urlOpener = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
    engine.app().preferredLocales = PreferredLocales();
#ifdef __EMSCRIPTEN__
    s.page.Attach(engine, s.window);
#endif
    if (auto audio = SdlAudioDevice::Open(engine.log())) {
        s.audioDevice = audio->deviceId();
        engine.SetAudioDevice(std::move(audio));
    }
    SDL_SetEventFilter(&Impl::LifecycleFilter, &s);
#ifdef __ANDROID__
    engine.log().SetSink(SdlLogSink());  // logcat: a phone's standard error goes nowhere
#endif
    s.gyro.Init(engine.input(), engine.log());
    return true;
}

std::vector<std::string> SdlBackend::PreferredLocales() {
    std::vector<std::string> locales;
    // The system's (the browser's languages on the web; LANGUAGE and LANG on Linux).
    if (SDL_Locale* list = SDL_GetPreferredLocales()) {
        for (const SDL_Locale* l = list; l->language; ++l)
            locales.push_back(l->country ? std::string(l->language) + "_" + l->country : std::string(l->language));
        SDL_free(list);
    }
    return locales;
}

void SdlBackend::HandleEvent(Engine& engine, const SDL_Event& e) {
    Impl& s = *impl_;
    switch (e.type) {
        case SDL_QUIT: s.quit = true; break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED:
                    if (s.window) s.UpdateSurface(engine);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED: s.minimized = true; break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: s.minimized = false; break;
                // A browser tab covered by another (a store page opened in a new tab) is hidden.
                case SDL_WINDOWEVENT_HIDDEN: s.hidden = true; break;
                case SDL_WINDOWEVENT_SHOWN: s.hidden = false; break;
                default: break;
            }
            break;
        default: s.input.Handle(e, engine.input()); break;
    }
    UpdateSuspended(engine);
}

void SdlBackend::UpdateSuspended(Engine& engine) {
    Impl& s = *impl_;
    bool wasSuspended = suspended_;
    // Whatever keeps the player from seeing the game holds it as the background does.
    suspended_ = s.inBackground || s.minimized || s.hidden || s.covered;
    if (suspended_ == wasSuspended) return;
    if (suspended_) {
        // Fingers lifted while away must not stay down; sound stops and every preference is on disk.
        s.input.ReleaseAll(engine.input());
        engine.NotifyPause(true);
    } else {
        engine.NotifyPause(false);
        s.lastCounter = 0;  // the time away is not a frame
    }
}

void SdlBackend::TakeLifecycle(Engine& engine) {
    Impl& s = *impl_;
    // Away and back before this frame: the game still hears both, so a hunt comes back paused.
    if (s.wentToBackground.exchange(false) && !s.inBackground) {
        s.inBackground = true;
        UpdateSuspended(engine);
    }
    s.inBackground = s.awayNow.load();
    UpdateSuspended(engine);
    if (s.terminating) s.quit = true;
    if (s.lowMemory.exchange(false)) engine.log().Warning("the system is low on memory");
}

bool SdlBackend::PumpEvents(Engine& engine) {
    SDL_Event e;
    TakeLifecycle(engine);
#ifdef __EMSCRIPTEN__
    // A browser tab in the background gets no frames: no idle wait here.
    if (impl_->page.Pump(engine) && impl_->window) impl_->UpdateSurface(engine);
    if (impl_->covered != impl_->page.covered()) {
        impl_->covered = impl_->page.covered();
        UpdateSuspended(engine);
    }
#else
    if (suspended_ && SDL_WaitEventTimeout(&e, 100)) HandleEvent(engine, e);  // idle, not spinning
#endif
    while (SDL_PollEvent(&e)) HandleEvent(engine, e);
    TakeLifecycle(engine);
    if (impl_->window) impl_->gyro.Poll(engine.input(), SDL_GetWindowDisplayIndex(impl_->window));
    return !impl_->quit;
}

double SdlBackend::FrameDelta() {
    Impl& s = *impl_;
    Uint64 now = SDL_GetPerformanceCounter();
    if (s.lastCounter == 0) {
        s.lastCounter = now;
        int fps = s.engine ? s.engine->app().targetFrameRate : 60;
        return 1.0 / (fps > 0 ? fps : 60);
    }
    double dt = double(now - s.lastCounter) / double(SDL_GetPerformanceFrequency());
    s.lastCounter = now;
    return std::clamp(dt, 0.0, 1.0);  // a stall (debugger, drag) is not seconds of game
}

void SdlBackend::Present(Engine& engine) {
    Impl& s = *impl_;
    s.lastPacingWait = 0;
    engine.RunGuiPass();
    if (suspended_ || !s.glReady) return;
    s.ApplySwapInterval(engine);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    s.Draw(engine, s.pixelWidth, s.pixelHeight, 0);
    SDL_GL_SwapWindow(s.window);
#ifndef __EMSCRIPTEN__  // the browser presents at its own pace; a delay would block the page
    double wait = s.pacer.WaitAfterFrame(s.Now(), engine.app().FrameRateCap());
    if (wait >= 0.001) {
        double before = s.Now();
        SDL_Delay(Uint32(wait * 1000.0));
        s.lastPacingWait = s.Now() - before;
    }
#endif
}

bool SdlBackend::CaptureFrame(Engine& engine, std::vector<std::uint8_t>& rgba, int& width, int& height,
                              std::string& error) {
    return impl_->Capture(engine, true, rgba, width, height, error);
}

bool SdlBackend::CaptureWindowFrame(Engine& engine, std::vector<std::uint8_t>& rgba, int& width, int& height,
                                    std::string& error) {
    return impl_->Capture(engine, false, rgba, width, height, error);
}

bool SdlBackend::Impl::Capture(Engine& engine, bool intoOffscreen, std::vector<std::uint8_t>& rgba, int& width,
                               int& height, std::string& error) {
    if (!glReady) {
        error = "the window is not open";
        return false;
    }
    width = pixelWidth;
    height = pixelHeight;
    while (glGetError() != GL_NO_ERROR) {}
    if (intoOffscreen && !offscreen.Ensure(width, height, 1, error)) {
        error = "offscreen " + error;
        return false;
    }
    GLuint target = intoOffscreen ? offscreen.fbo : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    Draw(engine, width, height, target);
    return ReadBack(rgba, width, height, error);
}

bool SdlBackend::Impl::ReadBack(std::vector<std::uint8_t>& rgba, int width, int height, std::string& error) {
    std::vector<std::uint8_t> raw(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (GLenum err = glGetError(); err != GL_NO_ERROR) {
        error = "reading the frame failed (GL error " + std::to_string(err) + ")";
        return false;
    }
    // GL's rows start at the bottom; images start at the top. The window is opaque.
    rgba.resize(raw.size());
    size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y) std::memcpy(&rgba[size_t(y) * row], &raw[size_t(height - 1 - y) * row], row);
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

bool SdlBackend::Screenshot(Engine& engine, const std::string& path, std::string& error) {
    std::vector<std::uint8_t> rgba;
    int w = 0, h = 0;
    if (!CaptureFrame(engine, rgba, w, h, error)) return false;
    if (!WritePng(path, w, h, rgba.data())) {
        error = "cannot write '" + path + "'";
        return false;
    }
    return true;
}

}  // namespace platform
