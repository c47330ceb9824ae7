#pragma once

#include <cstdint>

namespace Platform {

/// Bytes the program holds from the allocator now, as its statistics count them.
std::int64_t AllocatedHeapBytes();

}  // namespace Platform
