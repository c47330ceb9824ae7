#include "HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWDefines.h>
#include <HWDB/XMLParser/Core/HWStringInfo.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

namespace {

using HWDBTesting::AddDefines;
using Hwinfo_ns::THWDefine;
using Hwinfo_ns::THWDefines;
using Hwinfo_ns::THWStringInfo;
using Testing::TBytes;
using Testing::TFilterMaker;

// The test filter's blocks and those of the 32-bit form without a file header look alike:
// {u32 id, u32 option, u32 body size}, big-endian, then the body. The database is stored in
// the 32-bit form, so both must give the bytes below.
struct TStreamCase
{
    const char* Name;
    TFilterMaker (*Make)();
};

TFilterMaker TestFilter()
{
    return Testing::TestFilterMaker();
}

TFilterMaker Binary32()
{
    return HWDBTesting::Binary32Maker();
}

class HWStreamTest : public HWDBTesting::THWDBTest, public testing::WithParamInterface<TStreamCase>
{
protected:
    TBytes WriteBytes(Bo_ns::IBlockObject& object) const
    {
        return Testing::WriteBytes(object, GetParam().Make());
    }
    Bo_ns::TFilterResult ReadBytes(const TBytes& bytes, Bo_ns::IBlockObject& object) const
    {
        return Testing::ReadBytes(bytes, object, GetParam().Make());
    }
};

INSTANTIATE_TEST_SUITE_P(Filters,
                         HWStreamTest,
                         testing::Values(TStreamCase{"TestFilter", &TestFilter},
                                         TStreamCase{"Binary32", &Binary32}),
                         [](const auto& row) { return std::string(row.param.Name); });

TEST_P(HWStreamTest, StringInfoIsItsStringWithoutValuesBlock)
{
    THWStringInfo info(nullptr);
    (void)info.SetID(Hwinfo_ns::HashName(u"$hello"), 0);
    info.SetText(u"Hi");
    const TBytes expected = {
        0xD1, 0x23, 0x9D, 0xF3,  // id: the hash of "HELLO"
        0x00, 0x00, 0x00, 0x00,  // option
        0x00, 0x00, 0x00, 0x03,  // body size
        0x02, 'H',  'i',         // "String"
    };
    const TBytes bytes = WriteBytes(info);
    EXPECT_EQ(bytes, expected);

    THWStringInfo read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetText(), u"Hi");
    EXPECT_EQ(read.GetName(), u"Hi");
    EXPECT_EQ(read.GetID(), Hwinfo_ns::HashName(u"HELLO"));
    EXPECT_EQ(WriteBytes(read), bytes);
}

TEST_P(HWStreamTest, DefinesAreStoredAsTheirValuesBlocks)
{
    THWDefines defines(nullptr, 3, u"Const");
    AddDefines(defines, {{u"A.X", 0xFFFFFFFE}});
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20,  // "Const"
        0x47, 0x49, 0x77, 0x3B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14,  // "A.X"
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08,  // "Values"
        0x03, 'A',  '.',  'X',                                                   // "ValName"
        0xFF, 0xFF, 0xFF, 0xFE,                                                  // "Value"
    };
    EXPECT_EQ(WriteBytes(defines), expected);
}

// A key type's measures: the names of its attribute properties go first, in a block of
// their own, so that a read definition has them before its values are read.
TEST_P(HWStreamTest, ADefinitionsAttributesAreNamedBeforeItsValues)
{
    THWDefines defines(nullptr, 3, u"Const");
    AddDefines(defines, {{u"A.X", 40}});
    auto& define = dynamic_cast<THWDefine&>(*defines.GetByIndex(0));
    ASSERT_TRUE(Hwinfo_ns::AddAttributeProperty(define, u"PKWidth"));
    ASSERT_TRUE(Hwinfo_ns::AddAttributeProperty(define, u"Flags"));
    EXPECT_FALSE(Hwinfo_ns::AddAttributeProperty(define, u"FLAGS"));
    EXPECT_FALSE(Hwinfo_ns::AddAttributeProperty(define, u""));
    (void)define.SetPropValue(u"PKWidth", 190);
    (void)define.SetPropValue(u"Flags", 2);
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46,  // "Const"
        0x47, 0x49, 0x77, 0x3B, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x3A,  // "A.X"
        0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x12,  // "Attributes"
        0x00, 0x00, 0x00, 0x02,                                                  // "Count"
        0x07, 'P',  'K',  'W',  'I',  'D',  'T',  'H',                           // "Name1"
        0x05, 'F',  'L',  'A',  'G',  'S',                                       // "Name2"
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10,  // "Values"
        0x03, 'A',  '.',  'X',                                                   // "ValName"
        0x00, 0x00, 0x00, 0x28,                                                  // "Value"
        0x00, 0x00, 0x00, 0xBE,                                                  // "PKWidth"
        0x00, 0x00, 0x00, 0x02,                                                  // "Flags"
    };
    const TBytes bytes = WriteBytes(defines);
    EXPECT_EQ(bytes, expected);

    THWDefines read(nullptr, 3, u"Const");
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    ASSERT_EQ(read.Size(), 1u);
    auto& copy = dynamic_cast<THWDefine&>(*read.GetByIndex(0));
    EXPECT_EQ(copy.GetValue(), 40u);
    EXPECT_EQ(copy.GetPropValue<int>(u"PKWidth", false), 190);
    EXPECT_EQ(copy.GetPropValue<int>(u"Flags", false), 2);
    EXPECT_EQ(WriteBytes(read), bytes);
}

TEST_P(HWStreamTest, ConstCollectionReadsBackEqual)
{
    THWDefines defines(nullptr, 3, u"Const");
    AddDefines(defines, {{u"A.X", 1}, {u"A.NONE", 0x7FFFFFFF}, {u"PLAIN", 0xFFFFFFFF}});
    const TBytes bytes = WriteBytes(defines);

    THWDefines read(nullptr, 3, u"Const");
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    ASSERT_EQ(read.Size(), 3u);
    for (std::uint32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const auto& original = dynamic_cast<const THWDefine&>(*defines.GetByIndex(i));
        const auto& copy = dynamic_cast<const THWDefine&>(*read.GetByIndex(i));
        EXPECT_EQ(copy.GetValName(), original.GetValName());
        EXPECT_EQ(copy.GetValue(), original.GetValue());
        EXPECT_EQ(copy.GetID(), original.GetID());
    }
    EXPECT_EQ(WriteBytes(read), bytes);
    // The read rebuilt the namespace index.
    EXPECT_EQ(read.GetDefineText(u"", 0xFFFFFFFF), u"PLAIN");
    EXPECT_TRUE(read.HasValue(u"A", 1));
    EXPECT_FALSE(read.IsDefined(u"A.NONE"));
    EXPECT_TRUE(read.Exists(u"A.NONE"));
}

}  // namespace
