/*
 * Checks THWRouting, a record whose id is a pair of ports and whose values are an offset and a
 * count. The tests cover how the id is packed, the caption that does not depend on the contents,
 * and the stored bytes read back into a new record.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Parts/HWRouting.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

namespace {

using Hwinfo_ns::THWRouting;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

using HWRoutingTest = HWDBTesting::THWDBTest;

TEST_F(HWRoutingTest, IdPacksThePortPair)
{
    // The first port fills the upper 16 bits and the second the lower: 2 << 16 | 5 is 0x00020005.
    EXPECT_EQ(THWRouting::MakeID(2, 5), 0x00020005u);
    // The largest port on either side must stay within its own half.
    EXPECT_EQ(THWRouting::MakeID(0xFFFF, 0), 0xFFFF0000u);
    EXPECT_EQ(THWRouting::MakeID(0, 0xFFFF), 0x0000FFFFu);
}

TEST_F(HWRoutingTest, EveryRecordShowsTheSameCaption)
{
    THWRouting first(nullptr);
    THWRouting second(nullptr);
    (void)second.SetID(THWRouting::MakeID(2, 5), 0);
    (void)second.SetPropValue(u"Offset", 7u);
    // Neither the id nor the values enter the caption, so records cannot be told apart by it.
    EXPECT_EQ(first.GetName(), u"Static routing info");
    EXPECT_EQ(second.GetName(), u"Static routing info");
}

TEST_F(HWRoutingTest, RecordWithoutOffsetAndCountKeepsTheNotGivenValue)
{
    THWRouting routing(nullptr);
    // A new record starts at 0, which differs from the value for a missing attribute. That value
    // therefore has to be stored explicitly and must survive writing and reading unchanged.
    EXPECT_EQ(routing.GetPropValue<unsigned int>(u"Offset", false), 0u);
    EXPECT_EQ(routing.GetPropValue<unsigned int>(u"Count", false), 0u);
    (void)routing.SetID(THWRouting::MakeID(2, 5), 0);
    // What the function block's import stores for missing attributes.
    (void)routing.SetPropValue(u"Offset", 0x7FFFFFFAu);
    (void)routing.SetPropValue(u"Count", 0x7FFFFFFAu);
    // The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const TBytes expected = {
        0x00, 0x02, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14,  // record
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08,  // "Values"
        0x7F, 0xFF, 0xFF, 0xFA,                                                  // "Offset"
        0x7F, 0xFF, 0xFF, 0xFA,                                                  // "Count"
    };
    // Two 4-byte values make a body of 8, and the 12-byte inner header brings the record to 20
    // (0x14).
    const TBytes bytes = WriteBytes(routing);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(WriteBytes(routing, HWDBTesting::Binary32Maker()), expected);

    THWRouting read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    // The port pair needs no value of its own, since it travels as the id in the block header.
    EXPECT_EQ(read.GetID(), 0x00020005u);
    EXPECT_EQ(read.GetPropValue<unsigned int>(u"Offset", false), 0x7FFFFFFAu);
    EXPECT_EQ(read.GetPropValue<unsigned int>(u"Count", false), 0x7FFFFFFAu);
}

}  // namespace
