#include <Platform/Base/Exception.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/FileSizeLimit.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Encoding.h>
#include <QXMUtil/Files/FileUtils.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using Platform::TEncoding;
using Platform::UString;

namespace {

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string NullEncodingMessage(const std::function<void()>& action)
{
    try {
        action();
    } catch (const Platform::Exception& exception) {
        return Platform::UStringToUtf8(exception.Message());
    }
    return "<no exception>";
}

// The global formatter with general debug lines on, so the utilities' log lines show up in
// the captured debugger output.
class FileUtilsLogTest : public testing::Test
{
protected:
    bool Logged(const std::string& text) const { return !FLog.TailsFrom(text).empty(); }

    TCapturedFormatter FLog{u"-debug:0x105"};
};

}  // namespace

TEST(FileUtilsTest, CreateTextFileWritesTheMarkOfANewFile)
{
    struct TCase
    {
        const TEncoding* Encoding;
        std::string Expected;
    };
    const TCase cases[] = {
        {&TEncoding::Default(), ""},
        {&TEncoding::UTF8(), "\xEF\xBB\xBF"},
        {&TEncoding::Unicode(), "\xFF\xFE"},
        {&TEncoding::BigEndianUnicode(), "\xFE\xFF"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Encoding->Kind()));
        std::filesystem::remove("new.txt");
        EXPECT_TRUE(Qxmutil_ns::CreateTextFile(u"new.txt", c.Encoding));
        ASSERT_TRUE(std::filesystem::exists("new.txt"));
        EXPECT_EQ(ReadFileBytes("new.txt"), c.Expected);
    }
}

TEST(FileUtilsTest, AMarkThatCannotBeWrittenLeavesNoFile)
{
    // One byte of room: half of the UTF-16 mark fits. A file left with it would take every
    // later line as another encoding's.
    {
        const Platform::TFileSizeLimit limit(1);
        EXPECT_THROW((void)Qxmutil_ns::CreateTextFile(u"new.txt", &TEncoding::Unicode()),
                     Platform::Exception);
    }
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
    EXPECT_TRUE(Qxmutil_ns::CreateTextFile(u"new.txt", &TEncoding::Unicode()));
    EXPECT_EQ(ReadFileBytes("new.txt"), "\xFF\xFE");
}

TEST(FileUtilsTest, CreateTextFileChecksAnExistingFileWithoutChangingIt)
{
    struct TCase
    {
        std::string Content;
        const TEncoding* Encoding;
        bool Expected;
    };
    const std::string utf8 = "\xEF\xBB\xBF"
                             "abc";
    const std::string utf16 = "\xFF\xFE"
                              "a\0";
    const TCase cases[] = {
        {utf8, &TEncoding::UTF8(), true},
        {utf8, &TEncoding::Unicode(), false},
        {utf8, &TEncoding::Default(), false},
        {"", &TEncoding::Default(), true},
        {"", &TEncoding::UTF8(), false},
        {"", &TEncoding::Unicode(), false},
        {"plain", &TEncoding::Default(), true},
        {"plain", &TEncoding::UTF8(), false},
        {utf16, &TEncoding::Unicode(), true},
        {utf16, &TEncoding::BigEndianUnicode(), false},
        {"\xFE\xFF", &TEncoding::BigEndianUnicode(), true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Content) + " "
                     + std::to_string(static_cast<int>(c.Encoding->Kind())));
        WriteFileBytes("old.txt", c.Content);
        EXPECT_EQ(Qxmutil_ns::CreateTextFile(u"old.txt", c.Encoding), c.Expected);
        EXPECT_EQ(ReadFileBytes("old.txt"), c.Content);
    }
}

TEST(FileUtilsTest, CheckFileEncodingReadsFromThePositionAndKeepsIt)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer("x\xFF\xFE", 3);
    stream.SetPosition(1);
    EXPECT_TRUE(Qxmutil_ns::CheckFileEncoding(stream, &TEncoding::Unicode()));
    EXPECT_FALSE(Qxmutil_ns::CheckFileEncoding(stream, &TEncoding::Default()));
    EXPECT_EQ(stream.GetPosition(), 1);
    stream.SetPosition(0);
    EXPECT_TRUE(Qxmutil_ns::CheckFileEncoding(stream, &TEncoding::Default()));
}

TEST(FileUtilsTest, NullEncodingIsRefusedWithItsText)
{
    const std::string expected = "Got null reference for encoding, encoding could not be checked!";
    Platform::TMemoryStream stream;
    EXPECT_EQ(NullEncodingMessage([&] { (void)Qxmutil_ns::CheckFileEncoding(stream, nullptr); }),
              expected);
    EXPECT_EQ(NullEncodingMessage([] { (void)Qxmutil_ns::CreateTextFile(u"none.txt", nullptr); }),
              expected);
    EXPECT_FALSE(std::filesystem::exists("none.txt"));
}

TEST(FileUtilsTest, CreateTextFileRaisesTheStreamErrorOfAnImpossiblePath)
{
    WriteFileBytes("plainfile", "x");
    EXPECT_THROW((void)Qxmutil_ns::CreateTextFile(u"plainfile/log.txt", &TEncoding::UTF8()),
                 Platform::EStreamError);
}

