/*
 * Gathers helpers around processes, window messages, threads and the environment, most of which
 * report what they find to the trace log. The process searches filter a system listing and can
 * hand the matches back through an optional list. A failed post is logged and, when the main
 * thread's queue is full, leads to a count of the waiting messages and a message to the user. The
 * pump counter is the only state defined here.
 */
#include "ProcessTools.h"

#include <Platform/Base/LastError.h>
#include <Platform/Loop/EventLoop.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Processes.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Threads/ThreadRegistry.h>
#include <QXMUtil/Log/FunctionTrace.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <filesystem>
#include <map>
#include <system_error>

namespace Qxmutil_ns {

// Atomic because any thread may read it while a pump scope raises or lowers it; it is 0 when no
// scope is alive.
std::atomic<std::int32_t> MessagePumpCounter{0};

using Platform::UString;
using Platform::UStringView;

namespace {

// The size is given in bytes and divided by the 4 bytes of one process id, which makes 1024 ids.
constexpr std::size_t MaxExaminedProcesses = 4096 / sizeof(std::uint32_t);
constexpr UStringView QueueOverrunText = u"VCL-Message queue Overrun!";

// The comparison is case-sensitive, so both names must be upper-cased by the caller. With contains
// set, "TOOL" matches "TOOLBOX.EXE"; without it only the full file name does, extension included.
bool InstanceMatches(UStringView imageName, UStringView wanted, bool contains)
{
    if (contains)
        return imageName.find(wanted) != UStringView::npos;
    return imageName == wanted;
}

// Ordered maps, so the dump lists windows and message ids in ascending order.
using TQueueCount = std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>>;

// A window or message id seen for the first time gets its entry from the map's operator[],
// starting at 0, so no separate insertion is needed.
TQueueCount CountPendingMessages()
{
    TQueueCount count;
    for (const Platform::TPendingMessage& pending : Platform::PendingPostedMessages())
        ++count[pending.Window][pending.Msg];
    return count;
}

UString QueueCountDump(const TQueueCount& count)
{
    UString dump = Platform::Format(u"\nMessage info dump for VCL-Mainthread wnd-count(%u):",
                                    static_cast<std::uint32_t>(count.size()));
    for (const auto& [window, messages] : count) {
        // The message lines are collected apart because the window's heading, which comes before
        // them, shows their total. Two messages of one id and one of another give a total of 3
        // above two lines.
        UString lines;
        std::uint32_t total = 0;
        for (const auto& [msg, messageCount] : messages) {
            lines += Platform::Format(u"\n\tmsg-id(0x%08x) count(%u)", msg, messageCount);
            total += messageCount;
        }
        const std::uint32_t thread = Platform::GetWindowThreadProcessId(window, nullptr);
        dump +=
            Platform::Format(u"\nMessages infos for window(0x%08x) tid(0x%04x) all msg-cnt(%u)%s",
                             window, thread, total, lines);
    }
    return dump;
}

void ReportQueueOverrun()
{
    const UString dump = QueueCountDump(CountPendingMessages());
    // Without a formatter there is neither a log nor a message, and the dump is dropped.
    Qxminfo_ns::TQXMInfoFormatter* formatter = Qxminfo_ns::InfoFormatter;
    if (!formatter)
        return;
    formatter->PrintMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError, u"%s", dump);
    // The dump is flushed before the message is shown, so that writing it does not have to wait
    // for the user's answer.
    formatter->Flush();
    formatter->ShowMessageText(0, QueueOverrunText, u"");
}

}  // namespace

// Matches are appended and the list is not cleared first, so a reused list keeps its earlier
// entries. The calling process is not left out of the count. Callers have to tell -1, no listing,
// from 0, no match.
int TQXMProcessInfo::CountRunningInstances(UStringView fileName,
                                           std::vector<TQXMRunningInstance>* list,
                                           bool contains)
{
    const UString wanted = Platform::UpperCase(fileName);
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelInfo,
                           u"TQXMProcessInfo::CountRunningInstances - proc-name(%s)", wanted);
    std::vector<std::uint32_t> ids(MaxExaminedProcesses);
    std::size_t idCount = 0;
    if (!Platform::EnumProcesses(ids, idCount)) {
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError,
            u"TQXMProcessInfo::CountRunningInstances - proc-name(%s) - EnumProcesses failed!",
            wanted);
        return -1;
    }
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelDebug,
                           u"TQXMProcessInfo::CountRunningInstances - proc-name(%s) - search "
                           u"process-name by process-ids(%u)!",
                           wanted, static_cast<std::uint32_t>(idCount));
    int count = 0;
    for (std::size_t i = 0; i < idCount; ++i) {
        // Id 0 is the system's idle process, which runs no program file.
        if (ids[i] == 0)
            continue;
        const UString path = Platform::GetProcessImageFileName(ids[i]);
        // A process whose path cannot be obtained, for example because it has ended since the
        // listing, is passed over and not counted.
        if (path.empty())
            continue;
        if (!InstanceMatches(Platform::UpperCase(Platform::ExtractFileName(path)), wanted,
                             contains))
            continue;
        ++count;
        if (!list)
            continue;
        list->push_back({path, ids[i]});
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelDebug,
                               u"TQXMProcessInfo::CountRunningInstances - proc-name(%s) - "
                               u"process-id(%hu) proc-name(%s) orig-devpath(%s) is equal",
                               wanted, ids[i], path, path);
    }
    return count;
}

