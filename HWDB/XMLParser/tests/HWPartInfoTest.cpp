/*
 * Checks how a part of the hardware database starts out, answers through its interfaces and is
 * stored as bytes. Parts come about in two ways: built directly, a part has no parent and no
 * modes, while one inserted into a data set's part list already holds mode 0. The byte tests fill
 * such an inserted part, compare what the filter writes with hand-made blocks, and read those
 * bytes into another part. The last test sends a whole data set with its relations through the
 * 32-bit filter and a memory stream.
 */
#include "HWDBTest.h"

#include <HWDB/XMLParser/HWInfoRoot.h>
#include <HWDB/XMLParser/HWPartInfo.h>
#include <HWDB/XMLParser/HWPartMode.h>
#include <HWDB/XMLParser/HWRelation.h>
#include <HWDB/XMLParser/HWRelations.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::THWPartMode;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

/// The values of the stored-form tests.
void Fill(THWPartInfo& part)
{
    (void)part.SetID(0x10, 0);
    // The ID set before and this type ID share the value 0x10 but are stored in different places:
    // the ID opens the part's own block head, the type ID is the first entry of its "Values"
    // block.
    part.SetTypeID(0x10);
    part.SetName(u"P");
    part.SetClass(2);
    part.SetDefaultLabel(u"L");
    (void)part.SetPropValue(u"Description", UString(u"D"));
}

// The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
const TBytes PartValues = {
    0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2A,  // "Values"
    0x00, 0x00, 0x00, 0x10,                                                  // "TypeID"
    0x01, 'P',                                                               // "Name"
    0x01, 'D',                                                               // "Description"
    0x00, 0x00, 0x00, 0x02,                                                  // "Class"
    0x00, 0x00, 0x00, 0x01,                                                  // "StripCount"
    0x00, 0x00, 0x01, 0x90,                                                  // "StripWidth"
    0x00, 0x00, 0x00, 0x00,                                                  // "MetaKeyCount"
    0x00, 0x00, 0x00, 0x00,                                                  // "MetaDisplayCount"
    0x00, 0x00, 0x00, 0x00,                                                  // "MetaEncCount"
    0x00, 0x00, 0x00, 0x00,                                                  // "MaxDataDWords"
    0x00, 0x00, 0x00, 0x00,                                                  // "DefaultMode"
    0x01, 'L',                                                               // "DefaultLabel"
};

// Appends the blocks in the order given and adjusts no size field, so the head passed first must
// already count the bytes of all blocks after it.
TBytes Join(std::initializer_list<TBytes> parts)
{
    TBytes bytes;
    for (const TBytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

using HWPartInfoTest = HWDBTesting::THWDBTest;

// Inserting into the data set's part list is what gives a part its mode 0, with only function
// block bit 0 active and a bit filter that lets all 32 bits through.
TEST_F(HWPartInfoTest, NewPartOfADataSetHoldsTheDefaultMode)
{
    THWInfoRoot dataSet;
    auto* part = dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    ASSERT_NE(part, nullptr);
    ASSERT_EQ(part->GetPartModes().Size(), 1u);
    auto* mode = dynamic_cast<THWPartMode*>(part->GetPartModes().GetByIndex(0));
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->GetID(), 0u);
    EXPECT_EQ(mode->GetName(), u"(default)");
    EXPECT_EQ(mode->GetBitFilter(), 0xFFFFFFFFu);
    EXPECT_EQ(mode->GetActiveFctBlockBits(), 1u);
    // A second run finds the mode and adds none.
    part->SetDefaults();
    // Adding a mode without naming an ID hands back the existing mode 0, so the pointer is
    // compared and not just the count.
    EXPECT_EQ(part->AddPartMode(), mode);
    EXPECT_EQ(part->GetPartModes().Size(), 1u);
}

TEST_F(HWPartInfoTest, InitialValues)
{
    THWPartInfo part(nullptr);
    EXPECT_EQ(part.GetTypeID(), 0u);
    EXPECT_EQ(part.GetClass(), 0u);
    EXPECT_EQ(part.GetStripCount(), 1u);
    EXPECT_EQ(part.GetStripWidth(), 400u);
    EXPECT_EQ(part.GetMetaKeyCount(), 0u);
    EXPECT_EQ(part.GetMetaDisplayCount(), 0u);
    EXPECT_EQ(part.GetMetaEncCount(), 0u);
    EXPECT_EQ(part.GetDefaultMode(), 0u);
    EXPECT_EQ(part.GetMaxDataDWords(), 0u);
    EXPECT_EQ(part.GetName(), u"");
    EXPECT_EQ(part.GetDefaultLabel(), u"");
    // The last argument differs from the expected answer on purpose: getting the empty text and
    // not "?" shows that the description is present but empty.
    EXPECT_EQ(part.GetPropertyText(u"Description", nullptr, u"?"), u"");
    // Constructed, not inserted: no mode yet.
    EXPECT_EQ(part.GetPartModes().Size(), 0u);
    // The vectors are held by reference, so the parent check looks at the part's own members. The
    // IDs are the ones that open the vectors' blocks in the stored form, for example 6 for the
    // modes, so changing one changes the file format.
    const struct
    {
        Hwinfo_ns::THWDBObjectVector& Vector;
        std::uint32_t ID;
        const char16_t* ElemName;
    } vectors[] = {
        {part.GetFctBlocks(), 5, u"FctBlock"},  {part.GetViews(), 3, u"PartView"},
        {part.GetProperties(), 4, u"Property"}, {part.GetPartModes(), 6, u"PartMode"},
        {part.GetPatches(), 7, u"Patch"},
    };
    for (const auto& v : vectors) {
        SCOPED_TRACE(testing::PrintToString(UString(v.ElemName)));
        EXPECT_EQ(v.Vector.GetID(), v.ID);
        EXPECT_EQ(UString(v.Vector.GetElemName()), v.ElemName);
        EXPECT_EQ(v.Vector.GetParent(), &part);
    }
}

TEST_F(HWPartInfoTest, NameAndViews)
{
    THWPartInfo part(nullptr);
    part.SetName(u"TestCore");
    part.SetTypeID(7);
    part.SetClass(3);
    EXPECT_EQ(part.GetName(), u"TestCore");
    EXPECT_EQ(UString(part.GetPartName()), u"TestCore");

    Bo_ns::IHWInfo* info = &part;
    // The cast goes through the object's runtime type, and AsHWInfo() must lead back to the very
    // pointer it started from.
    auto* partInfo = dynamic_cast<Hwinfo_ns::IHWPartInfo*>(info);
    ASSERT_NE(partInfo, nullptr);
    EXPECT_EQ(partInfo->AsHWInfo(), info);
    EXPECT_EQ(partInfo->GetTypeID(), 7u);
    EXPECT_EQ(partInfo->GetClass(), 3u);
    Hwinfo_ns::IUnitPortManager* unit = partInfo->AsUnitPortManager();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetTypeID(), 7u);
    // The part is cast to the base before comparing, since a base inside an object with several
    // bases can have an address of its own.
    EXPECT_EQ(unit->AsBlockObject(), static_cast<Bo_ns::IBlockObject*>(&part));
}

