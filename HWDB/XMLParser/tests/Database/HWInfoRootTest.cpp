/*
 * Checks one hardware data set object on its own and then inside a database: its caption, root
 * info, defines, change messages, binary form, cached copy and upgrade after a read. Most tests
 * fill a data set through the small helpers, write it to bytes, read those bytes into another one
 * and compare the two. The filters the data set makes itself come from a process-wide factory,
 * which the fixture points at the test filter and resets afterwards. Two tests swap that factory
 * midway, so there the order of writing, swapping and reading matters. The database tests add
 * their source data sets first, because the upgrade runs as part of the read.
 */
#include "../Core/HWDBTest.h"

#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/NameHash.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Filters/FilterFactory.h>
#include <QXMData/Filters/FilterResult.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bo_ns::TResourceKind;
using Bo_ns::TResourceValue;
using HWDBTesting::AddDefines;
using Hwinfo_ns::THWInfoRoot;
using Hwinfo_ns::THWInfoRootInfo;
using Testing::ReadBytes;
using Testing::TBytes;
using Testing::WriteBytes;

// Has to match the logged text exactly. If the message changed, the check that no such line was
// logged would still pass and prove nothing.
constexpr char16_t CacheFailedText[] = u"HWInfo: failed to cache stream for the blockobject!";

/// Gives the data set its root info as the import does.
void SetImportedInfo(THWInfoRoot& dataSet, std::uint32_t version, const char16_t* comment)
{
    THWInfoRootInfo info;
    info.Version = version;
    info.Timestamp = 0x5A2B6C3D;
    info.DataSource = Hwinfo_ns::dsXML;
    (void)info.Comment.SetText(comment);
    (void)dataSet.SetRootInfo(info);
}

/// Appends elements of the ids to a collection.
void AddElements(Hwinfo_ns::THWDBObjectVector& vector, std::initializer_list<std::uint32_t> ids)
{
    // Elements are appended in the order given, unsorted, which the sorting test relies on. A
    // failed ASSERT leaves only this helper, not the test that called it.
    for (const std::uint32_t id : ids) {
        Bo_ns::IBlockObject* element = vector.Insert(Bo_ns::END);
        ASSERT_NE(element, nullptr);
        (void)element->SetID(id, 0);
    }
}

std::vector<std::uint32_t> IDsOf(const Hwinfo_ns::THWDBObjectVector& vector)
{
    std::vector<std::uint32_t> ids;
    for (std::uint32_t i = 0; i < vector.Size(); ++i)
        ids.push_back(vector.GetByIndex(i)->GetID());
    return ids;
}

/// Runs with the test filter as every filter the data set makes itself.
class HWInfoRootTest : public HWDBTesting::THWDBTest
{
protected:
    // The factory is global state, so it is set before the test body and before the members of
    // derived fixtures are built.
    HWInfoRootTest() { Bo_ns::SetBlockFilterFactory(Testing::TestFilterFactory()); }
    // A null factory brings back the build's own filters, also after a test that installed its own
    // factory. Members of derived fixtures are already gone by then.
    ~HWInfoRootTest() override { Bo_ns::SetBlockFilterFactory(nullptr); }
};

TEST_F(HWInfoRootTest, CaptionIsTheVersionAndTheComment)
{
    THWInfoRoot dataSet;
    // The caption shows the three low bytes in decimal: 0x02, 0x6B and 0xF8 give 2.107.248. The
    // top byte 0x08 does not appear in it, though it stays part of the ID.
    SetImportedInfo(dataSet, 0x08026BF8, u"x");
    EXPECT_EQ(dataSet.GetName(), u"V2.107.248 (x)");
    EXPECT_EQ(dataSet.GetID(), 0x08026BF8u);
}

TEST_F(HWInfoRootTest, RootInfoTakesTheIdAsVersion)
{
    THWInfoRoot dataSet;
    SetImportedInfo(dataSet, 0x07400000, u"first");
    // Handing the data set its own root info back changes nothing, and false reports that.
    EXPECT_FALSE(dataSet.SetRootInfo(dataSet.GetRootInfo()));
    (void)dataSet.SetID(0x07410000, 0);
    THWInfoRootInfo& info = dataSet.GetRootInfo();
    // The ID and the version are one value seen from two sides: a new ID shows up as the version,
    // while the time stamp, source and comment stay as they were.
    EXPECT_EQ(info.Version, 0x07410000u);
    EXPECT_EQ(info.Timestamp, 0x5A2B6C3Du);
    EXPECT_EQ(info.DataSource, Hwinfo_ns::dsXML);
    EXPECT_EQ(info.Comment.GetText(), u"first");
    // The info is returned by reference, so a write through it lands in the data set and the next
    // call sees it.
    info.DataSource = Hwinfo_ns::dsExternalFile;
    EXPECT_EQ(dataSet.GetRootInfo().DataSource, Hwinfo_ns::dsExternalFile);
}

