/*
 * Checks a part object directly, without importing files: its starting values, its stored bytes,
 * the answers it gives through its interfaces and the operations that add elements to it. A part
 * constructed alone has no mode, while one inserted into a data set gets the default mode 0, and
 * several tests turn on that difference. The first tests compare bytes, for which Fill(),
 * PartValues and the hand-counted sizes in the block heads have to change together. The later ones
 * use a fixture that registers its own database globally, so that the part's messages and
 * interface listings can be inspected.
 */
#include "HWElementTest.h"

#include <HWDB/XMLParser/Core/HWInfoClassIDs.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <HWDB/XMLParser/Parts/HWFctBlock.h>
#include <HWDB/XMLParser/Parts/HWInterfaceInfo.h>
#include <HWDB/XMLParser/Parts/HWPartInfo.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <HWDB/XMLParser/Parts/HWPatch.h>
#include <HWDB/XMLParser/Parts/HWProperty.h>
#include <HWDB/XMLParser/Parts/HWRelation.h>
#include <HWDB/XMLParser/Parts/HWRelations.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/BlockFilterVersion.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Hwinfo_ns::THWFctBlock;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWPartInfo;
using Hwinfo_ns::THWPartMode;
using Hwinfo_ns::THWProperty;
using Platform::UString;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

/// The values of the stored-form tests.
void Fill(THWPartInfo& part)
{
    (void)part.SetID(0x10, 0);
    // Object ID and type ID are stored apart: the ID in the head of the part's block, the type ID
    // as the first value of its body. The texts below have one character each, which takes two
    // bytes, a length and the character; longer ones would change the sizes in the heads and the
    // offsets in CountedValues().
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

// Adjusts no sizes: a head passed in must already count the bytes of the blocks that follow it.
TBytes Join(std::initializer_list<TBytes> parts)
{
    TBytes bytes;
    for (const TBytes& part : parts)
        bytes.insert(bytes.end(), part.begin(), part.end());
    return bytes;
}

using HWPartInfoTest = HWDBTesting::THWDBTest;

TEST_F(HWPartInfoTest, NewPartOfADataSetHoldsTheDefaultMode)
{
    THWInfoRoot dataSet;
    // The insertion into a data set is what brings the default mode; InitialValues shows a part
    // without it.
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
    // Called without an element, AddPartMode() hands back the mode that exists. Later tests use
    // this to reach and change the default mode.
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
    // The "?" is the fallback text. Getting an empty text instead shows that the fallback is not
    // used: the description is there and empty.
    EXPECT_EQ(part.GetPropertyText(u"Description", nullptr, u"?"), u"");
    // Constructed, not inserted: no mode yet.
    EXPECT_EQ(part.GetPartModes().Size(), 0u);
    // The IDs are also those of the blocks in the stored form, for example 6 for the modes in
    // StoredFormIsTheValuesThenTheModes, so changing one changes the bytes too.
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
    // The interfaces are views of one object. IHWPartInfo is reached from IHWInfo by a cast at run
    // time, AsHWInfo() has to lead back to the very same pointer, and the type ID set above is
    // seen through both the part interface and the port manager.
    auto* partInfo = dynamic_cast<Hwinfo_ns::IHWPartInfo*>(info);
    ASSERT_NE(partInfo, nullptr);
    EXPECT_EQ(partInfo->AsHWInfo(), info);
    EXPECT_EQ(partInfo->GetTypeID(), 7u);
    EXPECT_EQ(partInfo->GetClass(), 3u);
    Hwinfo_ns::IUnitPortManager* unit = partInfo->AsUnitPortManager();
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetTypeID(), 7u);
    EXPECT_EQ(unit->AsBlockObject(), static_cast<Bo_ns::IBlockObject*>(&part));
}