TEST_F(HWPartInfoTest, PartAnswersTheInterfaceItIsGiven)
{
    THWPartInfo part(nullptr);
    int somewhere = 0;
    // The address is only passed through and compared, never used as an interface: an int lives
    // there, so a call through it would be undefined. Both the part and its unit port manager view
    // must hand back exactly what they get, null included.
    auto* given = reinterpret_cast<Hwinfo_ns::IHWInterface*>(&somewhere);
    EXPECT_EQ(part.SubstituteInterface(given), given);
    EXPECT_EQ(part.AsUnitPortManager()->SubstituteInterface(given), given);
    EXPECT_EQ(part.SubstituteInterface(nullptr), nullptr);
}

TEST_F(HWPartInfoTest, StoredFormIsTheValuesThenTheModes)
{
    THWInfoRoot dataSet;
    auto& part = *dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    Fill(part);
    // The sizes nest, and a size does not count its own 12-byte head. The mode's values take 10 +
    // 1 + 4 + 1 + 4 = 20 bytes (0x14), the mode holds 12 + 20 = 32 (0x20), and the vector holds 12
    // + 32 = 44 (0x2C). A new stored value in a mode changes all three, and the part's size as
    // well.
    const TBytes modes = {
        0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x2C,  // "&PartModes"
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x20,  // mode 0
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x14,  // "Values"
        0x09, '(',  'd',  'e',  'f',  'a',  'u',  'l',  't',  ')',               // "Name"
        0x00,                                                                    // "Description"
        0x00, 0x00, 0x00, 0x01,  // "ActiveFctBlockBits"
        0x00,                    // "Condition"
        0xFF, 0xFF, 0xFF, 0xFF,  // "BitFilter"
    };
    // The body size 0x9E is 158: 12 + 42 for the values, 12 for each of the four empty vectors and
    // 12 + 44 for the modes. Without the empty vectors, as in the 32-bit form below, it is 54 + 56
    // = 110 (0x6E).
    const TBytes head = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9E};
    // The test filter writes empty vectors as empty blocks; the views come first.
    const TBytes views = {0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes blocks = {0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes properties = {0x00, 0x00, 0x00, 0x04, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes patches = {0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes bytes = WriteBytes(part);
    // The vectors follow in a fixed order that is not the order of their IDs: 3, 5, 4, 6, 7.
    EXPECT_EQ(bytes, Join({head, PartValues, views, blocks, properties, modes, patches}));
    // The 32-bit form leaves the empty vectors out.
    const TBytes head32 = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6E};
    EXPECT_EQ(WriteBytes(part, HWDBTesting::Binary32Maker()), Join({head32, PartValues, modes}));

    // Built without a data set, this part starts with no modes, so the one found after reading can
    // only come from the bytes.
    THWPartInfo read(nullptr);
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetTypeID(), 0x10u);
    EXPECT_EQ(read.GetName(), u"P");
    EXPECT_EQ(read.GetClass(), 2u);
    EXPECT_EQ(read.GetDefaultLabel(), u"L");
    EXPECT_EQ(read.GetPropertyText(u"Description", nullptr, u""), u"D");
    ASSERT_EQ(read.GetPartModes().Size(), 1u);
    EXPECT_EQ(dynamic_cast<THWPartMode*>(read.GetPartModes().GetByIndex(0))->GetName(),
              u"(default)");
}

TEST_F(HWPartInfoTest, ValuesOnlyHoldsTheValueBlockAndReadsLeaveTheVectors)
{
    THWInfoRoot dataSet;
    auto& part = *dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    Fill(part);
    const auto valuesOnly = Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly);
    // The body is the "Values" block alone: 12 bytes of head and 42 of values make 54 (0x36).
    const TBytes head = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36};
    const TBytes bytes = WriteBytes(part, valuesOnly);
    EXPECT_EQ(bytes, Join({head, PartValues}));
    // Both filters give the same bytes here, since they differ in how they treat empty vectors and
    // no vector is written.
    EXPECT_EQ(
        WriteBytes(part, HWDBTesting::Binary32Maker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
        bytes);

    // This part gets its default mode on insertion. The bytes hold no modes, so a read that
    // cleared the vectors would leave zero below.
    auto& other = *dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    ASSERT_EQ(ReadBytes(bytes, other, valuesOnly), Bo_ns::frOk);
    EXPECT_EQ(other.GetName(), u"P");
    EXPECT_EQ(other.GetPartModes().Size(), 1u);
}

