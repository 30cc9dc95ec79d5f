// settings.ini in the data directory, and every value read back as text and as a number.
#include "FuzzSupport.h"

#include "platform/Log.h"
#include "platform/Settings.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log log;
    log.SetEcho(false);
    platform::Settings settings;
    settings.LoadIni(fuzz::Text(data, size), log);
    for (const auto& [key, value] : settings.all()) {
        if (settings.Get(key) != value) __builtin_trap();
        if (!std::isfinite(settings.GetNumber(key, 0))) __builtin_trap();
    }
    return 0;
}
