#pragma once
// A headless engine in a fresh temporary data directory, stepped at a fixed 1/60 s.
#include "platform/Engine.h"
// Game test binaries embed the game's documents; the platform's tests have the engine alone.
#ifdef HUNT_TEST_DOCUMENTS
#include "content/BuiltInDocuments.h"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <string>

namespace testing_support {

inline std::string FreshDir(const std::string& tag) {
    auto base = std::filesystem::temp_directory_path() /
                ("hunt-test-" + tag + "-" + std::to_string(::getpid()) + "-" +
                 std::to_string(reinterpret_cast<std::uintptr_t>(&tag) & 0xffff));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string() + "/";
}

struct EngineTest : ::testing::Test {
    std::string dir = FreshDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    platform::Engine engine{MakeOptions(dir)};

    static platform::EngineOptions MakeOptions(const std::string& d) {
        platform::EngineOptions o;
        o.dataDir = d;
        o.seed = 7;
        o.echoLog = false;
#ifdef HUNT_TEST_DOCUMENTS
        o.resources = content::BuiltInDocuments();
#endif
        return o;
    }
    void Step(int frames = 1, double dt = 1.0 / 60.0) {
        for (int i = 0; i < frames; ++i) {
            engine.Tick(dt);
            engine.RunGuiPass();
        }
    }
    void StepSeconds(double seconds, double dt = 1.0 / 60.0) { Step(static_cast<int>(seconds / dt + 0.5), dt); }
    ~EngineTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace testing_support
