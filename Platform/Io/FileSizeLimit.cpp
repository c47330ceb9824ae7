#include "FileSizeLimit.h"

#include <csignal>
#include <sys/resource.h>

namespace Platform {

void IgnoreFileSizeSignal()
{
    (void)std::signal(SIGXFSZ, SIG_IGN);
}

TFileSizeLimit::TFileSizeLimit(std::uint64_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    FSavedSoft = limit.rlim_cur;
    FSavedHard = limit.rlim_max;
    FSavedSignal = std::signal(SIGXFSZ, SIG_IGN);
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    const rlimit limit{static_cast<rlim_t>(FSavedSoft), static_cast<rlim_t>(FSavedHard)};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::signal(SIGXFSZ, FSavedSignal);
}

}  // namespace Platform
