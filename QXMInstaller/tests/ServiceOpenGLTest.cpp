#include <Platform/System/DynLib.h>
#include <Platform/System/Folders.h>
#include <Platform/System/Registry.h>
#include <QXMData/TestSupport/QXMDataTest.h>
#include <QXMInstaller/Installer.h>
#include <QXMInstaller/Services/LibraryNames.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Settings/Options.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>

using namespace Qxmsvc_ogl;
using Platform::UString;
namespace fs = std::filesystem;

namespace {

const UString VersionedLibrary = u"libQXMTFT-1-1-22-1.so";

fs::path Support(const UString& name)
{
    return fs::path(Platform::UStringToUtf8(Platform::SupportFolderPath()))
           / Platform::UStringToUtf8(name);
}

bool IsLoaded(const fs::path& path)
{
    const std::vector<UString> modules = Platform::LoadedModules();
    return std::any_of(modules.begin(), modules.end(), [&](const UString& module) {
        std::error_code error;
        return fs::equivalent(Platform::UStringToUtf8(module), path, error);
    });
}

bool AnyLoadedIn(const fs::path& folder)
{
    const std::string prefix = fs::weakly_canonical(folder).string() + "/";
    for (const UString& module : Platform::LoadedModules())
        if (Platform::UStringToUtf8(module).rfind(prefix, 0) == 0)
            return true;
    return false;
}

// An installer that hands out a library of the test's choosing as support file 5.
class TInstallerDouble : public Qxmutil_ns::TQXMAppServiceBase, public Qxmutil_ns::IQXMInstaller
{
public:
    explicit TInstallerDouble(UString library)
        : FLibrary(std::move(library))
    {}

    int Installs = 0;
    bool Throw = false;

    bool StartService(Qxmutil_ns::IQXMApp*, const Platform::TGUID&) override { return true; }
    bool StopService(Qxmutil_ns::IQXMApp*, const Platform::TGUID&) override { return true; }
    void* GetObject() override { return this; }
    Inst_ns::IQXMInstallerDB* GetInstallerDB() override { return nullptr; }
    void InstallSetup() override {}
    Platform::TMemoryStream* GetFileData(std::uint32_t) override { return nullptr; }
    bool CopyFileData(std::uint32_t, Platform::TStream*) override { return false; }
    bool GetItemVersion(std::uint32_t, std::uint32_t&) override { return false; }
    bool Install(std::uint32_t) override
    {
        if (Throw)
            throw std::runtime_error("library in use");
        ++Installs;
        return true;
    }
    bool GetInstallPath(std::uint32_t id, UString& path) override
    {
        path = id == 5 ? FLibrary : Platform::Utf8ToUString(Testing::TestFolder()) + u"compiler";
        return true;
    }

private:
    UString FLibrary;
};

class ServiceOpenGLTest : public Testing::TQXMDataTest
{
protected:
    ~ServiceOpenGLTest() override
    {
        if (FStarted)
            (void)FApp.ReleaseService(&FService, ClassID_TQXMServiceOpenGL);
    }

    // The program's own installer with the container this test program carries.
    void RegisterInstaller()
    {
        FApp.RegisterComponent(
            {u"QXMInstaller", &FInstaller, 0, false, &Qxmutil_ns::QXMInstallerClassID});
        ASSERT_TRUE(FApp.StartComponent(u"QXMInstaller"));
    }

    void RegisterService()
    {
        FApp.RegisterComponent(
            {u"QXMServiceOpenGL", &FService, 0, false, &ClassID_TQXMServiceOpenGL});
    }

    // Starts the service as its first user does.
    bool Start()
    {
        EXPECT_EQ(FApp.GetService(ClassID_TQXMServiceOpenGL, true), &FService);
        FStarted = true;
        // A failed start leaves nothing loaded.
        return !FService.LibraryPath().empty();
    }

    void Release()
    {
        (void)FApp.ReleaseService(&FService, ClassID_TQXMServiceOpenGL);
        FStarted = false;
    }

    TCapturedFormatter FLog{u"-debug:0xFFFF7"};
    Qxmutil_ns::TQXMAppBase FApp;
    Inst_ns::TQXMInstaller FInstaller;
    TQXMServiceOpenGL FService;
    bool FStarted = false;
};

}  // namespace

