/*
 * Tests the formatter from its filter rule to its output: stamps, level words, cut texts, header
 * and footer, command line options and the life of the process-wide instance. The fixture fixes
 * the clocks and captures the debugger output before Make constructs a formatter from given
 * options. Texts and Lines read that capture, while SavedLog destroys the formatter to force the
 * last save and then reads the log file. The instance tests work without the fixture and pair
 * InitInfoFormatter with DoneInfoFormatter themselves.
 */
#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/DebugOutput.h>
#include <Platform/System/Folders.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/TestSupport/CapturedFormatter.h>
#include <Testing/ScriptedPresenter.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using Platform::UString;
using Qxminfo_ns::TQXMInfoFormatter;

namespace {

// 2024-05-17 14:03:07.123456 UTC; the test main runs in UTC.
constexpr std::int64_t SampleWallUs = 1715954587'123456;
// Start of the monotonic counter in nanoseconds, that is 5 seconds. It must not be 0, because
// FormatTimeStamp takes 0 to mean the present instant.
constexpr std::int64_t SampleCounter = 5'000'000'000;

// The low 16 bits of the thread id as four hex digits, as the lines carry them: id 0x12345 gives
// <2345>.
UString ThreadTag()
{
    return Platform::Format(u"<%04x>", Platform::GetCurrentThreadId() & 0xFFFF);
}

// A formatter made from a given command line, with the clocks fixed and the debugger
// output captured.
class InfoFormatterTest : public testing::Test
{
protected:
    // The scope refers to the clock, so FClock has to be declared, and thereby constructed, before
    // FClockScope.
    InfoFormatterTest()
        : FClock(SampleCounter, SampleWallUs)
        , FClockScope(FClock)
    {}

    // Runs before the members are destroyed, so a formatter still held ends with an empty command
    // line.
    ~InfoFormatterTest() override { Platform::SetCommandLine(std::vector<UString>{}); }

    // The reference holds until FFormatter is reset or replaced. On a second call the new
    // formatter is constructed before the assignment destroys the old one, so tests that need them
    // strictly one after the other reset first.
    TQXMInfoFormatter& Make(std::initializer_list<UString> arguments)
    {
        SetTestCommandLine(arguments);
        FFormatter = std::make_unique<TQXMInfoFormatter>();
        return *FFormatter;
    }

    std::vector<UString> Lines() const { return FCapture.Lines(); }

    // Ends the formatter, whose last save writes everything buffered, and answers the file.
    std::string SavedLog()
    {
        // Taken before the reset, since folder aside the name comes from the formatter and its log
        // number. After this method any reference returned by Make is dangling. If the file cannot
        // be opened, the result is an empty string.
        const std::string path = Platform::UStringToUtf8(
            Platform::LogFolder() + FFormatter->MakeLogFileName(FFormatter->LogNumber()));
        FFormatter.reset();
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // The text of a captured debugger line after time stamp, thread tag and level word.
    static UString TextOf(const UString& line)
    {
        // The 2 skips the end of the thread tag and the 7 skips the padded six-character level
        // word with its blank. Lines without a tag, such as the bare error texts, come back whole.
        const std::size_t tag = line.find(u"> ");
        return tag == UString::npos ? line : line.substr(tag + 2 + 7);
    }

    // Same order as the captured lines, so tests may compare by position.
    std::vector<UString> Texts() const
    {
        std::vector<UString> texts;
        for (const UString& line : Lines())
            texts.push_back(TextOf(line));
        return texts;
    }

    // The order of these members matters on destruction, which runs from the last to the first:
    // the formatter goes while the capture and the fixed clock still stand, so its closing line is
    // stamped and caught like the others.
    Platform::TManualTimeSource FClock;
    Platform::TTimeSourceScope FClockScope;
    Platform::TDebugOutputCapture FCapture;
    std::unique_ptr<TQXMInfoFormatter> FFormatter;
};

}  // namespace

// A line passes when its level, the low four bits, is not above the filter's and at least one
// higher bit is common to both. 0x201 passes 0x306 because 0x200 is shared and 1 is not above 6;
// 0x2006 fails 0x2005 on its level. The last case tries the extremes, level 15 and the topmost
// bit.
TEST(InfoFormatterFilterTest, CategoryAndLevelDecide)
{
    struct TCase
    {
        std::uint32_t Filter;
        std::uint32_t Flags;
        bool Passes;
    };
    const TCase cases[] = {
        {0x104, 0x105, false},                         // level 5 above 4
        {0x104, 0x104, true},   {0x104, 0x100, true},  // level 0 passes with its category
        {0x104, 0x204, false},                         // no common category
        {0x00F, 0x10F, false},  // a filter without categories lets nothing pass
        {0x00F, 0x000, false},  {0x306, 0x201, true},    {0x306, 0x10003, false},
        {0x2005, 0x2002, true}, {0x2005, 0x2006, false}, {0xFFFFFF0F, 0x8000000F, true},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "filter 0x" << c.Filter << " flags 0x" << c.Flags);
        EXPECT_EQ(TQXMInfoFormatter::LinePasses(c.Flags, c.Filter), c.Passes);
    }
}

