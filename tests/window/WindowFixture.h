#pragma once
// An engine with the real-time backend in a small window on the test display (Xvfb in CI), and
// helpers to read back what was drawn.
#include "EngineFixture.h"
#include "platform/App.h"
#include "platform/sdl/PngWriter.h"
#include "platform/sdl/SdlBackend.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

/// A captured frame, addressed from the top-left as images are.
struct Frame {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba;

    struct Rgb {
        int r, g, b;
    };
    Rgb At(int x, int y) const {
        const auto* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    /// At a point given as fractions of the width and height.
    Rgb AtFraction(float fx, float fy) const {
        int x = std::min(width - 1, std::max(0, int(fx * float(width))));
        int y = std::min(height - 1, std::max(0, int(fy * float(height))));
        return At(x, y);
    }
    static int Brightness(Rgb c) { return (c.r + c.g + c.b) / 3; }
    /// Pixels brighter than `level` inside [x0, x1) x [y0, y1).
    int CountBright(int x0, int y0, int x1, int y1, int level = 128) const {
        int n = 0;
        for (int y = std::max(0, y0); y < std::min(height, y1); ++y)
            for (int x = std::max(0, x0); x < std::min(width, x1); ++x)
                if (Brightness(At(x, y)) > level) ++n;
        return n;
    }
};

inline bool Near(Frame::Rgb c, int r, int g, int b, int tolerance = 12) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance && std::abs(c.b - b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& os, Frame::Rgb c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

struct WindowTest : EngineTest {
    static constexpr int kWidth = 640, kHeight = 360;
    std::unique_ptr<platform::SdlBackend> backend;

    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no display: run the window tests under Xvfb";
        setenv("SDL_AUDIODRIVER", "dummy", 0);  // a real device path that needs no sound card
        backend = std::make_unique<platform::SdlBackend>(kWidth, kHeight);
        ASSERT_TRUE(backend->Init(engine)) << "the window did not open; see the log";
        engine.app().targetFrameRate = 0;  // tests need no pacing
        engine.app().vSyncCount = 0;
    }
    void TearDown() override { backend.reset(); }

    /// Runs frames as the game loop does: events, a fixed step, drawing.
    void RunFrames(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            backend->PumpEvents(engine);
            if (backend->suspended()) continue;
            engine.Tick(1.0 / 60.0);
            backend->Present(engine);
        }
    }
    Frame Capture() {
        Frame f;
        std::string error;
        EXPECT_TRUE(backend->CaptureFrame(engine, f.rgba, f.width, f.height, error)) << error;
        return f;
    }
    /// Writes `f` as NAME.png into the directory $HUNT_SCREENSHOTS names, when it is set: the frames a
    /// test checks, for a person to look at.
    static void SaveIfAsked(const Frame& f, const std::string& name) {
        const char* out = std::getenv("HUNT_SCREENSHOTS");
        if (out && *out) platform::WritePng(std::string(out) + "/" + name + ".png", f.width, f.height, f.rgba.data());
    }
};

}  // namespace testing_support
