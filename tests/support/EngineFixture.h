#pragma once
// A headless engine in a fresh temporary data directory, stepped at a fixed 1/60 s.
#include "platform/Engine.h"
#include "platform/Prefs.h"
// Game test binaries embed the game's documents; the platform's tests have the engine alone.
#ifdef HUNT_TEST_DOCUMENTS
#include "content/BuiltInDocuments.h"
#endif

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

/// A new, empty directory of the caller's own under $TMPDIR, ending in '/'. mkdtemp makes it, so no
/// other test, run or user of the machine can hold the same one.
inline std::string FreshDir(const std::string& tag) {
    std::string safe;
    for (char c : tag.substr(0, 48)) safe += std::isalnum(static_cast<unsigned char>(c)) || c == '-' ? c : '_';
    std::string pattern = (std::filesystem::temp_directory_path() / ("hunt-test-" + safe + "-XXXXXX")).string();
    std::vector<char> path(pattern.begin(), pattern.end());
    path.push_back('\0');
    if (!::mkdtemp(path.data()))
        throw std::runtime_error("cannot make a directory like " + pattern + ": " + std::strerror(errno));
    return std::string(path.data()) + "/";
}

/// A parameterised test's name made of readable words: every character but letters and digits becomes
/// '_', as test names allow.
inline std::string TestName(std::string words) {
    for (char& c : words)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return words;
}

/// printf-style number for a test name ("9.9" becomes "9_9" there).
inline std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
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
    /// How often the preference store committed to disk while `f` ran.
    template <class F>
    int CommitsDuring(F&& f) {
        int commits = 0;
        engine.prefs().SetOnCommit([&commits] { ++commits; });
        f();
        engine.prefs().SetOnCommit(nullptr);
        return commits;
    }
    ~EngineTest() override {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace testing_support
