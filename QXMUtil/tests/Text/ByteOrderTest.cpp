/*
 * Checks two small helpers with tables of cases: SwapBytes, which reverses a run of bytes in place
 * and returns the number of exchanges, and IsSingleBit, which tells whether exactly one bit is
 * set.
 */
#include <QXMUtil/Text/ByteOrder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <vector>

using Qxmutil_ns::IsSingleBit;
using Qxmutil_ns::SwapBytes;

TEST(ByteOrderTest, SwapBytesReversesAnyCountAndAnswersHalfOfIt)
{
    struct TCase
    {
        std::vector<std::uint8_t> bytes;
        std::vector<std::uint8_t> expected;
        std::size_t swaps;
    };
    // The count is half the length rounded down: 5 bytes need 2 exchanges, and the middle byte
    // stays. The empty case matters because data() of an empty vector may be null.
    const TCase cases[] = {
        {{}, {}, 0},
        {{0x12}, {0x12}, 0},
        {{0x12, 0x34}, {0x34, 0x12}, 1},
        {{0x01, 0x02, 0x03}, {0x03, 0x02, 0x01}, 1},
        {{0x12, 0x34, 0x56, 0x78}, {0x78, 0x56, 0x34, 0x12}, 2},
        {{0x01, 0x02, 0x03, 0x04, 0x05}, {0x05, 0x04, 0x03, 0x02, 0x01}, 2},
        {{0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF},
         {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01},
         4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        std::vector<std::uint8_t> bytes = c.bytes;
        EXPECT_EQ(SwapBytes(bytes.data(), bytes.size()), c.swaps);
        EXPECT_EQ(bytes, c.expected);
    }
}

TEST(ByteOrderTest, SwapBytesTurnsABigEndianWordIntoTheMachineOrder)
{
    // Copied as they are, these bytes read as 0x41385051 on a little-endian machine, and reversing
    // them gives 0x51503841.
    const std::uint8_t bigEndian[4] = {0x51, 0x50, 0x38, 0x41};
    std::uint32_t value = 0;
    static_assert(sizeof(value) == sizeof(bigEndian));
    std::copy(std::begin(bigEndian), std::end(bigEndian), reinterpret_cast<std::uint8_t*>(&value));
    SwapBytes(&value, sizeof(value));
    EXPECT_EQ(value, 0x51503841u);  // the test machines are little-endian
}

TEST(ByteOrderTest, IsSingleBitOnlyForPowersOfTwo)
{
    struct TCase
    {
        std::uint32_t value;
        bool expected;
    };
    // Zero needs care, since the usual test value & (value - 1) yields 0 for it as for a power of
    // two. 0x80000000 covers the top bit.
    const TCase cases[] = {
        {0x00000000, false}, {0x00000001, true},  {0x00000002, true}, {0x00000003, false},
        {0x00000100, true},  {0x00000101, false}, {0x40000000, true}, {0x80000000, true},
        {0x80000001, false}, {0xFFFFFFFF, false}, {0x00010000, true}, {0x00018000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(IsSingleBit(c.value), c.expected);
    }
}
