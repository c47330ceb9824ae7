#include <Components/Threads/HighResTimer.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <QXMUtil/TestSupport/TraceTestFormatter.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Qxmthreads_ns {

namespace {

// The timer thread measures its waits on the virtual clock of the test formatter: nothing
// elapses unless a test moves the clock, and each wait ends once the clock passed its end.
class HighResTimerTest : public testing::Test
{
protected:
    ~HighResTimerTest() override { FTimer.reset(); }

    THighResTimer& MakeTimer(std::uint32_t interval)
    {
        FTimer = std::make_unique<THighResTimer>(nullptr, nullptr);
        FTimer->SetName(u"HRT");
        FTimer->SetInterval(interval);
        FTimer->OnTimer = [this](THighResTimer&) { FTicks.push_back(Now()); };
        return *FTimer;
    }

    static std::uint64_t Now() { return Platform::GetTickCount64(); }

    // Turns of a loop that waits, without moving the clock, for the timer thread to get
    // through: generous, since a loaded machine may leave that thread unscheduled for long.
    static constexpr long SpinLimit = 20'000'000;

    // Lets the main thread take what is queued for it.
    static void Pump()
    {
        for (int i = 0; i < 4; ++i) {
            std::this_thread::yield();
            Platform::ProcessMessages();
        }
    }

    // Moves the clock on in steps of a millisecond, the main thread serving its queue when
    // pump is set, until the condition holds or the budget of virtual time is spent.
    bool
    AdvanceWithin(const std::function<bool()>& condition, std::uint32_t budgetMs, bool pump = true)
    {
        for (std::uint32_t spent = 0; spent <= budgetMs; ++spent) {
            if (pump)
                Pump();
            else
                std::this_thread::yield();
            if (condition())
                return true;
            FLog.AdvanceMs(1);
        }
        return false;
    }

    // As AdvanceWithin, for a condition that must come to hold.
    bool
    AdvanceUntil(const std::function<bool()>& condition, std::uint32_t budgetMs, bool pump = true)
    {
        if (AdvanceWithin(condition, budgetMs, pump))
            return true;
        // The budget of virtual time is spent; a thread that the clock has woken may still
        // be waiting for a core on a loaded machine, so it gets real time to finish.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!condition() && std::chrono::steady_clock::now() < limit) {
            if (pump)
                Pump();
            else
                std::this_thread::yield();
        }
        return condition();
    }

    std::size_t QueuedTicks() const
    {
        const auto pending = Platform::PendingPostedMessages();
        return static_cast<std::size_t>(
            std::count_if(pending.begin(), pending.end(), [this](const auto& message) {
                return message.Window == FTimer->GetWindowHandle()
                       && message.Msg == HighResTimerTickMessage;
            }));
    }

    std::vector<Platform::UString> LinesWith(Platform::UStringView text) const
    {
        std::vector<Platform::UString> found;
        for (const Platform::UString& line : FLog.Lines()) {
            if (line.find(text) != Platform::UString::npos)
                found.push_back(line);
        }
        return found;
    }

    TTraceTestFormatter FLog{u"-debug:0x8205"};
    std::unique_ptr<THighResTimer> FTimer;
    std::vector<std::uint64_t> FTicks;
};

}  // namespace

TEST_F(HighResTimerTest, NewTimerIsOffSyncedAtOneSecond)
{
    FTimer = std::make_unique<THighResTimer>(this, nullptr, true);
    EXPECT_FALSE(FTimer->GetEnabled());
    EXPECT_TRUE(FTimer->GetSynced());
    EXPECT_TRUE(FTimer->GetODS());
    EXPECT_EQ(FTimer->GetInterval(), 1000u);
    EXPECT_EQ(FTimer->GetOwner(), this);
    EXPECT_NE(FTimer->GetWindowHandle(), 0u);
    EXPECT_EQ(LinesWith(u"THighResTimer::Init allocated new window handle").size(), 1u);
}

