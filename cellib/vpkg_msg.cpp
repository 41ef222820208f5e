// Cell library package vpkg: dual-port overlap computation and the attribute, address
// and memory-collision messages.
#include <cstring>

#include "cellib/vpkg.h"
#include "ieee/std_logic_1164.h"
#include "std/textio.h"

namespace {

using namespace tarn::logic;

// Position of RIGHT in textio's SIDE type. Each WRITE below pairs it with a field width of 0, the
// minimum, so values are never padded and all spacing in a message has to come from the texts
// themselves.
constexpr char RIGHT = 0;

// A STRING literal as an array operand of a concatenation or a WRITE.
struct Lit {
    // Points at the literal itself and copies nothing, so the array given to the constructor must
    // outlive the Lit. The string literals used in this code do.
    const char* text;
    // Index range 1 to N - 1, which leaves out the terminating NUL that N counts: "read" is an
    // array of 5 chars and gets the range 1 to 4. Without the - 1 a NUL would end up inside the
    // report text.
    TarnConstraints range;
    template <int N>
    explicit Lit(const char (&s)[N]) : text(s), range(1, N - 1, Tarn::to) {}
};

// The local `message` of the LINE-built reports.
class Message {
public:
    // Builds one report text piece by piece: each writer appends to the same LINE and returns the
    // object, so the order of the chained calls is the order of the text. Nothing is issued until
    // report(), which also frees the line, so it belongs at the end of the chain and is called
    // once.
    explicit Message(Tarn__s7* process)
        : process_(process), line_("message", &StdTextio->LINE) {}
    // Not copyable, since one object stands for one line and report() deallocates it.
    Message(const Message&) = delete;
    Message& operator=(const Message&) = delete;

