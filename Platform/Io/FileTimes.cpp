#include "FileTimes.h"

#include <Platform/Base/LastError.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace Platform {

namespace {

std::int64_t StatxTimeUs(const struct statx_timestamp& stamp)
{
    return stamp.tv_sec * 1'000'000 + stamp.tv_nsec / 1000;
}

}  // namespace

std::optional<TFileTimes> GetFileTimes(const UString& path)
{
    struct statx info
    {};
    if (::statx(AT_FDCWD, UStringToUtf8(path).c_str(), 0, STATX_BTIME | STATX_MTIME | STATX_CTIME,
                &info)
        != 0) {
        SetLastError(errno == ENOENT ? ERROR_FILE_NOT_FOUND : ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    TFileTimes times;
    times.CreationUs = StatxTimeUs((info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_ctime);
    times.LastWriteUs = StatxTimeUs(info.stx_mtime);
    return times;
}

}  // namespace Platform