// Bits 4 to 7 are never set by the program, but a line or filter that has them must be
// judged alike by every way a line takes.
TEST(InfoFormatterFilterTest, EveryPathKeepsTheOneRule)
{
    struct TCase
    {
        const char16_t* Filter;
        std::uint32_t Flags;
        bool Passes;
    };
    // Bits 4 to 7 count as categories and not as part of the level. 0x1F0 has level 0 and so
    // passes 0x104. With filter 0x0F0 the same flags share nothing but these bits, and that is
    // enough.
    const TCase cases[] = {
        {u"-debug:0x11F", 0x120, true},  {u"-debug:0x104", 0x1F0, true},
        {u"-debug:0x1F4", 0x1F5, false}, {u"-debug:0x1F4", 0x134, true},
        {u"-debug:0x104", 0x105, false}, {u"-debug:0x104", 0x204, false},
        {u"-debug:0x0F0", 0x1F0, true},
    };
    struct TPath
    {
        const char* Name;
        // A plain function pointer, which the lambdas can convert to because they capture nothing.
        // They therefore reach the formatter through the process-wide pointer.
        void (*Log)(std::uint32_t flags);
    };
    const TPath paths[] = {
        {"PrintMessage",
         [](std::uint32_t flags) { Qxminfo_ns::InfoFormatter->PrintMessage(flags, u"line"); }},
        {"PrintLongMessage",
         [](std::uint32_t flags) {
             Qxminfo_ns::InfoFormatter->PrintLongMessage(100, flags, u"line");
         }},
        {"LogMessage", [](std::uint32_t flags) { Qxminfo_ns::LogMessage(flags, u"line"); }},
        {"QIFF_Log", [](std::uint32_t flags) { QIFF_Log(u"tag", flags, u"line"); }},
    };
    for (const TCase& c : cases) {
        TCapturedFormatter formatter({c.Filter});
        // Read back from the formatter, so the rule is judged with the mask really in use and not
        // with the option's text.
        const std::uint32_t filter = Qxminfo_ns::InfoFormatter->GetMsgFilter();
        EXPECT_EQ(TQXMInfoFormatter::LinePasses(c.Flags, filter), c.Passes);
        for (const TPath& path : paths) {
            SCOPED_TRACE(testing::Message() << path.Name << std::hex << " filter 0x" << filter
                                            << " flags 0x" << c.Flags);
            // Each path starts from an empty capture, so the count afterwards is 0 or 1 for this
            // one line.
            formatter.Clear();
            path.Log(c.Flags);
            EXPECT_EQ(formatter.Lines().size(), c.Passes ? 1u : 0u);
        }
    }
}

TEST_F(InfoFormatterTest, DroppedLinesReachNoOutput)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x2004"});
    // The constructor has already written its header under this mask; without clearing, those
    // lines would be compared too.
    FCapture.Clear();
    formatter.PrintMessage(0x2005, u"too detailed");
    formatter.PrintMessage(0x104, u"other category");
    // Level 3 lies within the filter's 4 and the category matches, so this is the one line of the
    // three that gets through.
    formatter.PrintMessage(0x2003, u"kept %d", 1);
    EXPECT_EQ(Texts(), std::vector<UString>{u"kept 1"});
}

