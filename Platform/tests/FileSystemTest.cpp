/*
 * These tests check free functions that ask about, resolve and delete paths, with emphasis on
 * symbolic links: whether the link itself or its target is meant. Each test builds a small tree of
 * files, folders and links in the working folder with the standard library, calls the function,
 * and compares the answer or the error code. The names are relative and partly shared between
 * tests, so leftovers of one could disturb another.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Io/FileSystem.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;

// A dangling link counts as existing although its target does not, so the function must look at
// the entry without following it.
TEST(FileSystemTest, PathExistsSeesEntriesAndDanglingLinks)
{
    std::ofstream("file.txt") << "x";
    fs::create_directory("folder");
    fs::create_symlink("missing-target", "dangling");
    EXPECT_TRUE(Platform::PathExists(u"file.txt"));
    EXPECT_TRUE(Platform::PathExists(u"folder"));
    EXPECT_TRUE(Platform::PathExists(u"dangling"));
    EXPECT_FALSE(Platform::PathExists(u"missing-target"));
    EXPECT_FALSE(Platform::PathExists(u""));
}

TEST(FileSystemTest, GetLongPathNameResolvesLinksOfExistingPaths)
{
    fs::create_directory("real");
    fs::create_directory_symlink(fs::current_path() / "real", "alias");
    Platform::UString longPath;
    // The path runs through the link, back up and through it again, and must come out as the one
    // real folder.
    ASSERT_TRUE(Platform::GetLongPathName(u"alias/../alias", longPath));
    EXPECT_EQ(longPath, Platform::Utf8ToUString((fs::current_path() / "real").string()));
    // The earlier value proves that a failed call leaves the output argument untouched.
    longPath = u"kept";
    EXPECT_FALSE(Platform::GetLongPathName(u"alias/missing", longPath));
    EXPECT_EQ(longPath, u"kept");
}

TEST(FileSystemTest, DeleteFileRemovesFilesAndLinksOnly)
{
    std::ofstream("target.txt") << "x";
    fs::create_symlink("target.txt", "link");
    EXPECT_TRUE(Platform::DeleteFile(u"link"));
    // The link's own status is needed here; a plain exists would follow the link to its target.
    EXPECT_FALSE(fs::exists(fs::symlink_status("link")));
    EXPECT_TRUE(fs::exists("target.txt"));
    EXPECT_TRUE(Platform::DeleteFile(u"target.txt"));
    EXPECT_FALSE(fs::exists("target.txt"));
}

TEST(FileSystemTest, DeleteFileReportsWhatStoodInTheWay)
{
    struct TCase
    {
        const char16_t* Path;
        std::uint32_t Error;
    };
    fs::create_directory("folder");
    std::ofstream("plain.txt") << "x";
    // A path that leads through a regular file is reported as not found, the same as an absent
    // name. A folder exists but is not deleted by this function, so it gives access denied.
    const TCase cases[] = {
        {u"absent.txt", Platform::ERROR_FILE_NOT_FOUND},
        {u"plain.txt/below.txt", Platform::ERROR_FILE_NOT_FOUND},
        {u"folder", Platform::ERROR_ACCESS_DENIED},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Path));
        // Resets the code, so that a value left by the previous row cannot satisfy the check.
        Platform::SetLastError(0);
        EXPECT_FALSE(Platform::DeleteFile(c.Path));
        EXPECT_EQ(Platform::GetLastError(), c.Error);
    }
    EXPECT_TRUE(fs::is_directory("folder"));
}

// Relative paths are taken from the working folder, not from the folder argument, which is why the
// rows repeat "xml/" in both. Links and ".." must be resolved before deciding whether a path lies
// inside.
TEST(FileSystemTest, ResolvePathInFolderFollowsLinksAndDotDot)
{
    using Platform::TPathInFolder;
    fs::create_directories("xml/sub");
    fs::create_directory("xml2");
    fs::create_directory("elsewhere");
    std::ofstream("xml/a.xml") << "x";
    std::ofstream("xml/sub/b.xml") << "x";
    std::ofstream("xml2/c.xml") << "x";
    std::ofstream("elsewhere/d.xml") << "x";
    std::ofstream("outside.xml") << "x";
    ASSERT_EQ(::mkfifo("xml/pipe.xml", 0600), 0);
    // A relative link target counts from the folder that holds the link, so this one names the
    // file beside "xml".
    fs::create_symlink("../outside.xml", "xml/out-link.xml");
    fs::create_symlink(fs::absolute("outside.xml"), "xml/absolute-link.xml");
    fs::create_symlink("sub/b.xml", "xml/in-link.xml");
    fs::create_symlink("../elsewhere", "xml/linked-folder");
    fs::create_symlink("gone.xml", "xml/dangling.xml");
    fs::create_symlink("/dev/null", "xml/device.xml");
    // The folder itself may be a link: what lies in its target is inside.
    fs::create_symlink("xml", "xml-link");
    const std::string here = fs::current_path().string();
    struct TCase
    {
        std::string Folder;
        std::string Path;
        TPathInFolder Expected;
    };
    // The row "xml" with "xml2/c.xml" fails any plain comparison of text prefixes: the match must
    // end at a whole folder name. Missing wins over Outside, as "xml/../none.xml" shows, and
    // Outside wins over the file kind: /dev/null is Outside for "xml/" but NoRegularFile for "/".
    const TCase cases[] = {
        {"xml/", "xml/a.xml", TPathInFolder::RegularFile},
        {"xml", "xml/sub/b.xml", TPathInFolder::RegularFile},
        {"xml/", "xml/sub/../a.xml", TPathInFolder::RegularFile},
        {"xml/", "xml/in-link.xml", TPathInFolder::RegularFile},
        {"xml/", here + "/xml/a.xml", TPathInFolder::RegularFile},
        {here + "/xml/", "xml/a.xml", TPathInFolder::RegularFile},
        {"xml-link/", "xml-link/a.xml", TPathInFolder::RegularFile},
        {"xml-link/", "xml/a.xml", TPathInFolder::RegularFile},
        {"", "outside.xml", TPathInFolder::RegularFile},
        {"/", "outside.xml", TPathInFolder::RegularFile},
        {"xml/", "xml/none.xml", TPathInFolder::Missing},
        {"xml/", "xml/dangling.xml", TPathInFolder::Missing},
        {"xml/", "", TPathInFolder::Missing},
        {"xml/", "xml/../none.xml", TPathInFolder::Missing},
        {"xml/", "xml/../outside.xml", TPathInFolder::Outside},
        {"xml/", here + "/outside.xml", TPathInFolder::Outside},
        {"xml/", "xml/out-link.xml", TPathInFolder::Outside},
        {"xml/", "xml/absolute-link.xml", TPathInFolder::Outside},
        {"xml/", "xml/linked-folder/d.xml", TPathInFolder::Outside},
        {"xml/", "xml/device.xml", TPathInFolder::Outside},
        {"xml", "xml2/c.xml", TPathInFolder::Outside},
        {"none/", "outside.xml", TPathInFolder::Outside},
        {"xml/", "xml/pipe.xml", TPathInFolder::NoRegularFile},
        {"xml/", "xml/sub", TPathInFolder::NoRegularFile},
        {"xml/", "xml/.", TPathInFolder::NoRegularFile},
        {"/", "/dev/null", TPathInFolder::NoRegularFile},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Folder + " " + c.Path);
        EXPECT_EQ(Platform::ResolvePathInFolder(Platform::Utf8ToUString(c.Folder),
                                                Platform::Utf8ToUString(c.Path)),
                  c.Expected);
    }
}
