// Cell model BLKMEM_S9_S9: dual-port block memory of 2048 words, two ports of 8 data and
// 1 parity bit over the same words.
#pragma once

#include "cellib/blkmem/blkmem.h"
#include "engine/tarn.h"

// Describes a block memory with two identical byte-wide ports and binds that shape to a concrete
// model class. Everything the shared blkmem templates need to know about this cell is in the shape
// struct: sizes, check order, names, labels and the two conversion hooks. The model class derives
// from the region instantiated with that struct and contributes the methods behind the hooks.
// Because the struct names the model and the model's base names the struct, the order of
// declaration, shape, then model has to be kept.
class Cellib_blkmem_s9_s9_blkmem_s9_s9_v;

namespace blkmem {
// Shape of BLKMEM_S9_S9.
struct S9S9 {
    using Model = Cellib_blkmem_s9_s9_blkmem_s9_s9_v;
    using Block = WireDelayBlock<S9S9>;
    using Behavior = blkmem::Behavior<S9S9>;
    // Eleven address bits reach 2^11 = 2048 words, so the highest address on either port is 2047.
    static constexpr int addrA = 11, addrB = 11;
    // With equal widths and lengths, each port spans 2048 * 8 = 16384 data bits and 2048 * 1 =
    // 2048 parity bits.
    static constexpr int widthA = 8, widthB = 8, parA = 1, parB = 1;
    static constexpr int lengthA = 2048, lengthB = 2048;
    // Longer than the 8 + 1 = 9 bits of a port, so do not replace it with the sum of data and
    // parity width.
    static constexpr int initLenA = 12, initLenB = 12;  // default INIT_x, SRVAL_x lengths
    // A port's setup/hold checks take DI(0..) before DIP(0..).
    static constexpr bool checksDiBeforeDip = true;
    static constexpr const char* entity = "BLKMEM_S9_S9";
    static constexpr const char* arch = "BLKMEM_S9_S9_V";
    static constexpr const char* header = "/BLKMEM_S9_S9";
    // The position of a label carries its meaning, so keep all 14 entries in order; the wire-delay
    // aliases below number their processes 0 to 13.
    static constexpr const char* wireLabels[14] = {":100650", ":100652", ":100654", ":100657",
                                                   ":100659", ":100660", ":100661", ":100664",
                                                   ":100666", ":100668", ":100671", ":100673",
                                                   ":100674", ":100675"};
    static const char* wordArray(Model* m, int count, int width, const char* slv,
                                 const TarnConstraints* range);
    // Parity has a hook separate from the data words because each goes to its own method of the
    // model, F3y here and F2R for the words.
    static const char* parityArray(Model* m, int count, int width, const char* slv,
                                   const TarnConstraints* range);
};
}  // namespace blkmem

class Cellib_blkmem_s9_s9_blkmem_s9_s9_v : public blkmem::Region<blkmem::S9S9> {
public:
    // Region without arguments names the base already fixed to this shape; the instance name goes
    // straight to it.
    explicit Cellib_blkmem_s9_s9_blkmem_s9_s9_v(const char* instName) : Region(instName) {}
    // vector_to_word_array, vector_to_parity_array
    const char* F2R(int count, int width, const char* slv, const TarnConstraints* slvRange);
    const char* F3y(int count, int width, const char* slv, const TarnConstraints* slvRange);
};

using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_vitalbehavior = blkmem::Behavior<blkmem::S9S9>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay = blkmem::WireDelayBlock<blkmem::S9S9>;
// The wire-delay processes, one class per statement.
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelayaddra_delay_P255 = blkmem::BitWireDelay<blkmem::S9S9, 0>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P261 = blkmem::ScalarWireDelay<blkmem::S9S9, 1>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelaydia_delay_P275 = blkmem::BitWireDelay<blkmem::S9S9, 2>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelaydipa_delay_P291 = blkmem::BitWireDelay<blkmem::S9S9, 3>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P297 = blkmem::ScalarWireDelay<blkmem::S9S9, 4>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P301 = blkmem::ScalarWireDelay<blkmem::S9S9, 5>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P305 = blkmem::ScalarWireDelay<blkmem::S9S9, 6>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelayaddrb_delay_P319 = blkmem::BitWireDelay<blkmem::S9S9, 7>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P325 = blkmem::ScalarWireDelay<blkmem::S9S9, 8>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelaydib_delay_P339 = blkmem::BitWireDelay<blkmem::S9S9, 9>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelaydipb_delay_P355 = blkmem::BitWireDelay<blkmem::S9S9, 10>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P361 = blkmem::ScalarWireDelay<blkmem::S9S9, 11>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P365 = blkmem::ScalarWireDelay<blkmem::S9S9, 12>;
using Cellib_blkmem_s9_s9_blkmem_s9_s9_v_wiredelay_P369 = blkmem::ScalarWireDelay<blkmem::S9S9, 13>;

// Instance factory.
Tarn__s6* createCellib_blkmem_s9_s9_blkmem_s9_s9_v(const char* instName);