TEST_F(InfoFormatterTest, DebuggerLineHasTwoBlanksAfterTheStamp)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    FCapture.Clear();
    formatter.PrintMessage(0x103, u"value %s", u"x");
    const std::vector<UString> lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    // WARN is padded to six characters and followed by a separating blank, which makes three
    // blanks before the text.
    EXPECT_EQ(Platform::UStringToUtf8(lines[0]), "2024-05-17 14:03:07.123456  "
                                                     + Platform::UStringToUtf8(ThreadTag())
                                                     + " WARN   value x");
}

TEST_F(InfoFormatterTest, FileLineHasOneBlankAndALineBreak)
{
    // "-file" adds 0x100 first, then "-debug" replaces the mask as a whole, leaving 0x104.
    TQXMInfoFormatter& formatter = Make({u"-file:trace", u"-debug:0x104"});
    EXPECT_EQ(formatter.GetMsgFilter(), 0x104u);
    FCapture.Clear();
    // Moves the stamp from .123456 to .123457, so the lines show the time of writing and not that
    // of construction.
    FClock.Advance(1);
    formatter.PrintMessage(0x104, u"hello");
    formatter.PrintMessage(0x101, u"bad");
    EXPECT_TRUE(Lines().empty());  // nothing goes to the debugger while a log file is named
    // Ends the formatter, so the reference above must not be used from here on.
    const std::string buffer = SavedLog();
    const std::string tag = Platform::UStringToUtf8(ThreadTag());
    // Both lines form one string to search for, which also proves their order and that nothing was
    // written between them.
    const std::string expected = "2024-05-17 14:03:07.123457 " + tag + " INFO   hello\n"
                                 + "2024-05-17 14:03:07.123457 " + tag + " CRIT   bad\n";
    EXPECT_NE(buffer.find(expected), std::string::npos) << buffer;
}

TEST_F(InfoFormatterTest, LevelWords)
{
    // Level 15 in the mask lets all eight levels of the loop through.
    TQXMInfoFormatter& formatter = Make({u"-debug:0x10F"});
    FCapture.Clear();
    for (std::uint32_t level = 0; level < 8; ++level)
        formatter.PrintMessage(0x100 | level, u"x");
    std::vector<std::string> words;
    for (const UString& line : Lines()) {
        const std::size_t tag = line.find(u"> ");
        words.push_back(Platform::UStringToUtf8(line.substr(tag + 2, 6)));
    }
    // Each word fills six characters so that the texts line up. From level 5 upwards the word
    // stays DEBUG.
    const std::vector<std::string> expected{"COMMON", "CRIT  ", "ERROR ", "WARN  ",
                                            "INFO  ", "DEBUG ", "DEBUG ", "DEBUG "};
    EXPECT_EQ(words, expected);
}

TEST_F(InfoFormatterTest, LongTextsAreCut)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    FCapture.Clear();
    // PrintMessage keeps at most 4095 characters. The size given to PrintLongMessage includes one
    // place for an end mark, so 6 keeps five characters, while 10000 leaves all 5000.
    formatter.PrintMessage(0x104, u"%s", UString(5000, u'a'));
    formatter.PrintLongMessage(10000, 0x104, u"%s", UString(5000, u'b'));
    formatter.PrintLongMessage(6, 0x104, u"%s", UString(5000, u'c'));
    const std::vector<UString> texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], UString(4095, u'a'));
    EXPECT_EQ(texts[1], UString(5000, u'b'));
    EXPECT_EQ(texts[2], UString(5, u'c'));
}

