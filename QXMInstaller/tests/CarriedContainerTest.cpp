#include <Platform/Resources/Resources.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/InstallerDB.h>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Inst_ns;
using Platform::UString;

namespace {

class CarriedContainerTest : public Testing::TQXMDataTest
{};

// The configuration the build made the container from, in the build's mkist folder.
UString BuildConfiguration()
{
    return Platform::ExtractFilePath(Platform::GetModuleFileName())
           + u"../../Tools/mkist/quorvel-support.xml";
}

}  // namespace

TEST_F(CarriedContainerTest, TheProgramsContainerHoldsTheFourSupportFiles)
{
    TQXMInstaller installer;
    ASSERT_TRUE(installer.Init());
    std::uint32_t version = 0;
    ASSERT_TRUE(installer.GetItemVersion(1, version));
    EXPECT_EQ(version, 0x02020000u);
    TQXMInstallerDB& db = *installer.GetDB();
    TQXMInstallItems& items = db.GetInstallerDataSet().GetItems();
    ASSERT_EQ(items.Size(), 4u);
    const std::uint32_t ids[] = {1, 5, 6, 12};
    const std::uint32_t versions[] = {0x02020000, 0x01011601, 0x091DB827, 0x08020000};
    for (std::uint32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(items[i]->GetID(), ids[i]);
        EXPECT_EQ(items[i]->GetVersion(), versions[i]);
        EXPECT_GT(items[i]->GetFileData()->GetSize(), 0);
    }
    EXPECT_EQ(db.GetInstallerDataSet().GetDescription(),
              u"Supportfiles installed with QXM Installer TestApplication");
    EXPECT_EQ(db.GetSourceFileList(), u"");
    EXPECT_TRUE(installer.Install(6));
    UString path;
    ASSERT_TRUE(installer.GetInstallPath(6, path));
    EXPECT_EQ(path.substr(path.size() - 19), u"/D3DCompiler_43.dll");
    EXPECT_TRUE(installer.StopService(nullptr, Qxmutil_ns::QXMInstallerClassID));
}

TEST_F(CarriedContainerTest, TheBuildsContainerIsTheOneItsConfigurationGives)
{
    const std::span<const std::byte> carried = Platform::Resources::Find("10", "256");
    ASSERT_GT(carried.size(), 24u);
    TQXMInstallerDB db;
    db.ImportConfig(BuildConfiguration());
    const std::vector<std::uint8_t> built = db.SaveToBytes(0);
    ASSERT_EQ(built.size(), carried.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(carried.data());
    // Equal but for the write time (bytes 8 to 11) and the trailer.
    EXPECT_TRUE(std::equal(built.begin(), built.begin() + 8, bytes));
    EXPECT_TRUE(std::equal(built.begin() + 12, built.end() - 4, bytes + 12));
}