TEST_F(HWInfoRootTest, ValuesOnlyWritesTheRootInfoAlone)
{
    THWInfoRoot dataSet;
    SetImportedInfo(dataSet, 0x07400102, u"ab");
    // The define and the part are here only to show that they stay out of the bytes below.
    AddDefines(dataSet.GetConsts(), {{u"A.X", 1}});
    AddElements(dataSet.GetParts(), {5});
    // The test filter's blocks: {u32 id, u32 option, u32 body size}, big-endian, then the body.
    const TBytes expected = {
        0x07, 0x40, 0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x1B,  // data set
        0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F,  // "Values"
        0x07, 0x40, 0x01, 0x02,  // "RootInfo.Version"
        0x5A, 0x2B, 0x6C, 0x3D,  // "RootInfo.Timestamp"
        0x02, 'a',  'b',         // "RootInfo.Comment"
        0x00, 0x00, 0x00, 0x03,  // "RootInfo.DataSource"
    };
    const TBytes bytes =
        WriteBytes(dataSet, Testing::TestFilterMaker(Bo_ns::bffNoHeader | Bo_ns::bffValuesOnly));
    EXPECT_EQ(bytes, expected);
}

TEST_F(HWInfoRootTest, ReadBackEqualWithoutChangeMessages)
{
    THWInfoRoot dataSet;
    SetImportedInfo(dataSet, 0x07400000, u"full");
    AddDefines(dataSet.GetConsts(), {{u"A.X", 1}, {u"PLAIN", 2}});
    AddElements(dataSet.GetParts(), {10, 11});
    AddElements(dataSet.GetXMLClasses(), {Hwinfo_ns::HashName(u"CLASS")});
    AddElements(dataSet.GetChangeMessageVector(), {0x07400000});
    const TBytes bytes = WriteBytes(dataSet);

    THWInfoRoot read;
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    EXPECT_EQ(read.GetName(), u"V64.0.0 (full)");
    EXPECT_EQ(read.GetRootInfo().Timestamp, 0x5A2B6C3Du);
    EXPECT_EQ(IDsOf(read.GetParts()), (std::vector<std::uint32_t>{10, 11}));
    EXPECT_EQ(read.GetXMLClasses().Size(), 1u);
    // The change message added above is not part of the written form. The equal bytes below
    // confirm it, since a data set without messages writes the same.
    EXPECT_EQ(read.GetChangeMessageVector().Size(), 0u);
    EXPECT_EQ(read.GetDefineByName(u"plain"), (TResourceValue{2, TResourceKind::rkDefine}));
    EXPECT_EQ(WriteBytes(read), bytes);
}

TEST_F(HWInfoRootTest, ReadByAnotherFilterLeavesAnEmptyCacheAndOneLine)
{
    THWInfoRoot dataSet;
    SetImportedInfo(dataSet, 0x07400000, u"cached");
    const TBytes bytes = WriteBytes(dataSet);
    THWInfoRoot read;
    // There is no stream at all before the first read. After a failed copy there is one, but it is
    // empty, so callers have to tell null from size 0.
    EXPECT_EQ(read.GetCachedStream(), nullptr);
    TCapturedFormatter log{u"-debug:0x2005"};
    // Failing to fill the cache does not fail the read: the result is still frOk and the data set
    // is complete, as its name shows.
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    ASSERT_NE(read.GetCachedStream(), nullptr);
    EXPECT_EQ(read.GetCachedStream()->GetSize(), 0);
    EXPECT_EQ(log.LinesWith(CacheFailedText).size(), 1u);
    EXPECT_EQ(read.GetName(), u"V64.0.0 (cached)");
}

