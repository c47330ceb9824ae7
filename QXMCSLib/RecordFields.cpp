#include "RecordFields.h"

#include <cstring>

namespace Qxmcslib_ns {

bool ReadBigEndian32(const std::uint8_t* bytes,
                     std::size_t size,
                     std::size_t offset,
                     std::uint32_t& value)
{
    if (!bytes || offset > size || size - offset < 4)
        return false;
    const std::uint8_t* at = bytes + offset;
    value = static_cast<std::uint32_t>(at[0]) << 24 | static_cast<std::uint32_t>(at[1]) << 16
            | static_cast<std::uint32_t>(at[2]) << 8 | at[3];
    return true;
}

bool ReadHostOrder32(const std::uint8_t* bytes,
                     std::size_t size,
                     std::size_t offset,
                     std::uint32_t& value)
{
    if (!bytes || offset > size || size - offset < 4)
        return false;
    std::memcpy(&value, bytes + offset, sizeof value);
    return true;
}

}  // namespace Qxmcslib_ns
