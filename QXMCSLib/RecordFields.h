#pragma once

#include <cstddef>
#include <cstdint>

namespace Qxmcslib_ns {

/// The big-endian number of the four bytes at the offset; false, value untouched, when the
/// bytes do not hold them whole.
bool ReadBigEndian32(const std::uint8_t* bytes,
                     std::size_t size,
                     std::size_t offset,
                     std::uint32_t& value);

/// The number of the four bytes at the offset in this machine's order, as the older record
/// formats carry it; false, value untouched, when the bytes do not hold them whole.
bool ReadHostOrder32(const std::uint8_t* bytes,
                     std::size_t size,
                     std::size_t offset,
                     std::uint32_t& value);

}  // namespace Qxmcslib_ns