    Message& str(const char* bytes, const TarnConstraints* range) {
        StdTextio->Write7(process_, line_, bytes, range, RIGHT, 0);
        return *this;
    }
    Message& str(const Lit& lit) { return str(lit.text, &lit.range); }
    Message& integer(int v) {
        StdTextio->Write5(process_, line_, v, RIGHT, 0);
        return *this;
    }
    Message& boolean(char v) {
        StdTextio->Write3(process_, line_, v, RIGHT, 0);
        return *this;
    }
    // The last 0 is textio's DIGITS. Zero selects the form with an exponent rather than a fixed
    // number of decimals.
    Message& real(double v) {
        StdTextio->Write6(process_, line_, v, RIGHT, 0, 0);
        return *this;
    }
    // v counts femtoseconds, as the unit argument shows: 1 ns is passed as 1000000. A v of 2500000
    // is therefore written as 2.5 ns.
    Message& time(long long v) {
        StdTextio->Write8(process_, line_, v, RIGHT, 0, 1000000);  // UNIT = 1 ns
        return *this;
    }
    Message& character(char c) {
        StdTextio->Write4(process_, line_, c, RIGHT, 0);
        return *this;
    }
    // report message.all.all severity sev; deallocate(message)
    void report(int sev) {
        // The access value can be null, which is why the text is fetched first and an empty report
        // is issued in that case. Either way the severity still reaches the kernel.
        Tarn__s4* text = line_.all();
        if (text)
            globalKernel->report(text->value, text->size(), sev);
        else
            globalKernel->report("", 0, sev);
        // Must come after the kernel call, because text points into the line being freed here.
        TarnAccessVar::deallocate(line_);
    }

private:
    Tarn__s7* process_;
    TarnAccessVar line_;
};

// The pieces every report_generic_value writes around its two values.
struct GenericText {
    // GENERIC_TEXT fills these fields by position, so their order must match the macro's list. The
    // fields alternate between just two pointer types, so a swapped pair would still compile and
    // put the wrong text in the message.
    const char* header;
    const TarnConstraints* headerRange;
    const char* generic_name;
    const TarnConstraints* genericNameRange;
    const char* entity_name;
    const TarnConstraints* entityNameRange;
    const char* instance_name;
    const TarnConstraints* instanceNameRange;
    const char* value_unit;
    const TarnConstraints* valueUnitRange;
    const char* expected_msg;
    const TarnConstraints* expectedMsgRange;
    const char* tail;
    const TarnConstraints* tailRange;
};

// header .. " is set to  ", the value, the unit, "." LF, expected_msg, the expected
// value, the unit again and the tail; then the report.
template <class WriteValue, class WriteExpected>
void reportGeneric(Tarn__s7* process, const GenericText& t, WriteValue writeValue,
                   WriteExpected writeExpected, char sev) {
    // Static, so each literal's range is built once per template instance and reused by later
    // reports. The spaces at both ends are needed, as nothing else separates the pieces.
    static const Lit kAttribute(" The attribute ");
    static const Lit kOn(" on ");
    static const Lit kInstance(" instance ");
    static const Lit kIsSetTo(" is set to  ");
    Message m(process);
    m.str(t.header, t.headerRange)
        .str(kAttribute)
        .str(t.generic_name, t.genericNameRange)
        .str(kOn)
        .str(t.entity_name, t.entityNameRange)
        .str(kInstance)
        .str(t.instance_name, t.instanceNameRange)
        .str(kIsSetTo);
    // The two writers run right here, before the function returns, so the callers' lambdas may
    // capture their parameters by reference.
    writeValue(m);
    // The unit follows the value directly, so a caller that wants a gap has to put it in
    // value_unit: 5 with " ns" gives "5 ns", 5 with "ns" gives "5ns". The same unit is repeated
    // after the expected value; for a value without a unit an empty string adds nothing in either
    // place.
    m.str(t.value_unit, t.valueUnitRange);
    TarnConstraints dotRange;
    // conCat takes a tagged argument list: 'c' is followed by one character code, 'a' by bytes and
    // their range, and 'e' ends the list. Here it joins '.' and line feed (10) into two characters
    // and writes their range into dotRange, which the next WRITE needs.
    char* dot = TarnBaseArrayType::conCat(nullptr, &dotRange, TarnStandardPkg::String, 'c',
                                          static_cast<int>('.'), 'c', 10, 'e');
    m.str(dot, &dotRange).str(t.expected_msg, t.expectedMsgRange);
    writeExpected(m);
    m.str(t.value_unit, t.valueUnitRange).str(t.tail, t.tailRange);
    m.report(sev);
}

}  // namespace

// Treats both ports as views of one bit array, turns each word into an inclusive bit interval and
// intersects the two. The results are the shared interval in absolute bits and the same bits
// relative to each word. Example: addr_a 3 of width 8 covers bits 24..31 and addr_b 1 of width 16
// covers 16..31, so the overlap is 24..31, which is bits 0..7 of word A and 8..15 of word B.
void Cellib_vpkg::G1M5(Tarn__s7*, int addr_a, int addr_b, int word_width_a, int word_width_b,
                       char& overlap, int& ovl_lsb, int& ovl_msb, int& a_lsb_rel,
                       int& a_msb_rel, int& b_lsb_rel, int& b_msb_rel) {
    // 32-bit INTEGER arithmetic, wrapping like the engine's.
    auto mul = [](int a, int b) {
        // Computed in unsigned because signed overflow is undefined in C++, while unsigned
        // arithmetic wraps.
        return static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b));
    };
    auto add = [](int a, int b) {
        return static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b));
    };
    const int a_lsb = mul(addr_a, word_width_a);
    const int a_msb = add(add(word_width_a, a_lsb), -1);
    const int b_lsb = mul(addr_b, word_width_b);
    const int b_msb = add(add(word_width_b, b_lsb), -1);
    // Both ends are inclusive, so neighbouring words do not overlap (0..7 and 8..15: 7 < 8), while
    // a single common bit does count.
    if (a_msb < b_lsb || b_msb < a_lsb) {
        overlap = 0;
        // Only overlap has been written at this point. The six position outputs keep whatever the
        // caller had in them, so they may be read only when overlap is 1.
        return;
    }
    overlap = 1;
    // The shared part starts at the higher of the two low ends. The word that starts there gets
    // offset 0 and the other one the distance between the starts.
    if (a_lsb < b_lsb) {
        ovl_lsb = b_lsb;
        a_lsb_rel = b_lsb - a_lsb;
        b_lsb_rel = 0;
    } else {
        ovl_lsb = a_lsb;
        a_lsb_rel = 0;
        b_lsb_rel = a_lsb - b_lsb;
    }
    // The shared part ends at the lower of the two high ends. The word reaching further loses the
    // difference from its top: A at 16..23 and B at 16..31 give b_msb_rel = 16 - (31 - 23) - 1 =
    // 7, while a_msb_rel stays at 7, the top of A.
    if (a_msb < b_msb) {
        ovl_msb = a_msb;
        a_msb_rel = word_width_a - 1;
        b_msb_rel = word_width_b - (b_msb - a_msb) - 1;
    } else {
        ovl_msb = b_msb;
        a_msb_rel = word_width_a - (a_msb - b_msb) - 1;
        b_msb_rel = word_width_b - 1;
    }
}

