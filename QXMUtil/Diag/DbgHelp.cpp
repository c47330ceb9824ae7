/*
 * Turns the stacks of the process's threads into text, one line per frame. InitDbgHelp has to run
 * first: it creates the shared DbgHelp object, and without that object a scope comes up not loaded
 * and GetStackWalk appends a notice instead of frames. Each dump opens a TQXMDbgHlpFcts scope,
 * captures the raw addresses while the scope holds the lock, and then passes them to GetStackWalk
 * for symbols. Scopes nest on one thread, so the lock behind them must be re-entrant.
 */
#include "DbgHelp.h"

#include <Platform/Base/LastError.h>
#include <Platform/Diag/FaultSignals.h>
#include <Platform/Diag/StackWalk.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Diag/AppInfoReport.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

TQXMDbgHelp* DbgHelp = nullptr;

namespace {

constexpr int DumpFrameLimit = 64;
constexpr UStringView NotAvailableText = u"!!! Debughelper not availabel !!!";
constexpr UStringView OpenThreadFailedText = u"QXMDebug_GetStackDump - OpenThread failed!";
constexpr UStringView ContextFailedText = u"QXMDebug_GetStackDump - GetThreadContext failed!";

int DbgHelpUseCount = 0;

void LogWin32Error(UStringView text, std::uint32_t code)
{
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->PrintWin32Error(
            Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, text, code);
}

}  // namespace

TQXMDbgHelp::TQXMDbgHelp()
    : FProgramPath(Platform::UStringToUtf8(Platform::GetModuleFileName()))
{}

TQXMDbgHelp::~TQXMDbgHelp()
{
    Lock();
    FLoaded.store(false);
    Unlock();
}

bool TQXMDbgHelp::LoadFcts()
{
    // Checked without the lock first, then again under it, because another thread may have
    // finished the preparation while this one waited.
    if (FLoaded.load())
        return true;
    Lock();
    if (!FLoaded.load()) {
        if (Platform::PrepareStackWalks())
            FLoaded.store(true);
        else
            Qxminfo_ns::LogMessage(
                Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                u"TQXMDbgHelp- Init Symbols failed: Could not load DLL or functions");
    }
    Unlock();
    return FLoaded.load();
}

bool TQXMDbgHelp::Acquire()
{
    if (!LoadFcts())
        return false;
    Lock();
    ++FUsers;
    Unlock();
    return true;
}

void TQXMDbgHelp::Release()
{
    Lock();
    if (FUsers > 0)
        --FUsers;
    Unlock();
}

void TQXMDbgHelp::Lock()
{
    FLock.Enter();
}

void TQXMDbgHelp::Unlock()
{
    FLock.Leave();
}

void InitDbgHelp()
{
    if (DbgHelpUseCount++ > 0)
        return;
    DbgHelp = new TQXMDbgHelp();
    // The symbol reader is made now, not at the first walk: a fault handler cannot make it.
    // Its tables are read on the first stack that is formatted.
    DbgHelp->LoadFcts();
    // The report target is prepared before the handlers are installed, since ReportFaultSignalSafe
    // writes to it from inside a fault.
    PrepareApplicationInfo();
    Platform::InstallFaultHandlers(ReportFaultSignalSafe);
}

void DoneDbgHelp()
{
    if (DbgHelpUseCount == 0 || --DbgHelpUseCount > 0)
        return;
    // No TQXMDbgHlpFcts may be alive here, because its destructor goes through this pointer to
    // unlock.
    delete DbgHelp;
    DbgHelp = nullptr;
}

TQXMDbgHlpFcts::TQXMDbgHlpFcts()
{
    if (!DbgHelp)
        return;
    // Acquire enters this lock again on the same thread. The lock stays held even when Acquire
    // fails, so the destructor unlocks in both cases and only the user count depends on FAcquired.
    DbgHelp->Lock();
    FAcquired = DbgHelp->Acquire();
}

TQXMDbgHlpFcts::~TQXMDbgHlpFcts()
{
    if (!DbgHelp)
        return;
    if (FAcquired)
        DbgHelp->Release();
    DbgHelp->Unlock();
}

bool GetStackWalk(const TQXMDbgHlpFcts& scope,
                  int frameLimit,
                  std::span<const std::uintptr_t> frames,
                  UString& text)
{
    if (!scope.Loaded()) {
        text += NotAvailableText;
        return false;
    }
    // A limit of 16 allows 17 frames, a negative one counts as 0 and allows 1, and a shorter span
    // is taken whole.
    const std::size_t count =
        std::min(frames.size(), static_cast<std::size_t>(std::max(frameLimit, 0)) + 1);
    const auto walked = frames.first(count);
    const std::vector<Platform::TSymbolInfo> symbols = Platform::Symbolize(walked);
    for (std::size_t i = 0; i < walked.size(); ++i) {
        const std::uintptr_t pc = walked[i];
        if (pc == 0)
            break;
        // Only the low 32 bits are printed: 0x7F1234567890 appears as 34567890.
        const auto low = static_cast<std::uint32_t>(pc & 0xFFFFFFFFu);
        const auto index = static_cast<std::uint32_t>(i);
        if (symbols[i].Function.empty())
            text += Platform::Format(u"CallStack %02u: %08x\n", index, low);
        else
            text +=
                Platform::Format(u"CallStack %02u: %08x - %S\n", index, low, symbols[i].Function);
    }
    return true;
}

bool ListProcessThreads(const TQXMDbgHlpFcts& scope, std::vector<std::uint32_t>& threadIds)
{
    threadIds.clear();
    if (!scope.Loaded())
        return false;
    threadIds = Platform::ProcessThreadIds();
    return !threadIds.empty();
}

void QXMDebug_GetStackDump(UString& text, std::uint32_t threadId, bool withTimeStamp)
{
    const UString stamp = withTimeStamp ? ReportTimeStamp() : UString();
    const std::uint32_t target = threadId == 0 ? Platform::GetCurrentThreadId() : threadId;
    const TQXMDbgHlpFcts scope;
    const std::optional<Platform::TStackFrames> frames =
        Platform::CaptureStack(threadId, DumpFrameLimit + 1);
    if (!frames) {
        // Read before anything else can replace the last error. A timeout selects the context
        // text, every other code the open failure text.
        const std::uint32_t error = Platform::GetLastError();
        text = error == Platform::ERROR_TIMEOUT ? UString(ContextFailedText)
                                                : UString(OpenThreadFailedText);
        LogWin32Error(text, error);
        return;
    }
    text = Platform::Format(u"%s Stack trace for thread(%u,0x%04hx)\n", stamp, target, target);
    GetStackWalk(scope, DumpFrameLimit, *frames, text);
}

void GetCallStackText(UString& text)
{
    text.clear();
    const TQXMDbgHlpFcts scope;
    std::vector<std::uint32_t> threadIds;
    if (!ListProcessThreads(scope, threadIds))
        return;
    // The outer scope keeps the lock across the whole loop, so no other scope's walk falls between
    // two dumps. A thread that can no longer be captured adds its failure text and the loop goes
    // on.
    for (const std::uint32_t id : threadIds) {
        UString dump;
        QXMDebug_GetStackDump(dump, id, true);
        text += u"\n";
        text += dump;
    }
}

}  // namespace Qxmutil_ns