TEST_F(HWPartInfoTest, PartAnswersTheInterfaceItIsGiven)
{
    THWPartInfo part(nullptr);
    int somewhere = 0;
    // The address of an int, good for comparing and nothing else: the test counts on
    // SubstituteInterface() handing the pointer back without calling anything through it.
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
    // The sizes add up from the inside: the values take 10 + 1 + 4 + 1 + 4 = 20 bytes (0x14), with
    // their head 32 (0x20), and with the head of mode 0 they make 44 (0x2C), the size in the head
    // of the vector.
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
    // 158 bytes follow: 54 of PartValues, 12 for each of the four empty vectors and 56 for the
    // modes, 54 + 48 + 56 = 158 = 0x9E.
    const TBytes head = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x9E};
    // The test filter writes empty vectors as empty blocks; the views come first.
    const TBytes views = {0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes blocks = {0x00, 0x00, 0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes properties = {0x00, 0x00, 0x00, 0x04, 0x00, 0x00,
                               0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes patches = {0x00, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    const TBytes bytes = WriteBytes(part);
    // The vectors come in the order 3, 5, 4, 6, 7, which is not sorted by ID; swapping two of them
    // changes the stored form.
    EXPECT_EQ(bytes, Join({head, PartValues, views, blocks, properties, modes, patches}));
    // The 32-bit form leaves the empty vectors out.
    const TBytes head32 = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x6E};
    // Without the four empty blocks of 12 bytes the size falls from 158 to 110, the 0x6E in
    // head32.
    EXPECT_EQ(WriteBytes(part, HWDBTesting::Binary32Maker()), Join({head32, PartValues, modes}));

    // Constructed alone and therefore without a mode, so the one mode found after reading comes
    // from the bytes.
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
    // 0x36 is 54: the value block's head of 12 bytes and its 42 (0x2A) bytes of values. With the
    // vectors gone, the two filters have nothing left to differ in and must write the same bytes.
    const TBytes head = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36};
    const TBytes bytes = WriteBytes(part, valuesOnly);
    EXPECT_EQ(bytes, Join({head, PartValues}));
    EXPECT_EQ(
        WriteBytes(part, HWDBTesting::Binary32Maker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
        bytes);

    auto& other = *dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    // The reader gets the same flags as the writer. The other part already holds its default mode
    // from the insertion, and reading the values must neither remove nor double it.
    ASSERT_EQ(ReadBytes(bytes, other, valuesOnly), Bo_ns::frOk);
    EXPECT_EQ(other.GetName(), u"P");
    EXPECT_EQ(other.GetPartModes().Size(), 1u);
}

TEST_F(HWPartInfoTest, DataSetWithPartsAndRelationsReadsBackWithThe32BitFilter)
{
    // Comes before HWInfoDBVersion() is passed to the two filters, so that writer and reader work
    // with the same version.
    Bo_ns::SetHWInfoDBVersion();
    THWInfoRoot dataSet;
    Hwinfo_ns::THWInfoRootInfo info;
    info.Version = 0x08020000;
    (void)dataSet.SetRootInfo(info);
    auto& part = *dynamic_cast<THWPartInfo*>(dataSet.GetParts().Insert(Bo_ns::END));
    Fill(part);
    part.SetDefaultMode(1);
    // Joins the default mode that the insertion of the part made, hence two modes after reading.
    // Its BitFilter is not set here, so the all-ones checked at the end is the value a new mode
    // starts with.
    auto* mode = dynamic_cast<THWPartMode*>(part.GetPartModes().Insert(Bo_ns::END));
    ASSERT_NE(mode, nullptr);
    (void)mode->SetID(1, 0);
    (void)mode->SetPropValue(u"Name", UString(u"Second"));
    (void)mode->SetPropValue(u"ActiveFctBlockBits", 6);
    // One call makes two terms, NS.A and NS.B, each with the namespace in front. The lookup below
    // in lower case shows that key and term are compared without case.
    dataSet.GetRelations().AddTerms(u"KEY", u"NS", u"A,B");

    Platform::TMemoryStream file;
    auto writer = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, file, 0,
                                           &Bo_ns::HWInfoDBVersion());
    ASSERT_EQ(writer->Write(u"BO", &dataSet), Bo_ns::frOk);
    // Writing leaves the position behind the data, so the reader has to be sent back to the start.
    file.SetPosition(0);
    THWInfoRoot read;
    auto reader = Bo_ns::CreateBlockFilter(Bo_ns::TFilterType::ftBinary32, file, 0,
                                           &Bo_ns::HWInfoDBVersion());
    ASSERT_EQ(reader->Read(u"BO", &read), Bo_ns::frOk);

    ASSERT_EQ(read.GetParts().Size(), 1u);
    auto* readPart = dynamic_cast<THWPartInfo*>(read.GetParts().GetByIndex(0));
    ASSERT_NE(readPart, nullptr);
    // The ID is not one of the stored values; it comes back from the head of the part's block.
    EXPECT_EQ(readPart->GetID(), 0x10u);
    EXPECT_EQ(readPart->GetTypeID(), 0x10u);
    EXPECT_EQ(readPart->GetName(), u"P");
    EXPECT_EQ(readPart->GetClass(), 2u);
    EXPECT_EQ(readPart->GetStripWidth(), 400u);
    EXPECT_EQ(readPart->GetDefaultMode(), 1u);
    EXPECT_EQ(readPart->GetDefaultLabel(), u"L");
    EXPECT_EQ(readPart->GetPropertyText(u"Description", nullptr, u""), u"D");
    ASSERT_EQ(readPart->GetPartModes().Size(), 2u);
    auto* readMode = dynamic_cast<THWPartMode*>(readPart->GetPartModes().GetByID(1));
    ASSERT_NE(readMode, nullptr);
    EXPECT_EQ(readMode->GetName(), u"Second");
    EXPECT_EQ(readMode->GetActiveFctBlockBits(), 6u);
    EXPECT_EQ(readMode->GetBitFilter(), 0xFFFFFFFFu);

    ASSERT_EQ(read.GetRelations().Size(), 1u);
    EXPECT_TRUE(read.GetRelations().HasTerm(u"key", u"ns.b"));
    EXPECT_EQ(read.GetRelations().GetFirstTerm(u"KEY"), u"NS.A");
    EXPECT_EQ(read.GetRelations().GetKeyTerms(u"KEY", nullptr), 2u);
}

/// Parts of a data set, with a database that keeps import messages and finds function blocks.
class HWPartAnswersTest : public HWDBTesting::THWElementTest
{
protected:
    // Members are constructed before this body runs and destroyed after the destructor's body, so
    // the global pointer refers to a living database for the whole test. Clearing it keeps a later
    // test from reaching a destroyed one.
    HWPartAnswersTest() { Hwinfo_ns::SetGlobalHWInfoDB(&Database); }
    ~HWPartAnswersTest() override { Hwinfo_ns::SetGlobalHWInfoDB(nullptr); }

    /// A new part of the data set: it holds the default mode 0.
    THWPartInfo& NewPart(const char16_t* name)
    {
        auto* part = dynamic_cast<THWPartInfo*>(DataSet.GetParts().Insert(Bo_ns::END));
        part->SetName(name);
        return *part;
    }
    static THWPartMode&
    AddMode(THWPartInfo& part, std::uint32_t id, std::uint32_t active, std::uint32_t filter)
    {
        // The mode goes behind those already there. A part from NewPart() has mode 0, so the id
        // passed in should be another one, or a lookup by ID becomes ambiguous.
        auto* mode = dynamic_cast<THWPartMode*>(part.GetPartModes().Insert(Bo_ns::END));
        (void)mode->SetID(id, 0);
        (void)mode->SetPropValue(u"ActiveFctBlockBits", static_cast<int>(active));
        (void)mode->SetPropValue(u"BitFilter", filter);
        return *mode;
    }
    THWFctBlock& Block(THWPartInfo& part, std::uint32_t id)
    {
        const std::string text = "<FUNCTIONBLOCK ID='" + std::to_string(id) + "'/>";
        return *part.AddPartFctBlock(Element(text.c_str()));
    }

    /// Records the interface listings it is asked for.
    class TListingDatabase : public HWDBTesting::TMessageDatabase
    {
    public:
        std::uint32_t ListInterfacesOfType(Hwinfo_ns::IHWPartInfo* part,
                                           std::uint32_t mask,
                                           Platform::UStringView pattern,
                                           Bo_ns::TObjectsList& /*list*/) override
        {
            // Notes the arguments for the test to compare. The list is left untouched, and the
            // fixed 5 lets a test see that the answer came from here. The pattern is copied
            // because a view may not outlive the text it points to.
            ListedPart = part;
            ListedMask = mask;
            ListedPattern = UString(pattern);
            return 5;
        }

        Hwinfo_ns::IHWPartInfo* ListedPart = nullptr;
        std::uint32_t ListedMask = 0;
        UString ListedPattern;
        Bo_ns::TObjectsList Listed;
    };

    // Declared before DataSet and so destroyed after it: the database outlives the parts.
    TListingDatabase Database;
    THWInfoRoot DataSet;
};

/// The stored value block of a part with the strip layout and counts, for parts whose
/// counts only the import and the stream set.
TBytes CountedValues(std::uint32_t strips,
                     std::uint32_t keys,
                     std::uint32_t displays,
                     std::uint32_t encoders)
{
    // Head of a values-only image, the same as in
    // ValuesOnlyHoldsTheValueBlockAndReadsLeaveTheVectors, so the bytes have to be read with those
    // flags.
    const TBytes head = {0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x36};
    TBytes bytes = Join({head, PartValues});
    // Overwrites four bytes, highest first: 400 = 0x190 would become 00 00 01 90, as the strip
    // width stands in PartValues.
    const auto put = [&bytes](std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    };
    // Offsets in the value block behind the two block heads.
    put(24 + 12, strips);
    // The two heads take 24 bytes. Type ID, name, description, class, strip count and strip width
    // take 4 + 2 + 2 + 4 + 4 + 4 = 20 more, so the key count starts at 44. A longer name or
    // description in PartValues would move this and the other offsets.
    put(32 + 12, keys);
    put(36 + 12, displays);
    put(40 + 12, encoders);
    return bytes;
}

TEST_F(HWPartAnswersTest, CountsAreThePerStripCountsTimesTheStrips)
{
    // With 4 strips, the 8 keys, 2 displays and 1 encoder of one strip become 32, 8 and 4. A strip
    // count of 0 from the stream is kept and makes the totals 0; the value is not raised to 1
    // here, as the import does.
    const struct
    {
        std::uint32_t Strips, Keys, Displays, Encoders;
    } cases[] = {{4, 8, 2, 1}, {1, 3, 0, 5}, {0, 7, 7, 7}};
    for (const auto& c : cases) {
        THWPartInfo& part = NewPart(u"P");
        ASSERT_EQ(ReadBytes(CountedValues(c.Strips, c.Keys, c.Displays, c.Encoders), part,
                            Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
                  Bo_ns::frOk);
        Hwinfo_ns::IHWPartInfo& info = part;
        EXPECT_EQ(info.GetStripCount(), c.Strips);
        EXPECT_EQ(info.GetMetaKeyCount(), c.Keys);
        EXPECT_EQ(info.GetMetaDisplayCount(), c.Displays);
        EXPECT_EQ(info.GetMetaEncCount(), c.Encoders);
        EXPECT_EQ(info.GetKeyCount(), c.Keys * c.Strips);
        EXPECT_EQ(info.GetDisplayCount(), c.Displays * c.Strips);
        EXPECT_EQ(info.GetEncoderCount(), c.Encoders * c.Strips);
        EXPECT_EQ(info.GetStripWidth(), 400u);
    }
    // MetaKeyCount 8 over 4 strips.
    THWPartInfo& part = NewPart(u"P");
    // The expected 32 is written out as a number, since the loop above repeats the multiplication
    // that it checks.
    ASSERT_EQ(ReadBytes(CountedValues(4, 8, 0, 0), part,
                        Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly)),
              Bo_ns::frOk);
    EXPECT_EQ(part.GetKeyCount(), 32u);
}

TEST_F(HWPartAnswersTest, IdentityLabelAndBits)
{
    THWPartInfo& part = NewPart(u"TestCore");
    part.SetTypeID(0x21);
    part.SetClass(3);
    Hwinfo_ns::IHWPartInfo& info = part;
    EXPECT_EQ(info.GetTypeID(), 0x21u);
    EXPECT_EQ(info.GetClass(), 3u);
    EXPECT_EQ(info.GetModeBits(), 0u);
    EXPECT_EQ(UString(info.GetPartName()), u"TestCore");
    // As long as no default label is set, the part's name serves as its label.
    EXPECT_EQ(info.GetLabel(), u"TestCore");
    part.SetDefaultLabel(u"Core");
    EXPECT_EQ(info.GetLabel(), u"Core");
    EXPECT_EQ(info.GetAllFctBlockBits(), 0u);
    (void)Block(part, 0);
    (void)Block(part, 2);
    (void)Block(part, 33);
    // Blocks 0 and 2 give 0x1 and 0x4. Block 33 is beyond a 32-bit mask and falls on bit 33 - 32 =
    // 1, which gives 0x2; together they make 0x7.
    EXPECT_EQ(info.GetAllFctBlockBits(), 0x7u);
    EXPECT_EQ(info.GetMaxDataDWords(), 0u);
}

// Without a usable default mode the answer is 1, block 0 alone. In the second case mode 0 has the
// bits 6, but the part asks for mode 5, so those bits must not show up.
TEST_F(HWPartAnswersTest, DefaultBitsComeFromTheDefaultMode)
{
    const struct
    {
        const char* Case;
        bool Inserted;
        std::uint32_t DefaultMode;
        std::uint32_t Bits;
    } cases[] = {
        {"no modes at all", false, 0, 1},
        {"no mode of the id", true, 5, 1},
        {"the default mode of the data set's part", true, 0, 0x6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Case);
        THWPartInfo loose(nullptr);
        // Both candidates are lvalues of one type, so the reference binds to the part itself and
        // not to a copy. The loose part must therefore live as long as the round.
        THWPartInfo& part = c.Inserted ? NewPart(u"P") : loose;
        if (c.Inserted)
            (void)part.AddPartMode()->SetPropValue(u"ActiveFctBlockBits", 6);
        part.SetDefaultMode(c.DefaultMode);
        EXPECT_EQ(part.GetDefaultFctBlockBits(), c.Bits);
    }
}

TEST_F(HWPartAnswersTest, ModeFoundByBitsWithinItsFilter)
{
    // Not in a data set: no default mode comes first.
    THWPartInfo part(nullptr);
    // A part without modes ends the search with null and not with a mode made on the spot.
    EXPECT_EQ(part.FindModeByFctBlockBits(0x1), nullptr);
    THWPartMode& filtered = AddMode(part, 1, 0x3, 0x1);
    THWPartMode& exact = AddMode(part, 2, 0x2, 0xFFFFFFFF);
    // The bits asked for and the mode's active bits are both cut by the mode's filter and then
    // compared. For filtered that is 0x3 & 0x1 = 0x1, so 0x1 and 0x5 match, while 0x2 and 0x6
    // leave 0 and do not. exact compares all bits: 0x2 fits it, and 0x6 fits neither mode.
    const struct
    {
        std::uint32_t Bits;
        Hwinfo_ns::IHWPartMode* Mode;
    } cases[] = {{0x1, &filtered}, {0x5, &filtered}, {0x2, &exact}, {0x6, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Bits);
        EXPECT_EQ(part.FindModeByFctBlockBits(c.Bits), c.Mode);
    }
}

TEST_F(HWPartAnswersTest, ConstantOfTheFirstEnabledBlockThatDefinesIt)
{
    THWPartInfo& part = NewPart(u"P");
    // Block 2 comes before block 1 in the vector.
    (void)Block(part, 2).SetConstValue(u"only.two", 22);
    (void)Block(part, 2).SetConstValue(u"both", 2);
    (void)Block(part, 1).SetConstValue(u"both", 1);
    (void)Block(part, 1).SetConstValue(u"undefined", 0x7FFFFFFF);
    (void)Block(part, 3).SetConstValue(u"undefined", 3);
    // Blocks are searched in the order of adding, 2, 1, 3, and the bits choose which take part.
    // For "both", 0x6 enables blocks 1 and 2 and gives the 2 of block 2, which was added first;
    // 0x2 leaves block 1 with its 1. 0x7FFFFFFF counts as no value, so 0xA passes over block 1 and
    // finds the 3 of block 3.
    const struct
    {
        const char16_t* Name;
        std::uint32_t Bits;
        Bo_ns::TResourceValue Value;
    } cases[] = {
        {u"ONLY.TWO", 0x4, Bo_ns::TResourceValue{22, Bo_ns::TResourceKind::rkDefine}},
        {u"only.two", 0x5, Bo_ns::TResourceValue{22, Bo_ns::TResourceKind::rkDefine}},
        {u"only.two", 0x1, Bo_ns::TResourceValue{}},
        {u"only.two", 0x0, Bo_ns::TResourceValue{}},
        {u"both", 0x6, Bo_ns::TResourceValue{2, Bo_ns::TResourceKind::rkDefine}},
        {u"both", 0x2, Bo_ns::TResourceValue{1, Bo_ns::TResourceKind::rkDefine}},
        // A constant without value does not hide a later block's.
        {u"undefined", 0xA, Bo_ns::TResourceValue{3, Bo_ns::TResourceKind::rkDefine}},
        {u"missing", 0xFFFFFFFF, Bo_ns::TResourceValue{}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Name)) + " " + std::to_string(c.Bits));
        EXPECT_EQ(part.GetConst(c.Name, c.Bits), c.Value);
    }
}

