#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

namespace {

using Hwinfo_ns::THWPartMode;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

using HWPartModeTest = HWDBTesting::THWDBTest;

TEST_F(HWPartModeTest, NewModeSelectsTheDefaultFunctionBlockAndComparesEveryBit)
{
    THWPartMode mode(nullptr);
    EXPECT_EQ(mode.GetActiveFctBlockBits(), 1u);
    EXPECT_EQ(mode.GetBitFilter(), 0xFFFFFFFFu);
    EXPECT_EQ(mode.GetPropertyText(u"Name", nullptr, u"?"), u"");
    EXPECT_EQ(mode.GetPropertyText(u"Description", nullptr, u"?"), u"");
    EXPECT_EQ(mode.GetPropertyText(u"Condition", nullptr, u"?"), u"");
    EXPECT_EQ(mode.GetName(), u"");
    (void)mode.SetPropValue(u"Name", UString(u"Stereo"));
    EXPECT_EQ(mode.GetName(), u"Stereo");
}

TEST_F(HWPartModeTest, OnlyTheFilterBitsCountInMatching)
{
    struct TCase
    {
        std::uint32_t Active;
        std::uint32_t Filter;
        std::uint32_t Bits;
        bool Matches;
    };
    const TCase cases[] = {
        {0x3, 0x1, 0x1, true},
        {0x3, 0x1, 0x5, true},
        {0x3, 0x1, 0x2, false},
        {0x3, 0xFFFFFFFF, 0x3, true},
        {0x3, 0xFFFFFFFF, 0x1, false},
        {0x3, 0xFFFFFFFF, 0x7, false},
        {0x3, 0, 0x0, true},
        {0x3, 0, 0xFFFFFFFF, true},
        {0x80000000, 0xFFFFFFFF, 0x80000000, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << c.Active << " " << c.Filter << " " << c.Bits);
        THWPartMode mode(nullptr);
        (void)mode.SetPropValue(u"ActiveFctBlockBits", static_cast<int>(c.Active));
        (void)mode.SetPropValue(u"BitFilter", c.Filter);
        EXPECT_EQ(mode.MatchesFctBlockBits(c.Bits), c.Matches);
    }
}

TEST_F(HWPartModeTest, StoredFormIsTheValuesBlock)
{
    THWPartMode mode(nullptr);
    (void)mode.SetID(2, 0);
    (void)mode.SetPropValue(u"Name", UString(u"M"));
    (void)mode.SetPropValue(u"ActiveFctBlockBits", 5);
    (void)mode.SetPropValue(u"Condition", UString(u"C"));
    (void)mode.SetPropValue(u"BitFilter", 0x0Fu);
    // The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x19,  // mode 2
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0D,  // "Values"
        0x01, 'M',                                                               // "Name"
        0x00,                                                                    // "Description"
        0x00, 0x00, 0x00, 0x05,  // "ActiveFctBlockBits"
        0x01, 'C',               // "Condition"
        0x00, 0x00, 0x00, 0x0F,  // "BitFilter"
    };
    const TBytes bytes = WriteBytes(mode);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(WriteBytes(mode, HWDBTesting::Binary32Maker()), expected);

    THWPartMode read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetName(), u"M");
    EXPECT_EQ(read.GetActiveFctBlockBits(), 5u);
    EXPECT_EQ(read.GetBitFilter(), 0x0Fu);
    EXPECT_EQ(read.GetPropertyText(u"Condition", nullptr, u""), u"C");
}

}  // namespace
