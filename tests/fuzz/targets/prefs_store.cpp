// A preference-store file as found in the data directory: opened, read, written once.
#include "FuzzSupport.h"

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Prefs.h"

#include <filesystem>
#include <fstream>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The engine's own temporary data directory holds the file; it goes when the process ends.
    static const std::string path = fuzz::SharedEngine().files().PathOf("fuzzed.sqlite");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path + suffix);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    platform::Log log;
    log.SetEcho(false);
    platform::Prefs prefs(path, log);
    std::string type, text;
    prefs.Describe("total_cash", type, text);
    prefs.GetInt("total_cash");
    prefs.GetString("CurrentSeries");
    prefs.SetInt("total_cash", prefs.GetInt("total_cash") + 1);
    return 0;
}
