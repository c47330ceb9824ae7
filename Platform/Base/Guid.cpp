#include "Guid.h"

#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

namespace Platform {

namespace {

// Reads count hexadecimal digits at pos into value.
bool ReadGuidHex(UStringView text, std::size_t pos, std::size_t count, std::uint32_t& value)
{
    value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto digit = HexDigitValue(text[pos + i]);
        if (!digit)
            return false;
        value = value << 4 | *digit;
    }
    return true;
}

}  // namespace

bool operator==(const TGUID& a, const TGUID& b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; ++i) {
        if (a.Data4[i] != b.Data4[i])
            return false;
    }
    return true;
}

UString GuidToString(const TGUID& guid)
{
    const std::uint8_t* d = guid.Data4;
    return Format(u"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid.Data1, guid.Data2,
                  guid.Data3, d[0], d[1], d[2], d[3], d[4], d[5], d[6], d[7]);
}

std::optional<TGUID> ParseGuid(UStringView text)
{
    // {8-4-4-4-12}: 38 characters.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}' || text[9] != u'-'
        || text[14] != u'-' || text[19] != u'-' || text[24] != u'-')
        return std::nullopt;
    TGUID guid;
    std::uint32_t value = 0;
    if (!ReadGuidHex(text, 1, 8, guid.Data1))
        return std::nullopt;
    if (!ReadGuidHex(text, 10, 4, value))
        return std::nullopt;
    guid.Data2 = static_cast<std::uint16_t>(value);
    if (!ReadGuidHex(text, 15, 4, value))
        return std::nullopt;
    guid.Data3 = static_cast<std::uint16_t>(value);
    constexpr std::size_t bytePositions[8] = {20, 22, 25, 27, 29, 31, 33, 35};
    for (int i = 0; i < 8; ++i) {
        if (!ReadGuidHex(text, bytePositions[i], 2, value))
            return std::nullopt;
        guid.Data4[i] = static_cast<std::uint8_t>(value);
    }
    return guid;
}

}  // namespace Platform