TEST(LibraryNamesTest, LogicalNamesBecomeTheNamesOfThisPlatform)
{
    const struct
    {
        const char16_t* Logical;
        const char16_t* Linux;
    } cases[] = {
        {u"QXMTFT.dll", u"libQXMTFT.so"},
        {u"qxmtft.DLL", u"libQXMTFT.so"},
        {u"/tmp/QXM-1/QXMTFT-1-1-22-1.dll", u"/tmp/QXM-1/libQXMTFT-1-1-22-1.so"},
        {u"C:\\QXM\\QXMTFT-2-0-0-0.dll", u"C:\\QXM\\libQXMTFT-2-0-0-0.so"},
        {u"/tmp/QXM-1/libQXMTFT-1-1-22-1.so", u"/tmp/QXM-1/libQXMTFT-1-1-22-1.so"},
        {u"D3DCompiler_43.dll", u"D3DCompiler_43.dll"},
        {u"QXMTFTX.dll", u"QXMTFTX.dll"},
        {u"QXMTFT.exe", u"QXMTFT.exe"},
        {u".dll", u".dll"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Inst_ns::LinuxLibraryName(c.Logical), c.Linux)
            << Platform::UStringToUtf8(c.Logical);
}

TEST_F(ServiceOpenGLTest, ConstructionLeavesEverythingEmptyAndStartsOnDemand)
{
    EXPECT_EQ(FService.GetFlags() & Qxmutil_ns::QXM_SERVICE_START_ON_DEMAND, 1u);
    EXPECT_EQ(FService.GetOptions(0xFFFFFFFF), 0u);
    EXPECT_EQ(FService.CreateTFTOffScreen(4, 4), nullptr);
    FService.DestroyTFTWindow(nullptr);
    EXPECT_EQ(FService.GetObject(), &FService);
}

TEST_F(ServiceOpenGLTest, MissingSupportFilesAreInstalledAndLoadedFromTheSupportFolder)
{
    RegisterInstaller();
    RegisterService();
    ASSERT_FALSE(fs::exists(Support(VersionedLibrary)));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fs::exists(Support(VersionedLibrary)));
    EXPECT_TRUE(fs::exists(Support(u"D3DCompiler_43.dll")));
    EXPECT_EQ(FService.LibraryPath(), Platform::SupportFolderPath() + VersionedLibrary);
    EXPECT_EQ(FService.CompilerPath(), Platform::SupportFolderPath() + u"D3DCompiler_43.dll");
    EXPECT_TRUE(IsLoaded(Support(VersionedLibrary)));
    EXPECT_TRUE(FService.SupportsClassID(ClassID_TQXMServiceOpenGL));
    // The library was told where the compiler is, and says so in the program's log.
    EXPECT_EQ(FLog.LinesWith(u"QXMTFT SetD3DCompilerDll(" + FService.CompilerPath() + u")").size(),
              1u);
    Release();

    // One of the two missing: both are installed again.
    fs::remove(Support(u"D3DCompiler_43.dll"));
    ASSERT_TRUE(Start());
    EXPECT_TRUE(fs::exists(Support(u"D3DCompiler_43.dll")));
    EXPECT_EQ(FService.LibraryPath(), Platform::SupportFolderPath() + VersionedLibrary);
}

TEST_F(ServiceOpenGLTest, ValidInstalledCopiesAreNotRewritten)
{
    RegisterInstaller();
    RegisterService();
    ASSERT_TRUE(Start());
    Release();
    const auto libraryTime = fs::last_write_time(Support(VersionedLibrary));
    const auto compilerTime = fs::last_write_time(Support(u"D3DCompiler_43.dll"));
    const auto libraryInode = fs::hard_link_count(Support(VersionedLibrary));
    FLog.Clear();

    ASSERT_TRUE(Start());
    EXPECT_EQ(fs::last_write_time(Support(VersionedLibrary)), libraryTime);
    EXPECT_EQ(fs::last_write_time(Support(u"D3DCompiler_43.dll")), compilerTime);
    EXPECT_EQ(fs::hard_link_count(Support(VersionedLibrary)), libraryInode);
    EXPECT_EQ(FService.LibraryPath(), Platform::SupportFolderPath() + VersionedLibrary);
    EXPECT_EQ(FService.CompilerPath(), Platform::SupportFolderPath() + u"D3DCompiler_43.dll");
}

TEST_F(ServiceOpenGLTest, ALibraryInTheWorkingFolderIsNeverLoaded)
{
    // No installer: the copy beside the test would only be reached by a plain name.
    fs::copy_file(QXM_TFT_MODULE_PATH, fs::current_path() / "libQXMTFT.so");
    fs::copy_file(QXM_TFT_MODULE_PATH, fs::current_path() / "QXMTFT.dll");
    RegisterService();
    EXPECT_FALSE(Start());
    EXPECT_EQ(FService.CreateTFTOffScreen(2, 2), nullptr);
    EXPECT_FALSE(AnyLoadedIn(fs::current_path()));
}

