/*
 * Checks the text of stack dumps for the calling thread, for another thread, for one that does not
 * exist and for all threads, and what is left when the helper is not set up. A dump is a header
 * line naming the thread, followed by numbered CallStack lines. The fixture pairs InitDbgHelp with
 * DoneDbgHelp; the last test stands outside it and needs DbgHelp to be null again, so that pairing
 * must hold.
 */
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/DbgHelp.h>

#include <gtest/gtest.h>

#include <future>
#include <sstream>
#include <string>
#include <thread>

using Platform::UString;
using namespace Qxmutil_ns;

namespace {

std::size_t FrameLines(const UString& text)
{
    std::size_t count = 0;
    std::istringstream lines(Platform::UStringToUtf8(text));
    for (std::string line; std::getline(lines, line);)
        count += line.rfind("CallStack ", 0) == 0 ? 1 : 0;
    return count;
}

// The id appears in full and then as its low 16 bits in hex: 70000 gives "thread(70000,0x1170)".
UString Header(std::uint32_t threadId)
{
    return Platform::Format(u" Stack trace for thread(%u,0x%04x)\n", threadId, threadId & 0xFFFF);
}

// A thread that waits in a function of its own until released.
class TParkedThread
{
public:
    TParkedThread()
        : FThread([this] { ParkedThreadWaits(); })
    {
        // Waits until the thread has sent its id, so a finished constructor means that the thread
        // runs and its id is known.
        FThreadId = FStarted.get_future().get();
    }
    ~TParkedThread()
    {
        // Release comes before join, which would otherwise wait forever.
        FRelease.set_value();
        FThread.join();
    }
    std::uint32_t ThreadId() const { return FThreadId; }

private:
    [[gnu::noinline]] void ParkedThreadWaits()
    {
        // Taken before the id is sent, so the destructor cannot reach FRelease while this call is
        // still under way.
        auto released = FRelease.get_future();
        FStarted.set_value(Platform::GetCurrentThreadId());
        released.wait();
    }

    std::promise<std::uint32_t> FStarted;
    std::promise<void> FRelease;
    std::uint32_t FThreadId = 0;
    // Declared last, because the thread starts at once and uses the promises, which must exist by
    // then.
    std::thread FThread;
};

// Depth 100 means 101 nested calls, more than a dump has room for.
[[gnu::noinline]] UString DumpAtDepth(int depth)
{
    if (depth > 0) {
        UString deeper = DumpAtDepth(depth - 1);
        return deeper;
    }
    UString text;
    QXMDebug_GetStackDump(text, 0, false);
    return text;
}

class DbgHelpTest : public testing::Test
{
protected:
    DbgHelpTest() { InitDbgHelp(); }
    ~DbgHelpTest() override { DoneDbgHelp(); }
};

}  // namespace

TEST_F(DbgHelpTest, DumpOfTheCallingThreadStartsInTheDump)
{
    UString text;
    QXMDebug_GetStackDump(text, 0, false);
    const std::uint32_t self = Platform::GetCurrentThreadId();
    ASSERT_EQ(text.rfind(Header(self), 0), 0u) << Platform::UStringToUtf8(text);
    const UString rest = text.substr(Header(self).size());
    EXPECT_EQ(rest.rfind(u"CallStack 00: ", 0), 0u);
    // The first frame is the dump function itself, and its caller follows further down.
    EXPECT_NE(rest.substr(0, rest.find(u'\n')).find(u"QXMDebug_GetStackDump"), UString::npos)
        << Platform::UStringToUtf8(rest);
    EXPECT_NE(text.find(u"TestBody"), UString::npos);
}

TEST_F(DbgHelpTest, DumpWithTimeStampAndFrameLimit)
{
    const UString deep = DumpAtDepth(100);
    // Numbering starts at 00, so 65 lines end with 64.
    EXPECT_EQ(FrameLines(deep), 65u);
    EXPECT_NE(deep.find(u"\nCallStack 64: "), UString::npos);

    UString stamped;
    QXMDebug_GetStackDump(stamped, 0, true);
    // The stamp takes 23 characters, such as "2024-05-17 14:03:07.123", and the header follows
    // without a separator. The size check keeps substr within the text.
    ASSERT_GT(stamped.size(), 24u);
    EXPECT_EQ(stamped[4], u'-');
    EXPECT_EQ(stamped[19], u'.');
    EXPECT_EQ(stamped.substr(23, 18), u" Stack trace for t");
}

TEST_F(DbgHelpTest, DumpOfAnotherThread)
{
    const TParkedThread parked;
    UString text;
    QXMDebug_GetStackDump(text, parked.ThreadId(), false);
    EXPECT_EQ(text.rfind(Header(parked.ThreadId()), 0), 0u) << Platform::UStringToUtf8(text);
    EXPECT_NE(text.find(u"\nCallStack 00: "), UString::npos);
    // The thread's own frames: it began in the thread start, not in the test.
    EXPECT_NE(text.find(u"clone"), UString::npos) << Platform::UStringToUtf8(text);
    EXPECT_EQ(text.find(u"TestBody"), UString::npos) << Platform::UStringToUtf8(text);
}

TEST_F(DbgHelpTest, DumpOfAMissingThread)
{
    // The failure text replaces the old content, and no time stamp precedes it although one was
    // asked for.
    UString text = u"old";
    QXMDebug_GetStackDump(text, 0x7FFFFFF0u, true);
    EXPECT_EQ(text, u"QXMDebug_GetStackDump - OpenThread failed!");
}

TEST_F(DbgHelpTest, AllThreadsAreDumped)
{
    const TParkedThread parked;
    UString text;
    GetCallStackText(text);
    const std::uint32_t self = Platform::GetCurrentThreadId();
    EXPECT_EQ(text.rfind(u"\n", 0), 0u);
    EXPECT_NE(text.find(Header(self)), UString::npos);
    EXPECT_NE(text.find(Header(parked.ThreadId())), UString::npos);
    EXPECT_NE(text.find(u"clone"), UString::npos);
}

TEST_F(DbgHelpTest, FrameLinesKeepTheirForm)
{
    const TQXMDbgHlpFcts scope;
    ASSERT_TRUE(scope.Loaded());
    // The zero ends the walk. Addresses show their low 32 bits, so 0x123456789ABC becomes
    // 56789abc, and the lines are added behind the text already there.
    const std::uintptr_t frames[] = {0x123456789ABCull, 0x10, 0};
    UString text = u"before\n";
    EXPECT_TRUE(GetStackWalk(scope, 16, frames, text));
    EXPECT_EQ(text, u"before\nCallStack 00: 56789abc\nCallStack 01: 00000010\n");
}

TEST(DbgHelpAbsentTest, WalksSayTheHelperIsMissing)
{
    ASSERT_EQ(DbgHelp, nullptr);
    UString text;
    QXMDebug_GetStackDump(text, 0, false);
    EXPECT_EQ(text, Header(Platform::GetCurrentThreadId()) + u"!!! Debughelper not availabel !!!");
    // Here the text is emptied, without the notice that the single dump gives.
    GetCallStackText(text);
    EXPECT_EQ(text, u"");
}
