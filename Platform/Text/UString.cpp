#include "UString.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace Platform {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Bytes 0x80-0x9F of code page 1252; the unassigned ones stand for the C1 control of their value.
// The other bytes are Latin-1.
constexpr char16_t Cp1252HighChars[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 0x88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 0x98
};

// All 256 bytes of code page 1252.
constexpr auto Cp1252Chars = [] {
    std::array<char16_t, 256> chars{};
    for (std::size_t code = 0; code < chars.size(); ++code)
        chars[code] = code >= 0x80 && code <= 0x9F ? Cp1252HighChars[code - 0x80]
                                                   : static_cast<char16_t>(code);
    return chars;
}();

bool IsLeadSurrogateUnit(char32_t c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

bool IsTrailSurrogateUnit(char32_t c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

// Answers the character starting at text[i] and moves i past it. A surrogate without its
// partner is answered as itself, so callers can tell it apart.
char32_t NextUtf16Char(UStringView text, std::size_t& i)
{
    const char32_t unit = text[i++];
    if (!IsLeadSurrogateUnit(unit) || i == text.size() || !IsTrailSurrogateUnit(text[i]))
        return unit;
    const char32_t trail = text[i++];
    return 0x10000 + ((unit - 0xD800) << 10) + (trail - 0xDC00);
}

void AppendUtf16(UString& out, char32_t c)
{
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
        return;
    }
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// What a UTF-8 lead byte promises: the sequence length and the range its second byte must lie
// in. The narrowed second-byte ranges shut out overlong forms, surrogates and code points above
// U+10FFFF, so a sequence that passes is always a valid character.
struct TUtf8Lead
{
    std::size_t Length;
    std::uint8_t SecondMin;
    std::uint8_t SecondMax;
};

constexpr TUtf8Lead Utf8Lead(std::uint8_t lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return {2, 0x80, 0xBF};
    if (lead == 0xE0)
        return {3, 0xA0, 0xBF};
    if (lead == 0xED)
        return {3, 0x80, 0x9F};
    if (lead >= 0xE1 && lead <= 0xEF)
        return {3, 0x80, 0xBF};
    if (lead == 0xF0)
        return {4, 0x90, 0xBF};
    if (lead >= 0xF1 && lead <= 0xF3)
        return {4, 0x80, 0xBF};
    if (lead == 0xF4)
        return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

bool IsTrimmedUnit(char16_t unit)
{
    return unit <= 0x20;
}

// The end of the run of ASCII units from start: four units are tested at a time.
std::size_t AsciiRunEnd(UStringView text, std::size_t start)
{
    std::size_t end = start;
    for (; end + 4 <= text.size(); end += 4) {
        std::uint64_t units;
        std::memcpy(&units, text.data() + end, sizeof(units));
        if ((units & 0xFF80FF80FF80FF80ull) != 0)
            break;
    }
    while (end < text.size() && text[end] < 0x80)
        ++end;
    return end;
}

}  // namespace

UString Utf8ToUString(std::string_view utf8)
{
    UString result;
    result.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<std::uint8_t>(utf8[i++]);
        if (lead < 0x80) {
            result += static_cast<char16_t>(lead);
            continue;
        }
        const TUtf8Lead expected = Utf8Lead(lead);
        if (expected.Length == 0) {
            result += static_cast<char16_t>(ReplacementCharacter);
            continue;
        }
        // A broken sequence is replaced as far as it was a valid beginning, and decoding goes
        // on at the first byte that did not fit, so one bad byte never swallows a good one.
        char32_t c = lead & (0x7F >> expected.Length);
        std::uint8_t low = expected.SecondMin;
        std::uint8_t high = expected.SecondMax;
        std::size_t taken = 1;
        for (; taken < expected.Length && i < utf8.size(); ++taken, ++i) {
            const auto next = static_cast<std::uint8_t>(utf8[i]);
            if (next < low || next > high)
                break;
            c = (c << 6) | (next & 0x3F);
            low = 0x80;
            high = 0xBF;
        }
        AppendUtf16(result, taken == expected.Length ? c : ReplacementCharacter);
    }
    return result;
}

std::string UStringToUtf8(UStringView text)
{
    std::string result;
    result.reserve(text.size());
    AppendUStringAsUtf8(result, text);
    return result;
}

void AppendUStringAsUtf8(std::string& out, UStringView text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        // Trace lines and settings are mostly ASCII: a run is narrowed in one pass, not a
        // character at a time through the string's growth check.
        const std::size_t runEnd = AsciiRunEnd(text, i);
        if (runEnd > i) {
            const std::size_t at = out.size();
            out.resize(at + (runEnd - i));
            char* narrow = out.data() + at;
            for (; i < runEnd; ++i)
                *narrow++ = static_cast<char>(text[i]);
            continue;
        }
        const char32_t c = NextUtf16Char(text, i);
        const bool isUnpaired = IsLeadSurrogateUnit(c) || IsTrailSurrogateUnit(c);
        AppendUtf8(out, isUnpaired ? ReplacementCharacter : c);
    }
}

UString Cp1252ToUString(std::string_view text)
{
    UString result;
    Cp1252ToUString(text, result);
    return result;
}

void Cp1252ToUString(std::string_view text, UString& result)
{
    // One look-up per byte: every short label of a block read passes here.
    result.resize(text.size());
    char16_t* out = result.data();
    for (const char byte : text)
        *out++ = Cp1252Chars[static_cast<std::uint8_t>(byte)];
}

std::size_t UStringToCp1252(UStringView text, char* out, std::size_t room)
{
    std::size_t length = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // A surrogate pair is one character, so it becomes one "?".
        const char32_t c = NextUtf16Char(text, i);
        char byte = '?';
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            byte = static_cast<char>(c);
        } else if (const auto* found =
                       std::find(std::begin(Cp1252HighChars), std::end(Cp1252HighChars), c);
                   found != std::end(Cp1252HighChars)) {
            byte = static_cast<char>(0x80 + (found - std::begin(Cp1252HighChars)));
        }
        if (length < room)
            out[length] = byte;
        ++length;
    }
    return length;
}

std::string UStringToCp1252(UStringView text)
{
    // One byte per character, never more than its UTF-16 units.
    std::string result(text.size(), '\0');
    result.resize(UStringToCp1252(text, result.data(), result.size()));
    return result;
}

UString Trim(UStringView text)
{
    const auto first = std::find_if_not(text.begin(), text.end(), IsTrimmedUnit);
    const auto last =
        std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), IsTrimmedUnit).base();
    return UString(first, last);
}

}  // namespace Platform
