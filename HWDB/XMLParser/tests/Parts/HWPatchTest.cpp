#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

namespace {

using Hwinfo_ns::THWPatch;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

using HWPatchTest = HWDBTesting::THWElementTest;

constexpr std::uint32_t NotGivenValue = 0x7FFFFFFA;

TEST_F(HWPatchTest, PatchNeverImportedShowsZeroRevisions)
{
    THWPatch patch(nullptr);
    EXPECT_EQ(patch.GetName(), u"Patch from 00000000 - 00000000");
    for (const char16_t* name :
         {u"Type", u"OldValue", u"NewValue", u"FromRev", u"ToRev", u"PatchTime", u"BufferID"})
        EXPECT_EQ(UInt(patch, name), 0u);
}

TEST_F(HWPatchTest, ImportReadsEachAttributeWithItsDefault)
{
    const struct
    {
        const char* Xml;
        std::uint32_t Type, OldValue, NewValue, FromRev, ToRev, PatchTime, BufferID;
    } cases[] = {
        {"<PATCH/>", NotGivenValue, NotGivenValue, NotGivenValue, NotGivenValue, NotGivenValue, 0,
         NotGivenValue},
        {"<PATCH type='1' OldValue='2' NewValue='3' FromRev='0x08010000' ToRev='0x08020000' "
         "Time='7' BufferID='9'/>",
         1, 2, 3, 0x08010000, 0x08020000, 7, 9},
        // Names in any case; "/" is not given, "*" is any.
        {"<PATCH TYPE='/' oldvalue='*' time='/'/>", NotGivenValue, 0x7FFFFFFE, NotGivenValue,
         NotGivenValue, NotGivenValue, NotGivenValue, NotGivenValue},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Xml);
        THWPatch patch(nullptr);
        patch.ImportPatch(Element(c.Xml));
        EXPECT_EQ(UInt(patch, u"Type"), c.Type);
        EXPECT_EQ(UInt(patch, u"OldValue"), c.OldValue);
        EXPECT_EQ(UInt(patch, u"NewValue"), c.NewValue);
        EXPECT_EQ(UInt(patch, u"FromRev"), c.FromRev);
        EXPECT_EQ(UInt(patch, u"ToRev"), c.ToRev);
        EXPECT_EQ(UInt(patch, u"PatchTime"), c.PatchTime);
        EXPECT_EQ(UInt(patch, u"BufferID"), c.BufferID);
    }
}

TEST_F(HWPatchTest, NameShowsTheRevisionsInHexadecimal)
{
    THWPatch patch(nullptr);
    patch.ImportPatch(Element("<PATCH FromRev='0x08010000' ToRev='0x08020000'/>"));
    EXPECT_EQ(patch.GetName(), u"Patch from 08010000 - 08020000");
    patch.ImportPatch(Element("<PATCH FromRev='0xABCDEF01'/>"));
    EXPECT_EQ(patch.GetName(), u"Patch from ABCDEF01 - 7FFFFFFA");
}

TEST_F(HWPatchTest, StoredFormIsTheValuesBlock)
{
    THWPatch patch(nullptr);
    (void)patch.SetID(4, 0);
    patch.ImportPatch(Element("<PATCH type='1' OldValue='2' NewValue='3' FromRev='0x08010000' "
                              "ToRev='0x08020000' BufferID='9'/>"));
    // The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const TBytes expected = {
        0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x28,  // patch
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1C,  // "Values"
        0x00, 0x00, 0x00, 0x01,                                                  // "Type"
        0x00, 0x00, 0x00, 0x02,                                                  // "OldValue"
        0x00, 0x00, 0x00, 0x03,                                                  // "NewValue"
        0x08, 0x01, 0x00, 0x00,                                                  // "FromRev"
        0x08, 0x02, 0x00, 0x00,                                                  // "ToRev"
        0x00, 0x00, 0x00, 0x00,                                                  // "PatchTime"
        0x00, 0x00, 0x00, 0x09,                                                  // "BufferID"
    };
    const TBytes bytes = WriteBytes(patch);
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(WriteBytes(patch, HWDBTesting::Binary32Maker()), expected);

    THWPatch read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetID(), 4u);
    EXPECT_EQ(read.GetName(), u"Patch from 08010000 - 08020000");
    EXPECT_EQ(UInt(read, u"BufferID"), 9u);
}

}  // namespace
