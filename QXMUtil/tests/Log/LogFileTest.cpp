/*
 * Runs formatters against real files in the log folder and reads the bytes back. The fixture fixes
 * the clocks, switches the writer thread off through an environment variable and clears old logs,
 * so a save happens only where a test causes it. Messages collect in the formatter's buffer until
 * a save moves them to a file named by base, date, number and process id. The single-threaded
 * tests check that path, its limits and its failures; the last ones let several threads log and
 * save at once and then account for the lines.
 */
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using Platform::UString;
using Qxminfo_ns::TQXMInfoFormatter;

namespace {

// 2024-05-17 14:03:07 UTC; the test main runs in UTC.
constexpr std::int64_t LogTestWallUs = 1715954587'000000;
constexpr std::int64_t LogTestMidnightUs = 1716000000'000000;  // 2024-05-18 02:40 UTC
// The UTF-8 byte order mark. A new log file starts with it, and later saves must not repeat it.
const std::string Bom = "\xEF\xBB\xBF";

// Builds the name a test expects, such as "trace-2024-05-17-0035-" for number 35, followed by the
// process id and ".log". Only the low 16 bits of the id count, written in decimal: 70000 gives
// 4464.
std::string LogFileName(const std::string& base, const std::string& date, int number)
{
    char name[128];
    std::snprintf(name, sizeof(name), "%s-%s-%04d-%04u.log", base.c_str(), date.c_str(), number,
                  Platform::GetCurrentProcessId() & 0xFFFF);
    return name;
}

// Asked anew at each call, because a test can redirect the folder while it runs. File names are
// joined to it directly, so it has to end with a separator.
std::string LogFolderPath()
{
    return Platform::UStringToUtf8(Platform::LogFolder());
}

// The file from offset on; large files are read only where the test looks.
std::string ReadLog(const std::string& name, std::uintmax_t offset = 0)
{
    // Binary, so that the mark and the line ends arrive as they are stored.
    std::ifstream in(LogFolderPath() + name, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(offset));
    std::ostringstream bytes;
    // A file that could not be opened yields an empty string here, not an error.
    bytes << in.rdbuf();
    return bytes.str();
}

// Tests of one process share their folder: each starts without log files.
void RemoveLogFiles()
{
    std::error_code error;
    // With the error argument a missing folder gives an empty range instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(LogFolderPath(), error)) {
        // The whole entry is removed with its contents, since a test also makes a directory with a
        // log's name.
        if (entry.path().extension() == ".log")
            std::filesystem::remove_all(entry.path(), error);
    }
}

bool LogExists(const std::string& name)
{
    return std::filesystem::exists(LogFolderPath() + name);
}

// A log file of the given size, sparse so that 50 MiB cost nothing.
void MakeLog(const std::string& name, std::uintmax_t size)
{
    // Creates or empties the file. The temporary stream closes it at the end of the statement,
    // before the size is set.
    std::ofstream(LogFolderPath() + name, std::ios::binary | std::ios::trunc);
    std::filesystem::resize_file(LogFolderPath() + name, size);
}

// Moves on by one character after a match, so overlapping matches count too: "aa" is found twice
// in "aaa".
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A formatter that logs to "trace" files without a writer thread, so each save happens
// exactly where the test calls it; the clocks are fixed.
class LogFileTest : public testing::Test
{
protected:
    LogFileTest()
        : FClock(5'000'000'000, LogTestWallUs)
        , FClockScope(FClock)
    {
        ::setenv("QXM_INFOFMTR_USEREG", "", 1);
        RemoveLogFiles();
    }

    ~LogFileTest() override
    {
        // The formatter goes first: its end can still write buffered lines, and a file written
        // after the cleanup would be left for the next test.
        FFormatter.reset();
        RemoveLogFiles();
        ::unsetenv("QXM_INFOFMTR_USEREG");
        Platform::SetCommandLine(std::vector<UString>{});
    }

    // The arguments are in place before the formatter is built. On a second call the new formatter
    // is built before the old one is destroyed, so a test that needs the old one gone resets
    // FFormatter first.
    TQXMInfoFormatter& Make(std::initializer_list<UString> arguments)
    {
        SetTestCommandLine(arguments);
        FFormatter = std::make_unique<TQXMInfoFormatter>();
        return *FFormatter;
    }

    TQXMInfoFormatter& MakeTrace() { return Make({u"-file:trace", u"-debug:0x104"}); }

    // The order of the members matters: they are destroyed in reverse, so the formatter goes
    // before the clock scope, and the scope before the clock it refers to.
    Platform::TManualTimeSource FClock;
    Platform::TTimeSourceScope FClockScope;
    Platform::TDebugOutputCapture FCapture;
    std::unique_ptr<TQXMInfoFormatter> FFormatter;
};

}  // namespace

