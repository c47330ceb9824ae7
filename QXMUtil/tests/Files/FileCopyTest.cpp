#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>
#include <QXMUtil/Files/FileCopy.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

using Platform::UString;
using Qxmutil_ns::FileCopy;

namespace {

void WriteBytes(const UString& fileName, const std::vector<std::uint8_t>& bytes)
{
    Platform::TMemoryStream stream;
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SaveToFile(fileName);
}

std::vector<std::uint8_t> ReadBytes(const UString& fileName)
{
    Platform::TMemoryStream stream;
    stream.LoadFromFile(fileName);
    const auto bytes = stream.Bytes();
    return {bytes.begin(), bytes.end()};
}

void MakeFolder(const std::string& name)
{
    ASSERT_TRUE(std::filesystem::create_directory(name)) << name;
}

// Each test runs in its own working folder (the test main's), so the relative names below
// never meet another test's files. The formatter logs error lines of category 0x2000 to the
// captured debugger output.
class FileCopyTest : public testing::Test
{
protected:
    std::vector<std::string> LoggedTexts() const { return FLog.TailsFrom("FileCopy"); }

    TCapturedFormatter FLog{u"-debug:0x2002"};
};

}  // namespace

TEST_F(FileCopyTest, CopiesAllBytesAcrossSeveralBlocks)
{
    std::vector<std::uint8_t> bytes(32768 * 2 + 17);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 256);
    WriteBytes(u"source.bin", bytes);
    EXPECT_TRUE(FileCopy(u"source.bin", u"copy.bin"));
    EXPECT_EQ(ReadBytes(u"copy.bin"), bytes);
    EXPECT_TRUE(LoggedTexts().empty());
}

TEST_F(FileCopyTest, CopiesAnEmptyFileAndReplacesAnExistingDestination)
{
    WriteBytes(u"empty.bin", {});
    WriteBytes(u"target.bin", {1, 2, 3, 4});
    EXPECT_TRUE(FileCopy(u"empty.bin", u"target.bin"));
    EXPECT_TRUE(ReadBytes(u"target.bin").empty());

    WriteBytes(u"short.bin", {0xAB});
    EXPECT_TRUE(FileCopy(u"short.bin", u"target.bin"));
    EXPECT_EQ(ReadBytes(u"target.bin"), std::vector<std::uint8_t>{0xAB});
}

TEST_F(FileCopyTest, FailuresAreLoggedAndAnswerFalse)
{
    WriteBytes(u"source.bin", {1, 2, 3});
    MakeFolder("folder");
    MakeFolder("busy");
    WriteBytes(u"busy/inner.bin", {9});

    struct TCase
    {
        UString source;
        UString destination;
        std::string logged;
    };
    const TCase cases[] = {
        {u"missing.bin", u"nocopy.bin", "FileCopy Failed: Could not open source file missing.bin"},
        {u"folder", u"nocopy.bin", "FileCopy Failed: Could not open source file folder"},
        {u"source.bin", u"busy",
         "FileCopy Failed: Could not remove existing destination file busy"},
        {u"source.bin", u"absent/copy.bin",
         "FileCopy Failed: Could not open destination file absent/copy.bin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        FLog.Clear();
        EXPECT_FALSE(FileCopy(c.source, c.destination));
        EXPECT_EQ(LoggedTexts(), std::vector<std::string>{c.logged});
    }
    EXPECT_EQ(ReadBytes(u"busy/inner.bin"), std::vector<std::uint8_t>{9});
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status("nocopy.bin")));
}

TEST_F(FileCopyTest, FailsQuietlyWithoutAFormatter)
{
    Qxminfo_ns::DoneInfoFormatter();
    ASSERT_EQ(Qxminfo_ns::InfoFormatter, nullptr);
    EXPECT_FALSE(FileCopy(u"missing.bin", u"nocopy.bin"));
    Qxminfo_ns::InitInfoFormatter();
}