/// A test filter whose block filters hand out their blocks as the 32-bit filter does.
Testing::TFilterMaker CopyingFilterMaker()
{
    return [](Platform::TStream& stream) {
        auto filter = std::make_unique<Testing::TTestFilter>(stream, Bo_ns::bffNoHeader);
        filter->SetBlockCopies(true);
        return filter;
    };
}

// A writer of the cache that puts the file ID it is asked for into the stream.
class THeaderFilter : public Testing::TTestFilter
{
public:
    using TTestFilter::TTestFilter;

    Bo_ns::TFilterResult WriteFileHeader(Platform::UStringView fileID) override
    {
        // Each character is narrowed to one byte, so the ID stands in the stream as plain
        // single-byte text that the test can compare directly.
        for (const char16_t c : fileID) {
            const auto byte = static_cast<std::uint8_t>(c);
            GetStream()->WriteBuffer(&byte, 1);
        }
        return Bo_ns::frOk;
    }
};

TEST_F(HWInfoRootTest, CacheIsTheHeaderOfTheDatabaseFormThenTheBlockAsRead)
{
    struct TMade
    {
        Bo_ns::TFilterType Type;
        std::uint16_t Flags;
        const Bo_ns::TBlockFilterVersion* Version;
    };
    std::vector<TMade> made;
    Bo_ns::SetBlockFilterFactory([&made](Bo_ns::TFilterType type, Platform::TStream& stream,
                                         std::uint16_t flags,
                                         const Bo_ns::TBlockFilterVersion* version) {
        // Records each request before serving it, so the test can check which filter the data set
        // asked for.
        made.push_back({type, flags, version});
        return std::make_unique<THeaderFilter>(stream, flags, version);
    });
    THWInfoRoot dataSet;
    SetImportedInfo(dataSet, 0x07400000, u"cached");
    const TBytes bytes = WriteBytes(dataSet);
    // Forgets any filter made while writing, so that the count below covers the read alone.
    made.clear();

    THWInfoRoot read;
    TCapturedFormatter log{u"-debug:0x2005"};
    ASSERT_EQ(ReadBytes(bytes, read, CopyingFilterMaker()), Bo_ns::frOk);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].Type, Bo_ns::TFilterType::ftBinary32);
    EXPECT_EQ(made[0].Flags, 0u);
    // Compares addresses: the filter must be given the very version object that HWInfoDBVersion
    // returns, not an equal copy.
    EXPECT_EQ(made[0].Version, &Bo_ns::HWInfoDBVersion());
    // The cache starts with the file ID, followed by the block byte for byte as it was read.
    TBytes expected = {'B', 'O'};
    expected.insert(expected.end(), bytes.begin(), bytes.end());
    ASSERT_NE(read.GetCachedStream(), nullptr);
    EXPECT_EQ(Testing::BytesOf(*read.GetCachedStream()), expected);
    EXPECT_TRUE(log.LinesWith(CacheFailedText).empty());

    // A second read starts the copy afresh.
    ASSERT_EQ(ReadBytes(bytes, read, CopyingFilterMaker()), Bo_ns::frOk);
    // Had the second read appended to the old stream, the header and block would stand there
    // twice.
    EXPECT_EQ(Testing::BytesOf(*read.GetCachedStream()), expected);
}

TEST_F(HWInfoRootTest, HeaderOfTheCacheGoesWhenTheBlockCannotBeCopied)
{
    THWInfoRoot dataSet;
    // Written while the test filter is still installed, because the swap below changes what the
    // data set makes for itself.
    const TBytes bytes = WriteBytes(dataSet);
    // The build's own 32-bit filter writes the cache's header; the reader cannot follow it.
    Bo_ns::SetBlockFilterFactory(nullptr);
    THWInfoRoot read;
    TCapturedFormatter log{u"-debug:0x2005"};
    ASSERT_EQ(ReadBytes(bytes, read), Bo_ns::frOk);
    ASSERT_NE(read.GetCachedStream(), nullptr);
    // Size 0 means that the header written first was taken back too; a cache holds header and
    // block together or nothing.
    EXPECT_EQ(read.GetCachedStream()->GetSize(), 0);
    EXPECT_EQ(log.LinesWith(CacheFailedText).size(), 1u);
}