// Issues the warning first and then overwrites every element of memory with 'X', since an
// unreadable address does not tell which word was meant. The text goes straight to the kernel
// instead of through a Message, so the process argument is not needed.
void Cellib_vpkg::G1LF(Tarn__s7*, const char* addr, const TarnConstraints* addrRange,
                       char* memory, const TarnConstraints* memoryRange) {
    static const Lit kInvalid("Invalid ADDRESS: ");
    static const Lit kSetX(". Memory contents will be set to 'X'.");
    TarnConstraints imageRange, textRange;
    // G1Lq spells the address with the highest index first and shows anything other than 'U', '0'
    // and '1' as 'X', so a 'Z' bit also reads as X in the warning.
    char* image = G1Lq(&imageRange, addr, addrRange);
    char* text = TarnBaseArrayType::conCat(nullptr, &textRange, TarnStandardPkg::String, 'a',
                                           kInvalid.text, &kInvalid.range, 'a', image,
                                           &imageRange, 'a', kSetX.text, &kSetX.range, 'e');
    globalKernel->report(text, textRange.length(), TARN_WARNING);
    const TarnConstraints& m = *memoryRange;
    // Walks index values, not bytes; pos() turns each into a byte offset, so ascending and
    // descending memories both work. A null range runs no iteration.
    for (int i = m.high(); i >= m.low(); --i) {
        TarnBaseArrayType::checkRangeOfIndexOp(m.left, m.right, m.dir, i);
        memory[m.pos(i)] = kX;
    }
}