TEST_F(LogFileTest, FirstSaveCreatesTheFileWithAMarkLaterSavesAppend)
{
    TQXMInfoFormatter& formatter = MakeTrace();
    const std::string name = LogFileName("trace", "2024-05-17", 0);
    EXPECT_EQ(Platform::UStringToUtf8(formatter.MakeLogFileName(0)), name);
    formatter.PrintMessage(0x104, u"first \u00E9");
    formatter.SaveStrings();
    const std::string first = ReadLog(name);
    ASSERT_EQ(first.substr(0, 3), Bom);
    EXPECT_NE(first.find("INFO   first \xC3\xA9\n"), std::string::npos);
    // Saved text has to leave the buffer, or the next save would write it again.
    EXPECT_EQ(formatter.LogBuffer(), u"");

    formatter.PrintMessage(0x104, u"second");
    formatter.Flush();  // without a writer thread the caller saves
    const std::string both = ReadLog(name);
    // The earlier bytes still open the file, so the second save neither truncated nor rewrote
    // them. The search for the new line starts behind them.
    EXPECT_EQ(both.substr(0, first.size()), first);
    EXPECT_NE(both.find("INFO   second\n", first.size()), std::string::npos);
    EXPECT_EQ(Count(both, Bom), 1u);
}

TEST_F(LogFileTest, FullBufferSavesWithoutAFlush)
{
    TQXMInfoFormatter& formatter = MakeTrace();
    const UString text(200, u'x');
    const std::string name = LogFileName("trace", "2024-05-17", 0);
    int lines = 0;
    // The bound of 1000 ends the loop if no save comes; the check against 280 then fails instead
    // of the test hanging.
    while (!LogExists(name) && lines < 1000) {
        formatter.PrintMessage(0x104, u"%s", text);
        ++lines;
    }
    // Lines of about 245 characters pass 65,520 after some 267 of them.
    EXPECT_GT(lines, 250);
    EXPECT_LT(lines, 280);
    // The line that sets off the save goes out with it: nothing stays behind, and the file holds
    // as many lines as were logged.
    EXPECT_EQ(formatter.LogBuffer(), u"");
    EXPECT_EQ(Count(ReadLog(name), Platform::UStringToUtf8(text) + "\n"),
              static_cast<std::size_t>(lines));
}

// The limit is kept: a save goes to the next number when its bytes would carry the file past
// 52428800 bytes, and a file that ends exactly at the limit is still appended to.
TEST_F(LogFileTest, SizeLimitDecidesWhetherToAppend)
{
    constexpr std::uintmax_t Limit = 52428800;
    struct TCase
    {
        std::intmax_t AfterSave;  // the old file's size plus the save, against the limit
        int Expected;
    };
    const TCase cases[] = {
        {0, 0},
        {1, 1},
        {-1, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.AfterSave);
        std::filesystem::remove(LogFolderPath() + LogFileName("trace", "2024-05-17", 1));
        // Empty for now: the size it needs depends on the length of the logged line, which is
        // known only once the line is in the buffer.
        MakeLog(LogFileName("trace", "2024-05-17", 0), 0);
        TQXMInfoFormatter& formatter = MakeTrace();
        formatter.PrintMessage(0x104, u"line");
        const std::uintmax_t incoming = Platform::UStringToUtf8(formatter.LogBuffer()).size();
        // With 60 bytes to save and AfterSave 1, the old file gets 52428741 bytes; the save would
        // make it 52428801, one too many, and so goes to number 1. For -1 the cast wraps around,
        // and the unsigned sum still comes out one lower.
        const std::uintmax_t size = Limit - incoming + static_cast<std::uintmax_t>(c.AfterSave);
        std::filesystem::resize_file(LogFolderPath() + LogFileName("trace", "2024-05-17", 0), size);
        formatter.SaveStrings();
        EXPECT_EQ(formatter.LogNumber(), c.Expected);
        // Appended after the old bytes, or a new file with its mark.
        const std::string written =
            ReadLog(LogFileName("trace", "2024-05-17", c.Expected), c.Expected == 0 ? size : 0);
        EXPECT_NE(written.find("INFO   line\n"), std::string::npos);
        // Only the new file starts with a mark; appended bytes begin with the buffered text
        // itself.
        EXPECT_EQ(written.substr(0, 3) == Bom, c.Expected == 1);
        const std::uintmax_t oldSize =
            std::filesystem::file_size(LogFolderPath() + LogFileName("trace", "2024-05-17", 0));
        EXPECT_EQ(oldSize, c.Expected == 1 ? size : size + incoming);
        EXPECT_LE(oldSize, Limit);
        // The old formatter ends before the files are deleted, so the next case starts from an
        // empty folder.
        FFormatter.reset();
        RemoveLogFiles();
    }
}

