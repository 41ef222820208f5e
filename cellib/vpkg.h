// Cell library package vpkg: its types, table-symbol constants and register state
// tables, the address and vector conversions, the dual-port overlap computation and
// the attribute, address and memory-collision messages.
//
// Calling convention: a procedure takes the calling process first; scalar IN arguments
// by value (enumerations and BOOLEAN one byte), OUT scalars by reference, STRINGs and
// unconstrained vectors as (bytes, range), constrained vectors as their bytes alone.
// Composite results are returned in transient memory with their range written into the
// constraints passed first. The subprograms keep no state between calls and read
// nothing of the package object.
#pragma once

#include <cstdint>
#include <cstring>

#include "engine/tarn.h"

class Cellib_vpkg : public Tarn__s6 {
public:
    explicit Cellib_vpkg(const TarnString& name);
    ~Cellib_vpkg() override;

    // ---- Types ---------------------------------------------------------------------
    TarnRecordType OtherGenericsType;     // (BooleanVal BOOLEAN, IntegerVal INTEGER)
    TarnEnumType memory_collision_type;   // read_a_write_b read_b_write_a write_a_write_b
    TarnArrayType std_logic_vector1;
    TarnArrayType std_logic_vector2Sub1;
    TarnArrayType std_logic_vector2;
    TarnArrayType std_logic_vector3Sub2;
    TarnArrayType std_logic_vector3Sub1;
    TarnArrayType std_logic_vector3;
    TarnArrayType std_logic_vector4Sub3;
    TarnArrayType std_logic_vector4Sub2;
    TarnArrayType std_logic_vector4Sub1;
    TarnArrayType std_logic_vector4;

    // ---- Table symbols ('0' '1' '-' 'S' '/' 'X' 'B') -------------------------------
    Tarn__s4 l;
    Tarn__s4 h;
    Tarn__s4 x;
    Tarn__s4 s;
    Tarn__s4 r;
    Tarn__s4 u;
    Tarn__s4 v;

    // ---- Register, latch and RAM state tables (VitalStateTableType) ----------------
    Tarn__s4 dflop_q_tab;
    Tarn__s4 dflop_aclr_q_tab;
    Tarn__s4 dflop_aclr_en_q_tab;
    Tarn__s4 dflop_aclr_apre_q_tab;
    Tarn__s4 dflop_aclr_apre_en_q_tab;
    Tarn__s4 dflop_en_q_tab;
    Tarn__s4 dflop_apre_q_tab;
    Tarn__s4 dflop_apre_en_q_tab;
    Tarn__s4 dflop_srst_q_tab;
    Tarn__s4 dflop_srst_en_q_tab;
    Tarn__s4 dflop_srst_sset_q_tab;
    Tarn__s4 dflop_srst_sset_en_q_tab;
    Tarn__s4 dflop_sset_q_tab;
    Tarn__s4 dflop_sset_en_q_tab;
    Tarn__s4 dflop_apre_aclr_q_tab;
    Tarn__s4 tflop_aclr_q_tab;
    Tarn__s4 tflop_apre_q_tab;
    Tarn__s4 tflop_aclr_apre_q_tab;
    Tarn__s4 in_dflop_q_tab;
    Tarn__s4 in_dflop_en_q_tab;
    Tarn__s4 in_latch_q_tab;
    Tarn__s4 in_latch_lowgate_q_tab;
    Tarn__s4 io_capture1_q_tab;
    Tarn__s4 io_capture2_q_tab;
    Tarn__s4 io_capture3_q_tab;
    Tarn__s4 io_capture4_q_tab;
    Tarn__s4 io_capture4_int_tab;
    Tarn__s4 io_capture5_q_tab;
    Tarn__s4 io_capture6_q_tab;
    Tarn__s4 dlatch_aclr_q_tab;
    Tarn__s4 dlatch_aclr_gen_q_tab;
    Tarn__s4 dlatch_aclr_apre_q_tab;
    Tarn__s4 dlatch_aclr_apre_gen_q_tab;
    Tarn__s4 dlatch_aclr_apre_lowgate_q_tab;
    Tarn__s4 dlatch_aclr_lowgate_q_tab;
    Tarn__s4 dlatch_gen_q_tab;
    Tarn__s4 dlatch_apre_q_tab;
    Tarn__s4 dlatch_apre_gen_q_tab;
    Tarn__s4 dlatch_apre_lowgate_q_tab;
    Tarn__s4 ram_level_o_tab;
    Tarn__s4 ram_sync_o_tab;
    Tarn__s4 ram_sync_negedge_o_tab;
    Tarn__s4 dualedge_dflop_q_tab;
    Tarn__s4 dualedge_dflop_aclr_q_tab;
    Tarn__s4 dualedge_dflop_aclr_en_q_tab;
    Tarn__s4 dualedge_dflop_aclr_apre_q_tab;
    Tarn__s4 dualedge_dflop_aclr_apre_en_q_tab;
    Tarn__s4 dualedge_dflop_apre_q_tab;
    Tarn__s4 dualedge_dflop_apre_en_q_tab;

