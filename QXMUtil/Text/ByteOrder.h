#pragma once

#include <cstddef>
#include <cstdint>

namespace Qxmutil_ns {

/// Reverses the order of count bytes in place and answers count / 2, the number of swaps.
/// Counts of 2, 4 and 8 turn a big-endian field into the machine's order and back; any count
/// works, 0 and 1 change nothing.
std::size_t SwapBytes(void* buffer, std::size_t count);

/// True when exactly one bit is set; false for 0.
bool IsSingleBit(std::uint32_t value);

}  // namespace Qxmutil_ns
