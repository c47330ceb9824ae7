#pragma once

#include "UString.h"

#include <cstdint>
#include <optional>

namespace Platform {

/// Parses the whole text as a 32-bit integer: optional leading blanks and sign, then decimal
/// digits, or hexadecimal digits after "$", "x" or "0x" (any case). Hexadecimal texts give a
/// 32-bit pattern (0xFFFFFFFF is -1); decimal texts must fit the signed 32-bit range.
/// Answers false, leaving value untouched, for anything else.
[[nodiscard]] bool TryStrToInt(UStringView text, std::int32_t& value);

/// Parses the whole text as a decimal 32-bit integer: an optional sign, then decimal digits
/// only, in the signed 32-bit range. Answers false, leaving value untouched, for anything else
/// ("$10", "0x10", " 12").
[[nodiscard]] bool TryDecimalStrToInt(UStringView text, std::int32_t& value);

/// The value of a hexadecimal digit of either case; nothing for any other character.
std::optional<std::uint32_t> HexDigitValue(char16_t unit);

/// TryStrToInt, answering fallback where the text is no number.
std::int32_t StrToIntDef(UStringView text, std::int32_t fallback);

}  // namespace Platform
