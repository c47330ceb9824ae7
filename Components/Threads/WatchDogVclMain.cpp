/*
 * Watches whether the main thread still responds. A worker thread runs DoWatchdogCycle, which
 * opens a trace record, asks the main thread for a sign of life by window message or through a
 * second worker, and waits for the answer. The answering side closes the record as successful
 * before it signals; the cycle closes it only on failure. Time-outs log the main thread's stack
 * and the wait goes on, so a slow answer still counts as a success. The trace is shared between
 * threads under FTraceLock, and when full it is logged as a statistic and emptied.
 */
#include "WatchDogVclMain.h"

#include <Components/Threads/ThreadsLog.h>
#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/DbgHelp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <QXMUtil/Sync/AutoLock.h>
#include <QXMUtil/Sync/LocationText.h>

#include <algorithm>
#include <exception>
#include <limits>

namespace Qxmthreads_ns {

namespace {

constexpr std::uint32_t LogWatchDogFailed = 0x10001;
constexpr std::uint32_t LogWatchDogError = 0x10002;
constexpr std::uint32_t LogWatchDogState = 0x10004;
constexpr std::uint32_t LogWatchDogStatistic = 0x10005;
constexpr std::uint32_t LogWatchDogCycle = 0x10006;
constexpr std::uint32_t LogSynchronizeWaitFailed = 0x8002;
constexpr std::uint32_t LogRepeatedChecks = 0x8003;

constexpr char16_t TextStart[] = u"WDVCL - start, vcl-access-TO(%i ms) vcl-access-IV(%i ms)";
constexpr char16_t TextSucceeded[] = u"WDVCL::All checks succeeded. check duration(%i)ms";
constexpr char16_t TextSendFailed[] = u"WDVCL::Send message - FAILED";
constexpr char16_t TextSendTimeOut[] =
    u"WDVCL::Send message - FAILED, timeout(%i)ms reached, current vcl-main stack:\n%s";
constexpr char16_t TextSendDeadLock[] =
    u"WDVCL::Send message - FAILED, possible deadlock, all threads stacks:%s";
constexpr char16_t TextSendUnknown[] = u"WDVCL::Send message - FAILED, unknown error!";
constexpr char16_t TextSyncFailed[] = u"WDVCL::Synchronize - FAILED";
constexpr char16_t TextSyncTimeOut[] =
    u"WDVCL::Synchronize - FAILED, timeout(%i)ms reached, current vcl-main stack:\n%s";
constexpr char16_t TextSyncUnknown[] = u"WDVCL::Synchronize - FAILED, unknown error!";
constexpr char16_t TextSyncNoWorker[] =
    u"WDVCL::Synchronize - FAILED, workerthread for vcl-access not available!";
constexpr char16_t TextSyncStop[] = u"WDVCL::Synchronize - ERROR - stop watchdog cycle!";
constexpr char16_t TextInvalidIndex[] = u"WDVCL::FinishAccessTrace - got invalid trace-index(%hu)";
constexpr char16_t TextStatistic[] = u"WDVCL::Access statistic:\n%s";
constexpr char16_t TextStatisticBlock[] =
    u"Vcl access intervalls:\nmin(%lld ms), max(%lld ms) avrg(%lld ms) success-count(%hu) "
    u"err-count(%hu)\nVcl access cycles:\ninterval(%i ms), timeout(%i ms) all-err-count(%lld) "
    u"all-timeouts-count(%lld)\nFirst access: all-cycle(%i)\nLast access: all-cycle(%i)";
constexpr char16_t TextRemovedChecks[] =
    u"TQXMWatchDogVclMain::DoWndProc(0x%08X) - Removed multiple(%u) queued "
    u"WM_QXMWD_VCL_CHECKVCLMAIN(0x%08x), wnd(0x%08x)!";
constexpr char16_t TextWindowText[] = u"TQXMWatchDogVclMain(0x%08x)";
constexpr char16_t CycleCaller[] = u"TQXMWatchDogVclMain::DoWatchdogCycle";

constexpr char AccessWorkerName[] = "WATCHDOG_VCLMAIN";
constexpr char CycleWorkerName[] = "WATCHDOG_CYCLE";
// A smaller requested interval is raised to this: 10 becomes 50, while 200 stays 200.
constexpr std::uint32_t MinAccessInterval = 50;
// Added to the pause, so that the next check never starts before the interval is over.
constexpr std::int64_t PauseSlackMs = 2;

}  // namespace

TQXMWatchDogVclMain::TQXMWatchDogVclMain(std::int32_t mode,
                                         std::uint32_t accessIntervalMs,
                                         std::uint32_t accessTimeOutMs)
    : FMode(mode)
    , FAccessTimeOut(accessTimeOutMs)
    , FAccessInterval(std::max(MinAccessInterval, accessIntervalMs))
{
    // With any other mode nothing is built and no check runs. The destructor therefore tests the
    // workers and events before using them.
    if (FMode != ModeSynchronize && FMode != ModeMessage)
        return;
    FWindow = std::make_unique<Platform::TMessageWindow>(
        [this](Platform::TMessage& message) { WndProc(message); });
    // All events exist before the workers, which are given pointers to them.
    for (auto& event : FEvents)
        event = std::make_unique<Platform::TEvent>(false, false);
    FAccessDesc.Event = FEvents[evAccessRequest].get();
    FAccessDesc.EventMethod = [this] { DoVclAccess(); };
    FAccessDesc.Synchronize = true;
    FCycleDesc.Event = FEvents[evCycleStart].get();
    FCycleDesc.EventMethod = [this] { DoWatchdogCycle(); };
    // The cycle must stay off the main thread: it loops until the watchdog stops, and it is the
    // main thread that has to answer it.
    FCycleDesc.Synchronize = false;
    // Only the synchronised mode asks through a second worker; in message mode the window answers.
    if (FMode == ModeSynchronize)
        FAccessWorker = std::make_unique<TOSWorkerThread>(AccessWorkerName, &FAccessDesc, 1,
                                                          Platform::INFINITE, nullptr, nullptr);
    FCycleWorker = std::make_unique<TOSWorkerThread>(CycleWorkerName, &FCycleDesc, 1,
                                                     Platform::INFINITE, nullptr, nullptr);
    Qxminfo_ns::LogMessage(LogWatchDogState, TextStart, FAccessTimeOut, FAccessInterval);
    // Signalled last, because the cycle uses the window, the events and both worker members as
    // soon as it runs.
    FEvents[evCycleStart]->SetEvent();
}

TQXMWatchDogVclMain::~TQXMWatchDogVclMain()
{
    // The stop is flagged before the events are set, so that a cycle woken from any of its waits
    // finds it and leaves instead of taking the signal for an answer.
    FStopping.store(true);
    if (FCycleWorker)
        FCycleWorker->Stop();
    if (FAccessWorker)
        FAccessWorker->Stop();
    for (auto& event : FEvents) {
        if (event)
            event->SetEvent();
    }
    // Each waits for its thread; the cycle goes first, since it may still ask for access.
    FCycleWorker.reset();
    FAccessWorker.reset();
    // The window and events go only after the threads that post to them and wait on them have
    // ended.
    FWindow.reset();
    for (auto& event : FEvents)
        event.reset();
    Qxminfo_ns::LogMessage(LogWatchDogState, TextStatistic, GetVclAccessStatisticInfo());
}

// Runs as one long call on the cycle worker. Each round numbers the check, opens its record,
// checks, and then pauses for the rest of the interval.
void TQXMWatchDogVclMain::DoWatchdogCycle()
{
    while (CycleLives()) {
        ++FCycleCount;
        // StartAccessTrace copies this time into the record, so the record and the duration below
        // are measured from the same start.
        FCycleStart = TraceTimeMs();
        const std::uint16_t index = StartAccessTrace();
        const bool success = FMode == ModeMessage ? CheckByMessage(index) : CheckBySynchronize();
        // A check cut short by stopping is neither a success nor an error, so its record is left
        // as it is and nothing is counted.
        if (!CycleLives())
            break;
        // On success the main thread's side has closed the record already; closing it again would
        // be wrong, since its start time has been replaced by a duration.
        if (!success)
            FinishAccessTrace(index, false);
        const std::int64_t duration = TraceTimeMs() - FCycleStart;
        if (success)
            Qxminfo_ns::LogMessage(LogWatchDogCycle, TextSucceeded, duration);
        else
            ++FErrorCount;
        // The pause is measured from the start of the check. With an interval of 1000, a check of
        // 30 ms is followed by a wait of 972 ms; one that took 1000 ms or more is followed by the
        // next check at once.
        if (duration < FAccessInterval) {
            // The event serves here only to let the destructor end the pause early. A signal left
            // from before would cut the pause to nothing.
            FEvents[evAccessDone]->ResetEvent();
            // The destructor stops before it signals: a signal taken away by the reset is
            // seen here.
            if (!CycleLives())
                break;
            (void)FEvents[evAccessDone]->WaitFor(
                static_cast<std::uint32_t>(FAccessInterval - duration + PauseSlackMs));
        }
        // In synchronised mode the first failed check ends the watchdog. Time-outs do not lead
        // here, as CheckBySynchronize keeps waiting through them; a missing worker or a failed
        // wait does. In message mode errors are counted and the cycle goes on.
        if (FMode == ModeSynchronize && FErrorCount.load() > 0) {
            Qxminfo_ns::LogMessage(LogWatchDogFailed, TextSyncStop);
            FStopping.store(true);
            FCycleWorker->Stop();
            FAccessWorker->Stop();
        }
    }
}

// Posts the check with the record's index in WParam and waits until DoWndProc has handled it.
// Asked at 0 with a time-out of 5000 and answered at 12000, it reports at about 5000 and 10000 and
// then returns true: two time-outs, no error.
bool TQXMWatchDogVclMain::CheckByMessage(std::uint16_t index)
{
    Platform::TEvent& handled = *FEvents[evMessageHandled];
    // Cleared before posting, so that a late answer to an earlier check is not taken for this one,
    // and the new answer cannot be wiped out.
    handled.ResetEvent();
    // The time-out runs from the moment the check is asked for, not from whenever this thread
    // goes on after posting it; each next one is counted from the one before, so a late
    // wake-up never loses one.
    std::uint64_t deadline = Platform::GetTickCount64() + FAccessTimeOut;
    (void)Qxmutil_ns::PostMessageChecked(FWindow->Handle(), WM_QXMWD_VCL_CHECKVCLMAIN, index, 0,
                                         Platform::UStringView(CycleCaller));
    while (CycleLives()) {
        const Platform::TWaitResult result = handled.WaitUntil(deadline);
        if (result == Platform::TWaitResult::wrSignaled)
            return true;
        if (result == Platform::TWaitResult::wrTimeout) {
            // Stopping may coincide with the time-out; no stack is dumped for a watchdog that is
            // ending.
            if (!CycleLives())
                break;
            // The stack is asked for without a time stamp because it is compared with the previous
            // one; a stamp would make equal stacks differ.
            ReportTimeOut(TextSendTimeOut, false, true);
            deadline += FAccessTimeOut;
            continue;
        }
        if (result == Platform::TWaitResult::wrError) {
            if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
                Qxminfo_ns::InfoFormatter->PrintWin32Error(LogWatchDogError, TextSendFailed,
                                                           Platform::GetLastError());
        } else {
            Qxminfo_ns::LogMessage(LogWatchDogError, TextSendUnknown);
        }
        // Neither an answer nor a time-out: waiting again on a failing event would only repeat the
        // error, so the check ends as failed.
        break;
    }
    handled.ResetEvent();
    return false;
}

// Works like CheckByMessage but asks through the access worker, whose method DoVclAccess sets the
// done event. No index is passed along, because DoVclAccess takes the newest record.
bool TQXMWatchDogVclMain::CheckBySynchronize()
{
    Platform::TEvent& done = *FEvents[evAccessDone];
    // Must precede the request; a reset after it could remove an answer that has already come.
    done.ResetEvent();
    std::uint64_t deadline = Platform::GetTickCount64() + FAccessTimeOut;
    FEvents[evAccessRequest]->SetEvent();
    while (CycleLives()) {
        // Looked at before each wait, since nobody would answer once the worker has ended and the
        // loop would report time-outs until the watchdog stops.
        if (!FAccessWorker || FAccessWorker->Terminated()) {
            Qxminfo_ns::LogMessage(LogWatchDogError, TextSyncNoWorker);
            return false;
        }
        const Platform::TWaitResult result = done.WaitUntil(deadline);
        if (result == Platform::TWaitResult::wrSignaled)
            return true;
        if (result == Platform::TWaitResult::wrTimeout) {
            if (!CycleLives())
                break;
            ReportTimeOut(TextSyncTimeOut, true, false);
            deadline += FAccessTimeOut;
            continue;
        }
        if (result == Platform::TWaitResult::wrError) {
            if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
                Qxminfo_ns::InfoFormatter->PrintWin32Error(LogSynchronizeWaitFailed, TextSyncFailed,
                                                           Platform::GetLastError());
        } else {
            Qxminfo_ns::LogMessage(LogWatchDogError, TextSyncUnknown);
        }
        return false;
    }
    return false;
}

// Logs the main thread's current stack for one expired time-out. It runs on the cycle thread, and
// the check that called it goes on waiting afterwards.
void TQXMWatchDogVclMain::ReportTimeOut(const char16_t* format,
                                        bool withTimeStamp,
                                        bool countSameStack)
{
    Platform::UString stack;
    Qxmutil_ns::QXMDebug_GetStackDump(stack, Platform::MainThreadId(), withTimeStamp);
    Qxminfo_ns::LogMessage(LogWatchDogError, format, FAccessTimeOut, stack);
    if (countSameStack)
        CountSameStack(std::move(stack));
    // Counted once its lines are written, so a reader of the count finds them.
    ++FTimeOutCount;
}

// Treats a main thread found with the same stack again and again as a possible deadlock and then
// logs the stacks of all threads. A differing stack starts the count anew.
void TQXMWatchDogVclMain::CountSameStack(Platform::UString stack)
{
    if (stack == FPreviousStack) {
        // The first stack of a series only becomes the one to compare with, so SameStackLimit
        // further equal ones are needed for a report.
        if (++FSameStackCount >= SameStackLimit) {
            Platform::UString all;
            Qxmutil_ns::GetCallStackText(all);
            const Platform::UString text = Platform::Format(TextSendDeadLock, all);
            Qxminfo_ns::TQXMInfoFormatter::WriteApplicationInfo(text);
            // The text is never a format: stacks may hold per cent signs.
            if (Qxminfo_ns::InfoFormatterReady.load(std::memory_order_acquire))
                Qxminfo_ns::InfoFormatter->PrintLongMessage(static_cast<int>(text.size()) + 50,
                                                            LogWatchDogFailed, u"%s", text);
            // The previous stack is kept, so if the main thread stays stuck the report comes again
            // after another SameStackLimit equal stacks.
            FSameStackCount = 0;
        }
    } else {
        FSameStackCount = 0;
    }
    FPreviousStack = std::move(stack);
}

// The answer in synchronised mode: closes the newest record and then wakes the cycle. The order
// matters, since the woken cycle goes on to open the next record.
void TQXMWatchDogVclMain::DoVclAccess()
{
    std::uint16_t latest = 0;
    {
        const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
        // With an empty trace this becomes 65535, which FinishAccessTrace refuses and logs,
        // because 65535 + 1 does not equal the count of 0.
        latest = static_cast<std::uint16_t>(FTraceCount - 1);
    }
    // The lock was given up in between; FinishAccessTrace takes it again and checks that the index
    // is still the newest.
    FinishAccessTrace(latest, true);
    FEvents[evAccessDone]->SetEvent();
}

void TQXMWatchDogVclMain::WndProc(Platform::TMessage& message)
{
    Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQXMWatchDogVclMain::WndProc", __LINE__,
                                           "DoWndProc(Message)");
    try {
        DoWndProc(message);
    } catch (...) {
        Qxmutil_ns::ReportAssertion(std::current_exception(), record);
        // The exception is recorded here but still travels on to the caller of the window
        // procedure.
        throw;
    }
}