// The text of kind selects the branch: "write" warns and spoils elements lo..hi of memory, "read"
// only warns. The comparison is on the exact characters, so any other spelling, such as "Write",
// does nothing and gives no message.
void Cellib_vpkg::G1Mr(Tarn__s7*, const char* addr, const TarnConstraints* addrRange, int lo,
                       int hi, const char* kind, const TarnConstraints* kindRange,
                       const char* writer_name, const TarnConstraints* writerRange,
                       const char* reader_name, const TarnConstraints* readerRange,
                       const char* instance, const TarnConstraints* instanceRange, char* memory,
                       const TarnConstraints* memoryRange) {
    static const Lit kWrite("write");
    static const Lit kRead("read");
    static const Lit kWriteCollision("WRITE COLLISION detected at ");
    static const Lit kInInstance(" in instance ");
    static const Lit kContents(". Contents of address ");
    static const Lit kSetX(" will be wholly or partially set to 'X'.");
    static const Lit kAttempt("Attempting to read some or all of contents of address ");
    static const Lit kFrom(" from ");
    static const Lit kWhile(" while writing from ");
    TarnConstraints imageRange, textRange;
    if (TarnBaseArrayType::Equal(kind, kindRange->length(), kWrite.text, kWrite.range.length())) {
        char* image = G1Lq(&imageRange, addr, addrRange);
        char* text = TarnBaseArrayType::conCat(
            nullptr, &textRange, TarnStandardPkg::String, 'a', kWriteCollision.text,
            &kWriteCollision.range, 'a', writer_name, writerRange, 'a', kInInstance.text,
            &kInInstance.range, 'a', instance, instanceRange, 'a', kContents.text,
            &kContents.range, 'a', image, &imageRange, 'a', kSetX.text, &kSetX.range, 'e');
        globalKernel->report(text, textRange.length(), TARN_WARNING);
        const TarnConstraints& m = *memoryRange;
        // lo and hi are index values of memory, both inclusive. With hi below lo nothing is
        // changed, although the warning has already been issued.
        for (int i = hi; i >= lo; --i) {
            TarnBaseArrayType::checkRangeOfIndexOp(m.left, m.right, m.dir, i);
            // Repeats the bounds test so that an index outside memory never reaches the
            // assignment. For a memory (15 downto 0) with lo 12 and hi 17, elements 12 to 15
            // become 'X' and 16 and 17 are skipped.
            if (i >= m.low() && i <= m.high()) memory[m.pos(i)] = kX;
        }
    } else if (TarnBaseArrayType::Equal(kind, kindRange->length(), kRead.text,
                                        kRead.range.length())) {
        // In this branch memory, lo and hi are not used: the stored data stays as it is and only
        // the reader is warned.
        char* image = G1Lq(&imageRange, addr, addrRange);
        char* text = TarnBaseArrayType::conCat(
            nullptr, &textRange, TarnStandardPkg::String, 'a', kAttempt.text, &kAttempt.range,
            'a', image, &imageRange, 'a', kFrom.text, &kFrom.range, 'a', reader_name,
            readerRange, 'a', kWhile.text, &kWhile.range, 'a', writer_name, writerRange, 'a',
            kInInstance.text, &kInInstance.range, 'a', instance, instanceRange, 'e');
        globalKernel->report(text, textRange.length(), TARN_WARNING);
    }
}

// The pieces every report_generic_value overload passes on, named by its parameters.
#define GENERIC_TEXT                                                                       \
    GenericText {                                                                          \
        header, headerRange, generic_name, genericNameRange, entity_name, entityNameRange, \
            instance_name, instanceNameRange, value_unit, valueUnitRange, expected_msg,    \
            expectedMsgRange, tail, tailRange                                              \
    }

void Cellib_vpkg::G1MY(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
                       const char* generic_name, const TarnConstraints* genericNameRange,
                       const char* entity_name, const TarnConstraints* entityNameRange,
                       const char* instance_name, const TarnConstraints* instanceNameRange,
                       const char* generic_value, const TarnConstraints* genericValueRange,
                       const char* value_unit, const TarnConstraints* valueUnitRange,
                       const char* expected_msg, const TarnConstraints* expectedMsgRange,
                       const char* expected_value, const TarnConstraints* expectedValueRange,
                       const char* tail, const TarnConstraints* tailRange, char sev) {
    // The overloads differ just in the two lambdas, which choose the WRITE for the type of each
    // value. Order, spacing and severity are shared through reportGeneric, so a change of wording
    // there reaches all of them.
    reportGeneric(
        process, GENERIC_TEXT, [&](Message& m) { m.str(generic_value, genericValueRange); },
        [&](Message& m) { m.str(expected_value, expectedValueRange); }, sev);
}

void Cellib_vpkg::G1Nt(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
                       const char* generic_name, const TarnConstraints* genericNameRange,
                       const char* entity_name, const TarnConstraints* entityNameRange,
                       const char* instance_name, const TarnConstraints* instanceNameRange,
                       int generic_value, const char* value_unit,
                       const TarnConstraints* valueUnitRange, const char* expected_msg,
                       const TarnConstraints* expectedMsgRange, int expected_value,
                       const char* tail, const TarnConstraints* tailRange, char sev) {
    reportGeneric(
        process, GENERIC_TEXT, [&](Message& m) { m.integer(generic_value); },
        [&](Message& m) { m.integer(expected_value); }, sev);
}

