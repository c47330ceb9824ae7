#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/System/Shell.h>
#include <Platform/Text/UString.h>
#include <Platform/Threads/Event.h>
#include <Platform/Threads/Thread.h>

#include <cstdint>
#include <mutex>
#include <optional>

namespace Qxmutil_ns {

/// Runs one shell command on a thread of its own while the caller keeps its message queue
/// running. The caller sets the public settings, calls Call once and then reads the results;
/// destruction waits for a thread still waiting for its process.
class TQxmShellExecute : public Platform::TThread
{
public:
    TQxmShellExecute(Platform::HWND ownerWindow,
                     Platform::UStringView verb,
                     Platform::UStringView fileName,
                     Platform::UStringView parameters);
    ~TQxmShellExecute() override;

    /// Starts the command and waits for it up to TimeoutMs, processing the pending messages
    /// every 20 ms. True only when the command's thread finished and succeeded; a time-out
    /// answers false, with the thread possibly still waiting for its process.
    bool Call();

    /// Success of the command: started, and with WaitForProcess ended within TimeoutMs.
    bool Success() const;
    /// The exit code, present only when the process ended and its code was read.
    std::optional<std::uint32_t> ExitCode() const;
    /// How long the last Call took, -1 before one.
    std::int64_t ExecutionTimeMs() const { return FExecutionTimeMs; }
    /// The started process when it was not waited for, or outlived the wait; the caller owns
    /// it then. Invalid otherwise.
    Platform::TProcessHandle TakeProcessHandle();

    // Settings, written before Call.
    Platform::HWND OwnerWindow;
    Platform::UString Verb;
    Platform::UString FileName;
    Platform::UString Parameters;  // empty passes none
    bool UseShellExecuteEx = false;
    bool WaitForProcess = true;      // extended call only
    std::uint16_t TimeoutMs = 1000;  // the caller's wait and the wait for the process
    Platform::UString ConsoleText;
    bool ShowConsoleProgress = false;
    std::int32_t ShowCommand = Platform::SW_HIDE;
    std::uint32_t ExecuteMask = Platform::SEE_MASK_NOCLOSEPROCESS;

protected:
    void Execute() override;

private:
    Platform::UString CommandText() const;
    bool RunPlain();
    bool RunExtended();
    void WaitForStartedProcess(Platform::TProcessHandle& process,
                               const Platform::UString& command,
                               std::intptr_t instApp,
                               bool& success);
    void PumpWhileWaiting();

    // The thread writes the results, the caller reads them, possibly while the thread still
    // runs after the caller's time-out.
    mutable std::mutex FResultLock;
    bool FSuccess = false;
    std::optional<std::uint32_t> FExitCode;
    Platform::TProcessHandle FProcessHandle;
    Platform::TEvent FDone{true, false};
    std::int64_t FExecutionTimeMs = -1;
};

}  // namespace Qxmutil_ns