TEST_F(HighResTimerTest, OffGivesNoTickOnGivesTheFirstOneIntervalLater)
{
    MakeTimer(10);
    // A late tick of the switched-off timer is taken in the first turns below, before a whole
    // interval has passed, and fails the check of the first tick's time; so this part waits
    // for no late thread.
    EXPECT_FALSE(AdvanceWithin([this] { return !FTicks.empty(); }, 3000));
    EXPECT_TRUE(FTicks.empty());

    FTimer->SetEnabled(true);
    EXPECT_EQ(LinesWith(u"HRT: State is now 1").size(), 1u);
    const std::uint64_t on = Now();
    ASSERT_TRUE(AdvanceUntil([this] { return FTicks.size() >= 3; }, 60000));
    EXPECT_GE(FTicks[0], on + 10);
    // Each tick waits a whole interval after the one before was taken.
    EXPECT_GE(FTicks[1], FTicks[0] + 10);
    EXPECT_GE(FTicks[2], FTicks[1] + 10);
}

TEST_F(HighResTimerTest, IntervalZeroTicksAsSoonAsTheTickWasTaken)
{
    MakeTimer(0);
    FTimer->SetEnabled(true);
    const std::uint64_t on = Now();
    for (long i = 0; i < SpinLimit && FTicks.size() < 5; ++i)
        Pump();
    ASSERT_GE(FTicks.size(), 5u);
    EXPECT_EQ(FTicks[4], on);  // the clock never moved
}

TEST_F(HighResTimerTest, BlockedMainThreadFindsOneTickAndTheDroppedOnesLogged)
{
    MakeTimer(10);
    FTimer->SetEnabled(true);
    const std::uint64_t blocked = Now();
    // The main thread takes nothing meanwhile.
    ASSERT_TRUE(AdvanceUntil([this] { return !LinesWith(u"TOs-count(3)").empty(); }, 60000, false));
    EXPECT_GE(Now(), blocked + 10 + 3 * 500);
    const auto dropped = LinesWith(u"on wait for preceding timer call");
    ASSERT_GE(dropped.size(), 3u);
    EXPECT_NE(dropped[0].find(u"THighResTimerThread::Execute("), Platform::UString::npos);
    EXPECT_NE(dropped[0].find(u"timeout(500 ms)"), Platform::UString::npos);
    EXPECT_NE(dropped[0].find(u"TOs-count(1)"), Platform::UString::npos);
    EXPECT_NE(dropped[1].find(u"TOs-count(2)"), Platform::UString::npos);
    EXPECT_NE(dropped[2].find(u"TOs-count(3)"), Platform::UString::npos);
    EXPECT_EQ(QueuedTicks(), 1u);

    Platform::ProcessMessages();
    EXPECT_EQ(FTicks.size(), 1u);
    ASSERT_TRUE(AdvanceUntil([this] { return FTicks.size() >= 3; }, 60000));
    EXPECT_GE(FTicks[2], FTicks[1] + 10);
}

TEST_F(HighResTimerTest, NewIntervalCutsTheCurrentWaitShort)
{
    MakeTimer(100000);
    FTimer->SetEnabled(true);
    const std::uint64_t on = Now();
    FTimer->SetInterval(10);
    ASSERT_TRUE(AdvanceUntil([this] { return !FTicks.empty(); }, 200000));
    EXPECT_GE(FTicks[0], on + 10);
    EXPECT_LT(FTicks[0], on + 100000);
}

TEST_F(HighResTimerTest, UnsyncedStateChangeFromTheHandlerWaitsItsFullTime)
{
    MakeTimer(10);
    FTimer->SetSynced(false);
    std::atomic<std::uint64_t> before{0};
    std::atomic<std::uint64_t> after{0};
    FTimer->OnTimer = [&](THighResTimer& timer) {
        before = Now();
        timer.SetEnabled(false);
        after = Now();
    };
    FTimer->SetEnabled(true);
    ASSERT_TRUE(AdvanceUntil([&] { return after.load() != 0; }, 60000, false));
    EXPECT_GE(after.load(), before.load() + 1000);
    EXPECT_EQ(
        LinesWith(u"Timeout on wait for response to state change; HRT: State is now 0").size(), 1u);
    EXPECT_FALSE(FTimer->GetEnabled());
}

