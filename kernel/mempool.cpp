// Scratch memory of the engine: transient blocks for composite results and arguments,
// engine-owned range records, and scalars as value bytes.
//
// Transient memory is a fixed ring of 1 MiB handed out front to back in 16-byte steps.
// The kernel rewinds it between process activations and elaboration steps (recycle);
// without a rewind it wraps around, so a block stays intact until about 1 MiB of later
// blocks has been handed out, and the pool never grows. Requests above a quarter of the
// ring get one of eight slots of their own, reused round-robin and grown only when a
// request exceeds a slot's size: a large block stays intact while seven further large
// blocks are handed out. In steady state nothing here touches the heap.
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>

#include "engine/tarn.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Sanitized builds: only the bytes of handed-out blocks are addressable, and every block
// is followed by a gap, so a read or write past a transient block is caught.
#define TARN_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define TARN_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
constexpr int kGap = 16;
#else
#define TARN_POISON(p, n) ((void)(p), (void)(n))
#define TARN_UNPOISON(p, n) ((void)(p), (void)(n))
constexpr int kGap = 0;
#endif

namespace {

constexpr int kRingBytes = 1 << 20;
constexpr int kLargeLimit = kRingBytes / 4;
constexpr int kLargeSlots = 8;
constexpr int kAlign = 16;

alignas(kAlign) char ring[kRingBytes];
int ringOffset = 0;
int ringHigh = 0;  // end of the part handed out since the last rewind

#if defined(__SANITIZE_ADDRESS__)
struct PoisonRing {
    PoisonRing() { TARN_POISON(ring, kRingBytes); }
};
PoisonRing poisonRing;
#endif

struct LargeSlot {
    char* data;
    int cap;
};
LargeSlot largeSlots[kLargeSlots];
int largeNext = 0;

char* largeBlock(int size) {
    LargeSlot& s = largeSlots[largeNext];
    largeNext = (largeNext + 1) % kLargeSlots;
    if (s.cap < size) {
        std::free(s.data);
        s.data = static_cast<char*>(std::aligned_alloc(kAlign, static_cast<std::size_t>(size)));
        if (!s.data) {
            s.cap = 0;
            throw std::bad_alloc();
        }
        s.cap = size;
    }
    return s.data;
}

// Range records that live until exit, carved from chunks that are never freed.
constexpr int kConstrChunk = 1024;
TarnConstraints* constrChunk = nullptr;
int constrUsed = kConstrChunk;

TarnConstraints* takeConstraints(int n) {
    if (n < 1) n = 1;
    if (n > kConstrChunk / 4) return new TarnConstraints[n];
    if (constrUsed + n > kConstrChunk) {
        constrChunk = new TarnConstraints[kConstrChunk];
        constrUsed = 0;
    }
    TarnConstraints* p = constrChunk + constrUsed;
    constrUsed += n;
    return p;
}

}  // namespace

namespace tarn {
bool transientUsed = false;
}  // namespace tarn

char* TarnMemPool::getTransientMemory(int size) {
    tarn::transientUsed = true;
    if (size < 1) size = 1;
    if (size > kLargeLimit) return largeBlock((size + kAlign - 1) / kAlign * kAlign);
    int n = ((size + kAlign - 1) & ~(kAlign - 1)) + kGap;
    if (ringOffset + n > kRingBytes) ringOffset = 0;  // the oldest blocks are reused first
    char* p = ring + ringOffset;
    ringOffset += n;
    if (ringOffset > ringHigh) ringHigh = ringOffset;
    TARN_UNPOISON(p, size);
    TARN_POISON(p + size, n - size);
    return p;
}

TarnConstraints* TarnMemPool::getTarnConstraints(int n) { return takeConstraints(n); }

void TarnMemPool::recycle() {
    tarn::transientUsed = false;
    TARN_POISON(ring, ringHigh);
    ringOffset = 0;
    ringHigh = 0;
    largeNext = 0;
}

TarnConstraints* MKConstr(int left, int right, int dir) {
    TarnConstraints* c = takeConstraints(1);
    c->setConstraints(left, right, dir);
    return c;
}

TarnConstraints* MKConstrArr(int n, ...) {
    TarnConstraints* c = takeConstraints(n);
    va_list ap;
    va_start(ap, n);
    for (int i = 0; i < n; ++i) {
        int l = va_arg(ap, int);
        int r = va_arg(ap, int);
        int d = va_arg(ap, int);
        c[i].setConstraints(l, r, d);
    }
    va_end(ap);
    return c;
}

char* TarnSA::charToMem(char v) {
    char* p = TarnMemPool::getTransientMemory(1);
    p[0] = v;
    return p;
}

char* TarnSA::intToMem(int v) {
    char* p = TarnMemPool::getTransientMemory(sizeof v);
    std::memcpy(p, &v, sizeof v);
    return p;
}

char* TarnSA::int64ToMem(long long v) {
    char* p = TarnMemPool::getTransientMemory(sizeof v);
    std::memcpy(p, &v, sizeof v);
    return p;
}

char* TarnSA::realToMem(double v) {
    char* p = TarnMemPool::getTransientMemory(sizeof v);
    std::memcpy(p, &v, sizeof v);
    return p;
}