TEST_F(HWPartAnswersTest, DescriptionOfTheModeOrOfThePart)
{
    THWPartInfo& part = NewPart(u"P");
    (void)part.SetPropValue(u"Description", UString(u"Part text"));
    (void)Block(part, 0);
    (void)Block(part, 1).SetPropValue(u"altdescription", UString(u"Mode text"));
    (void)AddMode(part, 1, 0x3, 0xFFFFFFFF);
    (void)AddMode(part, 2, 0x1, 0xFFFFFFFF);
    // These are variables because the mode is passed by pointer, with null for no mode. Mode 1
    // enables blocks 0 and 1 (0x3) and finds the text of block 1. Mode 2 enables block 0, which
    // has none, and falls back to the part's text, as does the unknown mode 9.
    const std::uint32_t withText = 1;
    const std::uint32_t withoutText = 2;
    const std::uint32_t missing = 9;
    EXPECT_EQ(part.GetDescription(nullptr), u"Part text");
    EXPECT_EQ(part.GetDescription(&withText), u"Mode text");
    EXPECT_EQ(part.GetDescription(&withoutText), u"Part text");
    EXPECT_EQ(part.GetDescription(&missing), u"Part text");
}

TEST_F(HWPartAnswersTest, APartStandsAloneWhenOneOfTheThreeKeywordsListsItsType)
{
    THWPartInfo& core = NewPart(u"Core");
    core.SetTypeID(21);
    THWPartInfo& io = NewPart(u"IO");
    io.SetTypeID(22);
    THWPartInfo& ignored = NewPart(u"Ignored");
    ignored.SetTypeID(23);
    THWPartInfo& module = NewPart(u"Module");
    module.SetTypeID(24);
    // Without relations the answer is no. The same part says yes below once the terms are added,
    // so the answer is not fixed when the part is made.
    EXPECT_FALSE(core.IsStandAlone()) << "without the keywords";
    DataSet.GetRelations().AddTerms(u"CORE_UNITS_VISIBLE", u"", u"21");
    DataSet.GetRelations().AddTerms(u"IO_UNITS", u"", u"5,22");
    DataSet.GetRelations().AddTerms(u"IGNORE_ON_VALIDATE", u"", u"23");
    // Begins like IO_UNITS but is another keyword: the module listed in it must not count as
    // standing alone, so keys have to be compared whole. The list "5,22" above shows that the type
    // may be any term and need not be the first.
    DataSet.GetRelations().AddTerms(u"IO_UNITS_OTHER", u"", u"24");
    EXPECT_TRUE(core.IsStandAlone());
    EXPECT_TRUE(io.IsStandAlone());
    EXPECT_TRUE(ignored.IsStandAlone());
    EXPECT_FALSE(module.IsStandAlone());
}

