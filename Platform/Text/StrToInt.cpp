#include "StrToInt.h"

#include <cstddef>
#include <cstdint>
#include <optional>

namespace Platform {

namespace {

// Only blank and tab: other control characters in a number field mean a damaged value.
bool IsNumberLeadingBlank(char16_t unit)
{
    return unit == u' ' || unit == u'\t';
}

// Leading zeros are allowed, so only significant digits count against the 32 bits.
std::optional<std::uint32_t> ParseHexPattern(UStringView digits)
{
    if (digits.empty())
        return std::nullopt;
    std::uint32_t pattern = 0;
    int significant = 0;
    for (const char16_t unit : digits) {
        const auto digit = HexDigitValue(unit);
        if (!digit)
            return std::nullopt;
        if (pattern != 0 || *digit != 0)
            ++significant;
        if (significant > 8)
            return std::nullopt;
        pattern = (pattern << 4) | *digit;
    }
    return pattern;
}

std::optional<std::uint32_t> ParseDecimalMagnitude(UStringView digits, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    std::uint64_t magnitude = 0;
    for (const char16_t unit : digits) {
        if (unit < u'0' || unit > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (unit - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(magnitude);
}

// The digits after an optional sign as a signed 32-bit number.
bool ParseSignedDecimal(UStringView text, bool negative, std::int32_t& value)
{
    const std::uint32_t limit = negative ? 0x80000000u : 0x7FFFFFFFu;
    const auto magnitude = ParseDecimalMagnitude(text, limit);
    if (!magnitude)
        return false;
    value = static_cast<std::int32_t>(negative ? 0u - *magnitude : *magnitude);
    return true;
}

// Answers the digits after a hexadecimal prefix, or nothing when the text has none.
std::optional<UStringView> HexDigitsAfterPrefix(UStringView text)
{
    if (text.starts_with(u'$') || text.starts_with(u'x') || text.starts_with(u'X'))
        return text.substr(1);
    if (text.starts_with(u"0x") || text.starts_with(u"0X"))
        return text.substr(2);
    return std::nullopt;
}

}  // namespace

std::optional<std::uint32_t> HexDigitValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return std::nullopt;
}

bool TryStrToInt(UStringView text, std::int32_t& value)
{
    std::size_t start = 0;
    while (start < text.size() && IsNumberLeadingBlank(text[start]))
        ++start;
    text.remove_prefix(start);

    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);

    if (const auto hexDigits = HexDigitsAfterPrefix(text)) {
        const auto pattern = ParseHexPattern(*hexDigits);
        if (!pattern)
            return false;
        // A sign negates the pattern modulo 2^32, so "-$1" and "$FFFFFFFF" are both -1.
        value = static_cast<std::int32_t>(negative ? 0u - *pattern : *pattern);
        return true;
    }
    return ParseSignedDecimal(text, negative, value);
}

bool TryDecimalStrToInt(UStringView text, std::int32_t& value)
{
    const bool negative = text.starts_with(u'-');
    if (negative || text.starts_with(u'+'))
        text.remove_prefix(1);
    return ParseSignedDecimal(text, negative, value);
}

std::int32_t StrToIntDef(UStringView text, std::int32_t fallback)
{
    std::int32_t value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

}  // namespace Platform
