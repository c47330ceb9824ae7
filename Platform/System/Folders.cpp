/*
 * Works out the folders from environment variables with fixed fallbacks, and creates those meant
 * for private data. The state, config and runtime folders go through MakePrivateFolder, but only
 * the runtime folder is then checked for owner and mode, with an exception on refusal. LogFolder
 * remembers, under a lock, whether the program folder takes files and otherwise answers the state
 * folder.
 */
#include "Folders.h"

#include <Platform/Base/Exception.h>
#include <Platform/System/Environment.h>
#include <Platform/System/ProcessInfo.h>

#include <atomic>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

UString WithSlash(UString folder)
{
    if (folder.empty() || folder.back() != u'/')
        folder.push_back(u'/');
    return folder;
}

UString HomeFolder()
{
    if (auto home = GetEnvironmentVariable(u"HOME"); home && !home->empty())
        return WithSlash(*home);
    return u"/";
}

// An XDG variable only counts when it names an absolute path.
std::optional<UString> XdgFolder(UStringView variable)
{
    auto value = GetEnvironmentVariable(variable);
    if (!value || value->empty() || value->front() != u'/')
        return std::nullopt;
    return WithSlash(*value);
}

// Creates the folder and its parents; the last one gets mode 0700.
bool MakePrivateFolder(const std::string& path)
{
    // Asked for at every settings read: a folder that is there costs one look, not a refused
    // creation per level.
    std::string folder = path;
    // A lone "/" is kept, since removing it would leave an empty path.
    if (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    struct stat info
    {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return true;
    // For "/a/b/c/" this makes "/a" and "/a/b". The slash at the end is skipped, or "/a/b/c" would
    // already be made here with mode 0755. Results are ignored: a parent that exists fails
    // harmlessly, and a real failure shows at the last mkdir.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string parent = path.substr(0, slash);
        if (slash + 1 < path.size())
            ::mkdir(parent.c_str(), 0755);
    }
    if (::mkdir(folder.c_str(), 0700) == 0)
        return true;
    // The creation also fails when another process made the folder since the first look, so what
    // counts is whether it is there now. A folder that already existed keeps its mode.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Answers the path even when the folder could not be made; the caller then meets the failure on
// using it.
UString PrivateFolder(const UString& folder)
{
    MakePrivateFolder(UStringToUtf8(folder));
    return folder;
}

// Creating a file also detects what permission bits do not show, such as a read-only file system.
// O_EXCL refuses a name that exists, even as a link, so the unlink removes only the probe made
// here.
bool TakesFiles(const UString& folder)
{
    const std::string probe =
        UStringToUtf8(folder) + ".qxm-write-probe-" + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

struct TLogFolderCache
{
    std::mutex Lock;
    // Empty until the first call, so the first comparison differs and the folder gets tested.
    std::optional<UString> ProgramFolder;
    bool ProgramFolderTakesFiles = false;
};

TLogFolderCache& LogFolderCache()
{
    static TLogFolderCache cache;
    return cache;
}

}  // namespace

UString GetTempPath()
{
    if (auto folder = GetEnvironmentVariable(u"TMPDIR"); folder && !folder->empty())
        return WithSlash(*folder);
    return u"/tmp/";
}

UString SupportFolderPath()
{
    // The user id keeps users who share one temporary folder apart.
    return GetTempPath() + u"QXM-" + Utf8ToUString(std::to_string(::getuid())) + u"/";
}

bool CreatePrivateFolder(const UString& folder)
{
    return MakePrivateFolder(UStringToUtf8(folder));
}

namespace {

std::atomic<bool> ForeignFolderOwner{false};

}  // namespace

void ArmForeignFolderOwner(bool armed)
{
    ForeignFolderOwner = armed;
}

bool IsPrivateFolder(const UString& folder)
{
    if (ForeignFolderOwner)
        return false;
    std::string path = UStringToUtf8(folder);
    // With a trailing slash lstat would follow a link to its target, and a link to a folder would
    // pass as a folder.
    if (path.size() > 1 && path.back() == '/')
        path.pop_back();
    struct stat info
    {};
    // Mode 0755 passes, 0775 fails on the group's write bit. A missing folder fails at lstat.
    return ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::getuid()
           && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

UString RuntimeDir()
{
    const auto xdg = XdgFolder(u"XDG_RUNTIME_DIR");
    const UString runtime =
        xdg ? *xdg + u"qxm/"
            : GetTempPath() + u"qxm-" + Utf8ToUString(std::to_string(::getuid())) + u"/";
    const std::string path = UStringToUtf8(runtime);
    // The result is not needed: the check that follows also fails for a folder that is missing.
    MakePrivateFolder(path);
    if (!IsPrivateFolder(runtime))
        throw Exception(
            u"The runtime folder \"" + runtime
            + u"\" is refused: it must be a folder of this user that others cannot write");
    return runtime;
}

UString StateDir()
{
    // HOME "/home/u" without the XDG variable gives "/home/u/.local/state/qxm/".
    return PrivateFolder(XdgFolder(u"XDG_STATE_HOME").value_or(HomeFolder() + u".local/state/")
                         + u"qxm/");
}

UString ConfigDir()
{
    return PrivateFolder(XdgFolder(u"XDG_CONFIG_HOME").value_or(HomeFolder() + u".config/")
                         + u"qxm/");
}

UString LogFolder()
{
    const UString program = GetProgramFolder();
    TLogFolderCache& cache = LogFolderCache();
    {
        // Held during the test as well: the probe's name is the same for all threads of the
        // process, so two tests at once could collide and wrongly report a folder that takes no
        // files.
        const std::lock_guard guard(cache.Lock);
        if (cache.ProgramFolder != program) {
            cache.ProgramFolder = program;
            cache.ProgramFolderTakesFiles = TakesFiles(program);
        }
        if (cache.ProgramFolderTakesFiles)
            return program;
    }
    return StateDir();
}

}  // namespace Platform
