/*
 * These tests pin down how a file stream creates, opens, seeks, resizes and transfers, and which
 * message it throws when it cannot. Most of them prepare a file with plain standard streams, work
 * on it through TFileStream in an inner scope, and read the result back with standard streams once
 * that scope has closed the file. That way a fault in the stream cannot hide itself by being made
 * twice. The later tests cover two free functions, one reading the head of a regular file and one
 * writing a new file, and a write at the process's file size limit. File names are relative and
 * some repeat between tests, such as "pipe", which mkfifo refuses to make twice, so tests need a
 * working folder where these names are free.
 */
#include <Platform/Io/FileSizeLimit.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/MemoryStream.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using Platform::EStreamError;
using Platform::TFileStream;
using Platform::TSeekOrigin;
using Platform::UString;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Replaces any earlier content. The local ofstream flushes and closes on return, so the bytes are
// on disk before the caller opens the same file.
void WriteFile(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as empty, just like an empty one, so comparing with an empty
// result does not prove that the file exists.
Bytes ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Goes through WriteBuffer, which throws when it cannot write, so callers need no check of a
// count.
void WriteAll(TFileStream& stream, const Bytes& bytes)
{
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

// Reads from the current position to the end, not the whole file: with size 4 and position 1 it
// returns three bytes. The position must not lie past the end, because the negative difference
// would turn into a huge unsigned size.
Bytes ReadAll(TFileStream& stream)
{
    Bytes bytes(static_cast<std::size_t>(stream.GetSize() - stream.GetPosition()));
    stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    return bytes;
}

// Returns the message of the exception, or the marker "<opened>" if the constructor succeeds, so
// one comparison covers both outcomes. A stream that does open is closed again before the return.
UString OpenError(const UString& fileName, std::uint16_t mode)
{
    try {
        TFileStream stream(fileName, mode);
    } catch (const EStreamError& error) {
        return error.Message();
    }
    return u"<opened>";
}

}  // namespace

TEST(FileStreamTest, CreateWritesAndOpenReadsBack)
{
    {
        // The scope ends before ReadFile looks at the file, so the check sees what a closed stream
        // left behind.
        TFileStream stream(u"created.bin", Platform::fmCreate);
        WriteAll(stream, {1, 2, 3, 4});
        EXPECT_EQ(stream.GetSize(), 4);
        EXPECT_EQ(stream.GetPosition(), 4);
        // A created file is open for reading too.
        stream.SetPosition(1);
        EXPECT_EQ(ReadAll(stream), (Bytes{2, 3, 4}));
        EXPECT_EQ(stream.FileName(), u"created.bin");
    }
    EXPECT_EQ(ReadFile("created.bin"), (Bytes{1, 2, 3, 4}));
    TFileStream stream(u"created.bin", Platform::fmOpenRead | Platform::fmShareDenyNone);
    EXPECT_EQ(stream.GetPosition(), 0);
    EXPECT_EQ(ReadAll(stream), (Bytes{1, 2, 3, 4}));
    std::uint8_t byte = 0;
    // At the end of the file Read answers 0 and does not throw.
    EXPECT_EQ(stream.Read(&byte, 1), 0);
}

// Five old bytes are replaced by one new one. Had the old content survived the creation, the file
// would read 1, 9, 9, 9, 9.
TEST(FileStreamTest, CreateEmptiesAnExistingFile)
{
    WriteFile("existing.bin", {9, 9, 9, 9, 9});
    {
        TFileStream stream(u"existing.bin", Platform::fmCreate | Platform::fmShareExclusive);
        EXPECT_EQ(stream.GetSize(), 0);
        WriteAll(stream, {1});
    }
    EXPECT_EQ(ReadFile("existing.bin"), (Bytes{1}));
}

TEST(FileStreamTest, CreatedFileHasModeOfTheUmask)
{
    // The umask belongs to the whole process, so it is put back before any check can leave the
    // test. 027 takes write from the group and everything from others, which turns 0666 into the
    // expected 0640.
    const mode_t previous = ::umask(027);
    {
        TFileStream stream(u"masked.bin", Platform::fmCreate);
    }
    ::umask(previous);
    struct stat info
    {};
    ASSERT_EQ(::stat("masked.bin", &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(FileStreamTest, OpenForWritingKeepsTheRest)
{
    // Offset and Origin go to Seek before the bytes 7, 7 are written over or after the content 1,
    // 2, 3, 4.
    struct TCase
    {
        const char* Name;
        std::uint16_t Mode;
        std::int64_t Offset;
        TSeekOrigin Origin;
        Bytes Expected;
    };
    // In "middle", -3 from the end of four bytes is offset 1, so the bytes at 1 and 2 change. In
    // "past the end" the position is 4 + 2 = 6; the gap at offsets 4 and 5 reads as zeros and the
    // file grows to eight bytes.
    const TCase cases[] = {
        {"overwrite start", Platform::fmOpenWrite, 0, TSeekOrigin::soBeginning, {7, 7, 3, 4}},
        {"append", Platform::fmOpenReadWrite, 0, TSeekOrigin::soEnd, {1, 2, 3, 4, 7, 7}},
        {"append, write only",
         Platform::fmOpenWrite | Platform::fmShareDenyWrite,
         0,
         TSeekOrigin::soEnd,
         {1, 2, 3, 4, 7, 7}},
        {"middle",
         Platform::fmOpenReadWrite | Platform::fmShareDenyRead,
         -3,
         TSeekOrigin::soEnd,
         {1, 7, 7, 4}},
        {"past the end", Platform::fmOpenWrite, 2, TSeekOrigin::soEnd, {1, 2, 3, 4, 0, 0, 7, 7}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts from a fresh file, so no row depends on the one before.
        WriteFile("open.bin", {1, 2, 3, 4});
        {
            TFileStream stream(u"open.bin", c.Mode);
            EXPECT_GE(stream.Seek(c.Offset, c.Origin), 0);
            WriteAll(stream, {7, 7});
        }
        EXPECT_EQ(ReadFile("open.bin"), c.Expected);
    }
}

// A refused seek must leave the position alone. From position 2, a step of -3 would reach -1, and
// -4 from the end of three bytes would too; both answer -1 and the position stays 2, which the
// following relative seek to 1 confirms.
TEST(FileStreamTest, SeekBeforeTheStartAnswersMinusOneAndStays)
{
    WriteFile("seek.bin", {1, 2, 3});
    TFileStream stream(u"seek.bin", Platform::fmOpenRead);
    EXPECT_EQ(stream.Seek(2, TSeekOrigin::soBeginning), 2);
    EXPECT_EQ(stream.Seek(-3, TSeekOrigin::soCurrent), -1);
    EXPECT_EQ(stream.Seek(-4, TSeekOrigin::soEnd), -1);
    EXPECT_EQ(stream.GetPosition(), 2);
    EXPECT_EQ(stream.Seek(-1, TSeekOrigin::soCurrent), 1);
    // Seeking past the end is allowed: 3 + 5 gives 8. The size stays 3, since only a write there
    // would extend the file.
    EXPECT_EQ(stream.Seek(5, TSeekOrigin::soEnd), 8);
    EXPECT_EQ(stream.GetSize(), 3);
}

TEST(FileStreamTest, SetSizeTruncatesOrExtendsAndClampsThePosition)
{
    struct TCase
    {
        std::int64_t Position;
        std::int64_t NewSize;
        Bytes Expected;
        std::int64_t ExpectedPosition;
    };
    // The position changes only if it would lie past the new end: position 4 with new size 2
    // becomes 2, while position 2 with new size 6 stays. Bytes gained by extending are zeros.
    const TCase cases[] = {
        {1, 2, {1, 2}, 1},
        {4, 2, {1, 2}, 2},
        {2, 6, {1, 2, 3, 4, 0, 0}, 2},
        {4, 0, {}, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "position " << c.Position << ", size " << c.NewSize);
        WriteFile("size.bin", {1, 2, 3, 4});
        {
            TFileStream stream(u"size.bin", Platform::fmOpenReadWrite);
            stream.SetPosition(c.Position);
            stream.SetSize(c.NewSize);
            EXPECT_EQ(stream.GetSize(), c.NewSize);
            EXPECT_EQ(stream.GetPosition(), c.ExpectedPosition);
        }
        EXPECT_EQ(ReadFile("size.bin"), c.Expected);
    }
}

// The message must carry both the file name and the system's reason, and the failed call must
// leave the size at 2.
TEST(FileStreamTest, SetSizeOfAReadOnlyFileThrowsNamingIt)
{
    WriteFile("readonly.bin", {1, 2});
    TFileStream stream(u"readonly.bin", Platform::fmOpenRead);
    try {
        stream.SetSize(0);
        // FAIL records the failure and returns from the test, so the lines after the catch block
        // run only if the exception came.
        FAIL() << "no exception";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(),
                  u"Cannot change the size of file \"readonly.bin\". Invalid argument");
    }
    EXPECT_EQ(stream.GetSize(), 2);
}

// Read and Write report a transfer that the open mode forbids by answering 0, while ReadBuffer and
// WriteBuffer turn the same shortfall into an exception. Their messages are general and do not
// name the file.
TEST(FileStreamTest, TransfersAgainstTheAccessModeFail)
{
    WriteFile("access.bin", {1, 2});
    {
        TFileStream stream(u"access.bin", Platform::fmOpenRead);
        const std::uint8_t byte = 5;
        EXPECT_EQ(stream.Write(&byte, 1), 0);
        try {
            stream.WriteBuffer(&byte, 1);
            FAIL() << "no exception";
        } catch (const EStreamError& error) {
            EXPECT_EQ(error.Message(), u"Stream write error");
        }
    }
    {
        TFileStream stream(u"access.bin", Platform::fmOpenWrite);
        std::uint8_t byte = 0;
        EXPECT_EQ(stream.Read(&byte, 1), 0);
        try {
            stream.ReadBuffer(&byte, 1);
            FAIL() << "no exception";
        } catch (const EStreamError& error) {
            EXPECT_EQ(error.Message(), u"Stream read error");
        }
    }
    EXPECT_EQ(ReadFile("access.bin"), (Bytes{1, 2}));
}

// The first words follow the mode, "Cannot create" for fmCreate and "Cannot open" otherwise, and
// the last part gives the reason.
TEST(FileStreamTest, OpenFailuresNameTheFileAndTheReason)
{
    std::filesystem::create_directory("folder");
    WriteFile("plain.bin", {1});
    // Opening a FIFO for reading would wait for a writer for ever.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    std::filesystem::create_symlink("pipe", "link-to-pipe");
    struct TCase
    {
        const char16_t* FileName;
        std::uint16_t Mode;
        const char16_t* Expected;
    };
    // Linux lets a plain open for reading succeed on a directory, so the "folder" row under
    // fmOpenRead needs a check of its own in the stream. The "link-to-pipe" row shows that the
    // kind of the link's target counts, not that of the link. Mode 0x0003 is refused although
    // plain.bin exists, so that reason comes from the mode.
    const TCase cases[] = {
        {u"absent.bin", Platform::fmOpenRead,
         u"Cannot open file \"absent.bin\". No such file or directory"},
        {u"absent.bin", Platform::fmOpenReadWrite,
         u"Cannot open file \"absent.bin\". No such file or directory"},
        {u"folder", Platform::fmOpenRead, u"Cannot open file \"folder\". Is a directory"},
        {u"folder", Platform::fmOpenWrite, u"Cannot open file \"folder\". Is a directory"},
        {u"folder", Platform::fmCreate, u"Cannot create file \"folder\". Is a directory"},
        {u"absent/new.bin", Platform::fmCreate,
         u"Cannot create file \"absent/new.bin\". No such file or directory"},
        {u"plain.bin/new.bin", Platform::fmCreate,
         u"Cannot create file \"plain.bin/new.bin\". Not a directory"},
        {u"", Platform::fmOpenRead, u"Cannot open file \"\". No such file or directory"},
        {u"plain.bin", 0x0003, u"Cannot open file \"plain.bin\". Invalid argument"},
        {u"pipe", Platform::fmOpenRead, u"Cannot open file \"pipe\". Not a regular file"},
        {u"pipe", Platform::fmOpenWrite, u"Cannot open file \"pipe\". Not a regular file"},
        {u"pipe", Platform::fmOpenReadWrite, u"Cannot open file \"pipe\". Not a regular file"},
        {u"pipe", Platform::fmCreate, u"Cannot create file \"pipe\". Not a regular file"},
        {u"link-to-pipe", Platform::fmOpenRead,
         u"Cannot open file \"link-to-pipe\". Not a regular file"},
        {u"/dev/null", Platform::fmOpenReadWrite,
         u"Cannot open file \"/dev/null\". Not a regular file"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Platform::UStringToUtf8(c.FileName));
        EXPECT_EQ(OpenError(c.FileName, c.Mode), UString(c.Expected));
    }
    // Opening for reading and writing must not create the absent file as a side effect.
    EXPECT_FALSE(std::filesystem::exists("absent.bin"));
}

TEST(FileStreamTest, NameWithANulIsRefusedRatherThanCut)
{
    WriteFile("cut", {1});
    // The length has to be given, because a constructor that takes only the pointer would stop at
    // the zero after "cut". The eight characters include that zero.
    const UString name(u"cut\0.bin", 8);
    // With a start position of 0, rfind tests for a prefix. A name cut at the zero would have
    // opened the existing file "cut" and returned "<opened>" instead.
    EXPECT_EQ(OpenError(name, Platform::fmOpenRead).rfind(u"Cannot open file \"cut", 0), 0u);
    EXPECT_EQ(ReadFile("cut"), (Bytes{1}));
}

TEST(FileStreamTest, NamesAreUtf8OnDisk)
{
    const UString name = u"Gr\u00FC\u00DFe \u65E5\u672C.bin";
    {
        TFileStream stream(name, Platform::fmCreate);
        WriteAll(stream, {0x42});
    }
    // The expected name is spelled as UTF-8 bytes, for example C3 BC for U+00FC. The literal is
    // split before the "e" because a hex escape would otherwise take that letter as another digit.
    EXPECT_EQ(ReadFile("Gr\xC3\xBC\xC3\x9F"
                       "e \xE6\x97\xA5\xE6\x9C\xAC.bin"),
              (Bytes{0x42}));
    TFileStream stream(name, Platform::fmOpenRead);
    EXPECT_EQ(ReadAll(stream), (Bytes{0x42}));
}

// The close-on-exec flag keeps the descriptor out of programs that this process starts.
TEST(FileStreamTest, HandleIsPrivateToTheProcessAndClosesWithTheStream)
{
    int handle = -1;
    {
        TFileStream stream(u"handle.bin", Platform::fmCreate);
        handle = stream.Handle();
        const int flags = ::fcntl(handle, F_GETFD);
        ASSERT_GE(flags, 0);
        EXPECT_TRUE(flags & FD_CLOEXEC);
    }
    // Cleared so that EBADF can only come from the next call. Nothing may open a file between the
    // end of the scope and that call, since the system hands out the lowest free descriptor again.
    errno = 0;
    EXPECT_EQ(::fcntl(handle, F_GETFD), -1);
    EXPECT_EQ(errno, EBADF);
}

TEST(FileStreamTest, CopiesToAndFromMemoryStreams)
{
    Bytes data(300000);
    // Mixing in i >> 9 makes neighbouring 512-byte blocks differ: index 0 gives 0 and index 512
    // gives 1. A block copied twice or in the wrong order would therefore show.
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<std::uint8_t>(i ^ (i >> 9));
    Platform::TMemoryStream memory;
    memory.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    {
        TFileStream file(u"copy.bin", Platform::fmCreate);
        // The memory stream stands at its end after the write, yet all 300000 bytes arrive: a
        // count of 0 asks for the whole source from its start.
        EXPECT_EQ(file.CopyFrom(memory, 0), 300000);
    }
    EXPECT_EQ(ReadFile("copy.bin"), data);
    TFileStream file(u"copy.bin", Platform::fmOpenRead);
    // Starting at 100000 would yield only 200000 bytes, so the full count below shows that
    // CopyFrom rewinds the source.
    file.SetPosition(100000);
    Platform::TMemoryStream back;
    EXPECT_EQ(back.CopyFrom(file, 0), 300000);
    EXPECT_EQ(back.GetSize(), 300000);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), back.Memory()));
}

TEST(ReadRegularFileHeadTest, ReadsRegularFilesOnlyAndNeverWaits)
{
    WriteFile("six.bin", {1, 2, 3, 4, 5, 6});
    WriteFile("two.bin", {7, 8});
    WriteFile("empty.bin", {});
    std::filesystem::create_symlink("six.bin", "link.bin");
    std::filesystem::create_directory("folder");
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    std::filesystem::create_symlink("pipe", "pipe link");
    // Got is the number of bytes read, 0 for an empty file and -1 for an entry that is missing or
    // not a regular file.
    struct TCase
    {
        const char* Name;
        std::int64_t Got;
        Bytes Head;
    };
    const TCase cases[] = {
        {"six.bin", 4, {1, 2, 3, 4}},
        {"two.bin", 2, {7, 8}},
        {"empty.bin", 0, {}},
        {"link.bin", 4, {1, 2, 3, 4}},
        {"missing.bin", -1, {}},
        {"folder", -1, {}},
        // Opening these for reading would wait for a writer that never comes.
        {"pipe", -1, {}},
        {"pipe link", -1, {}},
        {"/dev/null", -1, {}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::uint8_t head[4] = {};
        const std::int64_t got =
            Platform::ReadRegularFileHead(Platform::Utf8ToUString(c.Name), head, 4);
        // Must be an ASSERT, because got serves as the length of a range in head on the next line.
        ASSERT_EQ(got, c.Got);
        // The maximum with 0 turns the answer -1 into an empty range, so refused entries compare
        // equal to an empty Head.
        EXPECT_EQ(Bytes(head, head + std::max<std::int64_t>(got, 0)), c.Head);
    }
}

// Any existing entry under the name must stop the write, even a link whose target is missing.
// Following "dangling.bin" would create "absent.bin", which the last check rules out.
TEST(WriteNewFileTest, CreatesOnlyWhatIsNotThere)
{
    Platform::WriteNewFile(u"new.bin", Bytes{1, 2, 3});
    EXPECT_EQ(ReadFile("new.bin"), (Bytes{1, 2, 3}));

    WriteFile("target.bin", {9, 9});
    std::filesystem::create_symlink("target.bin", "link.bin");
    std::filesystem::create_symlink("absent.bin", "dangling.bin");
    std::filesystem::create_directory("folder");
    for (const char* name : {"new.bin", "link.bin", "dangling.bin", "folder"}) {
        SCOPED_TRACE(name);
        // symlink_status looks at the entry itself, so a link that was replaced by a file would
        // show as a changed type.
        const auto type = std::filesystem::symlink_status(name).type();
        try {
            Platform::WriteNewFile(Platform::Utf8ToUString(name), Bytes{4, 5});
            // Unlike FAIL, ADD_FAILURE does not return, so the remaining names are still tried.
            ADD_FAILURE() << "an existing entry was written";
        } catch (const EStreamError& error) {
            EXPECT_EQ(error.Message(), u"Cannot create file \"" + Platform::Utf8ToUString(name)
                                           + u"\". File exists");
        }
        EXPECT_EQ(std::filesystem::symlink_status(name).type(), type);
    }
    EXPECT_EQ(ReadFile("new.bin"), (Bytes{1, 2, 3}));
    EXPECT_EQ(ReadFile("target.bin"), (Bytes{9, 9}));
    EXPECT_FALSE(std::filesystem::exists("absent.bin"));
}

// A write at the size limit raises SIGXFSZ, which by default ends the process; with the signal
// ignored, write fails with EFBIG instead. EXPECT_EXIT runs the lambda in a child process, so
// neither the signal setting nor the lowered limit reaches other tests.
TEST(FileStreamDeathTest, WithTheFileSizeSignalIgnoredAWritePastTheLimitFails)
{
    const std::string path =
        (std::filesystem::temp_directory_path() / ("qxm-fsize-" + std::to_string(::getpid())))
            .string();
    const auto writePastTheLimit = [&path] {
        Platform::IgnoreFileSizeSignal();
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        // Of the 4096 bytes offered, the first write can place 1024. The second starts at the
        // limit, can place none and returns -1.
        limit.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        const int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::vector<char> bytes(4096, 'x');
        // The first write takes what fits; the next one fails as on a full disk.
        const ssize_t first = ::write(file, bytes.data(), bytes.size());
        const ssize_t second = ::write(file, bytes.data(), bytes.size());
        // The exit code is the child's whole report: 0 only if both writes behaved as expected.
        // _Exit skips destructors and exit handlers, which belong to the parent's test run.
        std::_Exit(first == 1024 && second == -1 && errno == EFBIG ? 0 : 1);
    };
    EXPECT_EXIT(writePastTheLimit(), testing::ExitedWithCode(0), "");
    // Done by the parent, since the child leaves without cleaning up.
    std::filesystem::remove(path);
}
