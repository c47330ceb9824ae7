#include "SessionInfo.h"

#include <cstdlib>
#include <cstring>
#include <thread>

namespace Platform {

bool IsRemoteSession()
{
    const char* value = std::getenv("QXM_REMOTE_SESSION");
    return value && std::strcmp(value, "1") == 0;
}

unsigned ProcessorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count ? count : 1;
}

}  // namespace Platform
