#pragma once

#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace Qxmutil_ns {

/// A running process found by its program's name.
struct TQXMRunningInstance
{
    Platform::UString Path;  // the program's full path
    std::uint32_t ProcessId = 0;
};

/// Tools around other processes. They keep no state and may run on any thread.
class TQXMProcessInfo
{
public:
    /// How many processes run a program whose file name (upper-cased both sides) equals
    /// fileName, or contains it when contains is set; -1 when the processes cannot be
    /// listed. At most 1024 processes are looked at. Each match is added to list when given.
    static int CountRunningInstances(Platform::UStringView fileName,
                                     std::vector<TQXMRunningInstance>* list,
                                     bool contains);

    /// Posts a message to a window of another process, found by process id and window class.
    /// Windows of other processes cannot be reached here, so this always logs that no window
    /// was found and answers false.
    static bool PostMessageToProcess(std::uint32_t processId,
                                     std::optional<Platform::UStringView> windowClass,
                                     Platform::UINT msg,
                                     Platform::WPARAM wParam,
                                     Platform::LPARAM lParam);

    /// How many processes have the module file loaded, each counted once; 0 when the file
    /// does not exist. The program names of those processes are added to processNames when
    /// given.
    static int CountModuleLoaded(Platform::UStringView modulePath,
                                 std::vector<Platform::UString>* processNames);
};

/// PostMessage that logs a failure. When the main thread's own queue is full, the waiting
/// messages are counted per window and message id (without removing any), the count is
/// logged and the user told; the new message is dropped and the program goes on.
bool PostMessageChecked(Platform::HWND window,
                        Platform::UINT msg,
                        Platform::WPARAM wParam,
                        Platform::LPARAM lParam,
                        std::optional<Platform::UStringView> caller = std::nullopt);

/// Names the calling thread for debuggers and the system's thread lists (8-bit text).
void SetThreadName(std::string_view name);

/// Whether the variable is set, also with an empty value; false for no name.
bool EnvironmentVariableExists(std::optional<Platform::UStringView> name);

/// How many waiting loops pump the main thread's messages right now, nested; the watchdog's
/// diagnostics read it to tell a pump inside a long operation from a hung thread.
extern std::atomic<std::int32_t> MessagePumpCounter;

/// Raises MessagePumpCounter for the scope's life.
class TMessagePumpScope
{
public:
    TMessagePumpScope() { ++MessagePumpCounter; }
    ~TMessagePumpScope() { --MessagePumpCounter; }
    TMessagePumpScope(const TMessagePumpScope&) = delete;
    TMessagePumpScope& operator=(const TMessagePumpScope&) = delete;
};

}  // namespace Qxmutil_ns
