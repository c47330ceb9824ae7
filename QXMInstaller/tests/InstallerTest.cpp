#include <Platform/Io/MemoryStream.h>
#include <Platform/System/DynLib.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/InstallErrors.h>
#include <QXMInstaller/InstallFileType.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/InstallerDB.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/RecordingLauncher.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

using namespace Inst_ns;
using Platform::UString;
namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class InstallerTest : public Testing::TQXMDataTest
{
protected:
    InstallerTest() { EXPECT_TRUE(FInstaller.Init()); }
    ~InstallerTest() override
    {
        (void)FInstaller.StopService(nullptr, Qxmutil_ns::QXMInstallerClassID);
    }

    static UString WriteFile(const std::string& name, const std::string& content)
    {
        const std::string path = Testing::TestFolder() + name;
        std::ofstream(path, std::ios::binary) << content;
        return Platform::Utf8ToUString(path);
    }

    // An item of the type whose bytes are the content, under "%TEMP%\QXM\<name>".
    TQXMInstallItem& AddItem(std::uint32_t id,
                             std::int32_t type,
                             const std::string& name,
                             const std::string& content,
                             std::uint32_t version)
    {
        TQXMInstallItem& item = FInstaller.GetDB()->GetInstallerDataSet().GetOrCreateItem(id);
        item.SetLabel(Platform::Utf8ToUString(name));
        (void)item.SetVersion(version);
        item.LoadFile(WriteFile("source-" + name, content));
        item.SetDestination(u"%TEMP%\\QXM\\" + Platform::Utf8ToUString(name));
        (void)item.SetFileType(type);
        return item;
    }

    static fs::path Support(const std::string& name)
    {
        return fs::path(Platform::UStringToUtf8(Platform::SupportFolderPath())) / name;
    }

    int CountLinesWith(const UString& part) const
    {
        return static_cast<int>(FLog.LinesWith(part).size());
    }

    TCapturedFormatter FLog{u"-debug:0x2007"};
    TQXMInstaller FInstaller;
};

}  // namespace

TEST_F(InstallerTest, WithoutAContainerEveryRequestFails)
{
    std::uint32_t version = 7;
    UString path;
    EXPECT_FALSE(FInstaller.GetItemVersion(1, version));
    EXPECT_EQ(version, 7u);
    EXPECT_FALSE(FInstaller.Install(1));
    EXPECT_FALSE(FInstaller.GetInstallPath(1, path));
    EXPECT_EQ(FInstaller.GetFileData(1), nullptr);
    Platform::TMemoryStream stream;
    EXPECT_FALSE(FInstaller.CopyFileData(1, &stream));
    EXPECT_TRUE(FInstaller.SupportsClassID(Qxmutil_ns::QXMInstallerClassID));
    EXPECT_EQ(FInstaller.GetObject(), &FInstaller);
    EXPECT_EQ(FInstaller.GetInstallerDB(), FInstaller.GetDB());
}

TEST_F(InstallerTest, AnInstalledCopyOfTheSameBytesIsLeftAlone)
{
    AddItem(6, dft_ProgrammDLL, "D3DCompiler_43.dll", "compiler bytes", 0x091DB827);
    ASSERT_TRUE(FInstaller.Install(6));
    const fs::path installed = Support("D3DCompiler_43.dll");
    EXPECT_EQ(ReadAll(installed), "compiler bytes");
    EXPECT_EQ(fs::status(installed).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read
                  | fs::perms::others_read);
    const auto written = fs::last_write_time(installed);
    fs::last_write_time(installed, written - std::chrono::hours(1));
    ASSERT_TRUE(FInstaller.Install(6));
    EXPECT_EQ(fs::last_write_time(installed), written - std::chrono::hours(1));
    // The file carries no version resource: the difference is logged, nothing else.
    EXPECT_EQ(CountLinesWith(u"Found different Version for still installed Module("), 1);
    UString path;
    ASSERT_TRUE(FInstaller.GetInstallPath(6, path));
    EXPECT_EQ(path, Platform::Utf8ToUString(installed.string()));
}

