/*
 * Checks the support container that the test program carries as a resource. The tests read its
 * items through the installer, rebuild it from the build's configuration to compare the bytes, and
 * run the server copied out of it. They rely on the build's folder layout, and the last one has
 * the server write its registration to the registry.
 */
#include <Platform/Io/AtomicFile.h>
#include <Platform/Resources/Resources.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <Platform/System/Shell.h>
#include <Platform/Threads/Event.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/InstallerDB.h>
#include <QXMUtil/Files/VersionInfo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace Inst_ns;
using Platform::UString;

namespace {

class CarriedContainerTest : public Testing::TQXMDataTest
{};

// The configuration the build made the container from, in the build's mkist folder.
UString BuildConfiguration()
{
    // The path starts from the program's own folder, so the working folder doesn't matter.
    return Platform::ExtractFilePath(Platform::GetModuleFileName())
           + u"../../Tools/mkist/quorvel-support.xml";
}

// The program a communication server class is started from, as its registration left it.
UString LocalServer(const char16_t* clsid)
{
    Platform::TRegistry registry(Platform::KEY_READ);
    registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
    // An unregistered class gives an empty text, which the caller checks before it compares paths.
    if (!registry.OpenKeyReadOnly(UString(u"CLSID\\") + clsid + u"\\LocalServer32"))
        return u"";
    return registry.ReadString(u"");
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
    // Stops the test on a wrong count, before the loop could index past the end.
    ASSERT_EQ(items.Size(), 4u);
    // The two arrays run in parallel and follow the order of the container. A new support file
    // needs an entry in both, along with a new count and loop bound.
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
    // "/D3DCompiler_43.dll" has 19 characters; the slash makes the whole file name count and not
    // just its ending.
    EXPECT_EQ(path.substr(path.size() - 19), u"/D3DCompiler_43.dll");
    EXPECT_TRUE(installer.StopService(nullptr, Qxmutil_ns::QXMInstallerClassID));
}

TEST_F(CarriedContainerTest, TheBuildsContainerIsTheOneItsConfigurationGives)
{
    const std::span<const std::byte> carried = Platform::Resources::Find("10", "256");
    // The header takes 20 bytes and the trailer 4, so anything larger keeps the ranges below
    // inside the data.
    ASSERT_GT(carried.size(), 24u);
    TQXMInstallerDB db;
    db.ImportConfig(BuildConfiguration());
    const std::vector<std::uint8_t> built = db.SaveToBytes(0);
    // std::equal gets only the start of the second range, so the sizes must agree first.
    ASSERT_EQ(built.size(), carried.size());
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(carried.data());
    // Equal but for the write time (bytes 8 to 11) and the trailer.
    EXPECT_TRUE(std::equal(built.begin(), built.begin() + 8, bytes));
    // The trailer is a checksum that covers the write time too, so it can't be expected to match
    // when the times differ.
    EXPECT_TRUE(std::equal(built.begin() + 12, built.end() - 4, bytes + 12));
}

TEST_F(CarriedContainerTest, TheCarriedServerRunFromTheSupportFolderRegistersItself)
{
    TQXMInstaller installer;
    ASSERT_TRUE(installer.Init());
    const UString path = TQXMInstaller::GetQXMTempDir() + u"QXMCS.exe";
    {
        // The scope closes the stream before the program is started, as Linux refuses to run a
        // file that is still open for writing.
        Platform::TAtomicFileStream file(path);
        // The copy needs the execute permission to be started below.
        file.SetMode(0755);
        ASSERT_TRUE(installer.CopyFileData(1, &file));
        file.Commit();
    }
    EXPECT_EQ(Qxmutil_ns::GetFileVersionNumber(path), 0x02020000u);

    Platform::TShellExecuteInfo info;
    // Keeps the process handle in the info, which the wait and the exit code need.
    info.Mask = Platform::SEE_MASK_NOCLOSEPROCESS;
    info.File = path;
    info.Parameters = u"/regserver";
    ASSERT_TRUE(Platform::ShellExecuteEx(info));
    ASSERT_EQ(info.Process.WaitFor(30000), Platform::WAIT_OBJECT_0);
    // Starts as a failure value, so a code that was never filled in can't pass for success.
    std::uint32_t code = 0xFFFFFFFF;
    ASSERT_TRUE(info.Process.GetExitCode(code));
    EXPECT_EQ(code, 0u);

    // Both server classes lead to the copy in the support folder, not to the build's program.
    const auto installed = std::filesystem::canonical(Platform::UStringToUtf8(path));
    for (const char16_t* clsid :
         {u"{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}", u"{82977848-57CA-42D1-B686-640C2A649233}"}) {
        const UString server = LocalServer(clsid);
        ASSERT_FALSE(server.empty()) << Platform::UStringToUtf8(clsid);
        // Unlike canonical, weakly_canonical accepts a path that doesn't exist, so a wrong
        // registration shows up as a mismatch and not as an exception.
        EXPECT_EQ(std::filesystem::weakly_canonical(Platform::UStringToUtf8(server)), installed);
    }
    EXPECT_TRUE(installer.StopService(nullptr, Qxmutil_ns::QXMInstallerClassID));
}