// The message parameters are unnamed because nothing is posted; the message id serves only the log
// line, where a missing window class appears as an empty text.
bool TQXMProcessInfo::PostMessageToProcess(std::uint32_t processId,
                                           std::optional<UStringView> windowClass,
                                           Platform::UINT msg,
                                           Platform::WPARAM /*wParam*/,
                                           Platform::LPARAM /*lParam*/)
{
    const Qxminfo_ns::TQXMFI trace(u"TQXMProcessInfo::PostMessageToProcess");
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelWarning,
                           u"TQXMProcessInfo::PostMessageToProcess - Found NO window for "
                           u"procid(%u) and windowclass(%s), msg-id(%u)!",
                           processId, UString(windowClass.value_or(UStringView())), msg);
    return false;
}

int TQXMProcessInfo::CountModuleLoaded(UStringView modulePath, std::vector<UString>* processNames)
{
    std::vector<Platform::TModuleUser> users;
    Platform::CountModuleUsers(modulePath, &users);
    // The lines name the module by its full form, whatever form the caller gave.
    std::error_code error;
    // The error_code overload reports a failure in the variable instead of throwing, and the log
    // lines then show the path as given. The search above has already used the caller's form, so
    // this affects the log only.
    const std::filesystem::path fullPath = std::filesystem::absolute(
        std::filesystem::path(Platform::UStringToUtf8(modulePath)), error);
    const UString shownPath =
        error ? UString(modulePath) : Platform::Utf8ToUString(fullPath.string());
    for (const Platform::TModuleUser& user : users) {
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                               u"TQXMProcessInfo::CountModuleLoaded - Found module(%s) loaded in "
                               u"process(%s/%i)",
                               shownPath, user.ImageName, user.ProcessId);
        // Names are appended for each user found, so a program running in two processes that hold
        // the module appears twice.
        if (processNames)
            processNames->push_back(user.ImageName);
    }
    return static_cast<int>(users.size());
}

bool PostMessageChecked(Platform::HWND window,
                        Platform::UINT msg,
                        Platform::WPARAM wParam,
                        Platform::LPARAM lParam,
                        std::optional<UStringView> caller)
{
    if (Platform::PostMessage(window, msg, wParam, lParam))
        return true;
    // Read directly after the failed post, since the calls that follow may replace the thread's
    // last error; the check for a full queue below depends on this value.
    const std::uint32_t error = Platform::GetLastError();
    const std::uint32_t owner = Platform::GetWindowThreadProcessId(window, nullptr);
    if (Qxminfo_ns::InfoFormatter) {
        const UString text = Platform::Format(u"%s - Failed to queue WM(0x%08x) WPARAM(0x%08x) "
                                              u"LPARAM(0x%08x) WND(0x%08x)-TID(0x%08x)",
                                              UString(caller.value_or(UStringView())), msg, wParam,
                                              lParam, window, owner);
        Qxminfo_ns::InfoFormatter->PrintWin32Error(
            Qxminfo_ns::LogCommunication | Qxminfo_ns::LogLevelError, text, error);
    }
    // Only the main thread gives the full report, because the dump describes its queue. Another
    // thread that meets the same error leaves just the error line. In both cases the result is
    // false and the post is not repeated.
    if (error == Platform::ERROR_NOT_ENOUGH_QUOTA && Platform::IsMainThread())
        ReportQueueOverrun();
    return false;
}

void SetThreadName(std::string_view name)
{
    // The bytes are read as Windows-1252, so 0xE4 becomes "ä"; a UTF-8 name beyond ASCII would
    // come out as different characters.
    Platform::NameThreadForDebugging(Platform::Cp1252ToUString(name));
}

bool EnvironmentVariableExists(std::optional<UStringView> name)
{
    // The name is tested first because an empty optional must not be dereferenced. has_value asks
    // whether the variable is set, not whether its value has characters.
    return name && Platform::GetEnvironmentVariable(*name).has_value();
}

}  // namespace Qxmutil_ns