TEST_F(HWPartAnswersTest, InterfacesThatMustNotBeConnectedOnInsertion)
{
    THWPartInfo& part = NewPart(u"P");
    // Added to the part and not to a block, the interface goes into block 0, which the default
    // mode enables.
    auto* madi = part.AddInterface(Element("<INTERFACE PortID='1' Type='Madi'/>"));
    ASSERT_NE(madi, nullptr);
    (void)Block(part, 1).AddInterface(Element("<INTERFACE PortID='2' Type='Dante'/>"));
    // Interface types are upper-cased when read; the terms are compared without case.
    EXPECT_EQ(madi->GetPropertyText(u"IFType", nullptr, u""), u"MADI");
    // Without the keyword no type is refused.
    EXPECT_FALSE(part.HasNoInsertConnectInterface());
    THWPartInfo& other = NewPart(u"Q");
    // P answers differently after this line although nothing in P has changed: the terms are
    // looked up when asked. Its MADI matches the term madi, while the Analog of Q matches neither
    // term.
    DataSet.GetRelations().AddTerms(u"NO_INSERTCONNECT_INTFTYPES", u"", u"madi,Rs422");
    (void)other.AddInterface(Element("<INTERFACE PortID='1' Type='Analog'/>"));
    EXPECT_TRUE(part.HasNoInsertConnectInterface());
    EXPECT_FALSE(other.HasNoInsertConnectInterface());
    // Only the default mode's blocks count.
    THWPartInfo& third = NewPart(u"R");
    (void)Block(third, 1).AddInterface(Element("<INTERFACE PortID='1' Type='rs422'/>"));
    // The interface sits in block 1, and the default mode still enables 0x1, block 0 alone. Once
    // the bits are 2 = 1 << 1, block 1 is enabled instead and the same interface counts.
    EXPECT_FALSE(third.HasNoInsertConnectInterface());
    (void)third.AddPartMode()->SetPropValue(u"ActiveFctBlockBits", 2);
    EXPECT_TRUE(third.HasNoInsertConnectInterface());
}

