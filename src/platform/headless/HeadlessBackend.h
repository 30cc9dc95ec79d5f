#pragma once
// Fixed frame steps, a fixed screen size, nothing drawn: tests, CI, benchmarks and scripts.
#include "platform/Backend.h"

namespace platform {

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(double timeStep = 1.0 / 60.0) : timeStep_(timeStep) {}
    bool Init(Engine&) override { return true; }
    bool PumpEvents(Engine&) override { return true; }
    double FrameDelta() override { return timeStep_; }
    void Present(Engine& engine) override;
    bool Screenshot(Engine&, const std::string&, std::string& error) override {
        error = "screenshots need the real-time backend (run without --headless)";
        return false;
    }

private:
    double timeStep_;
};

}  // namespace platform