// The range is open below and closed above. With messages at 0x07000000, 0x07010000 and
// 0x07020000, the lower bound 0x07000000 leaves out the first, while 0x06FFFFFF lets it in. Equal
// or swapped bounds give an empty result, not an error.
TEST_F(HWInfoRootTest, ChangeMessagesLieAboveTheLowerAndUpToTheUpperVersion)
{
    THWInfoRoot dataSet;
    AddElements(dataSet.GetChangeMessageVector(), {0x07000000, 0x07010000, 0x07020000});
    struct TCase
    {
        std::uint32_t Upper;
        std::uint32_t Lower;
        // Signed because list entries give their IDs as signed numbers; the values used here fit.
        std::vector<std::int32_t> IDs;
    };
    const TCase cases[] = {
        {0x07020000, 0x07000000, {0x07010000, 0x07020000}},
        {0x07020000, 0x06FFFFFF, {0x07000000, 0x07010000, 0x07020000}},
        {0x0701FFFF, 0x07000000, {0x07010000}},
        {0x07010000, 0x07010000, {}},
        {0x07000000, 0x07020000, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Upper << " " << c.Lower);
        Bo_ns::TObjectsList list;
        EXPECT_EQ(dataSet.GetChangeMessages(c.Upper, c.Lower, 0, &list), c.IDs.size());
        std::vector<std::int32_t> ids;
        for (const Bo_ns::TListObject& entry : list) {
            ids.push_back(entry.GetID());
            EXPECT_EQ(entry.GetCaption(), u"");
        }
        EXPECT_EQ(ids, c.IDs);
        // Without a list the call only counts, and must give the same number as when it fills one.
        EXPECT_EQ(dataSet.GetChangeMessages(c.Upper, c.Lower, 0, nullptr), c.IDs.size());
    }
}

TEST_F(HWInfoRootTest, DefinesByIdAndByName)
{
    THWInfoRoot dataSet;
    // The value 0x7FFFFFFF marks a define as having no value, so A.NONE is stored yet looks absent
    // to every lookup below. 0xFFFFFFFE is read as signed and comes back as -2.
    AddDefines(dataSet.GetConsts(), {{u"A.NONE", 0x7FFFFFFF}, {u"A.X", 0xFFFFFFFE}});
    EXPECT_EQ(dataSet.GetDefineByID(Hwinfo_ns::HashName(u"A.NONE")), TResourceValue{});
    EXPECT_EQ(dataSet.GetDefineByName(u"A.NONE"), TResourceValue{});
    EXPECT_FALSE(dataSet.HasDefine(u"A.NONE"));
    EXPECT_EQ(dataSet.GetDefineByID(Hwinfo_ns::HashName(u"A.X")),
              (TResourceValue{-2, TResourceKind::rkDefine}));
    // Lookup by name ignores case and accepts a leading dollar sign, so this finds A.X.
    EXPECT_EQ(dataSet.GetDefineByName(u"$a.x"), (TResourceValue{-2, TResourceKind::rkDefine}));
    EXPECT_TRUE(dataSet.HasDefine(u"a.x"));
    EXPECT_EQ(dataSet.GetDefineByName(u"A.UNKNOWN"), TResourceValue{});
    EXPECT_EQ(dataSet.GetDefineByID(1), TResourceValue{});
    EXPECT_EQ(dataSet.GetDefines(), &dataSet.GetConsts());
    EXPECT_EQ(dataSet.GetDSRoot(), static_cast<Hwinfo_ns::IHWInfoRoot*>(&dataSet));
    ASSERT_NE(dataSet.GetXMLClassDefs(), nullptr);
    // A data set that was never given class definitions still hands out a container, just an empty
    // one.
    EXPECT_TRUE(dataSet.GetXMLClassDefs()->empty());
}

TEST_F(HWInfoRootTest, UpgradeSortsTheChangeMessages)
{
    THWInfoRoot dataSet;
    SetImportedInfo(dataSet, 0x07400000, u"");
    AddElements(dataSet.GetChangeMessageVector(), {3, 1, 2});
    Platform::TMemoryStream stream;
    Testing::TTestFilter filter(stream, 0);
    // Called directly here, with no database around the data set, so the sorting does not depend
    // on finding a source for classes.
    dataSet.UpgradeData(filter);
    EXPECT_EQ(IDsOf(dataSet.GetChangeMessageVector()), (std::vector<std::uint32_t>{1, 2, 3}));
}