TEST_F(LogFileTest, NumberAt130DeletesNumbers30To49)
{
    // One byte past the limit, so each of the numbers 0 to 129 is full whatever the save brings,
    // and the first free number is 130.
    for (int number = 0; number < 130; ++number)
        MakeLog(LogFileName("trace", "2024-05-17", number), 52428801);
    // Other base names, days and processes are not ours to delete.
    MakeLog(LogFileName("other", "2024-05-17", 35), 1);
    MakeLog(LogFileName("trace", "2024-05-16", 35), 1);
    TQXMInfoFormatter& formatter = MakeTrace();
    formatter.SaveStrings();
    EXPECT_EQ(formatter.LogNumber(), 130);
    EXPECT_TRUE(LogExists(LogFileName("trace", "2024-05-17", 130)));
    // The save that moves on to 130 deletes nothing yet; number 30 goes with the save after it.
    EXPECT_TRUE(LogExists(LogFileName("trace", "2024-05-17", 30)));

    formatter.PrintMessage(0x104, u"next");
    formatter.SaveStrings();
    for (int number = 0; number <= 130; ++number) {
        SCOPED_TRACE(number);
        // The 20 files from 30 to 49 are gone, while 0 to 29 and 50 to 130 remain.
        EXPECT_EQ(LogExists(LogFileName("trace", "2024-05-17", number)),
                  number < 30 || number > 49);
    }
    EXPECT_TRUE(LogExists(LogFileName("other", "2024-05-17", 35)));
    EXPECT_TRUE(LogExists(LogFileName("trace", "2024-05-16", 35)));
}

TEST_F(LogFileTest, UnreadableFileCountsAsFull)
{
    // A directory under the log's name cannot be written as a file, even by a user whom permission
    // bits would not stop.
    std::filesystem::create_directory(LogFolderPath() + LogFileName("trace", "2024-05-17", 0));
    TQXMInfoFormatter& formatter = MakeTrace();
    formatter.PrintMessage(0x104, u"line");
    formatter.SaveStrings();
    EXPECT_EQ(formatter.LogNumber(), 1);
    EXPECT_NE(ReadLog(LogFileName("trace", "2024-05-17", 1)).find("line\n"), std::string::npos);
}

TEST_F(LogFileTest, AfterMidnightTheNumberGoesOnUnderTheNewDate)
{
    TQXMInfoFormatter& formatter = MakeTrace();
    formatter.PrintMessage(0x104, u"before");
    formatter.SaveStrings();
    FClock.SetWallClockUs(LogTestMidnightUs);
    formatter.PrintMessage(0x104, u"after");
    formatter.SaveStrings();
    // The number stays 0 and only the date in the name changes; the new file gets a mark of its
    // own.
    const std::string today = ReadLog(LogFileName("trace", "2024-05-18", 0));
    EXPECT_EQ(today.substr(0, 3), Bom);
    EXPECT_NE(today.find("after\n"), std::string::npos);
    EXPECT_EQ(ReadLog(LogFileName("trace", "2024-05-17", 0)).find("after"), std::string::npos);
}