void Cellib_vpkg::G1NY(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
                       const char* generic_name, const TarnConstraints* genericNameRange,
                       const char* entity_name, const TarnConstraints* entityNameRange,
                       const char* instance_name, const TarnConstraints* instanceNameRange,
                       char generic_value, const char* value_unit,
                       const TarnConstraints* valueUnitRange, const char* expected_msg,
                       const TarnConstraints* expectedMsgRange, const char* expected_value,
                       const TarnConstraints* expectedValueRange, const char* tail,
                       const TarnConstraints* tailRange, char sev) {
    // The actual value is written as a BOOLEAN, but the expected one is a STRING, so the caller
    // spells out the permitted values as they should appear.
    reportGeneric(
        process, GENERIC_TEXT, [&](Message& m) { m.boolean(generic_value); },
        [&](Message& m) { m.str(expected_value, expectedValueRange); }, sev);
}

void Cellib_vpkg::G1Pu(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
                       const char* generic_name, const TarnConstraints* genericNameRange,
                       const char* entity_name, const TarnConstraints* entityNameRange,
                       const char* instance_name, const TarnConstraints* instanceNameRange,
                       int generic_value, const char* value_unit,
                       const TarnConstraints* valueUnitRange, const char* expected_msg,
                       const TarnConstraints* expectedMsgRange, const char* expected_value,
                       const TarnConstraints* expectedValueRange, const char* tail,
                       const TarnConstraints* tailRange, char sev) {
    reportGeneric(
        process, GENERIC_TEXT, [&](Message& m) { m.integer(generic_value); },
        [&](Message& m) { m.str(expected_value, expectedValueRange); }, sev);
}

void Cellib_vpkg::G1Q0(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
                       const char* generic_name, const TarnConstraints* genericNameRange,
                       const char* entity_name, const TarnConstraints* entityNameRange,
                       const char* instance_name, const TarnConstraints* instanceNameRange,
                       double generic_value, const char* value_unit,
                       const TarnConstraints* valueUnitRange, const char* expected_msg,
                       const TarnConstraints* expectedMsgRange, const char* expected_value,
                       const TarnConstraints* expectedValueRange, const char* tail,
                       const TarnConstraints* tailRange, char sev) {
    // The value goes through Message::real and so appears with an exponent, while the expected
    // text is printed just as the caller wrote it.
    reportGeneric(
        process, GENERIC_TEXT, [&](Message& m) { m.real(generic_value); },
        [&](Message& m) { m.str(expected_value, expectedValueRange); }, sev);
}

#undef GENERIC_TEXT

