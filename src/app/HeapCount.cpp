// The game binary's operator new, counted: a frame's allocations in --stats show a per-frame
// allocation where the frame should allocate nothing. Linked into the binary alone (CMakeLists.txt),
// so tests and benchmarks keep their own.
#include "app/HeapCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

#if !defined(__SANITIZE_ADDRESS__)

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"  // the replacements below pair malloc with free

namespace {
std::atomic<long long> gAllocations{0};

void* Allocate(std::size_t n) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

long long app::HeapAllocations() { return gAllocations.load(std::memory_order_relaxed); }

#else

long long app::HeapAllocations() { return -1; }

#endif
