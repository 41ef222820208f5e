// What a clocked process of the design last committed to a driver, to leave out the
// commits that would change nothing.
#pragma once

#include <cassert>
#include <cstring>

#include "engine/tarn.h"

namespace wq {

// Elements holding a deposit (read at every commit that would change nothing).
inline const int* const kDepositCount = TarnKernel::depositCount();

// The values a driver of a one-byte-per-element signal was last given by its process,
// position by position. A delta commit of elements whose driver already holds the new
// values, with nothing pending, queues no transaction. The design's clocked processes
// assign each element at most once per activation and never with a delay, so every
// transaction they made has been applied when they run again: their drivers hold exactly
// what was committed last. A held deposit is the exception (any driver transaction ends
// it): while one is held, every commit goes through.
class Held {
public:
    static constexpr int kMax = 64;

    // Elements start with a byte no element takes: the first commit of each goes through.
    Held() { std::memset(last_, 0x7f, sizeof last_); }

    // True when n elements from staging bytes v are to be committed at position pos (they
    // differ from the last commit there, or a deposit is held); records them. NoDeposit: the
    // activation found no deposit held at its start (deposits begin and end only while
    // transactions are applied, never within an activation), so none is read here.
    template <bool NoDeposit>
    [[gnu::always_inline]] bool changed(const char* v, int pos, int n) {
        if constexpr (!tarn::kShortcuts) return true;  // the plain build commits every time
        if (pos < 0 || n < 0 || pos > kMax - n) return true;
        char* h = last_ + pos;
        if (n == 1) {
            if (*h == *v && (NoDeposit || *kDepositCount == 0)) return false;
            *h = *v;
            return true;
        }
        if (std::memcmp(h, v, static_cast<std::size_t>(n)) == 0 &&
            (NoDeposit || *kDepositCount == 0))
            return false;
        std::memcpy(h, v, static_cast<std::size_t>(n));
        return true;
    }

private:
    char last_[kMax];
};

// The commits of an activation; F: it runs in its fast form (see fastActivation), with no
// deposit held.
// n elements of the staging buffer to positions pos.. after a delta.
template <bool F>
[[gnu::always_inline]] inline void commitSlice(Tarn__s2* d, Held& h, int pos, int n) {
    if (h.changed<F>(d->value, pos, n)) d->__f24(pos, n, 0);
}
// The whole value of an architecture signal after a delta.
template <bool F>
[[gnu::always_inline]] inline void commitSignal(Tarn__s2* d, Held& h) {
    if (h.changed<F>(d->value, 0, d->signal()->length())) d->__f25();
}
// The whole value of a port after a delta.
template <bool F>
[[gnu::always_inline]] inline void commitPort(Tarn__s2* d, Held& h) {
    if (h.changed<F>(d->value, 0, d->signal()->length())) d->__f26();
}
// As commitSignal and commitPort, for a signal of N elements: the length is a constant
// of the call, so that the unchanged-test compares a fixed number of bytes.
template <bool F, int N>
[[gnu::always_inline]] inline void commitSignal(Tarn__s2* d, Held& h) {
    static_assert(N >= 1 && N <= Held::kMax);
    assert(d->signal()->length() == N);
    if (h.changed<F>(d->value, 0, N)) d->__f25();
}
template <bool F, int N>
[[gnu::always_inline]] inline void commitPort(Tarn__s2* d, Held& h) {
    static_assert(N >= 1 && N <= Held::kMax);
    assert(d->signal()->length() == N);
    if (h.changed<F>(d->value, 0, N)) d->__f26();
}

}  // namespace wq