TEST_F(InfoFormatterTest, HostileLinesAreCutMarkedAndKeptWhole)
{
    TQXMInfoFormatter& formatter = Make({u"-file:hostile", u"-debug:0x104"});
    formatter.PrintMessage(0x104, u"%s", UString(100'000, u'a'));
    // Placeholders without a matching argument are written as <?> and the rest of the text is
    // kept.
    formatter.PrintMessage(0x104, u"missing %d and %s");
    formatter.PrintMessage(0x104, u"text: %s", UString(u"first\nsecond"));
    const std::string log = SavedLog();
    // The line break straight after the 4095th character shows that a cut line is still properly
    // ended.
    EXPECT_NE(log.find("INFO   " + std::string(4095, 'a') + "\n"), std::string::npos);
    EXPECT_EQ(log.find(std::string(4096, 'a')), std::string::npos);
    EXPECT_NE(log.find("INFO   missing <?> and <?>\n"), std::string::npos) << log;
    // The line break of an argument stays in its line: the text is written as given.
    EXPECT_NE(log.find("INFO   text: first\nsecond\n"), std::string::npos) << log;
}

TEST_F(InfoFormatterTest, StackLinesKeepTheirOwnPrefix)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    FCapture.Clear();
    // A text that already starts with a tag and "STACK >" or "STACK <" gets the time stamp but no
    // second tag or level word.
    formatter.PrintMessage(0x104, u"<1f2c> STACK > TFoo::Bar");
    formatter.PrintMessage(0x104, u"<1f2c> STACK < TFoo::Bar  (3ms)");
    // Neither '>' nor '<' follows STACK, so this counts as ordinary text and receives the full
    // prefix, which TextOf takes off again below.
    formatter.PrintMessage(0x104, u"<1f2c> STACK - not a stack line");
    const std::vector<UString> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(Platform::UStringToUtf8(lines[0]),
              "2024-05-17 14:03:07.123456  <1f2c> STACK > TFoo::Bar");
    EXPECT_EQ(Platform::UStringToUtf8(lines[1]),
              "2024-05-17 14:03:07.123456  <1f2c> STACK < TFoo::Bar  (3ms)");
    EXPECT_EQ(Platform::UStringToUtf8(TextOf(lines[2])), "<1f2c> STACK - not a stack line");
}

TEST_F(InfoFormatterTest, CommandLineOptions)
{
    // Longer than the 512 characters an argument may expand to, so one reference to this variable
    // is enough to have the argument ignored.
    const UString longValue(600, u'1');
    ::setenv("QXM_TEST_MASK", "0x2005", 1);
    ::setenv("QXM_TEST_LONG", Platform::UStringToUtf8(longValue).c_str(), 1);
    struct TCase
    {
        std::vector<UString> Arguments;
        std::uint32_t Filter;
        UString BaseName;
        std::int32_t Depth;
    };
    // Masks may be hex with 0x or $, or decimal: 260 equals 0x104. Unreadable ones give 0. Order
    // matters: "-file" adds 0x100 to the mask so far, 0x200 becoming 0x300, while a later "-debug"
    // replaces it, leaving 0x200. The depth is 50 by default and held to 255 at most. In file
    // names blanks, dots and slashes turn into underscores, but the signs in "a#~$!-Z9" stay.
    const TCase cases[] = {
        {{}, 0, u"", 50},
        {{u"-debug:0x104"}, 0x104, u"", 50},
        {{u"-debug:$2004"}, 0x2004, u"", 50},
        {{u"-debug:260"}, 260, u"", 50},
        {{u"-debug:junk"}, 0, u"", 50},
        {{u"-debug:%QXM_TEST_MASK%"}, 0x2005, u"", 50},
        {{u"-file:my log.txt"}, 0x100, u"my_log_txt", 50},
        {{u"-debug:0x200", u"-file:my log.txt"}, 0x300, u"my_log_txt", 50},
        {{u"-file:my log.txt", u"-debug:0x200"}, 0x200, u"my_log_txt", 50},
        {{u"-file:../etc/passwd"}, 0x100, u"___etc_passwd", 50},
        {{u"-file:a#~$!-Z9"}, 0x100, u"a#~$!-Z9", 50},
        {{u"-csdepth:300"}, 0, u"", 255},
        {{u"-csdepth:0x20"}, 0, u"", 32},
        // An argument that expands past 512 characters is ignored.
        {{u"-debug:0x104%QXM_TEST_LONG%"}, 0, u"", 50},
        {{u"-debug:0x104", u"-debug:0x104%QXM_TEST_LONG%"}, 0x104, u"", 50},
        // The first option found decides, wherever it stands in the argument.
        {{u"-file:x-debug:5"}, 0, u"", 50},
        {{u"quorvel.qp8"}, 0, u"", 50},
    };
    for (const TCase& c : cases) {
        // Only labels the case in a failure message.
        UString joined;
        for (const UString& argument : c.Arguments)
            joined += argument + u" ";
        SCOPED_TRACE(Platform::UStringToUtf8(joined));
        Platform::SetCommandLine({});
        std::vector<UString> line{u"/opt/qxm/quorvel"};
        line.insert(line.end(), c.Arguments.begin(), c.Arguments.end());
        Platform::SetCommandLine(line);
        // Lives for one pass, so each case is read by a fresh constructor with the command line
        // set just above.
        const TQXMInfoFormatter formatter;
        EXPECT_EQ(formatter.GetMsgFilter(), c.Filter);
        EXPECT_EQ(Platform::UStringToUtf8(formatter.LogBaseName()),
                  Platform::UStringToUtf8(c.BaseName));
        EXPECT_EQ(formatter.MaxTracedDepth(), c.Depth);
    }
    ::unsetenv("QXM_TEST_MASK");
    ::unsetenv("QXM_TEST_LONG");
}

TEST_F(InfoFormatterTest, HeaderLines)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    // Written by the constructor, so the capture is not cleared here. The comparison covers the
    // whole list: a line added to the header or moved within it has to be changed here too.
    const std::vector<UString> expected{
        u"RUNTIME PROTOCOL STARTET",
        u"PROGRAM = QXM Quorvel 8, VERSION = " + UString(Qxmutil_ns::ProgramVersionText),
        u"MessageLevel = <00000104>",
        Platform::Format(u"QXMInfo timechanged-wnd(0x%08X)", formatter.WindowHandle()),
        u"Current directory: \"" + Platform::GetCurrentDirectory() + u"\"",
    };
    EXPECT_EQ(Texts(), expected);
}