/// A database whose data sets are made as a test needs them.
class HWInfoRootUpgradeTest : public HWInfoRootTest
{
protected:
    THWInfoRoot& Add(std::uint32_t version)
    {
        auto* dataSet = dynamic_cast<THWInfoRoot*>(Database.AddDataSet());
        EXPECT_NE(dataSet, nullptr);
        SetImportedInfo(*dataSet, version, u"");
        return *dataSet;
    }

    /// A data set of the version read from bytes, with a define of its own.
    THWInfoRoot& Read(std::uint32_t version)
    {
        // The source stands outside the database, so it can never be picked as the one whose
        // classes are copied.
        THWInfoRoot source;
        SetImportedInfo(source, version, u"read");
        AddDefines(source.GetConsts(), {{u"OWN", 9}});
        const TBytes bytes = WriteBytes(source);
        auto* dataSet = dynamic_cast<THWInfoRoot*>(Database.AddDataSet());
        EXPECT_NE(dataSet, nullptr);
        // The upgrade happens inside this call, so every data set that may serve as a source must
        // have been added before.
        EXPECT_EQ(ReadBytes(bytes, *dataSet), Bo_ns::frOk);
        return *dataSet;
    }

    // Built after the base fixture has set the factory and destroyed before it is reset.
    Hwinfo_ns::THWInfoDBImpl Database{0, u""};
};

TEST_F(HWInfoRootUpgradeTest, OlderDataSetTakesTheClassesOfTheNewestOtherWithClasses)
{
    THWInfoRoot& withClasses = Add(0x07400000);
    AddElements(withClasses.GetXMLClasses(), {Hwinfo_ns::HashName(u"CLASS")});
    AddElements(withClasses.GetRelations(), {41, 42});
    AddDefines(withClasses.GetConsts(), {{u"A.X", 1}});
    // Newer, but without classes: not a source.
    THWInfoRoot& newer = Add(0x07500000);
    // These relations would show up in the result if the newest data set were taken without
    // looking at its classes.
    AddElements(newer.GetRelations(), {50});
    // Older with classes: loses to the newest.
    THWInfoRoot& older = Add(0x07300000);
    AddElements(older.GetXMLClasses(), {1, 2});

    THWInfoRoot& old = Read(0x07000000);
    EXPECT_EQ(IDsOf(old.GetXMLClasses()), IDsOf(withClasses.GetXMLClasses()));
    // Relations come from the same source as the classes: 41 and 42 from 0x07400000, not 50 from
    // the newer one.
    EXPECT_EQ(IDsOf(old.GetRelations()), (std::vector<std::uint32_t>{41, 42}));
    EXPECT_EQ(old.GetDefineByName(u"A.X"), (TResourceValue{1, TResourceKind::rkDefine}));
    // The copied defines replace the data set's own rather than being merged with them.
    EXPECT_EQ(old.GetDefineByName(u"OWN"), TResourceValue{});
    // The copied defines know their namespaces.
    EXPECT_EQ(old.GetConsts().GetDefineText(u"A", 1), u"A.X");
}

TEST_F(HWInfoRootUpgradeTest, DataSetFromTheFirstVersionWithClassesKeepsItsOwn)
{
    THWInfoRoot& withClasses = Add(0x07400000);
    AddElements(withClasses.GetXMLClasses(), {Hwinfo_ns::HashName(u"CLASS")});
    // At 0x073F0000 nothing is copied, although 0x07400000 has classes to offer. Zero classes are
    // kept as they are, so it is the version that decides, not the lack of classes.
    THWInfoRoot& current = Read(0x073F0000);
    EXPECT_EQ(current.GetXMLClasses().Size(), 0u);
    EXPECT_EQ(current.GetDefineByName(u"OWN"), (TResourceValue{9, TResourceKind::rkDefine}));
}

TEST_F(HWInfoRootUpgradeTest, OlderDataSetWithoutSourceKeepsItsOwn)
{
    (void)Add(0x07400000);
    // Old enough for the upgrade, but the only other data set has no classes. Its own defines must
    // then survive, so they may not be cleared before a source is found.
    THWInfoRoot& old = Read(0x07000000);
    EXPECT_EQ(old.GetXMLClasses().Size(), 0u);
    EXPECT_EQ(old.GetDefineByName(u"OWN"), (TResourceValue{9, TResourceKind::rkDefine}));
}

}  // namespace