TEST_F(HWPartAnswersTest, PortManagerAnswersNeutrally)
{
    THWPartInfo& part = NewPart(u"P");
    part.SetTypeID(7);
    (void)part.GetDefaultFctBlock(0)->SetConstValue(u"known", 5);
    (void)Block(part, 1).SetConstValue(u"other", 6);
    auto* port = part.AddInterface(Element("<INTERFACE PortID='3' Type='Madi'/>"));
    Hwinfo_ns::IUnitPortManager& unit = *part.AsUnitPortManager();
    EXPECT_EQ(unit.GetPortLabel(3), u"");
    EXPECT_EQ(unit.GetConnectedPortLabel(3), u"");
    EXPECT_FALSE(unit.HasGaps());
    // Constants are searched in the blocks of the default mode. "known" lies in block 0 and is
    // found without regard to case; "other" lies in block 1, which the bits 0x1 leave out, and
    // gives 0x7FFFFFFF, the same answer as a missing name.
    EXPECT_EQ(unit.GetConstValue(u"Known"), 5);
    EXPECT_EQ(unit.GetConstValue(u"other"), 0x7FFFFFFF);
    EXPECT_EQ(unit.GetConstValue(u"missing"), 0x7FFFFFFF);
    EXPECT_EQ(unit.GetTypeID(), 7u);
    EXPECT_EQ(unit.GetModeBits(), 0u);
    EXPECT_EQ(unit.GetModeID(), 0u);
    EXPECT_EQ(unit.GetTextValue(u"anything"), 0);
    EXPECT_EQ(unit.AsBlockObject(), static_cast<Bo_ns::IBlockObject*>(&part));
    EXPECT_EQ(unit.GetConnectedPortManager(3), nullptr);
    // The interfaces of a type come from the database, for the default mode's blocks.
    EXPECT_EQ(unit.ListInterfacesOfType(u"MA*", Database.Listed), 5u);
    // The port manager passes on the part, the pattern and the default mode's bits as the mask.
    // The mask is 0x1 here and 0x3 after the bits are changed below, so it is taken from the mode
    // at each call.
    EXPECT_EQ(Database.ListedPart, static_cast<Hwinfo_ns::IHWPartInfo*>(&part));
    EXPECT_EQ(Database.ListedMask, 0x1u);
    EXPECT_EQ(Database.ListedPattern, u"MA*");
    (void)part.AddPartMode()->SetPropValue(u"ActiveFctBlockBits", 3);
    (void)unit.ListInterfacesOfType(u"X", Database.Listed);
    EXPECT_EQ(Database.ListedMask, 0x3u);
    // The second argument selects blocks. Port 3 is in block 0, so 0x1 finds it, and 0x2, which
    // stands for block 1, does not.
    EXPECT_EQ(part.GetInterface(3, 0x1), port);
    EXPECT_EQ(part.GetInterface(4, 0x1), nullptr);
    EXPECT_EQ(part.GetInterface(3, 0x2), nullptr);
}

