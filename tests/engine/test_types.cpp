// Type descriptors: literals, bounds, sizes, record layout, leftmost values, the types of
// STANDARD, concatenation and array equality.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/tarn.h"

namespace {

// Read at this unit's static initialisation: the STANDARD types must already exist.
const long long integerHighAtStaticInit = TarnStandardPkg::Integer->high();
const int stdUlogicLiteralsAtStaticInit = TarnStdLogic::Std_ulogic->literalCount();

// C++ leaves the order of static initialisation between source files open. The two constants above
// are read before the tests run, so the engine must have its types ready for a reader in another
// file, whichever comes first.
TEST(StandardTypes, ExistBeforeOtherStaticInitialisers) {
    EXPECT_EQ(integerHighAtStaticInit, 2147483647LL);
    EXPECT_EQ(stdUlogicLiteralsAtStaticInit, 9);
}

TEST(StandardTypes, BoundsSizesAndNames) {
    struct Row {
        TarnDiscreteType* t;
        const char* name;
        long long low, high;
        int size;
    };
    const Row rows[] = {
        {TarnStandardPkg::Bit, "BIT", 0, 1, 1},
        {TarnStandardPkg::Boolean, "BOOLEAN", 0, 1, 1},
        {TarnStandardPkg::Character, "CHARACTER", 0, 255, 1},
        {TarnStandardPkg::Integer, "INTEGER", -2147483647LL - 1, 2147483647LL, 4},
        {TarnStandardPkg::Natural, "NATURAL", 0, 2147483647LL, 4},
        {TarnStandardPkg::Positive, "POSITIVE", 1, 2147483647LL, 4},
        {TarnStandardPkg::Severity_level, "SEVERITY_LEVEL", 0, 3, 1},
        {TarnStandardPkg::File_open_kind, "FILE_OPEN_KIND", 0, 2, 1},
        {TarnStandardPkg::File_open_status, "FILE_OPEN_STATUS", 0, 3, 1},
        {TarnStdLogic::Std_ulogic, "std_ulogic", 0, 8, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_STREQ(r.t->declName(), r.name);
        EXPECT_EQ(r.t->low(), r.low);
        EXPECT_EQ(r.t->high(), r.high);
        EXPECT_EQ(r.t->size(), r.size);
        EXPECT_EQ(r.t->align(), r.size);
    }
    EXPECT_EQ(TarnStandardPkg::Natural->base(), TarnStandardPkg::Integer);
    EXPECT_EQ(TarnStandardPkg::Real->size(), 8);
    EXPECT_EQ(TarnStandardPkg::Time->size(), 8);
    EXPECT_EQ(TarnStandardPkg::MaxLongLong, 9223372036854775807LL);

    EXPECT_EQ(TarnStandardPkg::String->elementType(), TarnStandardPkg::Character);
    EXPECT_EQ(TarnStandardPkg::String->indexType(1), TarnStandardPkg::Positive);
    EXPECT_FALSE(TarnStandardPkg::String->isConstrained());
    EXPECT_EQ(TarnStandardPkg::Bit_vector->elementType(), TarnStandardPkg::Bit);
    EXPECT_EQ(TarnStandardPkg::Bit_vector->indexType(1), TarnStandardPkg::Natural);
}

TEST(StandardTypes, Literals) {
    struct Row {
        TarnEnumType* t;
        int pos;
        const char* literal;
        const char* image;
    };
    // literal() keeps the quotes of a character literal and image() drops them. Position 39 is the
    // quote itself, so just the outer pair goes and one quote is left. Names such as NUL and C128
    // come out the same from both.
    const Row rows[] = {
        {TarnStdLogic::Std_ulogic, 0, "'U'", "U"}, {TarnStdLogic::Std_ulogic, 3, "'1'", "1"},
        {TarnStdLogic::Std_ulogic, 8, "'-'", "-"}, {TarnStandardPkg::Boolean, 1, "TRUE", "TRUE"},
        {TarnStandardPkg::Bit, 0, "'0'", "0"},     {TarnStandardPkg::Severity_level, 2, "ERROR", "ERROR"},
        {TarnStandardPkg::Character, 0, "NUL", "NUL"}, {TarnStandardPkg::Character, 10, "LF", "LF"},
        {TarnStandardPkg::Character, 32, "' '", " "},  {TarnStandardPkg::Character, 39, "'''", "'"},
        {TarnStandardPkg::Character, 65, "'A'", "A"},  {TarnStandardPkg::Character, 127, "DEL", "DEL"},
        {TarnStandardPkg::Character, 128, "C128", "C128"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.literal);
        EXPECT_STREQ(r.t->literal(r.pos), r.literal);
        // Where char is signed, position 128 becomes -128 here, so image() has to read the byte as
        // unsigned to find C128.
        char b = static_cast<char>(r.pos);
        EXPECT_EQ(std::string(r.t->image(&b).c_str()), r.image);
        EXPECT_EQ(r.t->position(r.literal), r.pos);
    }
    EXPECT_EQ(TarnStandardPkg::Character->literalCount(), 256);
    EXPECT_EQ(TarnStandardPkg::Boolean->position("true"), 1);  // identifiers ignore case
    EXPECT_EQ(TarnStdLogic::Std_ulogic->position("'u'"), -1);  // character literals do not
    EXPECT_EQ(TarnStdLogic::Std_ulogic->literal(9), nullptr);

    char f = 0, t = 1;
    EXPECT_STREQ(TarnStandardPkg::Bit->toString(&t).c_str(), "'1'");
    EXPECT_STREQ(TarnStandardPkg::Boolean->toString(&f).c_str(), "FALSE");
    EXPECT_EQ(TarnBitType::Not(0), 1);
    EXPECT_EQ(TarnBitType::Not(1), 0);
}

TEST(EnumType, ParsesLiteralListsAndSubtypes) {
    // Literals are separated by spaces and numbered from 0 in the order given. The quotes are part
    // of a literal, and case counts inside them, so 'P' and 'p' are two entries.
    TarnEnumType sym("VitalTableSymbolType", "",
                     "'/' '\\' 'P' 'N' 'r' 'f' 'p' 'n' 'R' 'F' '^' 'v' 'E' 'A' 'D' '*' 'X' '0' '1' '-' "
                     "'B' 'Z' 'S'");
    EXPECT_EQ(sym.literalCount(), 23);
    EXPECT_STREQ(sym.literal(1), "'\\'");
    EXPECT_EQ(sym.position("'S'"), 22);
    EXPECT_EQ(sym.size(), 1);

    // The subtype covers positions 0 to 15 of sym, '/' to '*', and shares sym's numbering. 'X' is
    // position 16 in the base, so looking it up through the subtype gives null or -1.
    TarnEnumType edge("VitalEdgeSymbolType", "", 0, 15, 1, &sym);
    EXPECT_EQ(edge.low(), 0);
    EXPECT_EQ(edge.high(), 15);
    EXPECT_STREQ(edge.literal(15), "'*'");
    EXPECT_EQ(edge.literal(16), nullptr);  // outside the subtype
    EXPECT_EQ(edge.position("'X'"), -1);
    char b = 16;
    EXPECT_STREQ(edge.image(&b).c_str(), "X");  // image still names the base literal

    TarnEnumType side("Side", "", "Right Left");
    EXPECT_EQ(side.position("LEFT"), 1);

    // Subtypes keep codes; leftmost is the subtype's left bound.
    TarnEnumType x01("X01", "", 1, 3, 1, TarnStdLogic::Std_ulogic);
    char v = 0;
    // leftmost() writes one byte here: 1, the code of 'X' in the base type, not a number counted
    // from the subtype's own start.
    x01.leftmost(&v);
    EXPECT_EQ(v, 1);
    // In a descending subtype the left bound is the high one: leftmost is 3, while low() and
    // high() still give 1 and 3.
    TarnEnumType down("d", "", 3, 1, -1, TarnStdLogic::Std_ulogic);
    down.leftmost(&v);
    EXPECT_EQ(v, 3);
    EXPECT_EQ(down.low(), 1);
    EXPECT_EQ(down.high(), 3);
    EXPECT_FALSE(x01.isResolved());
}

class ResolverRegion : public Tarn__s6 {
public:
    int resolve(const char*, const TarnConstraints*) { return 0; }
};

TEST(EnumType, ResolvedSubtypeCarriesItsFunction) {
    TarnArrayType argType("std_ulogic_vector", "", TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural);
    auto* region = reinterpret_cast<Tarn__s6*>(0x1000);  // only stored, never called here
    // Converts a pointer to a derived-class member into the form the descriptor stores. Such a
    // pointer may be called only on an object that really has the member.
    TarnResolutionFn fn = static_cast<TarnResolutionFn>(&ResolverRegion::resolve);
    TarnEnumType stdLogic("std_logic", "", 0, 8, 1, TarnStdLogic::Std_ulogic, &argType, fn, region);
    EXPECT_TRUE(stdLogic.isResolved());
    EXPECT_EQ(stdLogic.resolutionArgType(), &argType);
    EXPECT_EQ(stdLogic.resolutionRegion(), region);
    EXPECT_TRUE(stdLogic.resolutionFn() == fn);
    // No function is passed here: the subtype takes over the resolution function of its base,
    // stdLogic.
    TarnEnumType sub("sub", "", 1, 3, 1, &stdLogic);  // a subtype of it stays resolved
    EXPECT_TRUE(sub.isResolved());
    EXPECT_TRUE(sub.resolutionFn() == fn);
}

// Default construction: empty descriptor with the last member of TarnType -1.
class TagProbe : public TarnArrayType {
public:
    int tag() const { return tag_; }
};

TEST(TypeDefaults, DefaultConstructedObjectsAreEmpty) {
    TagProbe a;
    EXPECT_EQ(a.tag(), -1);
    EXPECT_EQ(a.size(), 0);
    EXPECT_EQ(a.kind(), TarnTypeKind::None);
    EXPECT_EQ(a.declName(), nullptr);
    EXPECT_EQ(a.elementType(), nullptr);
    EXPECT_EQ(a.dimensions(), 0);
    TarnEnumType e;
    EXPECT_EQ(e.literalCount(), 0);
    EXPECT_EQ(e.literal(0), nullptr);
    TarnRecordType r;
    EXPECT_EQ(r.fieldCount(), 0);
    EXPECT_EQ(r.fieldOffset(0), -1);
    // Constructed again in place with real arguments, as package members are.
    new (&e) TarnEnumType("e", "", "a b");
    // Placement new does not run the destructor of the empty object first; the two literals come
    // from the second constructor call alone.
    EXPECT_EQ(e.literalCount(), 2);
}

TEST(ScalarTypes, IntegerPhysicalFloat) {
    TarnIntegerType width("Width", "", 0, TarnStandardPkg::Integer->high(), 1, TarnStandardPkg::Integer);
    int v = 0;
    width.leftmost(reinterpret_cast<char*>(&v));
    EXPECT_EQ(v, 0);
    TarnStandardPkg::Integer->leftmost(reinterpret_cast<char*>(&v));
    // Leftmost is the left bound, not zero. The value is written as -2147483647 - 1 because
    // 2147483648 does not fit an int literal.
    EXPECT_EQ(v, -2147483647 - 1);
    // toString() takes the value itself, while image() below takes a pointer to the stored bytes.
    EXPECT_STREQ(TarnStandardPkg::Integer->toString(-42).c_str(), "-42");
    EXPECT_STREQ(TarnStandardPkg::Integer->toString(-2147483647 - 1).c_str(), "-2147483648");
    int i = 123;
    EXPECT_STREQ(TarnStandardPkg::Integer->image(reinterpret_cast<char*>(&i)).c_str(), "123");

    TarnPhysicalType* time = TarnStandardPkg::Time;
    EXPECT_EQ(time->unitCount(), 8);
    struct Unit {
        long long fs;
        const char* name;
    };
    const Unit units[] = {{1, "fs"}, {1000, "ps"}, {1000000, "ns"}, {1000000000LL, "us"},
                          {1000000000000LL, "ms"}, {1000000000000000LL, "sec"},
                          {60000000000000000LL, "min"}, {3600000000000000000LL, "hr"}};
    for (const Unit& u : units) EXPECT_STREQ(time->getEquivalentUnitLiteralName(u.fs), u.name);
    // The lookup needs an exact unit factor: 3000000 fs is 3 ns, which is no unit of its own, so
    // the result is null.
    EXPECT_EQ(time->getEquivalentUnitLiteralName(3000000), nullptr);

    TarnPhysicalType delay("VitalDelayType", "", time);
    EXPECT_STREQ(delay.getEquivalentUnitLiteralName(1000000), "ns");
    struct Img {
        long long fs;
        const char* text;
    };
    // image() picks the largest unit that divides the value exactly: 10000000 fs is 10 ns, but
    // 1500 fs is not a whole number of ps and stays in fs. The sign is kept, and zero, which every
    // unit divides, is shown in fs.
    const Img images[] = {{0, "0 fs"}, {10000000, "10 ns"}, {1500, "1500 fs"}, {-2000, "-2 ps"},
                          {60000000000000000LL, "1 min"}};
    for (const Img& m : images)
        EXPECT_STREQ(delay.image(reinterpret_cast<const char*>(&m.fs)).c_str(), m.text);
    long long low = 0;
    delay.leftmost(reinterpret_cast<char*>(&low));
    // TIME starts at -MaxLongLong, one above the smallest 64-bit value, so negating its left bound
    // does not overflow.
    EXPECT_EQ(low, -TarnStandardPkg::MaxLongLong);

    double d = 0;
    TarnStandardPkg::Real->leftmost(reinterpret_cast<char*>(&d));
    EXPECT_LT(d, -1e308);
    double x = 10.5;
    EXPECT_STREQ(TarnStandardPkg::Real->image(reinterpret_cast<char*>(&x)).c_str(), "10.5");
    EXPECT_STREQ(TarnStandardPkg::Real->toString(0.001).c_str(), "0.001");
}

TEST(ArrayTypes, SizesOfConstrainedUnconstrainedAndMultiDimensional) {
    TarnType* timeT = TarnStandardPkg::Time;
    TarnEnumType trans("VitalTransitionType", "",
                       "tr01 tr10 tr0z trz1 tr1z trz0 tr0x trx1 tr1x trx0 trxz trzx");
    TarnArrayType d01base("VitalDelayType01Base", "", timeT, &trans);
    // A constrained subtype names its base and a range; element and index type come from the base.
    // Two 8-byte TIME values make 16 bytes, and the range 0 to 11 on the next line makes 96.
    TarnArrayType d01("VitalDelayType01", "", &d01base, 0, 1, 1);
    TarnArrayType d01zx("VitalDelayType01ZX", "", &d01base, 0, 11, 1);
    TarnArrayType arr01("VitalDelayArrayType01", "", &d01, TarnStandardPkg::Natural);
    TarnArrayType slv("std_logic_vector", "", TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural);
    TarnArrayType slv8("std_logic_vector8", "", &slv, 7, 0, -1);
    // This 4-byte string serves as an element type: the three elements of hilo make 12 bytes.
    TarnStringType str4("", "", TarnStandardPkg::String, 1, 4, 1);
    TarnArrayType hiloBase("HiLoStrTypeBase", "", &str4, TarnStdLogic::Std_ulogic);
    TarnArrayType hilo("HiLoStrType", "", &hiloBase, 1, 3, 1);
    TarnEnumType x01("X01", "", 1, 3, 1, TarnStdLogic::Std_ulogic);
    TarnEnumType edge("edge", "", 0, 15, 1, &trans);
    // With several dimensions, the count and a flag come first, then one index type per dimension.
    // The subtype esm below adds a left, right and direction triple for each: 3 * 3 * 16 one-byte
    // elements give 144.
    TarnArrayType esmBase("EdgeSymbolMatchTypeBase", "", TarnStandardPkg::Boolean, 3, false, &x01,
                          &x01, &edge);
    TarnArrayType esm("EdgeSymbolMatchType", "", true, &esmBase, 1, 3, 1, 1, 3, 1, 0, 15, 1);
    TarnArrayType rableBase("EdgeRableBase", "", TarnStandardPkg::Boolean, 2, false,
                            TarnStdLogic::Std_ulogic, TarnStdLogic::Std_ulogic);
    TarnArrayType rable("EdgeRable", "", true, &rableBase, 0, 8, 1, 0, 8, 1);
    TarnBitVectorType boolArr("VitalBoolArrayT", "", TarnStandardPkg::Boolean, TarnStandardPkg::Integer);
    TarnBitVectorType boolSub("", "", &boolArr, 0, 15, 1);
    // 0 to -1 holds no element: the size is 0, yet the type still counts as constrained.
    TarnArrayType nullArr("n", "", &slv, 0, -1, 1);

    struct Row {
        TarnBaseArrayType* t;
        int size;
        bool constrained;
        int dims;
    };
    // An unconstrained array reports the size of one element: 8 for d01base, and 16 for arr01,
    // whose element is itself the 16-byte d01. Its size must not be taken for the storage a value
    // needs.
    const Row rows[] = {
        {&d01base, 8, false, 1}, {&d01, 16, true, 1},   {&d01zx, 96, true, 1}, {&arr01, 16, false, 1},
        {&slv, 1, false, 1},     {&slv8, 8, true, 1},   {&str4, 4, true, 1},   {&hilo, 12, true, 1},
        {&esmBase, 1, false, 3}, {&esm, 144, true, 3},  {&rable, 81, true, 2}, {&boolSub, 16, true, 1},
        {&nullArr, 0, true, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t->declName());
        EXPECT_EQ(r.t->size(), r.size);
        EXPECT_EQ(r.t->isConstrained(), r.constrained);
        EXPECT_EQ(r.t->dimensions(), r.dims);
        EXPECT_EQ(r.t->kind(), TarnTypeKind::Array);
    }
    // Alignment comes from the element, not from the total size: 8 for a 16-byte array.
    EXPECT_EQ(d01.align(), 8);
    EXPECT_EQ(slv8.constraints(1)->left, 7);
    EXPECT_EQ(slv8.constraints(1)->dir, -1);
    EXPECT_EQ(slv8.constraints(1)->length(), 8);
    // Dimensions count from 1, so 2 is past the end here. An unconstrained type has no range even
    // for dimension 1.
    EXPECT_EQ(slv8.constraints(2), nullptr);
    EXPECT_EQ(slv8.base(), &slv);
    EXPECT_EQ(slv8.elementType(), TarnStdLogic::Std_ulogic);
    EXPECT_EQ(slv.constraints(1), nullptr);
    EXPECT_EQ(esm.constraints(3)->length(), 16);
    EXPECT_EQ(esm.indexType(3), &edge);
    EXPECT_EQ(hilo.elementType(), &str4);

    // Leftmost: every element its leftmost value.
    TarnArrayType x01v("x01v", "", &x01, TarnStandardPkg::Natural);
    TarnArrayType x01v3("x01v3", "", &x01v, 0, 2, 1);
    // 9 is not a std_ulogic code, so a byte that leftmost() skipped would show up.
    char b[3] = {9, 9, 9};
    x01v3.leftmost(b);
    EXPECT_EQ(std::vector<char>(b, b + 3), std::vector<char>({1, 1, 1}));
}

TEST(ArrayTypes, BadDescriptorsAreErrors) {
    TarnArrayType ints("ints", "", TarnStandardPkg::Integer, TarnStandardPkg::Natural);
    std::string many;
    for (int i = 0; i < 300; ++i) many += "l" + std::to_string(i) + " ";
    // Returns the message of the TarnError, or "no error", so that a missing throw shows up as a
    // text mismatch.
    auto message = [](auto make) {
        try {
            make();
        } catch (const TarnError& e) {
            return e.message.str();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message([] { TarnArrayType("a0", "", TarnStandardPkg::Bit, 0, false); }),
              "array type with a bad dimension count: a0");
    EXPECT_EQ(message([] { TarnArrayType("nb", "", nullptr, 0, 3, 1); }),
              "array subtype without a base type: nb");
    // 0 to 0x40000000 is 1073741825 elements of 4 bytes, 4294967300 in total, which does not fit
    // an int.
    EXPECT_EQ(message([&] { TarnArrayType("big", "", &ints, 0, 0x40000000, 1); }),
              "array subtype too large: big");
    EXPECT_EQ(message([&] { TarnEnumType("e300", "", many.c_str()); }),
              "enumeration type has more than 256 literals: e300");
}

TEST(RecordTypes, FieldsAtAlignedOffsets) {
    TarnEnumType x01("X01", "", 1, 3, 1, TarnStdLogic::Std_ulogic);
    TarnArrayType slv("std_logic_vector", "", TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural);
    TarnAccessType logicPT("VitalLogicArrayPT", "", &slv);
    TarnType* B = TarnStandardPkg::Boolean;
    TarnType* T = TarnStandardPkg::Time;
    TarnType* U = TarnStdLogic::Std_ulogic;
    TarnRecordType timing("VitalTimingDataType", "", 11, "notfirstflag", B, "reflast", &x01, "reftime",
                          T, "holden", B, "testlast", U, "testtime", T, "setupen", B, "testlasta",
                          &logicPT, "testtimea", &logicPT, "holdena", &logicPT, "setupena", &logicPT);
    TarnRecordType period("VitalPeriodDataType", "", 4, "last", &x01, "rise", T, "fall", T,
                          "notfirstflag", B);
    TarnRecordType glitch("VitalGlitchDataType", "", 4, "schedtime", T, "glitchtime", T,
                          "schedvalue", U, "lastvalue", U);
    TarnRecordType mixed("m", "", 3, "b", B, "i", TarnStandardPkg::Integer, "c", B);
    TarnRecordType nested("n", "", 2, "c", B, "inner", &mixed);

    struct Row {
        TarnRecordType* t;
        int size;
        std::vector<int> offsets;
    };
    // A field starts at the next multiple of its alignment, and the total is rounded up to the
    // largest alignment. In mixed, b is at 0, i moves from 1 to 4, c is at 8, and the end at 9
    // becomes 12. In nested, inner is aligned to 4, and 4 + 12 = 16. In timing, the four access
    // handles take 24 bytes each from 40 on and end at 136.
    const Row rows[] = {
        {&timing, 136, {0, 1, 8, 16, 17, 24, 32, 40, 64, 88, 112}},
        {&period, 32, {0, 8, 16, 24}},
        {&glitch, 24, {0, 8, 16, 17}},
        {&mixed, 12, {0, 4, 8}},
        {&nested, 16, {0, 4}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.t->declName());
        EXPECT_EQ(r.t->size(), r.size);
        ASSERT_EQ(r.t->fieldCount(), static_cast<int>(r.offsets.size()));
        for (int i = 0; i < r.t->fieldCount(); ++i) EXPECT_EQ(r.t->fieldOffset(i), r.offsets[i]) << i;
    }
    // An access field is stored as a whole TarnAccessVar, so a change in that class's size moves
    // the offsets expected for timing.
    EXPECT_EQ(logicPT.size(), static_cast<int>(sizeof(TarnAccessVar)));
    EXPECT_EQ(logicPT.align(), 8);
    EXPECT_STREQ(timing.fieldName(7), "testlasta");
    EXPECT_EQ(timing.fieldType(2), T);
    EXPECT_EQ(timing.fieldName(11), nullptr);

    // Leftmost: 'X' for X01, TIME'LOW, FALSE, null access handles, zero padding.
    std::vector<char> bytes(136, 0x55);
    // The buffer holds 0x55 beforehand, so a byte that leftmost() does not write keeps that value.
    timing.leftmost(bytes.data());
    EXPECT_EQ(bytes[1], 1);
    long long t;
    std::memcpy(&t, &bytes[8], 8);
    EXPECT_EQ(t, -TarnStandardPkg::MaxLongLong);
    // Byte 2 is padding between reflast at 1 and reftime at 8; it has to be written too.
    EXPECT_EQ(bytes[2], 0);
    TarnAccessVar a;
    std::memcpy(static_cast<void*>(&a), &bytes[40], sizeof a);
    EXPECT_TRUE(a.isPointerNull());
    // A null handle still carries its access type, so filling the field with zero bytes would not
    // be enough.
    EXPECT_EQ(a.type(), &logicPT);
}

// ---- Concatenation and equality ----

std::string bytesOf(const char* p, int n) { return std::string(p, static_cast<std::size_t>(n)); }

TEST(ConCat, ItemsAndResultRanges) {
    TarnArrayType slv("std_logic_vector", "", TarnStdLogic::Std_ulogic, TarnStandardPkg::Natural);
    // Operands in storage of exactly their length: reading past them is caught by ASan.
    auto ab = std::make_unique<char[]>(2);
    std::memcpy(ab.get(), "ab", 2);
    auto de = std::make_unique<char[]>(2);
    std::memcpy(de.get(), "de", 2);
    TarnConstraints r2(1, 2, 1), r0(1, 0, 1), r;

    // Operands follow as tagged items: 'a' brings a pointer and a range, 'c' one element value,
    // and 'e' ends the list. In the pair 'c', 'c' the first is the tag and the second the element.
    // The null range r0 adds nothing, so the result is "ab" + "c" + "de".
    char* s = TarnBaseArrayType::conCat(nullptr, &r, TarnStandardPkg::String, 'a', ab.get(), &r2,
                                        'c', 'c', 'a', de.get(), &r0, 'a', de.get(), &r2, 'e');
    EXPECT_EQ(bytesOf(s, r.length()), "abcde");
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 5);
    EXPECT_EQ(r.dir, 1);

    auto v3 = std::make_unique<char[]>(3);
    std::memcpy(v3.get(), "\x02\x03\x02", 3);
    TarnConstraints d3(2, 0, -1);
    // One element followed by three from a descending range: the result keeps the descending
    // direction and runs 3 downto 0.
    char* v = TarnBaseArrayType::conCat(s, &r, &slv, 'c', 3, 'a', v3.get(), &d3, 'e');
    EXPECT_EQ(bytesOf(v, r.length()), std::string("\x03\x02\x03\x02", 4));
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.right, 0);
    EXPECT_EQ(r.dir, -1);
    EXPECT_EQ(bytesOf(s, 5), "abcde");  // the earlier result is still intact

    TarnStringType str8("", "", TarnStandardPkg::String, 1, 8, 1);  // a STRING subtype
    // str8 is declared as 1 to 8, but the result range follows the operands: two characters give 1
    // to 2.
    TarnBaseArrayType::conCat(nullptr, &r, &str8, 'c', 'x', 'c', 'y', 'e');
    EXPECT_EQ(r.left, 1);
    EXPECT_EQ(r.right, 2);

    TarnConstraints n;
    // d3 has length 3, but an operand with a null pointer counts as empty. The result is a null
    // range whose left bound is -1.
    TarnBaseArrayType::conCat(nullptr, &n, &slv, 'a', nullptr, &d3, 'e');  // operand without bytes
    EXPECT_EQ(n.length(), 0);
    EXPECT_EQ(n.left, -1);
    // With no operands at all the result is still an empty STRING range that starts at 1.
    TarnBaseArrayType::conCat(nullptr, &n, TarnStandardPkg::String, 'e');
    EXPECT_EQ(n.left, 1);
    EXPECT_EQ(n.length(), 0);

    TarnArrayType times("VitalTimeArrayT", "", TarnStandardPkg::Time, TarnStandardPkg::Integer);
    long long t1 = 5000000, t2 = -1;
    TarnConstraints one(0, 0, 1);
    // For 8-byte elements the value after 'c' is passed as a long long; for the INTEGER array
    // below it is an int. The tag does not tell the size, so the value passed must fit the array's
    // element type.
    char* tv = TarnBaseArrayType::conCat(nullptr, &r, &times, 'c', t1,
                                         'a', reinterpret_cast<char*>(&t2), &one, 'e');
    ASSERT_EQ(r.length(), 2);
    long long out[2];
    std::memcpy(out, tv, 16);
    EXPECT_EQ(out[0], t1);
    EXPECT_EQ(out[1], t2);

    TarnArrayType ints("ints", "", TarnStandardPkg::Integer, TarnStandardPkg::Natural);
    char* iv = TarnBaseArrayType::conCat(nullptr, &r, &ints, 'c', -7, 'c', 70000, 'e');
    int io[2];
    std::memcpy(io, iv, 8);
    EXPECT_EQ(io[0], -7);
    EXPECT_EQ(io[1], 70000);
}

TEST(ArrayEqual, LengthsAndBytes) {
    struct Row {
        const char* a;
        int la;
        const char* b;
        int lb;
        bool eq;
    };
    // Lengths count as well as bytes: "abc" and "ab" share a prefix but differ. With both lengths
    // 0 or both -1 there is nothing to compare, and the arrays are equal whatever the pointers
    // lead to.
    const Row rows[] = {
        {"abc", 3, "abc", 3, true}, {"abc", 3, "abd", 3, false}, {"abc", 3, "ab", 2, false},
        {"", 0, "x", 0, true},      {"x", -1, "y", -1, true},
    };
    for (const Row& r : rows) EXPECT_EQ(TarnBaseArrayType::Equal(r.a, r.la, r.b, r.lb), r.eq) << r.a;
}

TEST(BitVectorType, TextIoString) {
    char bits[5] = {1, 0, 1, 1, 0};
    TarnConstraints r(4, 0, -1);
    // Bits are stored as codes 0 and 1, leftmost element first, and come out as digits without
    // quotes.
    EXPECT_STREQ(TarnStandardPkg::Bit_vector->textIoString(bits, &r).c_str(), "10110");
    // The length comes from the range, not from the five stored bits, so a null range gives an
    // empty text.
    TarnConstraints empty(0, -1, 1);
    EXPECT_STREQ(TarnStandardPkg::Bit_vector->textIoString(bits, &empty).c_str(), "");
}

}  // namespace
