#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>

namespace Qxmcslib_ns {

/// The value with its bytes in reverse order.
std::uint16_t SwapBytes16(std::uint16_t value);
std::uint32_t SwapBytes32(std::uint32_t value);
std::uint64_t SwapBytes64(std::uint64_t value);

/// The four characters of a code such as a project id, the first from the most significant
/// byte, a NUL byte shown as a blank, without surrounding blanks.
Platform::UString FourCCText(std::uint32_t code);

}  // namespace Qxmcslib_ns
