/*
 * Checks the trace that TQXMFI objects leave as they are constructed and destroyed: entry and
 * leave lines, indentation by call depth, elapsed milliseconds and the warning for slow calls.
 * Inner blocks decide when a call ends, while the formatter outside them keeps the captured lines
 * for comparison. TracedLine builds the expected text. The last tests dump the calls still open in
 * each thread, which needs worker threads held inside their calls.
 */
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <semaphore>
#include <thread>

using Platform::UString;
using Qxminfo_ns::TQXMFI;

namespace {

// Joins thread tag, level word, fill and text with single blanks. Word STACK, indent 2, fill '>'
// and text " TInner::Step" end in "STACK >>  TInner::Step", with two blanks because the text
// brings one itself. At indent 0 both the fill and its blank are left out.
UString TracedLine(Platform::UStringView word,
                   std::size_t indent,
                   char16_t fill,
                   Platform::UStringView text)
{
    UString line = TTraceTestFormatter::ThreadTag() + u" " + UString(word) + u" ";
    if (indent > 0)
        line += UString(indent, fill) + u" ";
    return line + UString(text);
}

}  // namespace

TEST(FunctionTraceTest, EntryAndLeaveLinesCarryDepthAndMilliseconds)
{
    // Level 5 and category 0x200 are both needed for the stack lines; 0x10000 lets the two kinds
    // of plain message through.
    TTraceTestFormatter formatter({u"-debug:0x10205"});
    {
        const TQXMFI outer(u"TOuter::Run");
        // These 5 ms count for the outer call alone. The 3 ms spent in the inner call count for
        // both, hence 3 ms and 8 ms in the leave lines.
        formatter.AdvanceMs(5);
        {
            const TQXMFI inner(u"TInner::Step");
            Qxminfo_ns::LogMessage(0x10004, u"inside");
            formatter.AdvanceMs(3);
        }
        Qxminfo_ns::LogMessage(0x10003, u"between");
    }
    // Both calls have ended, so this line must be back at indent 0.
    Qxminfo_ns::LogMessage(0x10003, u"after");
    EXPECT_EQ(formatter.Lines(), (std::vector<UString>{
                                     TracedLine(u"STACK", 1, u'>', u" TOuter::Run"),
                                     TracedLine(u"STACK", 2, u'>', u" TInner::Step"),
                                     TracedLine(u"INFO  ", 2, u' ', u"inside"),
                                     TracedLine(u"STACK", 2, u'<', u" TInner::Step  (3ms)"),
                                     TracedLine(u"WARN  ", 1, u' ', u"between"),
                                     TracedLine(u"STACK", 1, u'<', u" TOuter::Run  (8ms)"),
                                     TracedLine(u"WARN  ", 0, u' ', u"after"),
                                 }));
}

TEST(FunctionTraceTest, LongTermCallFromTwoHundredMilliseconds)
{
    struct TCase
    {
        std::int64_t Ms;
        bool Flagged;
    };
    // The limit itself is included: 199 ms stays unmarked, 200 ms is flagged.
    const TCase cases[] = {{199, false}, {200, true}, {1500, true}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Ms);
        TTraceTestFormatter formatter({u"-debug:0x10205"});
        {
            const TQXMFI call(u"TSlow::Work");
            formatter.AdvanceMs(c.Ms);
        }
        const UString longTerm = Platform::Format(u"!!!! LONG TERM call (%lli ms)", c.Ms);
        const std::vector<UString> lines = formatter.Lines();
        // Entry and leave lines make two; the warning comes third, after the leave line but still
        // at the depth of the call. The assertion stops the test before a missing line is indexed.
        ASSERT_EQ(lines.size(), c.Flagged ? 3u : 2u);
        EXPECT_EQ(lines[1],
                  TracedLine(u"STACK", 1, u'<', Platform::Format(u" TSlow::Work  (%lldms)", c.Ms)));
        if (c.Flagged) {
            EXPECT_EQ(lines[2], TracedLine(u"WARN  ", 1, u' ', longTerm));
        }
    }
}

TEST(FunctionTraceTest, CallsBeyondTheMaximumDepthAreCountedButNotShown)
{
    // With a depth limit of 2, the calls C and D write nothing, and the message inside them is
    // indented by 2 rather than 4.
    TTraceTestFormatter formatter({u"-debug:0x205", u"-csdepth:2"});
    {
        const TQXMFI first(u"A");
        const TQXMFI second(u"B");
        const TQXMFI third(u"C");
        const TQXMFI fourth(u"D");
        Qxminfo_ns::LogMessage(0x205, u"deep");
    }
    {
        // E appears at depth 1 only if the hidden calls were counted on leaving as well as on
        // entering. A mismatch would shift this line and the leave lines of B and A.
        const TQXMFI again(u"E");
    }
    EXPECT_EQ(formatter.Lines(), (std::vector<UString>{
                                     TracedLine(u"STACK", 1, u'>', u" A"),
                                     TracedLine(u"STACK", 2, u'>', u" B"),
                                     TracedLine(u"DEBUG ", 2, u' ', u"deep"),
                                     TracedLine(u"STACK", 2, u'<', u" B  (0ms)"),
                                     TracedLine(u"STACK", 1, u'<', u" A  (0ms)"),
                                     TracedLine(u"STACK", 1, u'>', u" E"),
                                     TracedLine(u"STACK", 1, u'<', u" E  (0ms)"),
                                 }));
}

