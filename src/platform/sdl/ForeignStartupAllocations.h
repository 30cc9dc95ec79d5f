#pragma once
// SDL's desktop-bus connection and the GL driver keep a few start-up allocations until they unload
// themselves at exit, after which the leak checker can no longer tell whose they were. They are not
// ours to free, so the leak checker skips what is allocated while one of these lives. Nothing
// happens without the leak checker.
#if defined(__SANITIZE_ADDRESS__)
#define HUNT_LEAK_CHECKER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HUNT_LEAK_CHECKER 1
#endif
#endif
#ifdef HUNT_LEAK_CHECKER
#include <sanitizer/lsan_interface.h>
#endif

namespace platform {

struct ForeignStartupAllocations {
#ifdef HUNT_LEAK_CHECKER
    ForeignStartupAllocations() { __lsan_disable(); }
    ~ForeignStartupAllocations() { __lsan_enable(); }
#else
    ForeignStartupAllocations() = default;
#endif
    ForeignStartupAllocations(const ForeignStartupAllocations&) = delete;
    ForeignStartupAllocations& operator=(const ForeignStartupAllocations&) = delete;
};

}  // namespace platform