TEST_F(LogFileTest, LinesOfAFailedSaveWaitForTheNext)
{
    // Copied into a string, because setenv may invalidate the pointer that getenv returned. The
    // variable has to be set before the test starts.
    const std::string original = std::getenv("QXM_PROGRAM_DIR");
    const std::string program = std::filesystem::current_path().string() + "/prog/";
    std::filesystem::create_directory(program);
    ::setenv("QXM_PROGRAM_DIR", program.c_str(), 1);
    // Stops here if the redirection did not work, since removing the folder below would then not
    // make the save fail.
    ASSERT_EQ(LogFolderPath(), program);
    TQXMInfoFormatter& formatter = MakeTrace();
    formatter.PrintMessage(0x104, u"kept through the failure");
    std::filesystem::remove_all(program);  // the folder goes away after it was chosen
    // Drops what was captured so far, so that the comparison below sees only the output of the two
    // saves.
    FCapture.Clear();
    formatter.SaveStrings();
    formatter.SaveStrings();  // one message for the whole failure
    EXPECT_EQ(FCapture.Lines(),
              std::vector<UString>{u"TQXMInfoFormatter::SaveStrings Unable to write to Log File!"});
    // A failed save must leave its lines in the buffer.
    EXPECT_NE(formatter.LogBuffer().find(u"kept through the failure\n"), UString::npos);

    std::filesystem::create_directory(program);
    formatter.PrintMessage(0x104, u"after");
    formatter.SaveStrings();
    const std::string log = ReadLog(LogFileName("trace", "2024-05-17", 0));
    const std::size_t kept = log.find("kept through the failure\n");
    ASSERT_NE(kept, std::string::npos) << log;
    // The kept line comes before the newer one and, as the next check shows, only once.
    EXPECT_LT(kept, log.find("after\n"));
    EXPECT_EQ(Count(log, "kept through the failure\n"), 1u);
    EXPECT_EQ(formatter.LogBuffer(), u"");
    // The formatter ends while its folder is still the current one. After that the old path
    // returns for the fixture's cleanup and later tests.
    FFormatter.reset();
    ::setenv("QXM_PROGRAM_DIR", original.c_str(), 1);
}

TEST_F(LogFileTest, WithoutBaseNameNothingIsWritten)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    formatter.PrintMessage(0x104, u"to the debugger");
    formatter.Flush();
    formatter.SaveStrings();
    for (const auto& entry : std::filesystem::directory_iterator(LogFolderPath()))
        EXPECT_NE(entry.path().extension(), ".log") << entry.path();
    // An assertion, because back() on an empty list is undefined.
    ASSERT_FALSE(FCapture.Lines().empty());
    EXPECT_NE(FCapture.Lines().back().find(u"to the debugger"), UString::npos);
}

TEST_F(LogFileTest, SavesOfTwoThreadsNeverInterleave)
{
    TQXMInfoFormatter& formatter = MakeTrace();
    constexpr int LinesPerThread = 300;
    const auto writer = [&formatter](const char16_t* who) {
        for (int i = 0; i < LinesPerThread; ++i) {
            formatter.PrintMessage(0x104, u"%s line %04d end", who, i);
            // Without a writer thread each call saves in the calling thread, so the two threads
            // keep meeting in the save.
            formatter.Flush();
        }
    };
    std::thread first(writer, u"first");
    std::thread second(writer, u"second");
    first.join();
    second.join();
    formatter.SaveStrings();
    const std::string log = ReadLog(LogFileName("trace", "2024-05-17", 0));
    // One mark and number 0: the threads shared one file, and neither started it over.
    EXPECT_EQ(Count(log, Bom), 1u);
    EXPECT_EQ(formatter.LogNumber(), 0);
    for (const char* who : {"first", "second"}) {
        for (int i = 0; i < LinesPerThread; ++i) {
            char line[64];
            // Matches from the level word to the line break, so a line torn apart by the other
            // thread's save would not be counted.
            std::snprintf(line, sizeof(line), " INFO   %s line %04d end\n", who, i);
            EXPECT_EQ(Count(log, line), 1u) << line;
        }
    }
}

