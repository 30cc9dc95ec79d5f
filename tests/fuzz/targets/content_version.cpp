// The content server's answer: its version, and the check a download passes before it is used.
#include "FuzzSupport.h"

#include "data/ContentCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = fuzz::Text(data, size);
    std::string why;
    auto version = game::data::ContentCheck::Version(text, 1u << 16, why);
    if (!version && why.empty()) __builtin_trap();  // a refusal always says why
    for (const char* name : {"RifleLevels", "ShotgunLevels", "PlayerLevels", "Tasks", "Achievements", "Other"}) {
        std::string problem = game::data::ContentCheck::Problem(name, text, 1u << 16);
        if (!version && problem.empty()) __builtin_trap();  // no version, no use
    }
    return 0;
}
