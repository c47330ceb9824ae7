/*
 * These tests check where the program puts its state, configuration, runtime, temporary and log
 * files, depending on environment variables. Each sets the variables for its own duration, points
 * them into the test folder and compares the returned path, which ends in a slash. Since the
 * environment belongs to the whole process, the scope objects must live as long as the calls that
 * depend on them.
 */
#include <Platform/Base/Exception.h>
#include <Platform/System/Folders.h>
#include <Testing/TestFolder.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

using namespace Platform;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one test and restores it.
class TEnvScope
{
public:
    // Keeps the name as a pointer, so it must outlive the object; the callers pass literals. The
    // old value is copied before setenv, which may invalidate what getenv returned.
    TEnvScope(const char* name, const std::string& value)
        : FName(name)
    {
        if (const char* old = std::getenv(name))
            FOld = old;
        ::setenv(name, value.c_str(), 1);
    }
    // A variable that was not set before is removed, because an empty value is not the same as
    // none.
    ~TEnvScope()
    {
        if (FOld)
            ::setenv(FName, FOld->c_str(), 1);
        else
            ::unsetenv(FName);
    }

private:
    const char* FName;
    std::optional<std::string> FOld;
};

// Returns the nine permission bits only, without the file type.
unsigned ModeOf(const std::string& path)
{
    struct stat info
    {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

}  // namespace

TEST(FoldersTest, XdgFoldersGainTheProgramsOwnPrivateFolder)
{
    const std::string base = Testing::TestFolder();
    struct TCase
    {
        UString (*Folder)();
        const char* Expected;
    };
    const TCase cases[] = {
        {&StateDir, "state/qxm/"},
        {&ConfigDir, "config/qxm/"},
        {&RuntimeDir, "runtime/qxm/"},
    };
    // One base is given with a closing slash and two without; the results must hold exactly one
    // slash either way.
    const TEnvScope state("XDG_STATE_HOME", base + "state");
    const TEnvScope config("XDG_CONFIG_HOME", base + "config");
    const TEnvScope runtime("XDG_RUNTIME_DIR", base + "runtime/");
    for (const TCase& entry : cases) {
        const std::string folder = UStringToUtf8(entry.Folder());
        EXPECT_EQ(folder, base + entry.Expected);
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(ModeOf(folder), 0700u) << folder;
    }
}

TEST(FoldersTest, FallbacksWithoutXdgVariables)
{
    const std::string base = Testing::TestFolder();
    const TEnvScope home("HOME", base + "home");
    const TEnvScope tmp("TMPDIR", base + "tmp");
    fs::create_directories(base + "tmp");
    ::unsetenv("XDG_STATE_HOME");
    ::unsetenv("XDG_CONFIG_HOME");
    ::unsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(UStringToUtf8(GetTempPath()), base + "tmp/");
    EXPECT_EQ(UStringToUtf8(StateDir()), base + "home/.local/state/qxm/");
    EXPECT_EQ(UStringToUtf8(ConfigDir()), base + "home/.config/qxm/");
    // The user id in the name keeps users who share a temporary folder apart.
    EXPECT_EQ(UStringToUtf8(RuntimeDir()), base + "tmp/qxm-" + std::to_string(::getuid()) + "/");
    // The test main points these back into the test folder for the next test process.
}

TEST(FoldersTest, ARuntimeFolderOthersMayWriteIsRefused)
{
    const std::string base = Testing::TestFolder();
    const TEnvScope runtime("XDG_RUNTIME_DIR", base + "shared");
    // The mode is then set by chmod, because the umask would cut what a creation call asks for.
    // Only the mode differs between the refused and the accepted call.
    fs::create_directories(base + "shared/qxm");
    ::chmod((base + "shared/qxm").c_str(), 0777);
    EXPECT_THROW(RuntimeDir(), Exception);
    ::chmod((base + "shared/qxm").c_str(), 0700);
    EXPECT_NO_THROW(RuntimeDir());
}

TEST(FoldersTest, LogFolderIsTheProgramFolderUnlessItTakesNoFiles)
{
    const std::string base = Testing::TestFolder();
    const TEnvScope state("XDG_STATE_HOME", base + "state");
    fs::create_directories(base + "program");
    {
        // The scope restores the variable before the second case sets it to another value.
        const TEnvScope program("QXM_PROGRAM_DIR", base + "program");
        EXPECT_EQ(UStringToUtf8(LogFolder()), base + "program/");
        EXPECT_TRUE(fs::is_empty(base + "program")) << "the write probe is removed";
    }
    // A regular file where the folder should be takes no files.
    std::ofstream(base + "notafolder") << "x";
    // A regular file in place of the folder refuses new files for every user, while missing write
    // permission would not stop root.
    const TEnvScope program("QXM_PROGRAM_DIR", base + "notafolder");
    EXPECT_EQ(UStringToUtf8(LogFolder()), base + "state/qxm/");
}
