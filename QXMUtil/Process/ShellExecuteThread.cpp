#include "ShellExecuteThread.h"

#include <Platform/Base/LastError.h>
#include <Platform/Base/TimeSource.h>
#include <Platform/Diag/Console.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <QXMUtil/Progress/Cursors.h>

#include <thread>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr std::uint32_t ShellPollIntervalMs = 20;
constexpr std::uint64_t ShellProgressIntervalMs = 500;

template <class... TArgs>
void LogShellError(UStringView format, std::uint32_t error, const TArgs&... args)
{
    if (Qxminfo_ns::InfoFormatter)
        Qxminfo_ns::InfoFormatter->PrintWin32Error(Qxminfo_ns::LogCommunication
                                                       | Qxminfo_ns::LogLevelError,
                                                   Platform::Format(format, args...), error);
}

}  // namespace

TQxmShellExecute::TQxmShellExecute(Platform::HWND ownerWindow,
                                   UStringView verb,
                                   UStringView fileName,
                                   UStringView parameters)
    : OwnerWindow(ownerWindow)
    , Verb(verb)
    , FileName(fileName)
    , Parameters(parameters)
{}

TQxmShellExecute::~TQxmShellExecute()
{
    WaitFor();
}

bool TQxmShellExecute::Success() const
{
    const std::lock_guard guard(FResultLock);
    return FSuccess;
}

std::optional<std::uint32_t> TQxmShellExecute::ExitCode() const
{
    const std::lock_guard guard(FResultLock);
    return FExitCode;
}

Platform::TProcessHandle TQxmShellExecute::TakeProcessHandle()
{
    const std::lock_guard guard(FResultLock);
    return std::move(FProcessHandle);
}

UString TQxmShellExecute::CommandText() const
{
    return Platform::Format(u"\"%s\" \"%s\"; verb(%s)", FileName, Parameters, Verb);
}

void TQxmShellExecute::PumpWhileWaiting()
{
    ProcessMessagesGuarded();
}

bool TQxmShellExecute::Call()
{
    const std::uint16_t timeoutMs = TimeoutMs;
    const std::uint64_t start = Platform::GetTickCount64();
    std::uint64_t lastProgress = start;
    if (ShowConsoleProgress)
        Platform::Console::Write(u"\n" + ConsoleText + u" : ");
    Start();
    bool finished = false;
    std::uint64_t elapsed = 0;
    while (true) {
        // The rest between two pumps, cut short when the command's thread ends.
        finished = FDone.WaitFor(ShellPollIntervalMs) == Platform::TWaitResult::wrSignaled;
        if (ShowConsoleProgress
            && Platform::GetTickCount64() - lastProgress > ShellProgressIntervalMs) {
            Platform::Console::Write(u".");
            lastProgress = Platform::GetTickCount64();
        }
        PumpWhileWaiting();
        elapsed = Platform::GetTickCount64() - start;
        if (finished || elapsed >= timeoutMs)
            break;
    }
    FExecutionTimeMs = static_cast<std::int64_t>(elapsed);
    const bool success = finished && Success();
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                           u"TQxmShellExecute::Call -> done. Success(%s) execution time(%Li ms) "
                           u"to-time(%i ms) did-to(%s)",
                           success ? u"TRUE" : u"FALSE", FExecutionTimeMs,
                           static_cast<int>(timeoutMs), finished ? u"NO" : u"YES");
    return success;
}

void TQxmShellExecute::Execute()
{
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                           u"TQxmShellExecute::Execute ENTER");
    Platform::NameThreadForDebugging(u"SHELLEXEC");
    if (!Terminated()) {
        const bool success = UseShellExecuteEx ? RunExtended() : RunPlain();
        const std::lock_guard guard(FResultLock);
        FSuccess = success;
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                           u"TQxmShellExecute::Execute LEAVE");
    FDone.SetEvent();
}

bool TQxmShellExecute::RunPlain()
{
    return Platform::ShellExecute(OwnerWindow, Verb, FileName, Parameters, u"", ShowCommand) > 32;
}

bool TQxmShellExecute::RunExtended()
{
    Platform::TShellExecuteInfo info;
    info.Mask = ExecuteMask;
    info.Owner = OwnerWindow;
    info.Verb = Verb;
    info.File = FileName;
    info.Parameters = Parameters;
    info.Show = ShowCommand;
    const UString command = CommandText();
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                           u"TQxmShellExecute::Execute START - call of %s", command);

    bool success = Platform::ShellExecuteEx(info);
    if (success) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                               u"TQxmShellExecute::Execute call done OK %s", command);
    } else {
        LogShellError(u"TQxmShellExecute::Execute - error on call of %s", Platform::GetLastError(),
                      command);
    }
    if (info.InstApp < 32) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError,
                               u"TQxmShellExecute::Execute - failed to call %s; error = 0x%08X ",
                               command, static_cast<std::uint32_t>(info.InstApp));
        success = false;
    }
    if (!info.Process.Valid()) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelWarning,
                               u"TQxmShellExecute::Execute got NO handle after call %s)", command);
    } else if (WaitForProcess) {
        WaitForStartedProcess(info.Process, command, info.InstApp, success);
    } else {
        const std::lock_guard guard(FResultLock);
        FProcessHandle = std::move(info.Process);
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                           u"TQxmShellExecute::Execute END - call of %s", command);
    return success;
}

void TQxmShellExecute::WaitForStartedProcess(Platform::TProcessHandle& process,
                                             const UString& command,
                                             std::intptr_t instApp,
                                             bool& success)
{
    const std::uint32_t instAppCode = static_cast<std::uint32_t>(instApp);
    const std::uint32_t waited = process.WaitFor(TimeoutMs);
    if (waited == Platform::WAIT_TIMEOUT) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError,
                               u"TQxmShellExecute::Execute - failed to stop process call %s, "
                               u"TIMEOUT, error = 0x%08X ",
                               command, instAppCode);
        success = false;
        // The process runs on; its owner may still wait for it or end it.
        const std::lock_guard guard(FResultLock);
        FProcessHandle = std::move(process);
        return;
    }
    if (waited != Platform::WAIT_OBJECT_0) {
        LogShellError(u"QXMCC::InstallServer - error on stop process call %s",
                      Platform::GetLastError(), command);
        success = false;
        process.Close();
        return;
    }
    Qxminfo_ns::LogMessage(
        Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
        u"TQxmShellExecute::Execute wait for signal handle after call %s done OK", command);
    std::uint32_t code = 0;
    if (process.GetExitCode(code)) {
        {
            const std::lock_guard guard(FResultLock);
            FExitCode = code;
        }
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                               u"TQxmShellExecute::Execute -> request exitcode done ok. code(%u)",
                               code);
    } else {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError,
            u"TQxmShellExecute::Execute - failed to get exitcode for process call "
            u"%s, TIMEOUT, error = 0x%08X ",
            command, instAppCode);
        LogShellError(
            u"QXMCC::InstallServer - error after failed \"get exitcode\" for process call %s",
            Platform::GetLastError(), command);
    }
    process.Close();
}

}  // namespace Qxmutil_ns