    // ---- Conversions ---------------------------------------------------------------
    // vector_to_natural(slv): the highest index most significant; only '1' adds.
    int G1Lc(const char* slv, const TarnConstraints* slvRange);
    // hex4_to_vector16(hex : STRING(4 downto 1)) return (15 downto 0).
    char* G1KA(TarnConstraints* resultRange, const char* hex);
    // hex8_to_vector32(hex : STRING(8 downto 1)) return (31 downto 0).
    char* G1KK(TarnConstraints* resultRange, const char* hex);
    // address4_to_index(addr(3 downto 0)): 0..15, 16 when a bit is not '0'/'1'.
    int G1KV(const char* addr);
    // address5_to_index(addr(4 downto 0)): 0..31, 32 when a bit is not '0'/'1'.
    int G1L5(const char* addr);
    // all_bits_01(slv): TRUE (1) when every element is '0' or '1'.
    char G1Li(const char* slv, const TarnConstraints* slvRange);
    // vector_image(slv) return STRING (slv'length downto 1).
    char* G1Lq(TarnConstraints* resultRange, const char* slv, const TarnConstraints* slvRange);
    // vector_hex_image(slv, len) return STRING (len downto 1), lower-case digits.
    char* G1Ly(TarnConstraints* resultRange, const char* slv, const TarnConstraints* slvRange,
               int len);