TEST_F(InfoFormatterTest, HeaderNamesTheLogFileAndTheTraceSettings)
{
    // 0x304 contains the trace category 0x200, which brings the lines on tracing, timer accuracy
    // and depth into the header.
    Make({u"-debug:0x304", u"-csdepth:7", u"-file:run"});
    const std::string buffer = SavedLog();
    EXPECT_NE(buffer.find("COMMON Logging to file: run\n"), std::string::npos);
    EXPECT_NE(buffer.find("COMMON Trace calls enabled.\n"), std::string::npos);
    // The two escaped bytes are the micro sign in UTF-8, the encoding of the log file.
    EXPECT_NE(buffer.find("COMMON Timer accuracy = 1.000 \xC2\xB5s\n"), std::string::npos);
    EXPECT_NE(buffer.find("COMMON Max. depth: 7\n"), std::string::npos);
}

TEST_F(InfoFormatterTest, NoHeaderWithoutFilter)
{
    // Without options the mask is 0, which shares no category with any line. Even level 0 is
    // dropped, and the header with it.
    TQXMInfoFormatter& formatter = Make({});
    formatter.PrintMessage(0x100, u"never");
    EXPECT_TRUE(Lines().empty());
}

TEST_F(InfoFormatterTest, StampDateAndMicrosecondsComeFromOneInstant)
{
    // Set before the formatter is made, which ties its counter to the wall clock at construction.
    // One microsecond more must carry into the seconds, giving 08.000000. Seconds and fraction
    // taken from two separate looks could show 07.000000 instead.
    FClock.SetWallClockUs(1715954587'999999);
    TQXMInfoFormatter& formatter = Make({});
    FClock.Advance(1);
    EXPECT_EQ(Platform::UStringToUtf8(formatter.FormatTimeStamp(0, true)),
              "2024-05-17 14:03:08.000000");
    EXPECT_EQ(Platform::UStringToUtf8(formatter.FormatTimeStamp(0, false)),
              "2024-05-17 14:03:08.000");
    // A stamp for an instant taken earlier keeps that instant.
    EXPECT_EQ(Platform::UStringToUtf8(formatter.FormatTimeStamp(SampleCounter, true)),
              "2024-05-17 14:03:07.999999");
}

TEST_F(InfoFormatterTest, TimeChangeRepairsCounterAndWallClock)
{
    TQXMInfoFormatter& formatter = Make({});
    // Only the wall clock jumps; the counter stays. Stamps are reckoned from the counter, so the
    // next one is unchanged until the formatter is told of the new time.
    FClock.SetWallClockUs(1715954587'123456 + 3'600'000'000
                          + 500'000);  // set an hour and a half second ahead
    EXPECT_EQ(Platform::UStringToUtf8(formatter.FormatTimeStamp(0, true)),
              "2024-05-17 14:03:07.123456");
    // The message makes the formatter tie counter and wall clock together anew. One hour and
    // 500000 microseconds on top of 14:03:07.123456 give 15:03:07.623456. The stamp is read
    // directly afterwards, so the message has to be handled by the time the call returns.
    Platform::SendMessage(formatter.WindowHandle(), Platform::WM_TIMECHANGE, 0, 0);
    EXPECT_EQ(Platform::UStringToUtf8(formatter.FormatTimeStamp(0, true)),
              "2024-05-17 15:03:07.623456");
    // Shows that the counter goes on from the new base: .623456 plus 250 microseconds is .623706.
    FClock.Advance(250);
    EXPECT_EQ(Platform::UStringToUtf8(formatter.FormatTimeStamp(0, true)),
              "2024-05-17 15:03:07.623706");
}

TEST_F(InfoFormatterTest, WindowTextNamesTheFormatter)
{
    TQXMInfoFormatter& formatter = Make({});
    // Large enough for the full text: even an address of sixteen digits makes 37 characters.
    char16_t buffer[64];
    const int copied = Platform::GetWindowTextW(formatter.WindowHandle(), buffer, 64);
    const UString expected =
        Platform::Format(u"TQXMInfoFormatter(0x%08x)", static_cast<const void*>(&formatter));
    EXPECT_EQ(Platform::UStringToUtf8(UString(buffer, static_cast<std::size_t>(copied))),
              Platform::UStringToUtf8(expected));

    // Eight places hold seven characters and the terminating zero. The returned length leaves out
    // the zero, and the cut text is still terminated.
    char16_t small[8];
    EXPECT_EQ(Platform::GetWindowTextW(formatter.WindowHandle(), small, 8), 7);
    EXPECT_EQ(Platform::UStringToUtf8(UString(small)), "TQXMInf");
}

TEST_F(InfoFormatterTest, ErrorTexts)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    FCapture.Clear();
    // This code has no system text, so the fallback names the code itself. Asking for a text
    // already sends it to the debugger output.
    EXPECT_EQ(Platform::UStringToUtf8(formatter.Win32ErrorText(0x1234ABCD)),
              "Win32 ErrMsg Format Failed. Orig. ErrCode: 0x1234ABCD");
    EXPECT_EQ(Platform::UStringToUtf8(formatter.Win32ErrorText(Platform::ERROR_ACCESS_DENIED)),
              "Access is denied.");
    formatter.PrintWin32Error(0x102, u"Open", Platform::ERROR_ACCESS_DENIED);
    formatter.PrintLastError(0x102, Platform::ERROR_FILE_NOT_FOUND);
    const std::vector<UString> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);  // each text also goes to the debugger output on its own
    EXPECT_EQ(Platform::UStringToUtf8(lines[0]),
              "Win32 ErrMsg Format Failed. Orig. ErrCode: 0x1234ABCD");
    EXPECT_EQ(Platform::UStringToUtf8(TextOf(lines[3])),
              "Open : Error(0x00000005): Access is denied., ");
    EXPECT_EQ(Platform::UStringToUtf8(TextOf(lines[5])), "The file was not found.");
}

