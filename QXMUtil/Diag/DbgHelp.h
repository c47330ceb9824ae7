#pragma once

#include <Platform/Text/UString.h>
#include <Platform/Threads/CriticalSection.h>

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Qxmutil_ns {

/// The process's binding to the stack walker and symbol reader. Every walk runs under its
/// one lock, which is taken before another thread is asked for its stack.
class TQXMDbgHelp
{
public:
    TQXMDbgHelp();
    ~TQXMDbgHelp();
    TQXMDbgHelp(const TQXMDbgHelp&) = delete;
    TQXMDbgHelp& operator=(const TQXMDbgHelp&) = delete;

    /// Prepares stack walks and symbols; tried again on each use while it failed.
    bool LoadFcts();
    /// LoadFcts, then one more user when loaded.
    bool Acquire();
    void Release();
    void Lock();
    void Unlock();
    bool Loaded() const { return FLoaded.load(); }
    const std::string& ProgramPath() const { return FProgramPath; }

private:
    std::string FProgramPath;
    std::atomic<bool> FLoaded{false};
    Platform::TCriticalSection FLock;
    std::int32_t FUsers = 0;
};

/// The one instance, from InitDbgHelp to DoneDbgHelp; null outside.
extern TQXMDbgHelp* DbgHelp;

/// Start-up: creates the instance, prepares the walks and the report file and installs the
/// fault handlers. Calls nest. Main thread, before other threads start.
void InitDbgHelp();
/// Destroys the instance when the last InitDbgHelp is matched.
void DoneDbgHelp();

/// The scope of one walk: holds the lock of DbgHelp and a use of it for its whole life.
class TQXMDbgHlpFcts
{
public:
    TQXMDbgHlpFcts();
    ~TQXMDbgHlpFcts();
    TQXMDbgHlpFcts(const TQXMDbgHlpFcts&) = delete;
    TQXMDbgHlpFcts& operator=(const TQXMDbgHlpFcts&) = delete;

    bool Loaded() const { return FAcquired; }

private:
    bool FAcquired = false;
};

/// Appends "CallStack %02u: %08x - <symbol>\n" (or without " - <symbol>") per frame, at
/// most frameLimit + 1 lines; false, with "!!! Debughelper not availabel !!!", when the
/// scope has no walker.
bool GetStackWalk(const TQXMDbgHlpFcts& scope,
                  int frameLimit,
                  std::span<const std::uintptr_t> frames,
                  Platform::UString& text);

/// The ids of all threads of the process; false when the scope has no walker.
bool ListProcessThreads(const TQXMDbgHlpFcts& scope, std::vector<std::uint32_t>& threadIds);

/// The dump of one thread, 0 = the calling one: a header line and at most 65 frame lines,
/// or a failure text for a thread that is not one of the process or does not answer.
void QXMDebug_GetStackDump(Platform::UString& text, std::uint32_t threadId, bool withTimeStamp);

/// The dumps of all threads of the process, each after a line break; empty without walker.
void GetCallStackText(Platform::UString& text);

}  // namespace Qxmutil_ns
