/*
 * Compares the text files a project manager exports byte by byte with the expected content, and
 * checks its device query and export file types. The fixture puts two test devices into a new
 * project, each with its own lines for the names and the logic lists. A test then calls an export
 * and reads the file back raw, so encoding and line ends are part of the comparison. The devices
 * belong to the fixture and are taken out of the project again before they are destroyed.
 */
#include "../Ids/FakeRanges.h"
#include "ProjectFixture.h"

#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/StringList.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/TestSupport/TestDevice.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using namespace Qvd_ns;
using Platform::UString;
using Testing::ProjectFixture;

// Returns the bytes without decoding them, so a character written as one byte, such as \xC4, can
// be checked as that byte.
std::string ReadFile(const UString& fileName)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    const auto bytes = stream.Bytes();
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

class QVProjectExportsTest : public ProjectFixture
{
protected:
    QVProjectExportsTest()
    {
        (void)Manager.NewProject(0);
        Project = dynamic_cast<TQVProject*>(Manager.GetActiveProject());
        // A new project's automation global logics would be listed before the test's ranges.
        Project->GlobalData().GlobalLogics().Clear();
        (void)Project->SetPropValue(u"ProjectID", UString(u"AB\u00C4D"));
        First.IDNames = {u"[Device 40]", u"1=Caf\u00E9"};
        First.IDLists = {u"[Logics 40]"};
        Second.IDNames = {u"[Device 41]"};
        Second.IDLists = {u"[Logics 41]", u"2=Out"};
        for (Testing::TTestDevice* device : {&First, &Second})
            (void)Project->GetAllDevices()->InsertElem(Bo_ns::END, device, false);
    }
    // The devices are members of the fixture, declared after the manager, and so are destroyed
    // before it. Without the removal the manager's project would be left with pointers to
    // destroyed devices.
    ~QVProjectExportsTest() override
    {
        auto* all = Project->GetAllDevices();
        for (Testing::TTestDevice* device : {&First, &Second})
            all->Remove(static_cast<std::uint32_t>(all->GetIndexOf(device)));
    }

    TQVProjectManager Manager{false};
    TQVProject* Project = nullptr;
    Testing::TTestDevice First{40};
    Testing::TTestDevice Second{41};
};

TEST_F(QVProjectExportsTest, GlobalLogicsWithoutLogicsAreTheHeaderAndTheDeviceLists)
{
    ASSERT_TRUE(Manager.ExportGlobalLogicsINI(u"logics.ini"));
    // The literal is split after \xC4 because a hexadecimal escape takes in all hex digits that
    // follow, and the D of the project id is one.
    EXPECT_EQ(ReadFile(u"logics.ini"), "[Project]\r\nID=AB\xC4"
                                       "D\r\n\n\n[GlobalLogics]\r\n; ID = Name\r\n"
                                       "[Logics 40]\r\n[Logics 41]\r\n2=Out\r\n");
}

TEST_F(QVProjectExportsTest, GlobalLogicsListTheRegisteredProvidersInOrder)
{
    // The higher range is registered first and must be listed first: the export keeps the order of
    // registration and does not sort. Each range is written as its value less one, so 0x0120
    // appears as 0x011f and 0x0011 as 0x0010.
    Testing::TFakeLogicRange high(0x0120, 1);
    Testing::TFakeLogicRange low(0x0011, 4);
    TLogicProviderIDs& registered = Project->GetRegisteredLogicProviders();
    registered.push_back(&high);
    registered.push_back(&low);
    const bool saved = Manager.ExportGlobalLogicsINI(u"logics.ini");
    // Cleared before the ASSERT, which returns on failure and would leave the project holding
    // pointers to these local ranges.
    registered.clear();
    ASSERT_TRUE(saved);
    // The ranges have no owner, so their ids' texts say they are unknown.
    EXPECT_EQ(ReadFile(u"logics.ini"), "[Project]\r\nID=AB\xC4"
                                       "D\r\n\n\n[GlobalLogics]\r\n; ID = Name\r\n"
                                       "0x011f= (unknown)\r\n0x0010= (unknown)\r\n"
                                       "[Logics 40]\r\n[Logics 41]\r\n2=Out\r\n");
}

TEST_F(QVProjectExportsTest, IDNamesAreTheDevicesLinesInTheirOrder)
{
    ASSERT_TRUE(Manager.ExportIDNames(u"names.txt"));
    EXPECT_EQ(ReadFile(u"names.txt"), "[Device 40]\r\n1=Caf\xE9\r\n[Device 41]\r\n");
}

TEST_F(QVProjectExportsTest, AnExportReplacesTheFileWhole)
{
    ASSERT_TRUE(Manager.ExportIDNames(u"names.txt"));
    First.IDNames.clear();
    ASSERT_TRUE(Manager.ExportIDNames(u"names.txt"));
    // The second export is shorter than the first, so leftover bytes of the old file would show
    // here.
    EXPECT_EQ(ReadFile(u"names.txt"), "[Device 41]\r\n");
}

TEST_F(QVProjectExportsTest, AFailedSaveLeavesNoFile)
{
    // A directory under the target name makes the save fail, and it must still be there
    // afterwards. A missing parent folder also fails the save and is not created.
    ASSERT_TRUE(std::filesystem::create_directory("taken"));
    EXPECT_FALSE(Manager.ExportIDNames(u"taken"));
    EXPECT_TRUE(std::filesystem::is_directory("taken"));
    EXPECT_FALSE(Manager.ExportIDNames(u"missing/names.txt"));
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

TEST_F(QVProjectExportsTest, QueryAllDevicesAsksTheDevices)
{
    EXPECT_TRUE(Manager.QueryAllDevices());
    TQVProjectManager empty(false);
    (void)empty.NewProject(0);
    // A new project without devices has nobody to ask, so the answer is false.
    EXPECT_FALSE(empty.QueryAllDevices());
}

TEST_F(QVProjectExportsTest, DeviceExportFileTypeFollowsTheLowByteOfTheDeviceKind)
{
    struct TCase
    {
        std::int32_t Kind;
        std::uint32_t FileType;
    };
    // Only the low byte decides: 0x107 has the low byte 7 and gives 23 just as 7 does. Kinds
    // without an export file give 0, as does a null device.
    const TCase cases[] = {{2, 4}, {3, 6}, {7, 23}, {0x107, 23}, {0, 0}, {6, 0}, {11, 0}, {12, 0}};
    for (const TCase& c : cases) {
        Testing::TTestDevice device(1, c.Kind);
        EXPECT_EQ(TQVProjectManager::GetDeviceExportFileType(&device), c.FileType) << c.Kind;
    }
    EXPECT_EQ(TQVProjectManager::GetDeviceExportFileType(nullptr), 0u);
}

}  // namespace