TEST_F(HWPartAnswersTest, ViewsById)
{
    THWPartInfo& part = NewPart(u"P");
    EXPECT_EQ(part.GetView(1), nullptr);
    auto* view = dynamic_cast<Bo_ns::IHWInfo*>(part.GetViews().Insert(Bo_ns::END));
    ASSERT_NE(view, nullptr);
    (void)view->AsBlockObject()->SetID(1, 0);
    // The lookup goes by the ID set above and not by position: the view is at index 0 and is found
    // under 1.
    EXPECT_EQ(part.GetView(1), view);
    EXPECT_EQ(part.GetView(2), nullptr);
}

TEST_F(HWPartAnswersTest, PropertiesTakeTheirAttributesAndTheDataWords)
{
    THWPartInfo& part = NewPart(u"P");
    // Each element covers another edge: one with its attributes filled in, one with the highest
    // word index that still fits, one without attributes and one that needs a word too many.
    const char* elements[] = {
        ("<PROPERTY name='Gain' type='3' PropDefault='7' DWIndex='1' BitOfs='4' BitSize='0' "
         "Datasource='src' Group='g' Groupname='Group' linkca='link' Blocks='0,2'/>"),
        "<PROPERTY name='Trim' DWIndex='15' BitSize='31' Blocks='33'/>",
        "<PROPERTY/>",
        "<PROPERTY name='Far' DWIndex='16'/>",
    };
    for (const char* text : elements)
        ASSERT_NE(part.AddProperty(Element(text)), nullptr) << text;
    ASSERT_EQ(part.GetProperties().Size(), 4u);
    auto property = [&part](std::uint32_t index) -> THWProperty& {
        return *dynamic_cast<THWProperty*>(part.GetProperties().GetByIndex(index));
    };
    const auto number = [](THWProperty& p, const char16_t* name) {
        return p.GetPropValue<unsigned int>(name, false);
    };
    for (std::uint32_t i = 0; i < 4; ++i) {
        // Properties have no ID attribute here; they are numbered from 0 in the order of adding.
        EXPECT_EQ(property(i).GetID(), i);
        EXPECT_EQ(number(property(i), u"DWCount"), 1u);
    }
    THWProperty& gain = property(0);
    EXPECT_EQ(gain.GetName(), u"Gain");
    EXPECT_EQ(number(gain, u"Type"), 3u);
    EXPECT_EQ(number(gain, u"PropDefault"), 7u);
    EXPECT_EQ(number(gain, u"DWIndex"), 1u);
    EXPECT_EQ(number(gain, u"BitOfs"), 4u);
    // BitSize 0 reads back as the whole word of 32 bits, a size that a 5-bit field, which ends at
    // 31, could not hold as such.
    EXPECT_EQ(gain.GetBitSize(), 32u);
    EXPECT_EQ(gain.GetPropertyText(u"DataSource", nullptr, u""), u"src");
    // The names cross over: the attribute Group fills GroupName, while the attribute Groupname
    // fills GroupText.
    EXPECT_EQ(gain.GetPropertyText(u"GroupName", nullptr, u""), u"g");
    EXPECT_EQ(gain.GetPropertyText(u"GroupText", nullptr, u""), u"Group");
    EXPECT_EQ(gain.GetPropertyText(u"LinkCaName", nullptr, u""), u"link");
    // Blocks "0,2" gives 0x1 | 0x4 = 5. Below, 33 falls on bit 33 - 32 = 1 and gives 2, and a
    // missing list gives 1, block 0.
    EXPECT_EQ(number(gain, u"FctBits"), 5u);
    EXPECT_EQ(property(1).GetBitSize(), 31u);
    EXPECT_EQ(number(property(1), u"FctBits"), 2u);
    EXPECT_EQ(number(property(2), u"FctBits"), 1u);
    EXPECT_EQ(property(2).GetName(), u"");
    // DWIndex 15 reaches the limit of 16 words silently; 16 is held at the limit and reported.
    EXPECT_EQ(part.GetMaxDataDWords(), 16u);
    // The part keeps the highest word index plus one. Index 1 needs 2 words and 15 needs 16, both
    // without a message; 16 would need 17, and that is the single message expected.
    ASSERT_EQ(Database.Messages.size(), 1u);
    EXPECT_EQ(Database.Messages[0], u"P Property Far: DWORD count is limited to 16");
    EXPECT_EQ(Database.NodeXml[0], u"<PROPERTY name=\"Far\" DWIndex=\"16\"/>");
}