TEST_F(InfoFormatterTest, ProgramFolderEndsWithASeparator)
{
    const TQXMInfoFormatter& formatter = Make({});
    ASSERT_FALSE(formatter.ProgramFolder().empty());
    // Callers can append a file name directly because the separator is part of the folder.
    EXPECT_EQ(formatter.ProgramFolder().back(), u'/');
}

TEST_F(InfoFormatterTest, FooterLine)
{
    // The category with level 0 is enough for the closing line to appear.
    Make({u"-debug:0x100"});
    FCapture.Clear();
    // The destructor writes the footer. The capture belongs to the fixture and outlives the
    // formatter, so the line can still be read.
    FFormatter.reset();
    const std::vector<UString> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], u"RUNTIME PROTOCOL STOPPED");
}

TEST_F(InfoFormatterTest, EndSwitchesAreNotedAndRunByTheCaller)
{
    struct TCase
    {
        std::initializer_list<UString> Arguments;
        Qxminfo_ns::TLogEndSwitch Switch;
        std::uint32_t Filter;
    };
    using Qxminfo_ns::TLogEndSwitch;
    // The constructor merely notes the switch. The first one found wins and ends the reading, so
    // in the second case 0x2004 is never applied and 0x104 stays. A slash and capital letters are
    // accepted as well.
    const TCase cases[] = {
        {{u"-debug:0x104"}, TLogEndSwitch::esNone, 0x104},
        // Arguments after "-debughelp" are not read.
        {{u"-debug:0x104", u"-debughelp", u"-debug:0x2004"}, TLogEndSwitch::esDebugHelp, 0x104},
        {{u"-debug:0x104", u"/VERSION"}, TLogEndSwitch::esVersion, 0x104},
        {{u"-debughelp", u"-version"}, TLogEndSwitch::esDebugHelp, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(static_cast<int>(c.Switch)));
        TQXMInfoFormatter& formatter = Make(c.Arguments);
        EXPECT_EQ(formatter.GetEndSwitch(), c.Switch);
        EXPECT_EQ(formatter.GetMsgFilter(), c.Filter);
        // Ends this formatter before the next pass builds another; Make alone would let the two
        // overlap.
        FFormatter.reset();
    }
}

