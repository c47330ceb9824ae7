#pragma once

#include <Components/Threads/WorkerThread.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/Event.h>
#include <QXMUtil/Sync/SyncObject.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>

namespace Qxmthreads_ns {

/// The check message of the watchdog's own window; wParam is the trace index.
constexpr Platform::UINT WM_QXMWD_VCL_CHECKVCLMAIN = 0x5841;

/// Proves every cycle that the main thread still handles messages. A check that is not
/// answered within the access time-out logs the main thread's stack and goes on waiting for
/// the same answer; the same stack coming back again and again logs the stacks of all
/// threads and adds them to the crash report. Keeps a trace of the last checks and logs its
/// statistics. Constructed and destroyed on the main thread.
class TQXMWatchDogVclMain
{
public:
    static constexpr std::int32_t ModeSynchronize = 1;
    static constexpr std::int32_t ModeMessage = 2;
    /// The programs' watchdog: a check every 200 ms, a stack line per second without answer.
    static constexpr std::uint32_t ProgramAccessIntervalMs = 200;
    static constexpr std::uint32_t ProgramAccessTimeOutMs = 1000;
    static constexpr std::uint16_t AccessTraceSize = 1200;
    /// Time-outs in a row with the previous stack that bring the all-threads dump.
    static constexpr std::uint16_t SameStackLimit = 30;

    struct TAccessRecord
    {
        std::uint32_t Cycle = 0;
        /// The start while the check is open, its duration once it succeeded (ms).
        std::int64_t StartOrDuration = 0;
        bool Success = false;
    };

    /// Any mode other than the two leaves the watchdog idle: no window, no threads.
    TQXMWatchDogVclMain(std::int32_t mode,
                        std::uint32_t accessIntervalMs,
                        std::uint32_t accessTimeOutMs);
    ~TQXMWatchDogVclMain();
    TQXMWatchDogVclMain(const TQXMWatchDogVclMain&) = delete;
    TQXMWatchDogVclMain& operator=(const TQXMWatchDogVclMain&) = delete;

    Platform::UString GetVclAccessStatisticInfo();
    void ClearVclAccessStatistic();

    Platform::HWND GetWindowHandle() const { return FWindow ? FWindow->Handle() : 0; }
    std::uint32_t GetCycleCount() const { return FCycleCount.load(); }
    std::int64_t GetErrorCount() const { return FErrorCount.load(); }
    std::int64_t GetTimeOutCount() const { return FTimeOutCount.load(); }
    std::uint16_t GetTraceCount();
    TAccessRecord GetAccessRecord(std::uint16_t index);

private:
    enum TEventIndex
    {
        evAccessRequest,
        evAccessDone,
        evCycleStart,
        evMessageHandled,
        evCount
    };

    bool CycleLives() const { return !FStopping.load(); }
    void DoWatchdogCycle();
    bool CheckByMessage(std::uint16_t index);
    bool CheckBySynchronize();
    /// Logs the time-out of one wait with the main thread's stack.
    void ReportTimeOut(const char16_t* format, bool withTimeStamp, bool countSameStack);
    /// Message mode: the all-threads dump when the stack keeps coming back.
    void CountSameStack(Platform::UString stack);
    void DoVclAccess();
    void WndProc(Platform::TMessage& message);
    void DoWndProc(Platform::TMessage& message);
    std::uint16_t StartAccessTrace();
    void FinishAccessTrace(std::uint16_t index, bool success);
    /// Under the trace lock: logs the statistics and starts a new trace.
    void CloseFullTrace();

    std::int32_t FMode;
    std::uint32_t FAccessTimeOut;
    std::array<std::unique_ptr<Platform::TEvent>, evCount> FEvents;
    std::unique_ptr<Platform::TMessageWindow> FWindow;
    TWorkerThreadEventDesc FAccessDesc;
    TWorkerThreadEventDesc FCycleDesc;
    std::unique_ptr<TOSWorkerThread> FAccessWorker;
    std::unique_ptr<TOSWorkerThread> FCycleWorker;
    std::uint32_t FAccessInterval;
    std::atomic<std::uint32_t> FCycleCount{0};
    std::atomic<std::int64_t> FErrorCount{0};
    std::atomic<std::int64_t> FTimeOutCount{0};
    std::uint16_t FSameStackCount = 0;
    Platform::UString FPreviousStack;
    std::int64_t FCycleStart = 0;
    std::array<TAccessRecord, AccessTraceSize> FAccessTrace{};
    std::uint16_t FTraceCount = 0;
    Qxmutil_ns::TQXMSyncObject FTraceLock;
    // Set when the cycle is to end: by the destructor, or by a failed synchronise check.
    std::atomic<bool> FStopping{false};
};

}  // namespace Qxmthreads_ns