TEST_F(HWPartAnswersTest, PropertyValueThatItsFieldCutsIsReported)
{
    THWPartInfo& part = NewPart(u"P");
    THWProperty* property =
        part.AddProperty(Element("<PROPERTY name='Wide' DWIndex='33' BitOfs='31' BitSize='40' "
                                 "type='-1'/>"));
    ASSERT_NE(property, nullptr);
    // A stored value keeps its lowest five bits: 33 - 32 = 1, 40 - 32 = 8, and -1 becomes 31.
    // BitOfs 31 is the largest value that fits and draws no message.
    EXPECT_EQ(property->GetPropValue<unsigned int>(u"DWIndex", false), 1u);
    EXPECT_EQ(property->GetPropValue<unsigned int>(u"BitOfs", false), 31u);
    EXPECT_EQ(property->GetPropValue<unsigned int>(u"BitSize", false), 8u);
    EXPECT_EQ(property->GetPropValue<unsigned int>(u"Type", false), 31u);
    // The messages come in the order type, DWIndex, BitSize, not in that of the attributes. The
    // whole list is compared, so a message about the word limit would fail: the stored index 1
    // needs 2 words, whereas the 33 as written would need 34.
    EXPECT_EQ(Database.Messages,
              (std::vector<UString>{
                  u"P Property Wide: type value -1 does not fit its 5-bit field",
                  u"P Property Wide: DWIndex value 33 does not fit its 5-bit field",
                  u"P Property Wide: BitSize value 40 does not fit its 5-bit field",
              }));
    // The word count follows the stored index.
    EXPECT_EQ(part.GetMaxDataDWords(), 2u);
}

TEST_F(HWPartAnswersTest, PartWithPropertiesAndPatchesReadsBackWithThe32BitFilter)
{
    THWPartInfo& part = NewPart(u"P");
    (void)part.AddProperty(Element("<PROPERTY name='Gain' DWIndex='2' BitOfs='8' BitSize='4' "
                                   "type='3' Blocks='0,2'/>"));
    (void)part.AddProperty(Element("<PROPERTY name='Mute' BitSize='31'/>"));
    (void)part.AddPatch(
        Element("<PATCH ID='4' type='1' FromRev='0x08010000' ToRev='0x08020000'/>"));
    const auto read = HWDBTesting::RoundTrip(part, Hwinfo_ns::ClassID_THWPartInfo);
    auto* copy = dynamic_cast<THWPartInfo*>(read.get());
    ASSERT_NE(copy, nullptr);
    // Highest word index 2 plus one. The count is stored with the part's values, so it survives
    // the trip together with the properties.
    EXPECT_EQ(copy->GetMaxDataDWords(), 3u);
    ASSERT_EQ(copy->GetProperties().Size(), 2u);
    for (std::uint32_t i = 0; i < 2; ++i) {
        auto* original = dynamic_cast<THWProperty*>(part.GetProperties().GetByIndex(i));
        auto* again = dynamic_cast<THWProperty*>(copy->GetProperties().GetByIndex(i));
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->GetID(), i);
        // Compared with the original and not with written-out numbers, so this test does not
        // depend on how the word is laid out.
        EXPECT_EQ(again->GetPackedWord(), original->GetPackedWord());
        EXPECT_EQ(again->GetValuesText(), original->GetValuesText());
    }
    ASSERT_EQ(copy->GetPatches().Size(), 1u);
    auto* patch = dynamic_cast<Hwinfo_ns::THWPatch*>(copy->GetPatches().GetByIndex(0));
    ASSERT_NE(patch, nullptr);
    EXPECT_EQ(patch->GetID(), 4u);
    // The name is made from the two revisions, each as eight hex digits without the 0x of the
    // attribute.
    EXPECT_EQ(patch->GetName(), u"Patch from 08010000 - 08020000");
}