TEST_F(InfoFormatterTest, DebugHelpShowsTheUsageAndTheLogKeepsItsEnd)
{
    TQXMInfoFormatter& formatter = Make({u"-file:help", u"-debughelp"});
    Testing::TScriptedPresenter presenter;
    // Prepares the answer before the switch runs, as the usage is shown during that call.
    presenter.Expect(0x81000004, 1);
    EXPECT_TRUE(formatter.RunEndSwitch());
    ASSERT_EQ(presenter.Requests().size(), 1u);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the text and leaves its remainder free.
    EXPECT_EQ(
        presenter.Requests()[0].Text.rfind(u"Help on integrated debug message output engine", 0),
        0u);
    // The footer is written on destruction, so a run that merely shows the help must still leave a
    // log with both its beginning and its end.
    const std::string log = SavedLog();
    EXPECT_NE(log.find("RUNTIME PROTOCOL STARTET"), std::string::npos) << log;
    EXPECT_NE(log.find("Logging to file: help"), std::string::npos) << log;
    EXPECT_NE(log.find("RUNTIME PROTOCOL STOPPED"), std::string::npos) << log;
}

TEST_F(InfoFormatterTest, WithoutEndSwitchNothingIsRun)
{
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    Testing::TScriptedPresenter presenter;
    // False tells the caller to go on with the normal start; nothing may have been shown.
    EXPECT_FALSE(formatter.RunEndSwitch());
    EXPECT_TRUE(presenter.Requests().empty());
}

TEST(InfoFormatterInstanceTest, InitAndDoneNest)
{
    Platform::SetCommandLine({u"/opt/qxm/quorvel"});
    // The test needs to start without an instance. One left over from an earlier test would upset
    // the nesting count below.
    ASSERT_EQ(Qxminfo_ns::InfoFormatter, nullptr);
    EXPECT_FALSE(Qxminfo_ns::InfoFormatterReady.load());
    Qxminfo_ns::InitInfoFormatter();
    TQXMInfoFormatter* first = Qxminfo_ns::InfoFormatter;
    // A second start keeps the existing object and only adds a level, so it takes two ends to
    // remove it. After the first end the instance must still be ready.
    Qxminfo_ns::InitInfoFormatter();
    EXPECT_EQ(Qxminfo_ns::InfoFormatter, first);
    EXPECT_TRUE(Qxminfo_ns::InfoFormatterReady.load());
    Qxminfo_ns::DoneInfoFormatter();
    EXPECT_TRUE(Qxminfo_ns::InfoFormatterReady.load());
    Qxminfo_ns::DoneInfoFormatter();
    EXPECT_EQ(Qxminfo_ns::InfoFormatter, nullptr);
    EXPECT_FALSE(Qxminfo_ns::InfoFormatterReady.load());
    Platform::SetCommandLine(std::vector<UString>{});
}

