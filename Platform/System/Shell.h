#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <vector>

namespace Platform {

constexpr std::int32_t SW_HIDE = 0;
constexpr std::int32_t SW_SHOWNORMAL = 1;
constexpr std::uint32_t SEE_MASK_NOCLOSEPROCESS = 0x40;
/// ShellExecute answers above this value mean started.
constexpr std::intptr_t SE_ERR_NOASSOC = 31;

/// A started process. Closing the handle never ends the process; a process that ends later
/// is still reaped.
class TProcessHandle
{
public:
    TProcessHandle() = default;
    TProcessHandle(int processId, int pidFd);
    ~TProcessHandle();
    TProcessHandle(TProcessHandle&& other) noexcept;
    TProcessHandle& operator=(TProcessHandle&& other) noexcept;
    TProcessHandle(const TProcessHandle&) = delete;
    TProcessHandle& operator=(const TProcessHandle&) = delete;

    bool Valid() const { return FProcessId > 0; }
    std::uint32_t ProcessId() const { return static_cast<std::uint32_t>(FProcessId); }
    /// Waits up to ms milliseconds for the process to end: WAIT_OBJECT_0 when it ended,
    /// WAIT_TIMEOUT, or WAIT_FAILED with the last error set.
    std::uint32_t WaitFor(std::uint32_t ms);
    /// The exit code of a process that ended (128 + the signal's number when a signal ended
    /// it); false while it runs, and for an invalid handle.
    bool GetExitCode(std::uint32_t& code);
    /// Kills the process; false when it already ended or the handle is invalid.
    bool Terminate();
    void Close();

private:
    bool Reap(bool wait);

    int FProcessId = 0;
    int FPidFd = -1;
    bool FEnded = false;
    std::uint32_t FExitCode = 0;
};

/// One program start: the program by absolute path and its whole argument list (the first
/// element names the program), started in Directory when that is not empty.
struct TLaunchRequest
{
    UString Program;
    std::vector<UString> Arguments;
    UString Directory;
};

/// Starts programs for the shell functions; tests install one that records the launches.
class ILauncher
{
public:
    virtual ~ILauncher() = default;
    /// Starts the program; process receives it when it can be waited for. False with the
    /// last error set when it cannot be started.
    virtual bool Launch(const TLaunchRequest& request, TProcessHandle& process) = 0;
};

/// Installs the launcher; null goes back to starting real processes.
void SetLauncher(ILauncher* launcher);

/// Splits parameters into arguments at blanks; double quotes group blanks into an argument
/// and are removed, and "" gives an empty argument. No other character is special.
std::vector<UString> SplitParameters(UStringView parameters);

/// What the extended shell call is asked to do and what it answers.
struct TShellExecuteInfo
{
    std::uint32_t Mask = 0;
    HWND Owner = 0;
    UString Verb;
    UString File;
    UString Parameters;
    UString Directory;
    std::int32_t Show = SW_HIDE;
    /// Answer: above 32 when started, else an error code of at most 32.
    std::intptr_t InstApp = 0;
    /// Answer with SEE_MASK_NOCLOSEPROCESS: the started process.
    TProcessHandle Process;
};

/// Opens a file with a verb. "open" (also an empty verb) and "runas" start a program with
/// the parameters, or hand a document or folder to the desktop's opener (xdg-open) as one
/// argument; "runas" runs without raised rights. A plain program name is looked for in the
/// absolute folders of PATH only, never in the current folder; a plain name that is an
/// existing non-program file in the directory (else the current folder) is a document.
/// Nothing is ever given to a shell. False with the last error and InstApp set on failure;
/// other verbs answer ERROR_NO_ASSOCIATION.
bool ShellExecuteEx(TShellExecuteInfo& info);

/// ShellExecuteEx without a process handle: answers a value above 32 when started, else the
/// error code.
std::intptr_t ShellExecute(HWND owner,
                           UStringView verb,
                           UStringView file,
                           UStringView parameters,
                           UStringView directory,
                           std::int32_t show);

}  // namespace Platform