TEST_F(HWPartAnswersTest, PatchesTakeTheirIdAndReadTheRest)
{
    THWPartInfo& part = NewPart(u"P");
    Hwinfo_ns::THWPatch* first = part.AddPatch(Element("<PATCH/>"));
    Hwinfo_ns::THWPatch* second = part.AddPatch(Element("<PATCH ID='3' Time='9'/>"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // Without attributes the ID and the type both become 0x7FFFFFFA, while the time becomes 0. The
    // attribute Time is stored under the name PatchTime, as the second patch shows.
    EXPECT_EQ(first->GetID(), 0x7FFFFFFAu);
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"Type", false), 0x7FFFFFFAu);
    EXPECT_EQ(first->GetPropValue<unsigned int>(u"PatchTime", false), 0u);
    EXPECT_EQ(second->GetID(), 3u);
    EXPECT_EQ(second->GetPropValue<unsigned int>(u"PatchTime", false), 9u);
    EXPECT_EQ(part.GetPatches().Size(), 2u);
}

TEST_F(HWPartAnswersTest, AddOperationsOpenTheirTraceScopes)
{
    THWPartInfo& part = NewPart(u"P");
    const struct
    {
        const char16_t* Scope;
        // The operations hold the part by reference and run one after another on it, so later rows
        // find what earlier ones added. The checks look at the log alone and do not depend on
        // that.
        std::function<void()> Run;
        bool Scoped;
    } cases[] = {
        {u"AddPartFctBlock", [&] { (void)part.AddPartFctBlock(Element("<FUNCTIONBLOCK/>")); },
         true},
        {u"AddSubPart", [&] { (void)part.AddSubPart(Element("<SUBPART ID='1'/>")); }, true},
        {u"AddComponent", [&] { (void)part.AddComponent(Element("<COMPONENT ID='1'/>")); }, true},
        {u"AddRelatedPart", [&] { (void)part.AddRelatedPart(Element("<RELATEDPART ID='1'/>")); },
         true},
        {u"AddKey", [&] { (void)part.AddKey(Element("<KEY/>")); }, true},
        {u"AddDisplay", [&] { (void)part.AddDisplay(Element("<DISPLAY/>")); }, true},
        {u"AddEncoder", [&] { (void)part.AddEncoder(Element("<ENCODER/>")); }, true},
        {u"AddAutoConnect", [&] { part.AddAutoConnect(Element("<AUTOCONNECT key='1'/>")); }, true},
        {u"AddInterface", [&] { (void)part.AddInterface(Element("<INTERFACE ID='1'/>")); }, true},
        {u"AddRule", [&] { (void)part.AddRule(Element("<RESOURCE Name='r'/>")); }, true},
        {u"AddSignal", [&] { (void)part.AddSignal(Element("<SIGNAL SignalID='1'/>")); }, true},
        {u"AddKeyValue", [&] { part.AddKeyValue(Element("<RELATION key='k' terms='t'/>")); }, true},
        {u"AddProperty", [&] { (void)part.AddProperty(Element("<PROPERTY/>")); }, true},
        {u"AddPatch", [&] { (void)part.AddPatch(Element("<PATCH/>")); }, false},
        {u"AddResource", [&] { (void)part.AddResource(Element("<RESOURCE Name='r'/>")); }, false},
        {u"AddConst", [&] { (void)part.AddConst(Element("<RESOURCE Name='c'/>")); }, false},
        {u"AddLogic", [&] { (void)part.AddLogic(Element("<LOGIC/>")); }, false},
        {u"AddRouting", [&] { (void)part.AddRouting(Element("<STATICROUTING/>")); }, false},
        {u"AddMessage", [&] { (void)part.AddMessage(Element("<MESSAGE>m</MESSAGE>")); }, false},
    };
    TCapturedFormatter log{u"-debug:0x400004"};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(UString(c.Scope)));
        // Keeps the rows apart: without it the lines of earlier operations would remain in the
        // log. The search text of AddKey is also the beginning of AddKeyValue's, so such leftovers
        // could be counted for the wrong row.
        log.Clear();
        c.Run();
        const UString begin = UString(u"Begin: THWPartInfo::") + c.Scope;
        // Both directions are pinned: a scope has to be opened once where it is expected, and the
        // operations marked false must not write such a line.
        EXPECT_EQ(log.LinesWith(begin).size(), c.Scoped ? 1u : 0u);
    }
}

}  // namespace
