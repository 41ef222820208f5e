// Cell model BLKMEM_S36_S36: dual-port block memory of 512 words, two ports of 32 data
// and 4 parity bits.
#pragma once

#include "cellib/blkmem/blkmem.h"
#include "engine/tarn.h"

// Describes a block memory with two ports of equal shape to the shared blkmem templates and binds
// them to one concrete model class. The shape struct holds no data of its own, just compile-time
// constants, type names and two conversion hooks; the templates take it as their parameter, and
// the model derives from the region built on it. Shape and model refer to each other, so the model
// is declared before the struct and defined after it. The aliases at the end give each wire-delay
// process a name of its own, by index.
class Cellib_blkmem_s36_s36_blkmem_s36_s36_v;

namespace blkmem {
// Shape of BLKMEM_S36_S36.
struct S36S36 {
    using Model = Cellib_blkmem_s36_s36_blkmem_s36_s36_v;
    using Block = WireDelayBlock<S36S36>;
    using Behavior = blkmem::Behavior<S36S36>;
    // Nine address bits reach 2^9 = 512 words, addresses 0 to 511, so these must change together
    // with lengthA and lengthB.
    static constexpr int addrA = 9, addrB = 9;
    // Both ports span the same storage: 512 * 32 = 16384 data bits and 512 * 4 = 2048 parity bits.
    static constexpr int widthA = 32, widthB = 32, parA = 4, parB = 4;
    static constexpr int lengthA = 512, lengthB = 512;
    // Here the length is exactly data plus parity, 32 + 4 = 36.
    static constexpr int initLenA = 36, initLenB = 36;  // default INIT_x, SRVAL_x lengths
    // A port's setup/hold checks take DIP(0..) before DI(0..).
    static constexpr bool checksDiBeforeDip = false;
    static constexpr const char* entity = "BLKMEM_S36_S36";
    static constexpr const char* arch = "BLKMEM_S36_S36_V";
    static constexpr const char* header = "/BLKMEM_S36_S36";
    // Holds 14 labels, as many as the wire-delay aliases below, which use indexes 0 to 13; the
    // order of entries matters.
    static constexpr const char* wireLabels[14] = {":79897", ":79899", ":79901", ":79904",
                                                   ":79906", ":79907", ":79908", ":79911",
                                                   ":79913", ":79915", ":79918", ":79920",
                                                   ":79921", ":79922"};
    // Static, with the model passed in, because a shape needs no object. The body cannot stand
    // here: Model is still an incomplete type at this point.
    static const char* wordArray(Model* m, int count, int width, const char* slv,
                                 const TarnConstraints* range);
    static const char* parityArray(Model* m, int count, int width, const char* slv,
                                   const TarnConstraints* range);
};
}  // namespace blkmem

class Cellib_blkmem_s36_s36_blkmem_s36_s36_v : public blkmem::Region<blkmem::S36S36> {
public:
    // Hands the instance name to the region base; this class adds no fields, so all model state
    // lives in the base.
    explicit Cellib_blkmem_s36_s36_blkmem_s36_s36_v(const char* instName) : Region(instName) {}
    // vector_to_word_array, vector_to_parity_array
    const char* F2V(int count, int width, const char* slv, const TarnConstraints* slvRange);
    const char* F3C(int count, int width, const char* slv, const TarnConstraints* slvRange);
};

using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_vitalbehavior = blkmem::Behavior<blkmem::S36S36>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay = blkmem::WireDelayBlock<blkmem::S36S36>;
// The wire-delay processes, one class per statement.
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelayaddra_delay_P259 = blkmem::BitWireDelay<blkmem::S36S36, 0>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P265 = blkmem::ScalarWireDelay<blkmem::S36S36, 1>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelaydia_delay_P279 = blkmem::BitWireDelay<blkmem::S36S36, 2>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelaydipa_delay_P295 = blkmem::BitWireDelay<blkmem::S36S36, 3>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P301 = blkmem::ScalarWireDelay<blkmem::S36S36, 4>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P305 = blkmem::ScalarWireDelay<blkmem::S36S36, 5>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P309 = blkmem::ScalarWireDelay<blkmem::S36S36, 6>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelayaddrb_delay_P323 = blkmem::BitWireDelay<blkmem::S36S36, 7>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P329 = blkmem::ScalarWireDelay<blkmem::S36S36, 8>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelaydib_delay_P343 = blkmem::BitWireDelay<blkmem::S36S36, 9>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelaydipb_delay_P359 = blkmem::BitWireDelay<blkmem::S36S36, 10>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P365 = blkmem::ScalarWireDelay<blkmem::S36S36, 11>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P369 = blkmem::ScalarWireDelay<blkmem::S36S36, 12>;
using Cellib_blkmem_s36_s36_blkmem_s36_s36_v_wiredelay_P373 = blkmem::ScalarWireDelay<blkmem::S36S36, 13>;

// Instance factory.
Tarn__s6* createCellib_blkmem_s36_s36_blkmem_s36_s36_v(const char* instName);
