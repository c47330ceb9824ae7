#include "ByteOrder.h"

#include <algorithm>
#include <bit>

namespace Qxmutil_ns {

std::size_t SwapBytes(void* buffer, std::size_t count)
{
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    std::reverse(bytes, bytes + count);
    return count / 2;
}

bool IsSingleBit(std::uint32_t value)
{
    return std::has_single_bit(value);
}

}  // namespace Qxmutil_ns
