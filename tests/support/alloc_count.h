// Counts the heap allocations of a test program while g_counting is set. It replaces
// the global operator new and delete: include it in one source of the program only.
#pragma once

#include <atomic>
#include <cstdlib>
#include <new>

namespace test_support {
inline std::atomic<bool> g_counting{false};
inline std::atomic<long> g_allocs{0};
}  // namespace test_support

[[gnu::noinline]] void* operator new(std::size_t n) {
    if (test_support::g_counting) ++test_support::g_allocs;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }
