#include <HWDB/XMLParser/Core/HWDefine.h>
#include <HWDB/XMLParser/Core/HWInfoTypes.h>
#include <HWDB/XMLParser/Database/GlobalHWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/HWInfoRoot.h>
#include <Platform/Io/MemoryStream.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMData/TestSupport/TestFilter.h>
#include <QXMQVData/Objects/QVObject.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

namespace {

using namespace Qvd_ns;

constexpr std::uint32_t DataSetVersion = 0x07400000;

// Constants resolved against a database built as the program builds it, with one data set
// of global defines.
class QVObjectConstDatabaseTest : public Testing::TQXMDataTest
{
protected:
    QVObjectConstDatabaseTest()
    {
        Database = dynamic_cast<Hwinfo_ns::THWInfoDBImpl*>(Hwinfo_ns::CreateHWDB(0, u"HWInfo.qhi"));
        EXPECT_NE(Database, nullptr);
        if (!Database)
            return;
        auto* dataSet = dynamic_cast<Hwinfo_ns::THWInfoRoot*>(Database->AddDataSet());
        EXPECT_NE(dataSet, nullptr);
        if (!dataSet)
            return;
        Hwinfo_ns::THWInfoRootInfo info;
        info.Version = DataSetVersion;
        (void)dataSet->SetRootInfo(info);
        Hwinfo_ns::THWDefines& defines = dataSet->GetConsts();
        const std::pair<const char16_t*, std::uint32_t> entries[] = {
            {u"A.X", 1}, {u"LIMIT", 0x30}, {u"A.NONE", 0x7FFFFFFF}};
        for (const auto& [name, value] : entries) {
            auto* define = dynamic_cast<Hwinfo_ns::THWDefine*>(defines.Insert(Bo_ns::END));
            define->SetValName(name);
            define->SetValue(value);
        }
        // The defines learn their names' values as after a read.
        Platform::TMemoryStream stream;
        Testing::TTestFilter filter(stream, 0);
        defines.UpgradeData(filter);
        EXPECT_TRUE(Database->SelectDataSet(DataSetVersion));
    }
    ~QVObjectConstDatabaseTest() override { (void)Hwinfo_ns::ReleaseHWDB(); }

    Hwinfo_ns::THWInfoDBImpl* Database = nullptr;
};

TEST_F(QVObjectConstDatabaseTest, GlobalDefinesOfTheActiveDataSet)
{
    ASSERT_NE(Database, nullptr);
    Testing::TTestDevice device(1, 6);
    TQVObject inDevice(&device, 3, false, 0);
    TQVObject alone(nullptr, 3, false, 0);

    struct TCase
    {
        const char* what;
        const char16_t* name;
        std::uint32_t defaultValue;
        std::int32_t expected;
    };
    const TCase cases[] = {
        {"lower case", u"a.x", 5, 1},
        {"upper case", u"LIMIT", 0, 0x30},
        {"default not asked", u"limit", 9, 0x30},
        {"undefined define", u"A.NONE", 7, 7},
        {"missing", u"MISSING", 17, 17},
        {"missing, default 0", u"MISSING", 0, 0},
    };
    for (TQVObject* object : {&inDevice, &alone}) {
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.what);
            EXPECT_EQ(object->GetConst(c.name, nullptr, c.defaultValue), c.expected);
        }
    }
}

TEST_F(QVObjectConstDatabaseTest, WithoutActiveDataSetTheDefaultHolds)
{
    ASSERT_NE(Database, nullptr);
    ASSERT_TRUE(Database->DeleteDataSet(DataSetVersion));
    TQVObject alone(nullptr, 3, false, 0);
    EXPECT_EQ(alone.GetConst(u"A.X", nullptr, 5), 5);
}

}  // namespace