TEST_F(HWPartInfoTest, DataSetWithPartsAndRelationsReadsBackWithThe32BitFilter)
{
    Bo_ns::SetHWInfoDBVersion();
    THWInfoRoot dataSet;
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = 0x08020000;
    (void)dataSet.SetRootInfo(info);
    auto& part = *dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    Fill(part);
    part.SetDefaultMode(1);
    auto* mode = dynamic_cast<THWPartMode*>(part.GetPartModes().Insert(Bo_ns::END));
    ASSERT_NE(mode, nullptr);
    (void)mode->SetID(1, 0);
    (void)mode->SetPropValue(u"Name", UString(u"Second"));
    (void)mode->SetPropValue(u"ActiveFctBlockBits", 6);
    // The namespace is put before each of the comma-separated terms, which makes NS.A and NS.B
    // under the one key.
    dataSet.GetRelations().AddTerms(u"KEY", u"NS", u"A,B");

    Platform::TMemoryStream file;
    auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, file, 0,
                                           &Bo_ns::HWInfoDBVersion());
    ASSERT_EQ(writer->Write(u"BO", &dataSet), Bo_ns::frOk);
    // Writing leaves the position behind the last byte, so without going back the reader would
    // start at the end.
    file.SetPosition(0);
    THWInfoRoot read;
    auto reader = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, file, 0,
                                           &Bo_ns::HWInfoDBVersion());
    ASSERT_EQ(reader->Read(u"BO", &read), Bo_ns::frOk);

    ASSERT_EQ(read.GetParts().Size(), 1u);
    auto* readPart = dynamic_cast<THWPartInfo*>(read.GetParts().GetByIndex(0));
    ASSERT_NE(readPart, nullptr);
    EXPECT_EQ(readPart->GetID(), 0x10u);
    EXPECT_EQ(readPart->GetTypeID(), 0x10u);
    EXPECT_EQ(readPart->GetName(), u"P");
    EXPECT_EQ(readPart->GetClass(), 2u);
    EXPECT_EQ(readPart->GetStripWidth(), 400u);
    EXPECT_EQ(readPart->GetDefaultMode(), 1u);
    EXPECT_EQ(readPart->GetDefaultLabel(), u"L");
    EXPECT_EQ(readPart->GetPropertyText(u"Description", nullptr, u""), u"D");
    // Mode 0 from the insertion and the added mode 1. A read that kept a default mode of its own
    // beside the stored one would give three.
    ASSERT_EQ(readPart->GetPartModes().Size(), 2u);
    auto* readMode = dynamic_cast<THWPartMode*>(readPart->GetPartModes().GetByID(1));
    ASSERT_NE(readMode, nullptr);
    EXPECT_EQ(readMode->GetName(), u"Second");
    EXPECT_EQ(readMode->GetActiveFctBlockBits(), 6u);
    // The bit filter was not set above, so this is the value an inserted mode starts with, carried
    // through the file.
    EXPECT_EQ(readMode->GetBitFilter(), 0xFFFFFFFFu);

    ASSERT_EQ(read.GetRelations().Size(), 1u);
    // The search ignores case for key and term alike, while the stored spelling is kept, as the
    // next check shows.
    EXPECT_TRUE(read.GetRelations().HasTerm(u"key", u"ns.b"));
    EXPECT_EQ(read.GetRelations().GetFirstTerm(u"KEY"), u"NS.A");
    EXPECT_EQ(read.GetRelations().GetKeyTerms(u"KEY", nullptr), 2u);
}

}  // namespace