namespace {

// A clock that moves one microsecond at every look, so that two lines can only carry the
// same stamp when they looked at once.
class TLogFileTickingClock : public Platform::ITimeSource
{
public:
    // fetch_add returns the value before the step, hence the second 1000: the first look reads
    // 5'000'001'000. As the step is atomic, no two threads get the same value.
    std::int64_t MonotonicNs() override { return FTicks.fetch_add(1000) + 1000; }
    // Stands still, so stamps can move on only through the monotonic time.
    std::int64_t WallClockUs() override { return LogTestWallUs; }

private:
    std::atomic<std::int64_t> FTicks{5'000'000'000};
};

}  // namespace

// With the writer thread, eight threads that log faster than it saves (they then save in its
// place): every line reaches the file once, each thread's lines in their order, the stamps in
// the order of the lines, and the last line with the formatter's end.
TEST_F(LogFileTest, ManyThreadsWithTheWriterThreadKeepEveryLineInOrder)
{
    constexpr int Threads = 8;
    constexpr int LinesPerThread = 20'000;
    TLogFileTickingClock ticking;
    const Platform::TTimeSourceScope scope(ticking);
    ::unsetenv("QXM_INFOFMTR_USEREG");
    // Built only after the variable is unset, as this is what gives the formatter its writer
    // thread.
    TQXMInfoFormatter& formatter = MakeTrace();
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&formatter, t] {
            for (int n = 0; n < LinesPerThread; ++n)
                formatter.PrintMessage(0x104, u"thread %d line %d", t, n);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    formatter.PrintMessage(0x104, u"last line");
    // Writes out what is still buffered. It cannot wait for the fixture's destructor: the ticking
    // clock is a local of this test and would be gone by then.
    FFormatter.reset();
    const std::string bytes = ReadLog(LogFileName("trace", "2024-05-17", 0));
    ASSERT_EQ(bytes.substr(0, 3), Bom);
    std::istringstream log(bytes.substr(3));
    // For each thread, the line number that has to come next in the file.
    std::vector<int> next(Threads, 0);
    std::string previousStamp;
    bool last = false;
    for (std::string line; std::getline(log, line);) {
        ASSERT_GE(line.size(), 26u) << line;
        const std::string stamp = line.substr(0, 26);
        // Comparing as text gives the order in time, because the 26 characters have fixed widths
        // and run from year to microsecond.
        ASSERT_LE(previousStamp, stamp) << line;
        previousStamp = stamp;
        last = last || line.find(" INFO   last line") != std::string::npos;
        const std::size_t text = line.find(" INFO   thread ");
        if (text == std::string::npos)
            continue;
        int thread = -1;
        int number = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + text, " INFO   thread %d line %d", &thread, &number),
                  2)
            << line;
        ASSERT_GE(thread, 0);
        ASSERT_LT(thread, Threads);
        // A lost, repeated or swapped line shows up here as a number other than the expected one.
        ASSERT_EQ(number, next[static_cast<std::size_t>(thread)]) << line;
        ++next[static_cast<std::size_t>(thread)];
    }
    // Finds lines missing at the end of a thread's output, which the loop cannot notice.
    EXPECT_EQ(next, std::vector<int>(Threads, LinesPerThread));
    EXPECT_TRUE(last);
}

// Without the writer thread the line that fills the buffer saves once the formatter's lock is
// let go, while other threads save by themselves: no save waits for a thread that waits for
// it, and every line arrives once.
TEST_F(LogFileTest, LinesThatFillTheBufferAndSavesOfOtherThreadsMeetWithoutWaitingForEachOther)
{
    constexpr int Threads = 4;
    constexpr int LinesPerThread = 3'000;
    TQXMInfoFormatter& formatter = MakeTrace();
    // The filler alone comes to 4 * 3,000 * 100 = 1,200,000 characters, over 18 times the 65,520
    // that fill the buffer, so it can fill many times unless the saver empties it first.
    const UString filler(100, u'x');
    std::atomic<bool> logging{true};
    // Saves without a pause, so that the logging threads keep running into a save in progress. If
    // the two waited for each other, the test would hang.
    std::thread saver([&] {
        while (logging.load())
            formatter.SaveStrings();
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        threads.emplace_back([&formatter, &filler, t] {
            for (int n = 0; n < LinesPerThread; ++n)
                formatter.PrintMessage(0x104, u"thread %d line %d %s", t, n, filler);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    // Cleared only after the logging threads have ended, so the saver competes with them to the
    // last line. The save after its join picks up what is left.
    logging.store(false);
    saver.join();
    formatter.SaveStrings();
    const std::string log = ReadLog(LogFileName("trace", "2024-05-17", 0));
    const std::string tail = " " + Platform::UStringToUtf8(filler) + "\n";
    for (int t = 0; t < Threads; ++t) {
        // Each count searches the whole log, so only every 97th line is looked up; the total below
        // covers the rest.
        for (int n = 0; n < LinesPerThread; n += 97) {
            const std::string line =
                "INFO   thread " + std::to_string(t) + " line " + std::to_string(n) + tail;
            EXPECT_EQ(Count(log, line), 1u) << line;
        }
    }
    EXPECT_EQ(Count(log, tail), static_cast<std::size_t>(Threads * LinesPerThread));
}
