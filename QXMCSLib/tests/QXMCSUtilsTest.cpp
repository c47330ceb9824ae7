/*
 * Checks which path GetCSPathToInstall gives for the server program, by registry entry, program
 * folder or support folder, and when it turns to the fallback method. Each test arranges the
 * registry, the working directory or the environment, then compares the returned path and often
 * the trace lines, which tell apart outcomes that return the same empty path. The tests change
 * process-wide state such as the working directory and TMPDIR, so they put it back before checking
 * the result.
 */
#include <Platform/Io/FileSystem.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Registry.h>
#include <QXMCSLib/QXMCSUtils.h>
#include <QXMUtil/TestSupport/RegistryFiles.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace QXMCC {

namespace {

using Platform::UString;

// Gives each test a fresh registry folder and a trace capture. Members are built in declaration
// order, so the registry is in place before the capture starts and outlives it.
class QXMCSUtilsTest : public testing::Test
{
protected:
    static void Register(const UString& program)
    {
        Platform::TRegistry registry;
        registry.SetRootKey(Platform::HKEY_CLASSES_ROOT);
        // A failed ASSERT leaves just this helper; the calling test runs on without the
        // registration.
        ASSERT_TRUE(registry.OpenKey(LocalServerKey(), true));
        registry.WriteString(u"", program);
    }

    // Builds an absolute path below the working directory without creating or checking anything
    // there.
    static UString Here(const char* name)
    {
        return Platform::Utf8ToUString((fs::current_path() / name).string());
    }

    static UString ProgramFolderServer()
    {
        return Platform::ExtractFilePath(Platform::GetModuleFileName()) + u"qxmcs-standin";
    }

    // A regular file where a folder is expected: not writable even for root.
    static UString NotAFolder()
    {
        std::ofstream(fs::current_path() / "afile") << "x";
        return Here("afile") + u"/QXMCS.exe";
    }

    TCleanRegistryFolder FRegistry;
    TTraceTestFormatter FFormatter{u"-debug:0x8006"};
};

}  // namespace

