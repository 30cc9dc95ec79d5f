#pragma once
// Shared by the fuzz targets: one quiet headless engine per process, and the input as text.
// Each target defines LLVMFuzzerTestOneInput; libFuzzer drives it in the fuzz build, and
// FuzzReplay.cpp feeds it the committed seeds and regression inputs in every other build.
#include "platform/Clock.h"
#include "platform/Engine.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

/// The process's engine, its log emptied for the next input (a long run would otherwise keep every line)
/// and its calendar clock set to one fixed moment: an input does the same on every run, whatever the
/// machine's date, and the fixed-seed fuzz pass mutates the same inputs each time.
inline platform::Engine& SharedEngine() {
    static platform::Engine engine([] {
        platform::EngineOptions o;
        o.echoLog = false;
        return o;
    }());
    static const auto moment = *platform::Clock::ParseIso8601("2026-12-24T10:00:00Z");
    engine.log().Clear();
    engine.clock().Set(moment);
    return engine;
}

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