void TQXMWatchDogVclMain::DoWndProc(Platform::TMessage& message)
{
    if (message.Msg == WM_QXMWD_VCL_CHECKVCLMAIN) {
        const Platform::HWND window = FWindow->Handle();
        // One answer does for all checks waiting in the queue, so a main thread that was blocked
        // does not work through a backlog of them.
        const std::size_t removed =
            Platform::RemovePostedMessages(window, WM_QXMWD_VCL_CHECKVCLMAIN);
        if (removed > 0)
            Qxminfo_ns::LogMessage(LogRepeatedChecks, TextRemovedChecks, LogAddress(this),
                                   static_cast<std::uint32_t>(removed), WM_QXMWD_VCL_CHECKVCLMAIN,
                                   window);
        Qxmutil_ns::TQXMExceptionStruct record(__FILE__, "TQXMWatchDogVclMain::DoWndProc", __LINE__,
                                               "FinishAccessTrace(Message.WParam, true)");
        try {
            FinishAccessTrace(static_cast<std::uint16_t>(message.WParam), true);
        } catch (...) {
            Qxmutil_ns::ReportAssertion(std::current_exception(), record);
            throw;
        }
        // Set only after the record is closed, because CheckByMessage returns on this signal and
        // the cycle then counts on a finished record. If closing throws, the signal is not given.
        FEvents[evMessageHandled]->SetEvent();
        return;
    }
    if (message.Msg == Platform::WM_GETTEXT && message.LParam != 0 && message.WParam != 0) {
        const Platform::UString text = Platform::Format(TextWindowText, LogAddress(this));
        auto* buffer = reinterpret_cast<char16_t*>(message.LParam);
        // At most WParam - 1 characters are copied, leaving room for the terminator: a buffer of 8
        // receives "TQXMWat" and the result is 7.
        const std::size_t count = std::min<std::size_t>(text.size(), message.WParam - 1);
        std::copy_n(text.data(), count, buffer);
        buffer[count] = u'\0';
        message.Result = static_cast<Platform::LRESULT>(count);
        return;
    }
    Platform::DefWindowProc(message);
}

