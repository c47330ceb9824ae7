/*
 * Reverses byte order by shifts and masks, and turns four-byte codes into readable text.
 */
#include "ByteSwap.h"

#include <Platform/Text/UString.h>

#include <string>

namespace Qxmcslib_ns {

std::uint16_t SwapBytes16(std::uint16_t value)
{
    return static_cast<std::uint16_t>((value >> 8) | (value << 8));
}

std::uint32_t SwapBytes32(std::uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0x0000FF00u) | ((value << 8) & 0x00FF0000u)
           | (value << 24);
}

std::uint64_t SwapBytes64(std::uint64_t value)
{
    // The halves are swapped and trade places: 0x0102030405060708 becomes 0x0807060504030201.
    return (static_cast<std::uint64_t>(SwapBytes32(static_cast<std::uint32_t>(value))) << 32)
           | SwapBytes32(static_cast<std::uint32_t>(value >> 32));
}

Platform::UString FourCCText(std::uint32_t code)
{
    // Prefilled blanks stand in for NUL bytes: 0x41420043 gives "AB C", where trimming leaves the
    // inner blank alone.
    std::string chars(4, ' ');
    for (int i = 0; i < 4; ++i) {
        const auto byte = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
        if (byte != '\0')
            chars[static_cast<std::size_t>(i)] = byte;
    }
    return Platform::Trim(Platform::Cp1252ToUString(chars));
}

}  // namespace Qxmcslib_ns