// Writes a common first line with header, entity, instance and time, then a body chosen by kind,
// and issues both as one report. Memory is not touched here; the procedure only describes the
// collision.
void Cellib_vpkg::G1Qm(Tarn__s7* process, const char* header, const TarnConstraints* headerRange,
                       const char* entity, const TarnConstraints* entityRange,
                       const char* instance, const TarnConstraints* instanceRange, char kind,
                       const char* addr_a, const TarnConstraints* addrARange, const char* addr_b,
                       const TarnConstraints* addrBRange, char sev) {
    static const Lit kColon(": ");
    static const Lit kAtTime(" at simulation time ");
    static const Lit kDot(".");
    static const Lit kReadOn(" A read was performed on address ");
    static const Lit kHex(" (hex) ");
    static const Lit kPortA("of port A while a write was requested to the same address on Port B ");
    static const Lit kPortB("of port B while a write was requested to the same address on Port A ");
    static const Lit kCycleA(
        " The write will be successful however the read value is unknown until the next CLKA "
        "cycle  ");
    static const Lit kCycleB(
        " The write will be successful however the read value is unknown until the next CLKB "
        "cycle  ");
    static const Lit kBoth(
        " A write was requested to the same address simultaneously at both Port A and Port B "
        "of the RAM.");
    static const Lit kContents(" The contents written to the RAM at address location ");
    static const Lit kOfPortA("of Port A and address location ");
    static const Lit kUnknown("of Port B are unknown. ");

    // The kernel hands out a pointer to its current time, whose bytes serve as the initial value
    // of this object. The number is read back into now further down.
    Tarn__s4 current_time("current_time", TarnStandardPkg::Time,
                          reinterpret_cast<const char*>(globalKernel->getSimCurrentTime()),
                          false);
    Tarn__s4 string_length_a("string_length_a", TarnStandardPkg::Integer, nullptr, false);
    Tarn__s4 string_length_b("string_length_b", TarnStandardPkg::Integer, nullptr, false);
    // Hex digits needed for an address, rounded up: 8 bits give 2 and 10 bits give 10 / 4 + 1 = 3.
    // G1Ly produces one digit per started group of four bits from the low end, so a shorter length
    // would lose the leading digits.
    auto digits = [](const TarnConstraints* r) {
        int n = r->length();
        return TarnType::Mod(n, 4) == 0 ? n / 4 : n / 4 + 1;
    };
    int lenA = digits(addrARange), lenB = digits(addrBRange);
    std::memcpy(string_length_a.value, &lenA, sizeof lenA);
    std::memcpy(string_length_b.value, &lenB, sizeof lenB);
    long long now;
    // Copied bytewise because the value is held as a char buffer, which should not be read through
    // a long long pointer.
    std::memcpy(&now, current_time.value, sizeof now);

    Message m(process);
    m.str(header, headerRange)
        .str(entity, entityRange)
        .str(kColon)
        .str(instance, instanceRange)
        .str(kAtTime)
        .time(now)
        .str(kDot)
        .character('\n');
    TarnConstraints hexRange;
    char* hex;
    switch (kind) {
        // The case labels are positions in memory_collision_type, so they must follow the order in
        // which its literals are declared.
        case 0:  // read_a_write_b
            // The address shown is the reading port's own, A here and B in the next case. Bits
            // 10100011 appear as "a3".
            hex = G1Ly(&hexRange, addr_a, addrARange, lenA);
            m.str(kReadOn).str(hex, &hexRange).str(kHex).str(kPortA).str(kCycleA);
            break;
        case 1:  // read_b_write_a
            hex = G1Ly(&hexRange, addr_b, addrBRange, lenB);
            m.str(kReadOn).str(hex, &hexRange).str(kHex).str(kPortB).str(kCycleB);
            break;
        case 2:  // write_a_write_b
            m.str(kBoth).str(kContents);
            // hexRange is shared by both conversions, so the image of address A has to be written
            // to the message before the call for address B replaces the range.
            hex = G1Ly(&hexRange, addr_a, addrARange, lenA);
            m.str(hex, &hexRange).str(kHex).str(kOfPortA);
            hex = G1Ly(&hexRange, addr_b, addrBRange, lenB);
            m.str(hex, &hexRange).str(kHex).str(kUnknown);
            break;
        // An unknown kind adds no body, but the first line is still reported below.
        default: break;
    }
    m.report(sev);
}

void Cellib_vpkg::G1Qs(Tarn__s7* process, const char* unit_name,
                       const TarnConstraints* unitNameRange) {
    static const Lit kError(" Simulator Resolution Error : ");
    static const Lit kGreater(" Simulator resolution is set to a value greater than 1 ps. ");
    static const Lit kInOrder(" In order to simulate the ");
    static const Lit kMustBe(", the simulator resolution must be set to 1ps or smaller ");
    Tarn__s4 test_value("test_value", TarnStandardPkg::Time, nullptr, false);
    // One picosecond in femtoseconds, the same time unit in which Message::time passes 1 ns as
    // 1000000.
    long long onePs = 1000;
    std::memcpy(test_value.value, &onePs, sizeof onePs);
    long long tv;
    std::memcpy(&tv, test_value.value, sizeof tv);
    if (tv == 0) {
        Message m(process);
        m.str(kError).str(kGreater).str(kInOrder).str(unit_name, unitNameRange).str(kMustBe);
        m.report(TARN_ERROR);
    }
}
