/*
 * Caps the process's data segment through its resource limit and tells whether such a cap is
 * meaningful in this build.
 */
#include "MemoryLimit.h"

#include <sys/resource.h>

namespace Platform {

bool DataMemoryLimitUsable()
{
#if defined(__SANITIZE_ADDRESS__)
    return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return false;
#else
    return true;
#endif
#else
    return true;
#endif
}

void LimitDataMemory(std::uint64_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_DATA, &limit);
    // Only the soft limit changes; the hard one is written back as read.
    limit.rlim_cur = static_cast<rlim_t>(bytes);
    ::setrlimit(RLIMIT_DATA, &limit);
}

}  // namespace Platform
