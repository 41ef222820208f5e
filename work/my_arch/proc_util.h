// Shared helpers of the write queue's process sources: value codes, literals, line hook.
#pragma once

#include <cstring>

#include "engine/tarn.h"
#include "ieee/std_logic_1164.h"
#include "ieee/std_logic_unsigned.h"
#include "work/clock.h"
#include "work/my_arch.h"
#include "work/my_arch/processes.h"
#include "work/line_hook.h"
#include "work/plain_ops.h"

namespace wq {

using namespace tarn::logic;

// Literal operands, as value bytes from the left element.
inline constexpr char kZeros[32] = {k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0,
                                    k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0,
                                    k0, k0, k0, k0, k0, k0, k0, k0, k0, k0};
inline constexpr char kOnes[32] = {k1, k1, k1, k1, k1, k1, k1, k1, k1, k1, k1,
                                   k1, k1, k1, k1, k1, k1, k1, k1, k1, k1, k1,
                                   k1, k1, k1, k1, k1, k1, k1, k1, k1, k1};
inline constexpr char k01[2] = {k0, k1};
inline constexpr char k10[2] = {k1, k0};
inline constexpr char k1101[4] = {k1, k1, k0, k1};
inline constexpr char k1110[4] = {k1, k1, k1, k0};
inline constexpr char k1100[4] = {k1, k1, k0, k0};
inline constexpr char k1000[4] = {k1, k0, k0, k0};
inline constexpr char k0100[4] = {k0, k1, k0, k0};
inline constexpr char k0010[4] = {k0, k0, k1, k0};
inline constexpr char k11101[5] = {k1, k1, k1, k0, k1};
inline constexpr char k01100[5] = {k0, k1, k1, k0, k0};
inline constexpr char k01110[5] = {k0, k1, k1, k1, k0};
inline constexpr char k001110[6] = {k0, k0, k1, k1, k1, k0};
// "010" followed by twenty '0'
inline constexpr char kEntry13[23] = {k0, k1, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0,
                                      k0, k0, k0, k0, k0, k0, k0, k0, k0, k0, k0};

// A concatenation built straight in a staging buffer, parts from the left.
class Cat {
public:
    explicit Cat(char* dst) : p_(dst) {}
    Cat& bits(const char* v, int n) {
        std::memcpy(p_, v, static_cast<std::size_t>(n));
        p_ += n;
        return *this;
    }
    Cat& bit(char v) {
        *p_++ = v;
        return *this;
    }

private:
    char* p_;
};

// Every statement of the unit reports its line before it runs.
inline void line(int n) { reportLine(n, Work_ddr_w_queue_my_arch::filename); }

// A BOOLEAN result of a package function (low byte).
inline bool T(int r) { return (r & 0xff) != 0; }

// A slice (L downto R) as the VHDL writes it: set() puts its range in a scratch record,
// length sizes the operation on it.
template <int L, int R>
struct Downto {
    static_assert(L >= R);
    static constexpr int length = L - R + 1;
    static void set(TarnConstraints* r) { r->setConstraints(L, R, Tarn::downto); }
};
// The range (0 to N - 1) of a literal operand of N elements.
template <int N>
inline void literalRange(TarnConstraints* r) {
    r->setConstraints(0, N - 1, Tarn::to);
}

inline TarnBaseArrayType* slv() { return &IeeeStd_logic_1164->std_logic_vector; }
inline Ieee_std_logic_1164* p1164() { return IeeeStd_logic_1164; }
inline Ieee_std_logic_unsigned* punsigned() { return IeeeStd_logic_unsigned; }

// Range records are handed to varargs engine calls as plain pointers.
inline TarnConstraints* rng(const Tarn__s1& s) { return const_cast<TarnConstraints*>(s.range()); }

}  // namespace wq