TEST_F(QXMCSUtilsTest, MethodsHaveTheirNameTexts)
{
    // The texts are compared letter for letter because they also appear in the trace lines checked
    // below. The values -1 and 7 lie outside the known methods on either side and share one text.
    const struct
    {
        CSPathToInstallType Method;
        const char16_t* Name;
    } cases[] = {
        {0, u"csi_RegLocalSeverV4"},
        {1, u"csi_AppDirectory"},
        {2, u"csi_EnvTempDir"},
        {-1, u"UNKOWN CSPathToInstallType"},
        {7, u"UNKOWN CSPathToInstallType"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CSPathToInstallTypeName(c.Method), c.Name) << int(c.Method);
    EXPECT_EQ(ServerFileName(), u"qxmcs-standin");
    EXPECT_EQ(LocalServerKey(), u"CLSID\\{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}\\LocalServer32");
}

TEST_F(QXMCSUtilsTest, ARegisteredServerInAWritableFolderGivesThatFolderInItsLongForm)
{
    fs::create_directory("servers");
    fs::create_directory_symlink(fs::current_path() / "servers", "link");
    // The registered file itself is not created: just its folder matters. The result swaps the
    // link for its target and the old file name for the server's own, while the trace still shows
    // the value as registered.
    Register(Here("link") + u"/OldServerName.bin");
    EXPECT_EQ(GetCSPathToInstall(csi_RegLocalSeverV4, csi_AppDirectory),
              Here("servers") + u"/qxmcs-standin");
    EXPECT_TRUE(FFormatter.HasLineContaining(
        u"QXMCC::GetCSPathToInstall -> prepare current install path(" + Here("link")
        + u"/OldServerName.bin) got from LocalServer-key(CLSID\\"
          u"{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}\\LocalServer32) ..."));
    EXPECT_FALSE(FFormatter.HasLineContaining(u"fallback"));
}

TEST_F(QXMCSUtilsTest, ARegisteredFolderThatIsNotWritableFallsBackOnlyWhenAsked)
{
    const UString registered = NotAFolder();
    Register(registered);
    EXPECT_EQ(GetCSPathToInstall(csi_RegLocalSeverV4, csi_AppDirectory), ProgramFolderServer());
    // The trace shows the file name already replaced: afile/QXMCS.exe was registered,
    // afile/qxmcs-standin is reported.
    EXPECT_TRUE(FFormatter.HasLineContaining(u"GetCSPathToInstall -> got invalid directory("
                                             + Here("afile") + u"/) from LocalServer-key value("
                                             + Here("afile") + u"/qxmcs-standin)"));
    EXPECT_TRUE(FFormatter.HasLineContaining(
        u"QXMCC::GetCSPathToInstall -> failed to calculate path through "
        u"method(csi_RegLocalSeverV4)"));
    EXPECT_TRUE(FFormatter.HasLineContaining(
        u"QXMCC::GetCSPathToInstall -> try calculate path through fallback "
        u"method(csi_AppDirectory)"));
    // With csi_None there is nothing to fall back to, so the failure comes back as an empty path.
    EXPECT_EQ(GetCSPathToInstall(csi_RegLocalSeverV4, csi_None), u"");
    // The same method as fallback is not tried twice.
    EXPECT_EQ(GetCSPathToInstall(csi_RegLocalSeverV4, csi_RegLocalSeverV4), u"");
}

TEST_F(QXMCSUtilsTest, TheProgramAndSupportFoldersAndUnknownMethods)
{
    EXPECT_EQ(GetCSPathToInstall(csi_AppDirectory, csi_None), ProgramFolderServer());
    EXPECT_EQ(GetCSPathToInstall(csi_EnvTempDir, csi_None),
              Platform::SupportFolderPath() + u"qxmcs-standin");
    // An unknown method gives up at once, even with a usable fallback. The trace check after it
    // covers all calls of this test.
    EXPECT_EQ(GetCSPathToInstall(7, csi_AppDirectory), u"");
    EXPECT_FALSE(FFormatter.HasLineContaining(u"fallback"));
}

TEST_F(QXMCSUtilsTest, ASupportFolderThatCannotBeMadeGivesNoPath)
{
    std::ofstream(fs::current_path() / "tmpfile") << "x";
    const char* saved = std::getenv("TMPDIR");
    // The text is copied because a later setenv may invalidate the pointer from getenv.
    const std::string original = saved ? saved : "";
    ::setenv("TMPDIR", (fs::current_path() / "tmpfile").c_str(), 1);
    // With TMPDIR naming a regular file, no folder can be made below it. The result is kept and
    // checked after the variable is set back.
    const UString path = GetCSPathToInstall(csi_EnvTempDir, csi_None);
    ::setenv("TMPDIR", original.c_str(), 1);
    EXPECT_EQ(path, u"");
}

TEST_F(QXMCSUtilsTest, NothingRegisteredFallsBackOnlyWhenTheWorkingDirectoryIsNotWritable)
{
    // A writable working directory: the empty path stands, as the outside program answers.
    EXPECT_EQ(GetCSPathToInstall(csi_RegLocalSeverV4, csi_AppDirectory), u"");
    EXPECT_TRUE(FFormatter.HasLineContaining(
        u"QXMCC::GetCSPathToInstall -> failed to access LocalServer-key(CLSID\\"
        u"{C6B7D95B-7002-4A7A-94D1-6478A7CCD204}\\LocalServer32) in registry"));

    // A working directory that is gone takes no file, even for root.
    const fs::path home = fs::current_path();
    // The home path is taken beforehand since current_path() fails once the directory is gone. The
    // empty path is judged by the working directory, so removing that is what brings in the
    // fallback.
    fs::create_directory("gone");
    fs::current_path("gone");
    fs::remove(home / "gone");
    const UString path = GetCSPathToInstall(csi_RegLocalSeverV4, csi_AppDirectory);
    // Restored before the check so that later tests have a working directory.
    fs::current_path(home);
    EXPECT_EQ(path, ProgramFolderServer());
}

TEST_F(QXMCSUtilsTest, AnEmptyRegisteredValueCountsAsNoPath)
{
    Register(u"");
    EXPECT_EQ(GetCSPathToInstall(csi_RegLocalSeverV4, csi_AppDirectory), u"");
    // This line differs from the one for a key that cannot be opened, so the two causes stay
    // distinguishable although both return an empty path.
    EXPECT_TRUE(FFormatter.HasLineContaining(
        u"QXMCC::GetCSPathToInstall -> got no valid current install path from LocalServer-key("));
}

}  // namespace QXMCC