TEST(FunctionTraceTest, BelowLevelFiveCallsIndentWithoutStackLines)
{
    TTraceTestFormatter formatter({u"-debug:0x10204"});
    {
        const TQXMFI call(u"TQuiet::Run");
        // 300 ms is beyond the limit for slow calls, yet at level 4 neither stack lines nor the
        // warning appear. The depth is still kept, as the indent of "inside" shows.
        formatter.AdvanceMs(300);
        Qxminfo_ns::LogMessage(0x204, u"inside");
    }
    Qxminfo_ns::LogMessage(0x204, u"after");
    EXPECT_EQ(formatter.Lines(), (std::vector<UString>{
                                     TracedLine(u"INFO  ", 1, u' ', u"inside"),
                                     TracedLine(u"INFO  ", 0, u' ', u"after"),
                                 }));
}

TEST(FunctionTraceTest, WithoutTheTraceCategoryNothingIsTraced)
{
    // Level 5 alone does not trace: without 0x200 the call is not even counted, so the message
    // inside has indent 0.
    TTraceTestFormatter formatter({u"-debug:0x105"});
    {
        const TQXMFI call(u"TOff::Run");
        Qxminfo_ns::LogMessage(0x105, u"inside");
    }
    EXPECT_EQ(formatter.Lines(), (std::vector<UString>{TracedLine(u"DEBUG ", 0, u' ', u"inside")}));
}

TEST(FunctionTraceTest, ThreadStatesListTracedThreadsByAscendingId)
{
    TTraceTestFormatter formatter({u"-debug:0x304"});
    // Holds both workers inside their two calls until the dump has been taken.
    std::counting_semaphore<2> release(0);
    std::promise<std::uint32_t> firstEntered;
    std::promise<std::uint32_t> secondEntered;
    auto work = [&](std::promise<std::uint32_t>& entered, const char16_t* outer,
                    const char16_t* inner) {
        const TQXMFI outerCall(outer);
        const TQXMFI innerCall(inner);
        // Reported only after both calls are entered, so the main thread moves the clock with a
        // known set of open calls. The first worker sees 4 + 3 = 7 ms, the second, started after
        // the 4 ms, sees 3 ms.
        entered.set_value(Platform::GetCurrentThreadId());
        release.acquire();
    };
    std::thread first(work, std::ref(firstEntered), u"TFirst::Run", u"TFirst::Step");
    const std::uint32_t firstId = firstEntered.get_future().get();
    formatter.AdvanceMs(4);
    std::thread second(work, std::ref(secondEntered), u"TSecond::Run", u"TSecond::Step");
    const std::uint32_t secondId = secondEntered.get_future().get();
    formatter.AdvanceMs(3);
    {
        const TQXMFI mainCall(u"TMain::Dump");
        // Leaves just the lines of the dump to compare.
        formatter.Clear();
        Qxminfo_ns::InfoFormatter->DumpThreadStates();
    }
    // Workers are released and joined before the first assertion that can leave the test, because
    // destroying a joinable std::thread would end the program.
    release.release(2);
    first.join();
    second.join();

    const UString firstLine = Platform::Format(
        u"ThreadID: %04x - TFirst::Run(7ms) ->TFirst::Step(7ms) ->", firstId & 0xFFFF);
    const UString secondLine = Platform::Format(
        u"ThreadID: %04x - TSecond::Run(3ms) ->TSecond::Step(3ms) ->", secondId & 0xFFFF);
    const UString mainLine = Platform::Format(u"ThreadID: %04x - TMain::Dump(0ms) ->",
                                              Platform::GetCurrentThreadId() & 0xFFFF);
    // The full ids serve as sort keys, while the texts show the low 16 bits alone. Sorting is
    // needed because thread ids need not rise in the order of starting.
    std::vector<std::pair<std::uint32_t, UString>> expected = {
        {firstId, firstLine}, {secondId, secondLine}, {Platform::GetCurrentThreadId(), mainLine}};
    std::sort(expected.begin(), expected.end());
    // The 9 skips the six-character level word, a blank, the one-character indent and the blank
    // after it.
    std::vector<UString> texts;
    // Level 1, and indented by the one call the dumping thread is in.
    for (const UString& line : formatter.Lines())
        texts.push_back(line.substr(line.find(u"CRIT  ") + 9));
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], u"current thread states:");
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(texts[i + 1], expected[i].second);
}

// A thread whose calls have all returned drops out of the list, so the heading is the single line
// left.
TEST(FunctionTraceTest, ThreadStatesLeaveOutThreadsWithoutCalls)
{
    TTraceTestFormatter formatter({u"-debug:0x304"});
    {
        const TQXMFI ended(u"TEnded::Run");
    }
    formatter.Clear();
    Qxminfo_ns::InfoFormatter->DumpThreadStates();
    ASSERT_EQ(formatter.Lines().size(), 1u);
    EXPECT_NE(formatter.Lines()[0].find(u"current thread states:"), UString::npos);
}
