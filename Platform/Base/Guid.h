#pragma once

#include <Platform/Text/UString.h>

#include <cstdint>
#include <optional>

namespace Platform {

/// A 16-byte identifier in the usual GUID layout.
struct TGUID
{
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::uint8_t Data4[8] = {};

    /// All 16 bytes compare.
    friend bool operator==(const TGUID& a, const TGUID& b);
};

/// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with upper-case digits.
UString GuidToString(const TGUID& guid);

/// Reads the text form, braces required, digits in either case.
std::optional<TGUID> ParseGuid(UStringView text);

}  // namespace Platform