TEST_F(InstallerTest, AnyOtherInstalledCopyIsReplaced)
{
    // The test program has a version resource (the project's, 8.2.0.0).
    const std::string program = Platform::UStringToUtf8(Platform::GetModuleFileName());
    struct TCase
    {
        const char* Name;
        std::uint32_t ItemVersion;
        bool ProgramInstalled;
        const char* Installed;
        int StillLines;
    };
    const TCase cases[] = {
        {"lower version", 0x09000000, true, nullptr, 0},
        {"same version, other CRC", 0, false, "other bytes!", 0},
        {"same size, other CRC", 0, false, "carried bytez", 0},
        {"higher version, other bytes", 0x01000000, true, nullptr, 1},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FLog.Clear();
        const fs::path installed = Support("tool.dll");
        fs::create_directories(installed.parent_path());
        fs::remove(installed);
        if (c.ProgramInstalled)
            fs::copy_file(program, installed);
        else
            std::ofstream(installed, std::ios::binary) << c.Installed;
        AddItem(12, dft_ProgrammDLL, "tool.dll", "carried bytes", c.ItemVersion);
        ASSERT_TRUE(FInstaller.Install(12));
        EXPECT_EQ(ReadAll(installed), "carried bytes");
        EXPECT_EQ(CountLinesWith(u"Found different Version for still installed Module("),
                  c.StillLines);
    }
}

TEST_F(InstallerTest, ALinkAtTheDestinationIsReplacedNotWrittenThrough)
{
    const fs::path target = fs::path(Testing::TestFolder()) / "elsewhere.dll";
    std::ofstream(target) << "keep me";
    const fs::path installed = Support("linked.dll");
    fs::create_directories(installed.parent_path());
    fs::create_symlink(target, installed);
    AddItem(5, dft_Exe, "linked.dll", "program bytes", 0x01011601);
    ASSERT_TRUE(FInstaller.Install(5));
    EXPECT_FALSE(fs::is_symlink(installed));
    EXPECT_EQ(ReadAll(installed), "program bytes");
    EXPECT_EQ(ReadAll(target), "keep me");
    EXPECT_EQ(fs::status(installed).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                  | fs::perms::others_read | fs::perms::others_exec);
}

