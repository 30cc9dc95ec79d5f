// The content server's answer to the update's version check.
#include "FuzzSupport.h"

#include "data/StartUp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    auto version = game::StartUp::ContentVersion(fuzz::Text(data, size), 1u << 16, why);
    if (!version && why.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
