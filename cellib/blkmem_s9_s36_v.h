// Cell model BLKMEM_S9_S36: dual-port block memory of 512 words of 32 data and 4 parity
// bits. Port B sees the words; port A is a byte port of 2048 addresses, address a being
// byte lane a rem 4 (bits 8k+7 downto 8k, parity bit k) of word a / 4.
#pragma once

#include "cellib/blkmem/blkmem.h"
#include "engine/tarn.h"

// Describes a block memory whose ports see the same storage at different widths, and binds that
// shape to a concrete model class. The shared blkmem templates read the sizes, names and labels
// from the shape struct at compile time, and reach the model's vector conversions through its two
// static hooks. The model in turn derives from the region built on the shape, which is why it is
// declared first and defined last. Port-specific differences are thus confined to the constants.
class Cellib_blkmem_s9_s36_blkmem_s9_s36_v;

namespace blkmem {
// Shape of BLKMEM_S9_S36.
struct S9S36 {
    using Model = Cellib_blkmem_s9_s36_blkmem_s9_s36_v;
    using Block = WireDelayBlock<S9S36>;
    using Behavior = blkmem::Behavior<S9S36>;
    // Port A needs two more address bits than port B, since 2^11 / 2^9 = 4 byte lanes make up one
    // word.
    static constexpr int addrA = 11, addrB = 9;
    // Both views must cover the same storage: 2048 * 8 = 512 * 32 = 16384 data bits and 2048 * 1 =
    // 512 * 4 = 2048 parity bits. For example, port A address 6 is lane 6 rem 4 = 2 of word 6 / 4
    // = 1, so it covers bits 23 downto 16 and parity bit 2 of that word.
    static constexpr int widthA = 8, widthB = 32, parA = 1, parB = 4;
    static constexpr int lengthA = 2048, lengthB = 512;
    // Port A's 12 is more than its 8 + 1 = 9 port bits, while port B's 36 is exactly 32 + 4, so
    // these lengths cannot be computed from the widths alone.
    static constexpr int initLenA = 12, initLenB = 36;  // default INIT_x, SRVAL_x lengths
    // A port's setup/hold checks take DIP(0..) before DI(0..).
    static constexpr bool checksDiBeforeDip = false;
    static constexpr const char* entity = "BLKMEM_S9_S36";
    static constexpr const char* arch = "BLKMEM_S9_S36_V";
    static constexpr const char* header = "/BLKMEM_S9_S36";
    static constexpr const char* wireLabels[14] = {":97330", ":97332", ":97334", ":97337",
                                                   ":97339", ":97340", ":97341", ":97344",
                                                   ":97346", ":97348", ":97351", ":97353",
                                                   ":97354", ":97355"};
    // Gives the templates one fixed name for a conversion whose method name differs from model to
    // model. Count and width are arguments, so one hook can handle either port's dimensions.
    static const char* wordArray(Model* m, int count, int width, const char* slv,
                                 const TarnConstraints* range);
    static const char* parityArray(Model* m, int count, int width, const char* slv,
                                   const TarnConstraints* range);
};
}  // namespace blkmem

class Cellib_blkmem_s9_s36_blkmem_s9_s36_v : public blkmem::Region<blkmem::S9S36> {
public:
    // Explicit, so a plain string never converts silently into a whole memory model.
    explicit Cellib_blkmem_s9_s36_blkmem_s9_s36_v(const char* instName) : Region(instName) {}
    // vector_to_word_array, vector_to_parity_array
    const char* F2T(int count, int width, const char* slv, const TarnConstraints* slvRange);
    const char* F3A(int count, int width, const char* slv, const TarnConstraints* slvRange);
};

using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_vitalbehavior = blkmem::Behavior<blkmem::S9S36>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay = blkmem::WireDelayBlock<blkmem::S9S36>;
// The wire-delay processes, one class per statement.
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelayaddra_delay_P257 = blkmem::BitWireDelay<blkmem::S9S36, 0>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P263 = blkmem::ScalarWireDelay<blkmem::S9S36, 1>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelaydia_delay_P277 = blkmem::BitWireDelay<blkmem::S9S36, 2>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelaydipa_delay_P293 = blkmem::BitWireDelay<blkmem::S9S36, 3>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P299 = blkmem::ScalarWireDelay<blkmem::S9S36, 4>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P303 = blkmem::ScalarWireDelay<blkmem::S9S36, 5>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P307 = blkmem::ScalarWireDelay<blkmem::S9S36, 6>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelayaddrb_delay_P321 = blkmem::BitWireDelay<blkmem::S9S36, 7>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P327 = blkmem::ScalarWireDelay<blkmem::S9S36, 8>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelaydib_delay_P341 = blkmem::BitWireDelay<blkmem::S9S36, 9>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelaydipb_delay_P357 = blkmem::BitWireDelay<blkmem::S9S36, 10>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P363 = blkmem::ScalarWireDelay<blkmem::S9S36, 11>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P367 = blkmem::ScalarWireDelay<blkmem::S9S36, 12>;
using Cellib_blkmem_s9_s36_blkmem_s9_s36_v_wiredelay_P371 = blkmem::ScalarWireDelay<blkmem::S9S36, 13>;

// Instance factory.
Tarn__s6* createCellib_blkmem_s9_s36_blkmem_s9_s36_v(const char* instName);