TEST_F(InstallerTest, AModuleThatIsLoadedIsNotReplaced)
{
    const std::string module =
        Platform::UStringToUtf8(Platform::ExtractFilePath(Platform::GetModuleFileName())
                                + Platform::Utf8ToUString(QXM_INSTALLER_TEST_MODULE_NAME));
    std::ifstream in(module, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    AddItem(5, dft_ProgrammDLL, "loaded.so", bytes.str(), 0x01011601);
    ASSERT_TRUE(FInstaller.Install(5));
    const UString installed = Platform::Utf8ToUString(Support("loaded.so").string());
    Platform::TDynLib loaded(installed);
    ASSERT_TRUE(loaded.Loaded());
    AddItem(5, dft_ProgrammDLL, "loaded.so", "newer bytes", 0x01011601);
    try {
        (void)FInstaller.Install(5);
        FAIL() << "no exception";
    } catch (const EQXMInstallerDllLoadedErr& error) {
        EXPECT_EQ(
            error.Message(),
            Platform::Format(u"Can NOT install. Module(%s) is loaded by a process:\n%s\nCount "
                             u"loaded Act/Thr: 1/0",
                             installed, Platform::ExtractFileName(Platform::GetModuleFileName())));
    }
    EXPECT_EQ(ReadAll(Support("loaded.so")), bytes.str());
}

TEST_F(InstallerTest, AMissingFolderIsCreatedWithItsParents)
{
    TQXMInstallItem& item = AddItem(5, dft_ProgrammDLL, "x.dll", "deep", 0);
    item.SetDestination(u"%TEMP%\\QXM\\one\\two\\x.dll");
    ASSERT_TRUE(FInstaller.Install(5));
    EXPECT_EQ(ReadAll(Support("one/two/x.dll")), "deep");
}

TEST_F(InstallerTest, OnlyLibrariesAndProgramsAreInstalled)
{
    AddItem(1, dft_COMSvrExe, "QXMCS.exe", "server", 0x02020000);
    EXPECT_FALSE(FInstaller.Install(1));
    EXPECT_EQ(CountLinesWith(u"TQXMInstaller::Install - FileType(dft_COMSvrExe/4) NOT supported!"),
              1);
    EXPECT_FALSE(fs::exists(Support("QXMCS.exe")));
    EXPECT_FALSE(FInstaller.Install(99));
    std::uint32_t version = 0;
    EXPECT_TRUE(FInstaller.GetItemVersion(1, version));
    EXPECT_EQ(version, 0x02020000u);
    Platform::TMemoryStream copy;
    copy.WriteBuffer("x", 1);
    EXPECT_TRUE(FInstaller.CopyFileData(1, &copy));
    EXPECT_EQ(std::string(copy.Bytes().begin(), copy.Bytes().end()), "xserver");
}

TEST_F(InstallerTest, TheSupportFolderMustBeThisUsersAndPrivate)
{
    const UString folder = TQXMInstaller::GetQXMTempDir();
    EXPECT_EQ(folder, Platform::SupportFolderPath());
    const fs::path path(Platform::UStringToUtf8(folder));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_FALSE(fs::exists(path / "TEST_QXM_INSTALLER.tmp"));

    const UString refused = u"TQXMInstaller::GetQXMTempDir - NO access to temporary directory, "
                            u"needed for expanding of installfiles!";
    Platform::ArmForeignFolderOwner(true);
    try {
        (void)TQXMInstaller::GetQXMTempDir();
        ADD_FAILURE() << "no exception";
    } catch (const EQXMInstallerErr& error) {
        EXPECT_EQ(error.Message(), refused);
    }
    Platform::ArmForeignFolderOwner(false);

    fs::permissions(path, fs::perms::all);
    AddItem(6, dft_ProgrammDLL, "D3DCompiler_43.dll", "compiler", 0);
    try {
        (void)FInstaller.Install(6);
        ADD_FAILURE() << "no exception";
    } catch (const EQXMInstallerErr& error) {
        EXPECT_EQ(error.Message(), refused);
    }
    EXPECT_FALSE(fs::exists(path / "D3DCompiler_43.dll"));
}

TEST_F(InstallerTest, ADamagedContainerFailsTheStart)
{
    TQXMInstaller damaged;
    const std::vector<std::byte> bytes(64, std::byte{0x49});
    EXPECT_FALSE(damaged.InitFrom(bytes));
    EXPECT_EQ(CountLinesWith(u"TQXMInstaller::Init - TQXMInstallerDB::LoadFromResource - the "
                             u"support-file container is damaged!"),
              1);
    std::uint32_t version = 0;
    EXPECT_FALSE(damaged.GetItemVersion(1, version));
    EXPECT_TRUE(damaged.StopService(nullptr, Qxmutil_ns::QXMInstallerClassID));
    EXPECT_EQ(damaged.GetInstallerDB(), nullptr);
}

TEST_F(InstallerTest, SetupsRunByAbsolutePathAndAreDeletedAfterwards)
{
    struct TCheckingLauncher : Testing::TRecordingLauncher
    {
        bool Launch(const Platform::TLaunchRequest& request,
                    Platform::TProcessHandle& process) override
        {
            ExistedAtLaunch.push_back(fs::exists(Platform::UStringToUtf8(request.Program)));
            return Testing::TRecordingLauncher::Launch(request, process);
        }
        std::vector<bool> ExistedAtLaunch;
    } launcher;
    AddItem(3, dft_InnoSetupExe, "setup.exe", "setup program", 0x01020304);
    AddItem(4, dft_ProgrammDLL, "plain.dll", "library", 0);
    FInstaller.InstallSetup();
    ASSERT_EQ(launcher.Launches.size(), 1u);
    const UString folder = Platform::SupportFolderPath();
    EXPECT_EQ(launcher.Launches[0].Program, folder + u"setup.exe");
    EXPECT_EQ(launcher.ExistedAtLaunch, std::vector<bool>{true});
    const std::vector<UString> expected = {
        folder + u"setup.exe",
        u"/VERYSILENT",
        u"/NORESTART",
        u"/DIR=" + folder,
        u"/LOG=source-setup.Log",
        u"/QXM_VERSION=0x01020304",
        Platform::Format(u"/QXMPID=0x%08x", Platform::GetCurrentProcessId())};
    EXPECT_EQ(launcher.Launches[0].Arguments, expected);
    EXPECT_FALSE(fs::exists(Support("setup.exe")));
    EXPECT_FALSE(fs::exists(Support("plain.dll")));
}
