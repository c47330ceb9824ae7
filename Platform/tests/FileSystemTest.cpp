#include <Platform/Base/LastError.h>
#include <Platform/Io/FileSystem.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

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

TEST(FileSystemTest, DeleteFileRemovesFilesAndLinksOnly)
{
    std::ofstream("target.txt") << "x";
    fs::create_symlink("target.txt", "link");
    EXPECT_TRUE(Platform::DeleteFile(u"link"));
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
    const TCase cases[] = {
        {u"absent.txt", Platform::ERROR_FILE_NOT_FOUND},
        {u"plain.txt/below.txt", Platform::ERROR_FILE_NOT_FOUND},
        {u"folder", Platform::ERROR_ACCESS_DENIED},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.Path));
        Platform::SetLastError(0);
        EXPECT_FALSE(Platform::DeleteFile(c.Path));
        EXPECT_EQ(Platform::GetLastError(), c.Error);
    }
    EXPECT_TRUE(fs::is_directory("folder"));
}
