#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/Io/FileSizeLimit.h>
#include <Platform/Io/IoFault.h>
#include <Platform/System/Folders.h>
#include <Platform/Text/Encoding.h>
#include <Platform/Text/Format.h>
#include <QXMUtil/Log/LogFileWriter.h>
#include <QXMUtil/TestSupport/Fifo.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using Platform::UString;
using Qxminfo_ns::TLogFileWriter;

namespace {

namespace fs = std::filesystem;

// The log files of a base name in number order, their text without the byte-order mark.
std::vector<std::string> LogFiles(const std::string& base)
{
    std::map<std::string, std::string> byName;
    for (const auto& entry :
         fs::directory_iterator(Platform::UStringToUtf8(Platform::LogFolder()))) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(base + "-", 0) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string content = text.str();
        if (content.rfind("\xEF\xBB\xBF", 0) == 0)
            content.erase(0, 3);
        byName[name] = content;
    }
    std::vector<std::string> files;
    for (auto& [name, content] : byName)
        files.push_back(std::move(content));
    return files;
}

// Every line "<stamp> T<thread> <n>" of every file, checked to arrive once, whole and in
// each thread's order.
void ExpectEveryLineOnceInOrder(const std::vector<std::string>& files, int threads, int lines)
{
    std::vector<int> next(static_cast<std::size_t>(threads), 0);
    std::size_t total = 0;
    for (const std::string& file : files) {
        std::istringstream in(file);
        for (std::string line; std::getline(in, line);) {
            ++total;
            int thread = -1;
            int number = -1;
            char extra = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "stamp T%d %d%c", &thread, &number, &extra), 2)
                << "torn or foreign line: " << line;
            ASSERT_GE(thread, 0);
            ASSERT_LT(thread, threads);
            ASSERT_EQ(number, next[static_cast<std::size_t>(thread)]) << line;
            ++next[static_cast<std::size_t>(thread)];
        }
    }
    EXPECT_EQ(total, static_cast<std::size_t>(threads) * static_cast<std::size_t>(lines));
}

// How the logging threads treat a writer thread that falls behind: not at all (only the
// writer thread saves), by saving when no other save runs, or by also waiting for one.
enum class TCatchUp
{
    cuNone,
    cuWhenFree,
    cuWaiting
};

void LogFromThreads(TLogFileWriter& writer,
                    int threads,
                    int lines,
                    TCatchUp catchUp = TCatchUp::cuNone)
{
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&writer, t, lines, catchUp] {
            for (int n = 0; n < lines; ++n) {
                writer.AppendLine(Platform::Format(u"stamp T%d %d", t, n));
                if (catchUp != TCatchUp::cuNone)
                    writer.SaveWhenBehind(catchUp == TCatchUp::cuWaiting);
            }
        });
    }
    for (std::thread& worker : workers)
        worker.join();
}

}  // namespace