TEST(FileUtilsTest, StreamToFileCutsTheRangeAndKeepsThePosition)
{
    struct TCase
    {
        std::int64_t Start;
        std::int64_t Count;
        std::string Expected;
    };
    const TCase cases[] = {
        {10, 5, "kl"}, {2, -1, "cdefghijkl"}, {0, 3, "abc"}, {12, 4, ""}, {20, -1, ""},
    };
    Platform::TMemoryStream stream;
    stream.WriteBuffer("abcdefghijkl", 12);
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Start) + "," + std::to_string(c.Count));
        stream.SetPosition(3);
        Qxmutil_ns::StreamToFile(&stream, u"dump.bin", c.Start, c.Count);
        EXPECT_EQ(ReadFileBytes("dump.bin"), c.Expected);
        EXPECT_EQ(stream.GetPosition(), 3);
    }
    Qxmutil_ns::StreamToFile(nullptr, u"nothing.bin", 0, -1);
    EXPECT_FALSE(std::filesystem::exists("nothing.bin"));
}

TEST_F(FileUtilsLogTest, StreamToFileLogsItsOutcome)
{
    Platform::TMemoryStream stream;
    stream.WriteBuffer("abcdef", 6);
    Qxmutil_ns::StreamToFile(&stream, u"dump.bin", 1, 2);
    EXPECT_TRUE(Logged("StreamToFile: done to file(dump.bin), size(2)"));

    WriteFileBytes("plainfile", "x");
    stream.SetPosition(4);
    Qxmutil_ns::StreamToFile(&stream, u"plainfile/dump.bin", 0, -1);
    EXPECT_TRUE(Logged("StreamToFile: FAILED to create file(plainfile/dump.bin), err-msg("));
    EXPECT_EQ(stream.GetPosition(), 4);
}

TEST_F(FileUtilsLogTest, CanWriteDirectoryLeavesNothingBehind)
{
    std::filesystem::create_directory("target");
    EXPECT_TRUE(Qxmutil_ns::CanWriteDirectory(u"target/setup.exe"));
    EXPECT_TRUE(Qxmutil_ns::CanWriteDirectory(u"target/"));
    EXPECT_TRUE(std::filesystem::is_empty("target"));
    EXPECT_TRUE(Logged("CanWriteDirectory(YES) target/setup.exe"));

    EXPECT_TRUE(Qxmutil_ns::CanWriteDirectory(u"setup.exe"));
    EXPECT_FALSE(std::filesystem::exists("WriteTest.qtx"));
}

TEST_F(FileUtilsLogTest, CanWriteDirectoryNeverWritesThroughAnEntryOfTheProbesName)
{
    struct TCase
    {
        const char* Name;
        std::function<void()> Plant;
        const char* Target;  // what the planted entry points to, if anything
    };
    const TCase cases[] = {
        {"a link to a file",
         [] {
             WriteFileBytes("linked/kept.txt", "precious");
             std::filesystem::create_symlink("kept.txt", "linked/WriteTest.qtx");
         },
         "linked/kept.txt"},
        {"a link to nothing",
         [] { std::filesystem::create_symlink("created.txt", "linked/WriteTest.qtx"); },
         "linked/created.txt"},
        {"a file left behind", [] { WriteFileBytes("linked/WriteTest.qtx", "precious"); }, nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::filesystem::remove_all("linked");
        std::filesystem::create_directory("linked");
        c.Plant();
        const auto planted = std::filesystem::symlink_status("linked/WriteTest.qtx").type();
        const std::string before = c.Target ? ReadFileBytes(c.Target) : std::string();
        const bool targetExisted = c.Target && std::filesystem::exists(c.Target);
        FLog.Clear();

        EXPECT_FALSE(Qxmutil_ns::CanWriteDirectory(u"linked/setup.exe"));
        EXPECT_TRUE(Logged("Could not write to directory linked/, msg("));
        EXPECT_TRUE(Logged("CanWriteDirectory(NO) linked/setup.exe"));
        // What was planted is neither followed, nor overwritten, nor removed.
        EXPECT_EQ(std::filesystem::symlink_status("linked/WriteTest.qtx").type(), planted);
        if (c.Target) {
            EXPECT_EQ(std::filesystem::exists(c.Target), targetExisted);
            EXPECT_EQ(ReadFileBytes(c.Target), before);
        } else {
            EXPECT_EQ(ReadFileBytes("linked/WriteTest.qtx"), "precious");
        }
    }
}

TEST_F(FileUtilsLogTest, CanWriteDirectoryRefusesWhatIsNoWritableFolder)
{
    WriteFileBytes("plainfile", "x");
    EXPECT_FALSE(Qxmutil_ns::CanWriteDirectory(u"plainfile/setup.exe"));
    EXPECT_EQ(ReadFileBytes("plainfile"), "x");
    EXPECT_TRUE(Logged("Could not write to directory plainfile/, msg("));
    EXPECT_TRUE(Logged("CanWriteDirectory(NO) plainfile/setup.exe"));

    // A folder in the probe's place is not the probe: it stays.
    std::filesystem::create_directories("blocked/WriteTest.qtx");
    EXPECT_FALSE(Qxmutil_ns::CanWriteDirectory(u"blocked/x"));
    EXPECT_TRUE(std::filesystem::is_directory("blocked/WriteTest.qtx"));
}