TEST_F(HighResTimerTest, SyncedModeChangeReplacesTheThread)
{
    MakeTimer(10);
    FTimer->SetSynced(true);
    EXPECT_TRUE(LinesWith(u"Killed thread").empty());

    FTimer->SetSynced(false);
    EXPECT_FALSE(FTimer->GetSynced());
    for (long i = 0; i < SpinLimit && LinesWith(u"-> enter loop").size() < 2; ++i)
        std::this_thread::yield();
    const auto lines = FLog.Lines();
    std::vector<std::size_t> entered;
    std::size_t killed = lines.size();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(u"-> enter loop") != Platform::UString::npos)
            entered.push_back(i);
        if (lines[i].find(u"HRT Killed thread") != Platform::UString::npos)
            killed = i;
    }
    ASSERT_EQ(entered.size(), 2u);
    EXPECT_LT(entered[0], killed);
    EXPECT_LT(killed, entered[1]);
    EXPECT_EQ(LinesWith(u"HRT Thread event set. Waiting for end of thread").size(), 1u);

    // Unsynchronised, the handler runs on the timer thread.
    std::atomic<bool> onMain{true};
    std::atomic<int> calls{0};
    FTimer->OnTimer = [&](THighResTimer&) {
        onMain = Platform::IsMainThread();
        ++calls;
    };
    FTimer->SetEnabled(true);
    ASSERT_TRUE(AdvanceUntil([&] { return calls.load() > 0; }, 60000, false));
    EXPECT_FALSE(onMain.load());
}

TEST_F(HighResTimerTest, DestroyedTimerDropsItsQueuedTick)
{
    MakeTimer(10);
    FTimer->SetEnabled(true);
    ASSERT_TRUE(AdvanceUntil([this] { return QueuedTicks() == 1; }, 60000, false));
    FTimer.reset();
    Platform::ProcessMessages();
    EXPECT_TRUE(FTicks.empty());
    EXPECT_EQ(LinesWith(u"HRT Event handle closed").size(), 1u);
}

TEST_F(HighResTimerTest, HandlerThatThrowsIsReportedAndTheNextTickRuns)
{
    std::vector<std::string> reported;
    Platform::SetDispatchExceptionHandler([&](std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& e) {
            reported.push_back(e.what());
        }
    });
    MakeTimer(10);
    int calls = 0;
    FTimer->OnTimer = [&](THighResTimer&) {
        if (++calls == 1)
            throw std::runtime_error("handler failed");
    };
    FTimer->SetEnabled(true);
    const bool ticked = AdvanceUntil([&] { return calls >= 2; }, 60000);
    Platform::SetDispatchExceptionHandler(nullptr);
    ASSERT_TRUE(ticked);
    EXPECT_EQ(reported, std::vector<std::string>{"handler failed"});
    EXPECT_FALSE(FTimer->GetWorking());
}

TEST_F(HighResTimerTest, WindowTextNamesTheTimerCutToTheBuffer)
{
    MakeTimer(10);
    char16_t buffer[64] = {};
    const int length = Platform::GetWindowTextW(FTimer->GetWindowHandle(), buffer, 64);
    const Platform::UString text(buffer);
    EXPECT_EQ(text.rfind(u"THighResTimer(0x", 0), 0u);
    EXPECT_EQ(static_cast<std::size_t>(length), text.size());
    char16_t small[8] = {};
    EXPECT_EQ(Platform::GetWindowTextW(FTimer->GetWindowHandle(), small, 8), 7);
    EXPECT_EQ(Platform::UString(small), u"THighRe");
}

}  // namespace Qxmthreads_ns