// Opens a record for the current check and returns its index. Until it is finished the record
// holds the start time and counts as unsuccessful.
std::uint16_t TQXMWatchDogVclMain::StartAccessTrace()
{
    // Closing a full trace takes this lock again on the same thread, in the statistic and in the
    // clearing, so the lock has to remain re-entrant.
    const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
    // The trace never runs past its end: a full one is closed before a new record opens.
    if (FTraceCount >= AccessTraceSize)
        CloseFullTrace();
    FAccessTrace[FTraceCount] = {FCycleCount.load(), FCycleStart, false};
    // Returns the index before the increment, so the open record always sits at count - 1, which
    // is what FinishAccessTrace checks.
    return FTraceCount++;
}

void TQXMWatchDogVclMain::FinishAccessTrace(std::uint16_t index, bool success)
{
    const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
    // Only the newest record can be finished: with a count of 5 that is index 4. An index from
    // before the trace was emptied normally fails this test and is logged, leaving the records
    // unchanged.
    if (index + 1 != FTraceCount) {
        Qxminfo_ns::LogMessage(LogWatchDogFailed, TextInvalidIndex, index);
        return;
    }
    TAccessRecord& record = FAccessTrace[index];
    record.Success = success;
    // The field changes its meaning: a start of 10000 finished at 10030 becomes a duration of 30.
    // A failed record keeps its start time, which the statistic does not use.
    if (success)
        record.StartOrDuration = TraceTimeMs() - record.StartOrDuration;
    // Finishing the last slot logs and empties the trace, so the next check starts again at index
    // 0.
    if (FTraceCount == AccessTraceSize)
        CloseFullTrace();
}

