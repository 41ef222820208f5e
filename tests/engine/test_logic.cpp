// The std_ulogic codes and the 'X' clamp that every unit indexes its tables with.
#include <gtest/gtest.h>

#include "engine/tarn.h"

namespace {

using namespace tarn::logic;

// Each code is the position of its literal in the engine's std_ulogic type.
TEST(StdUlogicCodes, AreTheLiteralPositions) {
    const struct {
        char code;
        const char* literal;
    } kCases[] = {{kU, "'U'"}, {kX, "'X'"}, {k0, "'0'"}, {k1, "'1'"}, {kZ, "'Z'"},
                  {kW, "'W'"}, {kL, "'L'"}, {kH, "'H'"}, {kDash, "'-'"}};
    const TarnEnumType* ul = TarnStdLogic::Std_ulogic;
    ASSERT_EQ(ul->literalCount(), 9);
    for (const auto& c : kCases) EXPECT_EQ(ul->position(c.literal), c.code) << c.literal;
}

// A byte of 'U'..'-' indexes as itself; any byte above '-' reads as 'X' (1).
TEST(StdUlogicCodes, ByteAboveDashIndexesAsX) {
    for (int b = 0; b <= 8; ++b) EXPECT_EQ(ulogicIndex(static_cast<char>(b)), unsigned(b)) << b;
    for (int b : {9, 10, 0x40, 0x7f, 0x80, 0xfe, 0xff})
        EXPECT_EQ(ulogicIndex(static_cast<char>(b)), 1u) << b;
}

}  // namespace
