#include <Platform/Io/AtomicFile.h>
#include <Platform/Io/MemoryStream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

std::vector<std::uint8_t> ReadBytes(const Platform::UString& fileName)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

std::vector<std::string> FolderEntries(const char* folder)
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder);
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(AtomicFileTest, CreatesAndReplacesKeepingTheFormerMode)
{
    ASSERT_EQ(::mkdir("out", 0700), 0);
    const std::vector<std::uint8_t> first{1, 2, 3};
    Platform::WriteFileAtomic(u"out/data.bin", first);
    EXPECT_EQ(ReadBytes(u"out/data.bin"), first);

    ASSERT_EQ(::chmod("out/data.bin", 0640), 0);
    const std::vector<std::uint8_t> second{9};
    Platform::WriteFileAtomic(u"out/data.bin", second);
    EXPECT_EQ(ReadBytes(u"out/data.bin"), second);
    struct stat info
    {};
    ASSERT_EQ(::stat("out/data.bin", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(FolderEntries("out"), std::vector<std::string>{"data.bin"});
}

TEST(AtomicFileTest, ANewFileGetsTheUsualModeLessTheUmask)
{
    const mode_t formerMask = ::umask(027);
    Platform::WriteFileAtomic(u"masked.bin", std::vector<std::uint8_t>{7});
    ::umask(formerMask);
    struct stat info
    {};
    ASSERT_EQ(::stat("masked.bin", &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(AtomicFileTest, FailuresThrowAndLeaveNoTemporary)
{
    ASSERT_EQ(::mkdir("atomic", 0700), 0);
    ASSERT_EQ(::mkdir("atomic/target", 0700), 0);
    const std::vector<std::uint8_t> bytes{1};
    EXPECT_THROW(Platform::WriteFileAtomic(u"atomic/missing/data.bin", bytes),
                 Platform::EStreamError);
    EXPECT_THROW(Platform::WriteFileAtomic(u"atomic/target", bytes), Platform::EStreamError);
    EXPECT_THROW(Platform::WriteFileAtomic(u"", bytes), Platform::EStreamError);
    EXPECT_EQ(FolderEntries("atomic"), std::vector<std::string>{"target"});
    EXPECT_TRUE(FolderEntries("atomic/target").empty());
}