    // ---- Overlap and messages ------------------------------------------------------
    // compute_bit_overlap: shared bits of word addr_a (word_width_a bits) and word addr_b.
    void G1M5(Tarn__s7* process, int addr_a, int addr_b, int word_width_a, int word_width_b,
              char& overlap, int& ovl_lsb, int& ovl_msb, int& a_lsb_rel, int& a_msb_rel,
              int& b_lsb_rel, int& b_msb_rel);
    // report_bad_address(addr, memory inout).
    void G1LF(Tarn__s7* process, const char* addr, const TarnConstraints* addrRange,
              char* memory, const TarnConstraints* memoryRange);
    // report_access_collision(addr, lo, hi, kind, writer_name, reader_name, instance,
    // memory inout).
    void G1Mr(Tarn__s7* process, const char* addr, const TarnConstraints* addrRange, int lo,
              int hi, const char* kind, const TarnConstraints* kindRange,
              const char* writer_name, const TarnConstraints* writerRange,
              const char* reader_name, const TarnConstraints* readerRange,
              const char* instance, const TarnConstraints* instanceRange, char* memory,
              const TarnConstraints* memoryRange);
    // report_generic_value(header, generic_name, entity_name, instance_name,
    // generic_value, value_unit, expected_msg, expected_value, tail, sev), by the types
    // of generic_value and expected_value:
    // STRING, STRING.
    void G1MY(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
              const char* generic_name, const TarnConstraints* genericNameRange,
              const char* entity_name, const TarnConstraints* entityNameRange,
              const char* instance_name, const TarnConstraints* instanceNameRange,
              const char* generic_value, const TarnConstraints* genericValueRange,
              const char* value_unit, const TarnConstraints* valueUnitRange,
              const char* expected_msg, const TarnConstraints* expectedMsgRange,
              const char* expected_value, const TarnConstraints* expectedValueRange,
              const char* tail, const TarnConstraints* tailRange, char sev);
    // INTEGER, INTEGER.
    void G1Nt(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
              const char* generic_name, const TarnConstraints* genericNameRange,
              const char* entity_name, const TarnConstraints* entityNameRange,
              const char* instance_name, const TarnConstraints* instanceNameRange,
              int generic_value, const char* value_unit, const TarnConstraints* valueUnitRange,
              const char* expected_msg, const TarnConstraints* expectedMsgRange,
              int expected_value, const char* tail, const TarnConstraints* tailRange, char sev);
    // BOOLEAN, STRING.
    void G1NY(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
              const char* generic_name, const TarnConstraints* genericNameRange,
              const char* entity_name, const TarnConstraints* entityNameRange,
              const char* instance_name, const TarnConstraints* instanceNameRange,
              char generic_value, const char* value_unit, const TarnConstraints* valueUnitRange,
              const char* expected_msg, const TarnConstraints* expectedMsgRange,
              const char* expected_value, const TarnConstraints* expectedValueRange,
              const char* tail, const TarnConstraints* tailRange, char sev);
    // INTEGER, STRING.
    void G1Pu(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
              const char* generic_name, const TarnConstraints* genericNameRange,
              const char* entity_name, const TarnConstraints* entityNameRange,
              const char* instance_name, const TarnConstraints* instanceNameRange,
              int generic_value, const char* value_unit, const TarnConstraints* valueUnitRange,
              const char* expected_msg, const TarnConstraints* expectedMsgRange,
              const char* expected_value, const TarnConstraints* expectedValueRange,
              const char* tail, const TarnConstraints* tailRange, char sev);
    // REAL, STRING.
    void G1Q0(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
              const char* generic_name, const TarnConstraints* genericNameRange,
              const char* entity_name, const TarnConstraints* entityNameRange,
              const char* instance_name, const TarnConstraints* instanceNameRange,
              double generic_value, const char* value_unit,
              const TarnConstraints* valueUnitRange, const char* expected_msg,
              const TarnConstraints* expectedMsgRange, const char* expected_value,
              const TarnConstraints* expectedValueRange, const char* tail,
              const TarnConstraints* tailRange, char sev);
    // report_memory_collision(header, entity, instance, kind, addr_a, addr_b, sev).
    void G1Qm(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
              const char* entity, const TarnConstraints* entityRange, const char* instance,
              const TarnConstraints* instanceRange, char kind, const char* addr_a,
              const TarnConstraints* addrARange, const char* addr_b,
              const TarnConstraints* addrBRange, char sev);
    // check_time_resolution(unit_name).
    void G1Qs(Tarn__s7* process, const char* unit_name, const TarnConstraints* unitNameRange);
};

extern Cellib_vpkg* CellibVpkg;

namespace cellib {

// The initial value 'X' & To_StdLogicVector(INIT) of the 17-element state signal (16 downto
// 0) of a 16-bit cell (SHFT16CE, DPDM16X1), built into sig with the given engine name. INIT
// is declared bit_vector(0 to 15): an actual of another length is an elaboration error.
void initialStateFromInit(Tarn__s6* region, const Tarn__s4& init, TarnConstraints* initRange,
                          char*& initBytes, TarnConstraints* catRange, char*& catBytes,
                          Tarn__s1& sig, const char* name);

// all_bits_01 and vector_to_natural of an (n - 1 downto 0) vector in one pass, eight
// elements at a time: true with the value (wrapped to 32 bits as the INTEGER sum is) when
// every element is '0' or '1', else false.
inline bool bits01Value(const char* v, int n, int& value) {
    if constexpr (!tarn::kShortcuts) {  // the plain build: the two package functions
        const TarnConstraints r(n - 1, 0, Tarn::downto);
        if (!CellibVpkg->G1Li(v, &r)) return false;
        value = CellibVpkg->G1Lc(v, &r);
        return true;
    }
    std::uint32_t acc = 0;
    int k = 0;
    for (; k + 8 <= n; k += 8) {
        std::uint64_t w;
        std::memcpy(&w, v + k, 8);
        if ((w & 0xFEFEFEFEFEFEFEFEull) != 0x0202020202020202ull) return false;  // '0' 2, '1' 3
        // Bit 0 of each byte, the first byte the most significant.
        acc = (acc << 8) | static_cast<std::uint32_t>(
                               ((w & 0x0101010101010101ull) * 0x8040201008040201ull) >> 56);
    }
    for (; k < n; ++k) {
        const unsigned b = static_cast<unsigned char>(v[k]);
        if ((b & 0xFEu) != 2u) return false;
        acc = acc * 2u + (b & 1u);
    }
    value = static_cast<int>(acc);
    return true;
}

}  // namespace cellib