void TQXMWatchDogVclMain::CloseFullTrace()
{
    Qxminfo_ns::LogMessage(LogWatchDogStatistic, TextStatistic, GetVclAccessStatisticInfo());
    // Clearing comes after the statistic has been formatted, since both work on the same records.
    ClearVclAccessStatistic();
}

// Sums up the records now in the trace. The error and time-out totals and the cycle numbers come
// from counters that run on when the trace is emptied.
Platform::UString TQXMWatchDogVclMain::GetVclAccessStatisticInfo()
{
    const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
    std::int64_t minimum = std::numeric_limits<std::int64_t>::max();
    std::int64_t maximum = 0;
    std::int64_t sum = 0;
    std::uint16_t successes = 0;
    std::uint16_t errors = 0;
    for (std::uint16_t i = 0; i < FTraceCount; ++i) {
        const TAccessRecord& record = FAccessTrace[i];
        // A record still open has not been marked successful, so a statistic taken during a check
        // counts it as an error.
        if (!record.Success) {
            ++errors;
            continue;
        }
        ++successes;
        minimum = std::min(minimum, record.StartOrDuration);
        maximum = std::max(maximum, record.StartOrDuration);
        sum += record.StartOrDuration;
    }
    // Whole milliseconds, rounded down: 10, 20 and 25 give 55 / 3 = 18. Without successes the
    // average is 0, which also avoids dividing by zero.
    const std::int64_t average = successes > 0 ? sum / successes : 0;
    const std::uint32_t first = FTraceCount > 0 ? FAccessTrace[0].Cycle : 0;
    const std::uint32_t last = FTraceCount > 0 ? FAccessTrace[FTraceCount - 1].Cycle : 0;
    return Platform::Format(TextStatisticBlock, minimum, maximum, average, successes, errors,
                            FAccessInterval, FAccessTimeOut, FErrorCount.load(),
                            FTimeOutCount.load(), first, last);
}

void TQXMWatchDogVclMain::ClearVclAccessStatistic()
{
    const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
    FAccessTrace.fill({});
    // A record open at this moment is forgotten, and finishing it afterwards is refused because
    // the count no longer matches.
    FTraceCount = 0;
}

std::uint16_t TQXMWatchDogVclMain::GetTraceCount()
{
    const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
    return FTraceCount;
}

TQXMWatchDogVclMain::TAccessRecord TQXMWatchDogVclMain::GetAccessRecord(std::uint16_t index)
{
    const Qxmutil_ns::TBAutoLock lock(&FTraceLock, true, QXM_LOCATION);
    // The bound is the array size, not the count, so an unused slot gives an empty record just as
    // an index past the end does. The record is returned as a copy and stays usable after the lock
    // is released.
    return index < AccessTraceSize ? FAccessTrace[index] : TAccessRecord{};
}

}  // namespace Qxmthreads_ns