// A thread still writing through the formatter keeps it alive: the end of the formatter takes
// it out of use at once but destroys it only when that thread lets go.
TEST(InfoFormatterInstanceTest, DoneWaitsForUseInFlight)
{
    Platform::SetCommandLine({u"/opt/qxm/quorvel"});
    Qxminfo_ns::InitInfoFormatter();
    std::thread ender;
    {
        const Qxminfo_ns::TInfoFormatterUse use;
        // Checked before the thread starts: leaving the test with a joinable std::thread would end
        // the program.
        ASSERT_TRUE(use);
        ender = std::thread([] { Qxminfo_ns::DoneInfoFormatter(); });
        // Waits until the other thread has really begun the end, as otherwise the checks below
        // could run while the instance is still ready.
        while (Qxminfo_ns::InfoFormatterReady.load())
            std::this_thread::yield();
        // Not ready any more, so no new use finds it; the one held still reaches it.
        EXPECT_FALSE(Qxminfo_ns::TInfoFormatterUse{});
        EXPECT_EQ(Qxminfo_ns::InfoFormatter, use.Get());
        // Any reachable mask satisfies this; the point is to read the object through the held use
        // while its end is pending.
        EXPECT_NE(use->GetMsgFilter(), 0xFFFFFFFFu);
    }
    // Has to stand after the block that holds the use. Joining inside it would never return, since
    // the other thread waits for that use to be let go.
    ender.join();
    EXPECT_EQ(Qxminfo_ns::InfoFormatter, nullptr);
    EXPECT_EQ(Qxminfo_ns::InfoFormatterUsers.load(), 0);
    Platform::SetCommandLine(std::vector<UString>{});
}

namespace {

// A clock that moves one microsecond at every look, so that two lines can only carry the
// same stamp when they looked at once.
class TTickingTimeSource : public Platform::ITimeSource
{
public:
    // The addition returns the old value, so 1000 is added once more to answer the new one; the
    // first look gives 5'000'001'000. Being atomic, it never hands two threads the same value.
    std::int64_t MonotonicNs() override { return FTicks.fetch_add(1000) + 1000; }
    // Stands still, so the stamps can differ only through the counter.
    std::int64_t WallClockUs() override { return SampleWallUs; }

private:
    std::atomic<std::int64_t> FTicks{SampleCounter};
};

}  // namespace

TEST_F(InfoFormatterTest, StampsFollowTheOrderOfTheLinesUnderManyThreads)
{
    TTickingTimeSource ticking;
    // Installed before the formatter is made, so its time base and its stamps come from the
    // ticking source. Declared after that source, the scope ends first.
    const Platform::TTimeSourceScope scope(ticking);
    TQXMInfoFormatter& formatter = Make({u"-debug:0x104"});
    FCapture.Clear();
    std::vector<std::thread> threads;
    for (int t = 0; t < 16; ++t) {
        // The reference is safe to capture because all threads are joined before the test ends.
        threads.emplace_back([&formatter] {
            for (int n = 0; n < 500; ++n)
                formatter.PrintMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelInfo,
                                       u"line %d", n);
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    const std::vector<UString> lines = Lines();
    // 16 threads with 500 lines each give 8000; fewer would mean that lines were lost between
    // threads.
    ASSERT_EQ(lines.size(), 16u * 500u);
    // "yyyy-mm-dd hh:mm:ss.uuuuuu" sorts as text.
    for (std::size_t i = 1; i < lines.size(); ++i)
        ASSERT_LE(lines[i - 1].substr(0, 26), lines[i].substr(0, 26)) << "line " << i;
}