TEST_F(ServiceOpenGLTest, ALibraryWithoutTheCompilerFunctionIsRefused)
{
    TInstallerDouble installer(Platform::Utf8ToUString(QXM_TFT_INCOMPLETE_PATH));
    FApp.RegisterComponent(
        {u"QXMInstaller", &installer, 0, false, &Qxmutil_ns::QXMInstallerClassID});
    RegisterService();
    EXPECT_FALSE(Start());
    EXPECT_EQ(installer.Installs, 2);
    EXPECT_EQ(FService.CreateTFTOffScreen(2, 2), nullptr);
    const auto lines = FLog.LinesWith(u"Obtaining DLL Fct SetD3DCompilerDll failed:");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(u"SetD3DCompilerDll"), UString::npos);
    EXPECT_TRUE(FLog.LinesWith(u"Obtaining DLL Fct CreateTFTOffScreen failed:").empty());
    EXPECT_TRUE(FLog.LinesWith(u"Obtaining DLL Fct DestroyTFTWindow failed:").empty());
}

TEST_F(ServiceOpenGLTest, AnInstallerExceptionPassesOutOfTheStart)
{
    TInstallerDouble installer(u"/nowhere/libQXMTFT.so");
    installer.Throw = true;
    EXPECT_FALSE(FService.StartService(nullptr, ClassID_TQXMServiceOpenGL));
    FApp.RegisterComponent(
        {u"QXMInstaller", &installer, 0, false, &Qxmutil_ns::QXMInstallerClassID});
    EXPECT_THROW((void)FService.StartService(&FApp, ClassID_TQXMServiceOpenGL), std::runtime_error);
    // The installer's use was given back.
    installer.Throw = false;
    EXPECT_FALSE(FService.StartService(&FApp, ClassID_TQXMServiceOpenGL));
}

TEST_F(ServiceOpenGLTest, SetOptionsAnswersWhetherTheWordChanged)
{
    EXPECT_TRUE(FService.SetOptions(1, 1));
    EXPECT_FALSE(FService.SetOptions(1, 1));
    EXPECT_EQ(FService.GetOptions(2), 0u);
    EXPECT_EQ(FService.GetOptions(1), 1u);
    EXPECT_TRUE(FService.SetOptions(0, 2));
    EXPECT_EQ(FService.GetOptions(2), 2u);
    EXPECT_EQ(FService.GetOptions(0xFFFFFFFF), 3u);
    EXPECT_TRUE(FService.SetOptions(3, 0));
    EXPECT_EQ(FService.GetOptions(0xFFFFFFFF), 0u);
}

TEST_F(ServiceOpenGLTest, SoftwareRenderingMakesEveryRendererWithFlags4)
{
    RegisterInstaller();
    RegisterService();
    ASSERT_TRUE(Start());
    for (const std::uint32_t software : {0u, 1u}) {
        (void)FService.SetOptions(OGL_OPTION_SOFTWARE, software);
        FLog.Clear();
        QxmTft::TOffScreenRenderer* renderer = FService.CreateTFTOffScreen(8, 6);
        ASSERT_NE(renderer, nullptr);
        const std::string flags = software ? "Flags(0x00000004)" : "Flags(0x00000000)";
        EXPECT_NE(std::string(QxmTft::Description(renderer)).find(flags), std::string::npos);
        EXPECT_EQ(FLog.LinesWith(u"CreateTFTOffscreen " + Platform::Utf8ToUString(flags)).size(),
                  1u);
        FService.DestroyTFTWindow(renderer);
    }
}

TEST_F(ServiceOpenGLTest, StopFreesTheLibraryAndARestartLoadsItAgain)
{
    RegisterInstaller();
    RegisterService();
    ASSERT_TRUE(Start());
    const fs::path library = Support(VersionedLibrary);
    EXPECT_TRUE(IsLoaded(library));
    Release();
    EXPECT_FALSE(IsLoaded(library));
    EXPECT_EQ(FService.CreateTFTOffScreen(2, 2), nullptr);
    EXPECT_EQ(FService.LibraryPath(), u"");
    ASSERT_TRUE(Start());
    EXPECT_TRUE(IsLoaded(library));
}

TEST_F(ServiceOpenGLTest, TheRenderSoftwareSettingSetsAndClearsSoftwareRendering)
{
    (void)FService.SetOptions(0, 2);
    for (const std::int32_t setting : {1, 0}) {
        {
            Platform::TRegistry registry;
            registry.SetRootKey(Platform::HKEY_CURRENT_USER);
            ASSERT_TRUE(registry.OpenKey(u"Software\\QXM\\Render", true));
            registry.WriteInteger(u"RenderSoftware", setting);
        }
        Qxmutil_ns::TQXMOptions options(Qxmutil_ns::OptionsCurrentUser, u"Render", u"");
        FService.ApplyRenderSettings(options);
        EXPECT_EQ(FService.GetOptions(OGL_OPTION_SOFTWARE), setting ? 1u : 0u);
        EXPECT_EQ(FService.GetOptions(2), 2u) << "other bits stay";
    }
}
