/*
 * Checks how a program path is judged by its form, by what it names and by who may write to it.
 * The test makes real files in the current folder, gives them permission bits and compares the
 * verdict for each path.
 */
#include <Platform/System/ProgramFile.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using Platform::TProgramFileCheck;

namespace {

Platform::UString Absolute(const char* name)
{
    return Platform::Utf8ToUString((fs::current_path() / name).string());
}

}  // namespace

TEST(ProgramFileTest, AcceptsOnlyAbsolutePathsToFilesNobodyElseMayWrite)
{
    std::ofstream("server") << "x";
    // The bits are set outright because the mode of a newly made file depends on the umask of the
    // run.
    fs::permissions("server",
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    std::ofstream("shared") << "x";
    fs::permissions("shared", fs::perms::owner_all | fs::perms::group_write);
    std::ofstream("open") << "x";
    fs::permissions("open", fs::perms::owner_all | fs::perms::others_write);
    fs::create_directory("folder");

    // "server" appears twice: the same file is accepted by its full path and refused by its bare
    // name.
    const struct
    {
        Platform::UString Path;
        TProgramFileCheck Expected;
    } cases[] = {
        {Absolute("server"), TProgramFileCheck::Trusted},
        {u"server", TProgramFileCheck::NotAbsolute},
        {u"", TProgramFileCheck::NotAbsolute},
        {Absolute("missing"), TProgramFileCheck::Missing},
        {Absolute("folder"), TProgramFileCheck::NotRegularFile},
        {Absolute("shared"), TProgramFileCheck::WritableByOthers},
        {Absolute("open"), TProgramFileCheck::WritableByOthers},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Platform::CheckProgramFile(c.Path), c.Expected)
            << Platform::UStringToUtf8(c.Path);
}
