#include "HeapUsage.h"

#include <malloc.h>

namespace Platform {

std::int64_t AllocatedHeapBytes()
{
    // Blocks in use from the main arena and the thread arenas, plus those mapped on their own.
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<std::int64_t>(info.uordblks + info.hblkhd);
}

}  // namespace Platform