TEST(LogFileWriterTest, ManyThreadsLoseNoLineAndTearNone)
{
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(u"threads");
    writer.StartThread();
    LogFromThreads(writer, 8, 100'000);
    writer.StopThread();
    const std::vector<std::string> files = LogFiles("threads");
    ASSERT_EQ(files.size(), 1u);
    ExpectEveryLineOnceInOrder(files, 8, 100'000);
}

// Logging threads that save in place of a writer thread left behind keep every line once, in
// each thread's order, alone or together with the writer thread and with each other, also
// across the rollover to the next file.
TEST(LogFileWriterTest, ThreadsThatSaveForTheWriterThreadLoseNoLineAndTearNone)
{
    const struct
    {
        const char* Base;
        TCatchUp CatchUp;
        std::int64_t MaxFileSize;
    } cases[] = {
        {"whenfree", TCatchUp::cuWhenFree, Qxminfo_ns::MaxLogFileSize},
        {"waiting", TCatchUp::cuWaiting, Qxminfo_ns::MaxLogFileSize},
        {"waitingrollover", TCatchUp::cuWaiting, 1024 * 1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Base);
        TLogFileWriter writer(Platform::TEncoding::UTF8());
        writer.SetBaseName(Platform::Utf8ToUString(c.Base));
        writer.SetMaxFileSize(c.MaxFileSize);
        writer.StartThread();
        LogFromThreads(writer, 8, 100'000, c.CatchUp);
        writer.StopThread();
        EXPECT_EQ(writer.Buffer(), u"");
        const std::vector<std::string> files = LogFiles(c.Base);
        ASSERT_EQ(files.size() > 1, c.MaxFileSize < Qxminfo_ns::MaxLogFileSize);
        EXPECT_EQ(writer.LogNumber(), static_cast<std::int32_t>(files.size()) - 1);
        ExpectEveryLineOnceInOrder(files, 8, 100'000);
    }
}

TEST(LogFileWriterTest, RolloverAtTheSizeLimitLosesNoLine)
{
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(u"rollover");
    writer.SetMaxFileSize(256 * 1024);
    writer.StartThread();
    LogFromThreads(writer, 8, 20'000);
    writer.StopThread();
    const std::vector<std::string> files = LogFiles("rollover");
    EXPECT_GT(files.size(), 3u);
    EXPECT_EQ(writer.LogNumber(), static_cast<std::int32_t>(files.size()) - 1);
    ExpectEveryLineOnceInOrder(files, 8, 20'000);
}

TEST(LogFileWriterTest, UnwritableFolderKeepsTheNewestLinesAndCountsTheRest)
{
    // A regular file where the log folder would be: no save can work.
    const char* program = std::getenv("QXM_PROGRAM_DIR");
    ASSERT_NE(program, nullptr);
    const std::string saved = program;
    const std::string blocked = fs::current_path().string() + "/blocked";
    std::ofstream(blocked) << "not a folder";
    ::setenv("QXM_PROGRAM_DIR", blocked.c_str(), 1);
    ::setenv("XDG_STATE_HOME", blocked.c_str(), 1);

    Platform::TDebugOutputCapture capture;
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(u"blocked");
    writer.SetMaxRetainedSize(100);
    for (int n = 0; n < 30; ++n) {
        writer.AppendLine(Platform::Format(u"stamp T0 %d", n));  // 12 or 13 characters
        writer.SaveStrings();
    }
    EXPECT_EQ(capture.Lines(),
              std::vector<UString>{u"TQXMInfoFormatter::SaveStrings Unable to write to Log File!"});
    const UString kept = writer.Buffer();
    EXPECT_LE(kept.size(), 100u);
    EXPECT_EQ(kept.rfind(u"stamp T0 ", 0), 0u);  // whole lines only
    EXPECT_NE(kept.find(u"stamp T0 29\n"), UString::npos);

    ::setenv("QXM_PROGRAM_DIR", saved.c_str(), 1);
    capture.Clear();
    writer.SaveStrings();
    const std::size_t keptLines =
        static_cast<std::size_t>(std::count(kept.begin(), kept.end(), u'\n'));
    EXPECT_EQ(capture.Lines(),
              std::vector<UString>{Platform::Format(
                  u"TQXMInfoFormatter::SaveStrings %llu lines were lost while the log file could "
                  u"not be written",
                  static_cast<unsigned long long>(30 - keptLines))});
    const std::vector<std::string> files = LogFiles("blocked");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0], Platform::UStringToUtf8(kept));
    capture.Clear();
    writer.AppendLine(u"stamp T0 30");
    writer.SaveStrings();
    EXPECT_TRUE(capture.Lines().empty());  // the count is told once
}

namespace {

struct TFullDiskCase
{
    const char* Base;
    const Platform::TEncoding& Encoding;
    // Characters the writer keeps while the file takes not all of them.
    std::size_t Retained;
};

void PrintTo(const TFullDiskCase& c, std::ostream* out)
{
    *out << c.Base;
}

// Lines of one width, so that the room on the "disk" is counted in lines. In UTF-16 the two
// last characters hold the bytes of a line break across them (41 0A 00 01).
UString FullDiskLine(int number)
{
    return Platform::Format(u"stamp T0 %03d \u0A41\u0100", number);
}

UString FullDiskLines(int from, int to)
{
    UString lines;
    for (int n = from; n < to; ++n)
        lines += FullDiskLine(n) + u"\n";
    return lines;
}

// The text of the only log file of a base name, without its byte-order mark.
UString LogText(const std::string& base, const Platform::TEncoding& encoding)
{
    std::vector<std::string> files;
    for (const auto& entry :
         fs::directory_iterator(Platform::UStringToUtf8(Platform::LogFolder()))) {
        if (entry.path().filename().string().rfind(base + "-", 0) != 0)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        files.push_back(text.str());
    }
    if (files.size() != 1) {
        ADD_FAILURE() << files.size() << " log files of " << base;
        return {};
    }
    const std::size_t mark = encoding.GetPreamble().size();
    EXPECT_GE(files[0].size(), mark);
    return encoding.GetString(std::string_view(files[0]).substr(mark));
}

class LogFileWriterFullDiskTest : public testing::TestWithParam<TFullDiskCase>
{};

}  // namespace

TEST_P(LogFileWriterFullDiskTest, SavesTheWholeLinesThatFitAndTheRestOnceThereIsRoom)
{
    const TFullDiskCase& c = GetParam();
    Platform::TDebugOutputCapture capture;
    TLogFileWriter writer(c.Encoding);
    writer.SetBaseName(Platform::Utf8ToUString(c.Base));
    writer.SetMaxRetainedSize(c.Retained);
    writer.AppendLine(FullDiskLine(0));
    writer.SaveStrings();
    ASSERT_EQ(LogText(c.Base, c.Encoding), FullDiskLines(0, 1));
    const UString path = Platform::LogFolder() + writer.MakeLogFileName(0);
    const std::uint64_t first = static_cast<std::uint64_t>(Qxminfo_ns::LogFileSize(path));
    const std::uint64_t line = c.Encoding.GetBytes(FullDiskLines(0, 1)).size();
    {
        // Room for four more lines and most of a fifth: the write stops inside that one.
        const Platform::TFileSizeLimit disk(first + 4 * line + line - 2);
        for (int n = 1; n < 20; ++n)
            writer.AppendLine(FullDiskLine(n));
        writer.SaveStrings();
        EXPECT_EQ(LogText(c.Base, c.Encoding), FullDiskLines(0, 5));
        // A disk that stays full takes nothing more, and the lines wait.
        for (int n = 20; n < 40; ++n)
            writer.AppendLine(FullDiskLine(n));
        writer.SaveStrings();
        EXPECT_EQ(LogText(c.Base, c.Encoding), FullDiskLines(0, 5));
    }
    const UString waiting = writer.Buffer();
    const int kept = static_cast<int>(std::count(waiting.begin(), waiting.end(), u'\n'));
    EXPECT_EQ(waiting, FullDiskLines(40 - kept, 40));  // the newest lines, whole
    EXPECT_LE(waiting.size(), c.Retained);
    EXPECT_EQ(capture.Lines(),
              std::vector<UString>{u"TQXMInfoFormatter::SaveStrings Unable to write to Log File!"});

    capture.Clear();
    writer.SaveStrings();
    EXPECT_EQ(LogText(c.Base, c.Encoding), FullDiskLines(0, 5) + FullDiskLines(40 - kept, 40));
    std::vector<UString> reported;
    if (kept < 35)
        reported.push_back(Platform::Format(
            u"TQXMInfoFormatter::SaveStrings %llu lines were lost while the log file could not "
            u"be written",
            static_cast<unsigned long long>(35 - kept)));
    EXPECT_EQ(capture.Lines(), reported);
    EXPECT_EQ(writer.Buffer(), u"");

    capture.Clear();
    writer.AppendLine(FullDiskLine(40));
    writer.SaveStrings();
    EXPECT_EQ(LogText(c.Base, c.Encoding),
              FullDiskLines(0, 5) + FullDiskLines(40 - kept, 40) + FullDiskLines(40, 41));
    EXPECT_TRUE(capture.Lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    LogFileWriterFullDiskTest,
    testing::Values(
        // Every waiting line fits the backlog: none is lost.
        TFullDiskCase{"fullutf8", Platform::TEncoding::UTF8(), 100'000},
        // Six lines of fifteen characters fit: the older ones go, and their count is told.
        TFullDiskCase{"dropsutf8", Platform::TEncoding::UTF8(), 100},
        TFullDiskCase{"fullutf16", Platform::TEncoding::Unicode(), 100'000},
        TFullDiskCase{"dropsutf16", Platform::TEncoding::Unicode(), 100}),
    [](const testing::TestParamInfo<TFullDiskCase>& row) { return row.param.Base; });

TEST(LogFileWriterTest, ALongBaseNameIsCutSoThatFilesCanBeMade)
{
    // 300 characters, some of them two bytes wide: the cut falls on a character's start.
    UString base(150, u'a');
    base += UString(150, u'\u00E9');
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(base);
    const std::string kept = Platform::UStringToUtf8(writer.BaseName());
    EXPECT_EQ(kept, std::string(150, 'a') + Platform::UStringToUtf8(UString(25, u'\u00E9')));
    writer.AppendLine(u"stamp T0 0");
    writer.SaveStrings();
    EXPECT_EQ(LogFiles(kept), std::vector<std::string>{"stamp T0 0\n"});
}

TEST(LogFileWriterTest, AFifoAtTheFileNameIsPassedOver)
{
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(u"fifo");
    const std::string first =
        Platform::UStringToUtf8(Platform::LogFolder() + writer.MakeLogFileName(0));
    // Opening it would wait for a reader for ever; the writer goes on to the next number.
    ASSERT_TRUE(Testing::MakeFifo(first));
    writer.AppendLine(u"stamp T0 0");
    writer.SaveStrings();
    EXPECT_EQ(writer.LogNumber(), 1);
    EXPECT_EQ(Platform::UStringToUtf8(writer.Buffer()), "");
    fs::remove(first);
    EXPECT_EQ(LogFiles("fifo"), std::vector<std::string>{"stamp T0 0\n"});
}

namespace {

// A clock that stands still and counts the looks at the date: each save that goes as far as
// naming its file looks once.
class TDateCountingClock : public Platform::ITimeSource
{
public:
    std::int64_t MonotonicNs() override { return 1'000'000'000; }
    std::int64_t WallClockUs() override
    {
        Looks.fetch_add(1);
        return 1'715'904'000'000'000;
    }
    std::atomic<int> Looks{0};
};

// A clock whose date cannot be had, as when memory runs out while a save names its file.
class TDatelessClock : public Platform::ITimeSource
{
public:
    std::int64_t MonotonicNs() override { return 1'000'000'000; }
    std::int64_t WallClockUs() override { throw std::runtime_error("no date"); }
};

}  // namespace

// While the disk is full a save fails and puts its lines back: these are no sign of a writer
// thread left behind, so the logging threads do not try a save of their own at every line.
TEST(LogFileWriterTest, LinesPutBackByAFailedSaveDoNotMakeEveryLineSave)
{
    TDateCountingClock clock;
    const Platform::TTimeSourceScope scope(clock);
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(u"diskfull");
    writer.StartThread();
    int next = 0;
    const auto log = [&writer, &next](int lines) {
        for (int n = 0; n < lines; ++n) {
            writer.AppendLine(Platform::Format(u"stamp T0 %d", next++));
            writer.SaveWhenBehind(true);
        }
    };
    log(1);
    writer.SaveStrings();
    {
        const std::vector<std::string> files = LogFiles("diskfull");
        ASSERT_EQ(files.size(), 1u);
        // Not one more byte fits.
        const Platform::TFileSizeLimit disk(3 + files[0].size());
        log(20'000);  // some 300000 characters: the buffer passes every size, saves fail
        const int before = clock.Looks.load();
        log(2'000);
        EXPECT_LT(clock.Looks.load() - before, 10);
    }
    writer.StopThread();
    ExpectEveryLineOnceInOrder(LogFiles("diskfull"), 1, next);
}

// A save made by a logging thread that throws on its way keeps the lines it took and lets go
// of the save lock, so that the next save, on any thread, writes them.
TEST(LogFileWriterTest, ASaveThatThrowsForALoggingThreadKeepsItsLinesAndFreesTheSaveLock)
{
    constexpr int Lines = 10'000;  // some 140000 characters: a save is due
    Platform::TCriticalSection lineLock;
    auto writer = std::make_unique<TLogFileWriter>(Platform::TEncoding::UTF8(), &lineLock);
    writer->SetBaseName(u"dateless");
    for (int n = 0; n < Lines; ++n) {
        lineLock.Enter();
        writer->AppendLine(Platform::Format(u"stamp T0 %d", n));
        lineLock.Leave();
    }
    bool threw = false;
    {
        TDatelessClock dateless;
        const Platform::TTimeSourceScope scope(dateless);
        std::thread logger([&] {
            try {
                writer->SaveWhenBehind(true);
            } catch (...) {
                threw = true;
            }
        });
        logger.join();
    }
    EXPECT_FALSE(threw);
    // A save lock left taken would hold the next save for ever: it gets a while, then the
    // writer is given up rather than destroyed under the waiting thread.
    const auto saved = std::make_shared<std::atomic<bool>>(false);
    std::thread([raw = writer.get(), saved] {
        raw->SaveStrings();
        saved->store(true);
    }).detach();
    for (int i = 0; i < 500 && !saved->load(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!saved->load()) {
        (void)writer.release();
        FAIL() << "the save lock stayed taken";
    }
    ExpectEveryLineOnceInOrder(LogFiles("dateless"), 1, Lines);
}

namespace {

struct TFailedSaveCase
{
    const char* Base;
    Platform::TIoFaultOp Op;
    int Error;
};

void PrintTo(const TFailedSaveCase& c, std::ostream* out)
{
    *out << c.Base;
}

class LogFileWriterFailedSaveTest : public testing::TestWithParam<TFailedSaveCase>
{
protected:
    ~LogFileWriterFailedSaveTest() override { Platform::DisarmIoFault(); }
};

}  // namespace

// A save that the disk refuses (full, or the file not to be opened) keeps what fits of its
// lines; once the disk takes writes again, the next save goes on with the next whole line,
// tells how many lines were lost, and every later line reaches the file.
TEST_P(LogFileWriterFailedSaveTest, TheLogGoesOnWithTheNextWholeLineAndCountsTheLostOnes)
{
    const TFailedSaveCase& c = GetParam();
    Platform::TDebugOutputCapture capture;
    TLogFileWriter writer(Platform::TEncoding::UTF8());
    writer.SetBaseName(Platform::Utf8ToUString(c.Base));
    // Room for the three newest lines of 12 characters while no save works.
    writer.SetMaxRetainedSize(40);
    writer.AppendLine(u"stamp T0 00");
    writer.SaveStrings();

    Platform::ArmIoFault(c.Op, 1, c.Error);
    for (int n = 1; n < 10; ++n)
        writer.AppendLine(Platform::Format(u"stamp T0 %02d", n));
    writer.SaveStrings();
    ASSERT_TRUE(Platform::IoFaultStruck());
    EXPECT_EQ(writer.Buffer(), u"stamp T0 07\nstamp T0 08\nstamp T0 09\n");
    EXPECT_EQ(capture.Lines(),
              std::vector<UString>{u"TQXMInfoFormatter::SaveStrings Unable to write to Log File!"});

    capture.Clear();
    std::string expected = "stamp T0 00\nstamp T0 07\nstamp T0 08\nstamp T0 09\n";
    for (int n = 10; n < 110; ++n) {
        const UString line = Platform::Format(u"stamp T0 %02d", n);
        writer.AppendLine(line);
        writer.SaveStrings();
        expected += Platform::UStringToUtf8(line) + "\n";
    }
    EXPECT_EQ(capture.Lines(),
              std::vector<UString>{u"TQXMInfoFormatter::SaveStrings 6 lines were lost while the "
                                   u"log file could not be written"});
    EXPECT_EQ(LogFiles(c.Base), std::vector<std::string>{expected});
    EXPECT_EQ(writer.Buffer(), u"");
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    LogFileWriterFailedSaveTest,
    testing::Values(TFailedSaveCase{"nospacewrite", Platform::TIoFaultOp::Write, ENOSPC},
                    TFailedSaveCase{"nospaceopen", Platform::TIoFaultOp::Open, ENOSPC},
                    TFailedSaveCase{"quotawrite", Platform::TIoFaultOp::Write, EDQUOT},
                    TFailedSaveCase{"ioerrorwrite", Platform::TIoFaultOp::Write, EIO}),
    [](const testing::TestParamInfo<TFailedSaveCase>& row) { return row.param.Base; });
