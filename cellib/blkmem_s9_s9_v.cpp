// Cell model BLKMEM_S9_S9: region, generics, wire delays and behaviour.
#include "cellib/blkmem_s9_s9_v.h"

#include <cstdio>
#include <cstring>

#include "cellib/blkmem/blkmem_behavior.h"
#include "cellib/blkmem/blkmem_impl.h"

namespace blkmem {

const char* S9S9::wordArray(Model* m, int count, int width, const char* slv,
                            const TarnConstraints* range) {
    return m->F2R(count, width, slv, range);
}
const char* S9S9::parityArray(Model* m, int count, int width, const char* slv,
                              const TarnConstraints* range) {
    return m->F3y(count, width, slv, range);
}

namespace detail {
// This model checks a port's inputs in the order EN, SSR, WE, ADDR(0..), DI(0..), DIP(0..):
// the data bits come before the parity bit.
template <>
CheckTable<S9S9>::CheckTable() {
    using V = Vars<S9S9>;
    int n = 0;
    for (int port = 0; port < 2; ++port) {
        const PortInputs<S9S9> in = portInputs<S9S9>(port);
        const int base = port ? V::inA : 0;
        const int setup = port ? gen::tsetup_b : gen::tsetup_a;
        const int hold = port ? gen::thold_b : gen::thold_a;
        // input: 0 addr, 1 di, 2 dip, 3 en, 4 ssr, 5 we; width 0 for a scalar input.
        auto add = [&](int input, int bit, int width, int varOffset) {
            Check<S9S9>& k = c[n++];
            k.flag = V::tviol + base + varOffset;
            k.signal = in.sig[input];
            k.pos = width ? width - 1 - bit : 0;
            k.setupHigh = setup + 2 * input + 1;
            k.setupLow = setup + 2 * input;
            k.holdHigh = hold + 2 * input;
            k.holdLow = hold + 2 * input + 1;
            k.elemOffset = width ? 8 * (width - 1 - bit) : 0;
            k.enable = input == 3 ? 0 : (input == 1 || input == 2) ? 2 : 1;
            k.port = port;
            if (width)
                std::snprintf(k.name, sizeof k.name, "%s(%d)", in.upper[input], bit);
            else
                std::snprintf(k.name, sizeof k.name, "%s", in.upper[input]);
            k.nameRange.setConstraints(1, static_cast<int>(std::strlen(k.name)), Tarn::to);
        };
        const int en = in.addr + in.di + in.dip;
        add(3, 0, 0, en);
        add(4, 0, 0, en + 1);
        add(5, 0, 0, en + 2);
        for (int i = 0; i < in.addr; ++i) add(0, i, in.addr, i);
        for (int i = 0; i < in.di; ++i) add(1, i, in.di, in.addr + i);
        for (int i = 0; i < in.dip; ++i) add(2, i, in.dip, in.addr + in.di + i);
    }
}
}  // namespace detail

template class Region<S9S9>;
template class WireDelayBlock<S9S9>;
template class Behavior<S9S9>;

}  // namespace blkmem

const char* Cellib_blkmem_s9_s9_blkmem_s9_s9_v::F2R(int count, int width, const char* slv,
                                                    const TarnConstraints* slvRange) {
    return vectorToWordArray(count, width, slv, slvRange);
}

const char* Cellib_blkmem_s9_s9_blkmem_s9_s9_v::F3y(int count, int width, const char* slv,
                                                    const TarnConstraints* slvRange) {
    return vectorToParityArray(count, width, slv, slvRange);
}

Tarn__s6* createCellib_blkmem_s9_s9_blkmem_s9_s9_v(const char* instName) {
    return new Cellib_blkmem_s9_s9_blkmem_s9_s9_v(instName);
}
