#include <Platform/Base/Guid.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Class/FrameworkClasses.h>
#include <QXMData/Class/QXMClass.h>
#include <QXMData/Class/QXMDataInit.h>
#include <QXMData/Class/QxmClassBroker.h>
#include <QXMData/Containers/HexUintIDs.h>
#include <QXMData/Core/DataObjects.h>
#include <QXMData/Filters/BlockStream.h>
#include <QXMData/TestSupport/ByteImages.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMUtil/App/DataFramework.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Bo_ns;
using Testing::TBytes;

namespace {

class FrameworkClassesTest : public Testing::TQXMDataTest
{};

TBytes Written(IBlockObject& object, std::uint16_t flags)
{
    return Testing::WriteBytes(object, Testing::TestFilterMaker(flags));
}

}  // namespace

TEST_F(FrameworkClassesTest, RegisteredWhenTheFrameworkStarts)
{
    struct TCase
    {
        const char16_t* ClassID;
        const char* Name;
    };
    const TCase cases[] = {
        {u"{6460D5DC-1094-4C7A-9995-30929CB81510}", "Bo_ns::TObjectTag"},
        {u"{35570782-17B5-4531-A944-F64903816322}", "Bo_ns::TObjectGroup"},
        {u"{710645F4-780E-40BD-B0AC-A88A982115E2}", "Bo_ns::TBVarString2"},
        {u"{49EBDD21-83EE-4943-A86A-5E2E6F8562A7}", "Bo_ns::TItemIDProvider"},
        {u"{E44B3784-321E-4405-990B-C29DA2D65C20}", "Bo_ns::TBlockMsg"},
        {u"{C7AF67BA-1FBE-4920-ACDC-4F76515647BA}", "Bo_ns::TUID"},
        {u"{05234141-C277-4DD7-AE4C-AC43CCC95EEE}", "Bo_ns::TQXMEditObjectDummy"},
        {u"{B92B523D-043B-45B1-9407-BC5A02656FDE}", "Bo_ns::TUIDAuto"},
        {u"{885DBAE8-8A24-4FDB-8849-CDAE080C2FEF}", "Bo_ns::TQXMResultInfo"},
        {u"{36A96391-D43F-4125-9407-BC5A02656FDE}", "Bo_ns::THexUintIDs"},
        {u"{F8C51269-02CF-4A9D-BB87-06A0BDC14B02}", "Bo_ns::TBlockStream"},
        {u"{7E8ED85C-ADD7-429A-B7AF-F2B4C82F7A72}", "Bo_ns::TPassword"},
    };
    TQXMClassBroker& broker = TQXMClassBroker::GetInstance();
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const auto id = Platform::ParseGuid(c.ClassID);
        ASSERT_TRUE(id.has_value());
        ASSERT_TRUE(broker.IsClassRegistered(&*id));
        EXPECT_STREQ(broker.GetClassName(&*id), c.Name);
        const std::unique_ptr<IQXMClass> object = broker.CreateObject(&*id, nullptr, nullptr);
        ASSERT_NE(object, nullptr);
        // The registered constant itself, all 16 bytes of it.
        EXPECT_TRUE(*object->GetClassInfo()->GetClassID() == *id);
        EXPECT_NE(dynamic_cast<IBlockObject*>(object.get()), nullptr);
    }
}

TEST_F(FrameworkClassesTest, HexUintIDsWithValuesOnlyCarryTheTagAlone)
{
    THexUintIDs ids(nullptr, 1, u"HexUIntIndexID", false);
    ids.SetTag(0x0A0B0C0D);
    EXPECT_FALSE(ids.SetTag(0x0A0B0C0D));
    ids.IDs().Insert(END, THexUint(7));
    const TBytes valuesOnly = Written(ids, bffNoHeader | bffValuesOnly);
    const TBytes expected = {0,    0,    0,    1,   0, 0, 0, 0, 0, 0, 0, 16,  // the object's block
                             0,    0,    0,    1,   0, 0, 0, 0, 0, 0, 0, 4,   // "Values"
                             0x0A, 0x0B, 0x0C, 0x0D};
    EXPECT_EQ(valuesOnly, expected);
    const TBytes full = Written(ids, bffNoHeader);
    EXPECT_EQ(full.size(), expected.size() + 12 + 4);  // plus the ids' block with one id
}

TEST(FormatIDSetTest, AscendingWithDashes)
{
    EXPECT_EQ(FormatIDSet({}), u"[]");
    EXPECT_EQ(FormatIDSet({5, 1, 3}), u"[1-3-5-]");
}

TEST_F(FrameworkClassesTest, BlockStreamsGrowInStepsAndMoveAsOneValue)
{
    TBlockStream block(nullptr, 3, 0);
    EXPECT_TRUE(block.IsBigBlock());
    const std::vector<std::uint8_t> data(1000, 0x5A);
    block.GetStream().WriteBuffer(data.data(), 1000);
    EXPECT_EQ(block.GetStream().Capacity(), 1024);

    const TBytes bytes = Written(block, bffNoHeader);
    ASSERT_EQ(bytes.size(), 12u + 1000u);
    TBlockStream copy(nullptr, 0, 0);
    const std::uint8_t old[3] = {1, 2, 3};
    copy.GetStream().WriteBuffer(old, 3);  // reading replaces what was there
    EXPECT_EQ(Testing::ReadBytes(bytes, copy), frOk);
    EXPECT_EQ(copy.GetStream().GetSize(), 1000);
    EXPECT_EQ(copy.GetStream().Bytes()[999], 0x5A);

    copy.ClearWithoutNotify();
    EXPECT_EQ(copy.GetStream().GetSize(), 0);
    EXPECT_EQ(copy.GetStream().Capacity(), 0);

    TBlockStream empty(nullptr, 0, 0);
    EXPECT_EQ(Written(empty, bffNoHeader).size(), 12u);
}

TEST_F(FrameworkClassesTest, BlockStreamsTakeTheirParentsOptions)
{
    THexUintIDs parent(nullptr, 0, u"X", false);
    parent.SetOptions(booUnlisted);
    TBlockStream block(&parent, 5, 0);
    EXPECT_TRUE(block.IsUnlisted());
    EXPECT_EQ(parent.GetChildByID(5), nullptr);
}

namespace {

// Stands in for the data-objects registry, which its own owner installs.
class TIgnoringDataObjects : public IQXMDataObjects
{
public:
    bool ObjectDestroyed(IBlockObject*) override { return true; }
    bool ObjectReset(IBlockObject*) override { return true; }
    bool ObjectIDChanged(IBlockObject*, std::uint32_t, std::uint32_t) override { return true; }
};

}  // namespace

TEST(QXMDataFrameworkTest, TheApplicationsStartAndStopRunTheFrameworkAndClearTheRegistry)
{
    Qxmutil_ns::IQXMDataFramework& framework = QXMDataFramework();
    framework.Start();
    EXPECT_TRUE(IsQXMDataInitialized());
    EXPECT_FALSE(InitQXMDataObjects()) << "no registry is installed";
    TIgnoringDataObjects registry;
    QXMDataObjects = &registry;
    EXPECT_TRUE(InitQXMDataObjects());
    EXPECT_EQ(QXMDataObjects, &registry);
    framework.Stop();
    EXPECT_EQ(QXMDataObjects, nullptr);
    EXPECT_FALSE(IsQXMDataInitialized());
}
