#include "Shell.h"

#include "Environment.h"
#include "ProcessInfo.h"

#include <Platform/Base/LastError.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Threads/DetachedThread.h>
#include <Platform/Threads/Event.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <system_error>
#include <utility>
// glibc 2.36 declares these without C linkage guards.
extern "C" {
#include <sys/pidfd.h>
}
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Platform {

namespace {

namespace fs = std::filesystem;

constexpr std::intptr_t ShellStartedValue = 42;
constexpr std::string_view DocumentOpener = "xdg-open";

std::atomic<ILauncher*> InstalledLauncher{nullptr};

// A child whose handle was closed while it ran is waited for by a thread of its own, so that
// it is reaped the moment it ends and no zombie stays behind, also for the last child of a
// run. Only children that outlive their handle get one, which is rare.
void AdoptOrphan(int processId) noexcept
{
    // Without a thread to be had the child stays a zombie until the program ends.
    (void)StartDetachedThread([processId] {
        siginfo_t info{};
        while (::waitid(P_PID, static_cast<id_t>(processId), &info, WEXITED) != 0
               && errno == EINTR) {
        }
    });
}

std::uint32_t SpawnErrorCode(int error)
{
    switch (error) {
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
        return ERROR_ACCESS_DENIED;
    case ENOEXEC:
        return ERROR_BAD_EXE_FORMAT;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    default:
        return ERROR_INVALID_PARAMETER;
    }
}

// Starts a program without a shell: its own argument list, standard input from /dev/null,
// no descriptor of ours beyond the standard three, default signal handling.
class TSpawnLauncher : public ILauncher
{
public:
    bool Launch(const TLaunchRequest& request, TProcessHandle& process) override
    {
        std::vector<std::string> arguments;
        for (const UString& argument : request.Arguments)
            arguments.push_back(UStringToUtf8(argument));
        std::vector<char*> argv;
        for (std::string& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string program = UStringToUtf8(request.Program);
        const std::string directory = UStringToUtf8(request.Directory);

        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
        if (!directory.empty())
            ::posix_spawn_file_actions_addchdir_np(&actions, directory.c_str());
        posix_spawnattr_t attributes;
        ::posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        ::posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        ::posix_spawnattr_setsigdefault(&attributes, &signals);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

        pid_t processId = 0;
        const int error =
            ::posix_spawn(&processId, program.c_str(), &actions, &attributes, argv.data(), environ);
        ::posix_spawnattr_destroy(&attributes);
        ::posix_spawn_file_actions_destroy(&actions);
        if (error != 0) {
            SetLastError(SpawnErrorCode(error));
            return false;
        }
        // The child is not reaped yet, so its id cannot have been reused.
        process = TProcessHandle(processId, ::pidfd_open(processId, 0));
        return true;
    }
};

ILauncher& Launcher()
{
    static TSpawnLauncher spawner;
    ILauncher* installed = InstalledLauncher.load();
    return installed ? *installed : spawner;
}

bool IsProgramFile(const fs::path& path)
{
    std::error_code error;
    return fs::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

// Only absolute folders of PATH count: an empty or relative entry would mean the current
// folder.
fs::path FindInPath(std::string_view name)
{
    const std::optional<UString> variable = GetEnvironmentVariable(u"PATH");
    const std::string path = variable ? UStringToUtf8(*variable) : std::string("/usr/bin:/bin");
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find(':', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string folder = path.substr(start, end - start);
        if (!folder.empty() && folder.front() == '/') {
            const fs::path candidate = fs::path(folder) / std::string(name);
            if (IsProgramFile(candidate))
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

struct TShellTarget
{
    fs::path Path;
    bool Program = false;
};

// A path names a program or a document as written (relative to the directory); a plain name
// is a document in the directory, else a program from PATH.
std::uint32_t ResolveShellTarget(const TShellExecuteInfo& info, TShellTarget& target)
{
    std::string file = UStringToUtf8(info.File);
    std::replace(file.begin(), file.end(), '\\', '/');
    if (file.empty())
        return ERROR_FILE_NOT_FOUND;
    // Absolute, because the program starts in the directory: a relative path would be taken
    // from there a second time.
    std::error_code error;
    const fs::path base = info.Directory.empty()
                              ? fs::path(UStringToUtf8(GetCurrentDirectory()))
                              : fs::absolute(fs::path(UStringToUtf8(info.Directory)), error);
    if (error)
        return ERROR_PATH_NOT_FOUND;
    if (file.find('/') != std::string::npos) {
        target.Path = fs::path(file).is_absolute() ? fs::path(file) : base / file;
        if (!fs::exists(target.Path, error))
            return ERROR_FILE_NOT_FOUND;
        target.Program = IsProgramFile(target.Path);
        return ERROR_SUCCESS;
    }
    const fs::path local = base / file;
    if (fs::exists(local, error) && !IsProgramFile(local)) {
        target.Path = local;
        return ERROR_SUCCESS;
    }
    target.Path = FindInPath(file);
    target.Program = true;
    return target.Path.empty() ? ERROR_FILE_NOT_FOUND : ERROR_SUCCESS;
}

std::uint32_t BuildLaunch(const TShellExecuteInfo& info, TLaunchRequest& request)
{
    const UString verb = UpperCaseAscii(info.Verb);
    if (!verb.empty() && verb != u"OPEN" && verb != u"RUNAS")
        return ERROR_NO_ASSOCIATION;
    TShellTarget target;
    if (const std::uint32_t error = ResolveShellTarget(info, target); error != ERROR_SUCCESS)
        return error;
    request.Directory = info.Directory;
    if (target.Program) {
        request.Program = Utf8ToUString(target.Path.string());
        request.Arguments = SplitParameters(info.Parameters);
        request.Arguments.insert(request.Arguments.begin(), request.Program);
        return ERROR_SUCCESS;
    }
    const fs::path opener = FindInPath(DocumentOpener);
    if (opener.empty())
        return ERROR_NO_ASSOCIATION;
    request.Program = Utf8ToUString(opener.string());
    request.Arguments = {request.Program, Utf8ToUString(target.Path.string())};
    return ERROR_SUCCESS;
}

std::intptr_t InstAppForError(std::uint32_t error)
{
    if (error == ERROR_NO_ASSOCIATION)
        return SE_ERR_NOASSOC;
    if (error == ERROR_BAD_EXE_FORMAT)
        return 11;
    return error <= 32 ? static_cast<std::intptr_t>(error) : 0;
}

}  // namespace

TProcessHandle::TProcessHandle(int processId, int pidFd)
    : FProcessId(processId)
    , FPidFd(pidFd)
{}

TProcessHandle::~TProcessHandle()
{
    Close();
}

TProcessHandle::TProcessHandle(TProcessHandle&& other) noexcept
    : FProcessId(std::exchange(other.FProcessId, 0))
    , FPidFd(std::exchange(other.FPidFd, -1))
    , FEnded(std::exchange(other.FEnded, false))
    , FExitCode(std::exchange(other.FExitCode, 0))
{}

TProcessHandle& TProcessHandle::operator=(TProcessHandle&& other) noexcept
{
    if (this != &other) {
        Close();
        FProcessId = std::exchange(other.FProcessId, 0);
        FPidFd = std::exchange(other.FPidFd, -1);
        FEnded = std::exchange(other.FEnded, false);
        FExitCode = std::exchange(other.FExitCode, 0);
    }
    return *this;
}

bool TProcessHandle::Reap(bool wait)
{
    if (FEnded)
        return true;
    siginfo_t info{};
    const int options = WEXITED | (wait ? 0 : WNOHANG);
    int result = 0;
    do {
        result = ::waitid(P_PID, static_cast<id_t>(FProcessId), &info, options);
    } while (result != 0 && errno == EINTR);
    if (result != 0 || info.si_pid == 0)
        return false;
    FEnded = true;
    FExitCode = info.si_code == CLD_EXITED ? static_cast<std::uint32_t>(info.si_status)
                                           : 128u + static_cast<std::uint32_t>(info.si_status);
    return true;
}

std::uint32_t TProcessHandle::WaitFor(std::uint32_t ms)
{
    if (!Valid() || FPidFd < 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    if (FEnded)
        return WAIT_OBJECT_0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd entry{FPidFd, POLLIN, 0};
        const int ready =
            ::poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready > 0)
            return Reap(true) ? WAIT_OBJECT_0 : WAIT_FAILED;
        if (ready == 0)
            return WAIT_TIMEOUT;
        if (errno != EINTR) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
    }
}

bool TProcessHandle::GetExitCode(std::uint32_t& code)
{
    if (!Valid() || !Reap(false))
        return false;
    code = FExitCode;
    return true;
}

bool TProcessHandle::Terminate()
{
    if (!Valid() || Reap(false))
        return false;
    if (FPidFd >= 0)
        return ::pidfd_send_signal(FPidFd, SIGKILL, nullptr, 0) == 0;
    return ::kill(FProcessId, SIGKILL) == 0;
}

void TProcessHandle::Close()
{
    if (!Valid())
        return;
    if (!Reap(false))
        AdoptOrphan(FProcessId);
    if (FPidFd >= 0)
        ::close(FPidFd);
    FProcessId = 0;
    FPidFd = -1;
    FEnded = false;
    FExitCode = 0;
}

void SetLauncher(ILauncher* launcher)
{
    InstalledLauncher.store(launcher);
}

std::vector<UString> SplitParameters(UStringView parameters)
{
    std::vector<UString> arguments;
    UString current;
    bool inArgument = false;
    bool quoted = false;
    for (const char16_t c : parameters) {
        if (c == u'"') {
            quoted = !quoted;
            inArgument = true;
        } else if ((c == u' ' || c == u'\t') && !quoted) {
            if (inArgument)
                arguments.push_back(std::move(current));
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments.push_back(std::move(current));
    return arguments;
}

bool ShellExecuteEx(TShellExecuteInfo& info)
{
    info.Process.Close();
    TLaunchRequest request;
    std::uint32_t error = BuildLaunch(info, request);
    TProcessHandle process;
    if (error == ERROR_SUCCESS && !Launcher().Launch(request, process))
        error = GetLastError();
    if (error != ERROR_SUCCESS) {
        info.InstApp = InstAppForError(error);
        SetLastError(error);
        return false;
    }
    info.InstApp = ShellStartedValue;
    if (info.Mask & SEE_MASK_NOCLOSEPROCESS)
        info.Process = std::move(process);
    return true;
}

std::intptr_t ShellExecute(HWND owner,
                           UStringView verb,
                           UStringView file,
                           UStringView parameters,
                           UStringView directory,
                           std::int32_t show)
{
    TShellExecuteInfo info;
    info.Owner = owner;
    info.Verb = UString(verb);
    info.File = UString(file);
    info.Parameters = UString(parameters);
    info.Directory = UString(directory);
    info.Show = show;
    ShellExecuteEx(info);
    return info.InstApp;
}

}  // namespace Platform
