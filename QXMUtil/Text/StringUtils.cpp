#include "StringUtils.h"

#include <Platform/Io/Stream.h>
#include <Platform/Text/Format.h>

#include <algorithm>
#include <array>
#include <iterator>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

// The value a dotted-quad number keeps when the scan never reaches it; above any byte, so a
// short text is refused.
constexpr std::int64_t UnreadDottedNumber = 4095;

bool IsScanBlank(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

bool IsDecimalDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// One number as a scan of "%d" reads it. Large numbers stop growing once past a byte, so
// a long run of digits cannot overflow and is still refused.
bool ScanDottedNumber(UStringView text, std::size_t& pos, std::int64_t& number, bool& negative)
{
    while (pos < text.size() && IsScanBlank(text[pos]))
        ++pos;
    negative = false;
    if (pos < text.size() && (text[pos] == u'+' || text[pos] == u'-')) {
        negative = text[pos] == u'-';
        ++pos;
    }
    if (pos >= text.size() || !IsDecimalDigit(text[pos]))
        return false;
    number = 0;
    while (pos < text.size() && IsDecimalDigit(text[pos])) {
        number = std::min<std::int64_t>(number * 10 + (text[pos] - u'0'), 256);
        ++pos;
    }
    return true;
}

UString FormatDottedText(std::uint32_t value)
{
    return Platform::Format(u"%u.%u.%u.%u", value >> 24, (value >> 16) & 0xFFu,
                            (value >> 8) & 0xFFu, value & 0xFFu);
}

std::uint8_t HexHalfValue(char16_t unit)
{
    if (unit >= u'a' && unit <= u'f')
        return static_cast<std::uint8_t>(unit - u'a' + 10);
    if (IsDecimalDigit(unit))
        return static_cast<std::uint8_t>(unit - u'0');
    return 0;
}

}  // namespace

std::string StringToAnsi1252(UStringView text)
{
    return Platform::UStringToCp1252(text);
}

bool ContainsOnlyChars(UStringView text, UStringView allowed)
{
    return std::all_of(text.begin(), text.end(), [allowed](char16_t unit) {
        return allowed.find(unit) != UStringView::npos;
    });
}

int CountChar(UStringView text, char16_t character)
{
    return static_cast<int>(std::count(text.begin(), text.end(), character));
}

int CountTokens(char16_t delimiter, UStringView text, std::vector<int>* positions)
{
    if (text.empty())
        return 0;
    int count = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != delimiter)
            continue;
        ++count;
        if (positions)
            positions->push_back(static_cast<int>(i) + 1);
    }
    return count;
}

bool GetToken(char16_t delimiter, UStringView text, int index, UString& field)
{
    std::vector<int> positions;
    const int count = CountTokens(delimiter, text, &positions);
    if (index < 0 || index >= count)
        return false;
    if (count == 1) {
        field = Platform::Trim(text);
        return true;
    }
    // Positions are 1-based, so the delimiter before the field, taken as an offset, is
    // already the field's first character.
    const int start = index == 0 ? 0 : positions[index - 1];
    int length = 0;
    if (index == 0)
        length = positions[0] - 1;
    else if (index < count - 1)
        length = positions[index] - positions[index - 1] - 1;
    else
        length = static_cast<int>(text.size()) - positions[index - 1];
    if (length < 1) {
        field.clear();
        return true;
    }
    field = Platform::Trim(text.substr(start, length));
    return true;
}

UString KeepAlphaNumeric(UStringView text)
{
    UString result;
    KeepAlphaNumeric(text, result);
    return result;
}

void KeepAlphaNumeric(UStringView text, UString& result)
{
    // Element names of every value of an XML walk pass here: a range test, not a search, and
    // no growth step per character.
    result.resize(text.size());
    std::size_t kept = 0;
    for (const char16_t unit : text) {
        const bool isAlphaNumeric = (unit >= u'0' && unit <= u'9') || (unit >= u'A' && unit <= u'Z')
                                    || (unit >= u'a' && unit <= u'z');
        if (isAlphaNumeric)
            result[kept++] = unit;
    }
    result.resize(kept);
}

UString KeepAlphaNumericWide(const char16_t* text)
{
    return text ? KeepAlphaNumeric(UStringView(text)) : UString();
}

UString ReplaceUnsupportedChars(const char16_t* characters, int count)
{
    if (!characters || count == 0)
        return {};
    // A count beyond the text ends at its terminator instead of reading past it.
    std::size_t length = 0;
    while ((count < 0 || length < static_cast<std::size_t>(count)) && characters[length] != 0)
        ++length;
    UString result(characters, length);
    for (char16_t& unit : result) {
        if (SupportedTextChars.find(unit) == UStringView::npos)
            unit = u'?';
    }
    return result;
}

void StreamToHexText(Platform::TStream& stream, UString& text, std::int64_t count)
{
    const std::int64_t size = stream.GetSize();
    if (count == 0 || count >= size)
        count = size;
    if (count <= 0)
        return;
    // Read first, so that a stream holding too few bytes leaves the text as it was.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream.ReadBuffer(bytes.data(), count);
    static constexpr char16_t Digits[] = u"0123456789ABCDEF";
    text.reserve(text.size() + bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 0x0F];
    }
}

void HexTextToStream(UStringView text, Platform::TStream& stream)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(text.size() / 2);
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const char16_t high = text[i] >= u'A' && text[i] <= u'F' ? text[i] + 0x20 : text[i];
        const char16_t low =
            text[i + 1] >= u'A' && text[i + 1] <= u'F' ? text[i + 1] + 0x20 : text[i + 1];
        bytes.push_back(static_cast<std::uint8_t>(HexHalfValue(high) * 16 + HexHalfValue(low)));
    }
    if (!bytes.empty())
        stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

UString FormatDotted(std::uint32_t value)
{
    return FormatDottedText(value);
}

UString FormatVersionDotted(std::uint32_t value)
{
    return FormatDottedText(value);
}

std::string FormatDottedStatic(std::uint32_t value)
{
    return Platform::UStringToCp1252(FormatDottedText(value));
}

bool FormatDottedWide(std::uint32_t value, UString& text)
{
    text = FormatDottedText(value);
    return true;
}

bool ParseDotted(UStringView text, std::uint32_t& value)
{
    std::array<std::int64_t, 4> numbers;
    numbers.fill(UnreadDottedNumber);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) {
            if (pos >= text.size() || text[pos] != u'.')
                break;
            ++pos;
        }
        bool negative = false;
        if (!ScanDottedNumber(text, pos, numbers[i], negative))
            break;
        // A negative number would spill its sign bits into the bytes above it.
        if (negative)
            return false;
    }
    if (std::any_of(numbers.begin(), numbers.end(), [](std::int64_t n) { return n >= 256; }))
        return false;
    value = static_cast<std::uint32_t>(numbers[0] << 24 | numbers[1] << 16 | numbers[2] << 8
                                       | numbers[3]);
    return true;
}

std::uint32_t FourCCToCode(std::string_view text)
{
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        code <<= 8;
        if (i < text.size())
            code += static_cast<std::uint8_t>(text[i]);
    }
    return code;
}

std::string CodeToFourCC(std::uint32_t code)
{
    std::string text(4, ' ');
    for (std::size_t i = 0; i < 4; ++i) {
        const auto byte = static_cast<std::uint8_t>(code >> (24 - 8 * i));
        if (byte != 0)
            text[i] = static_cast<char>(byte);
    }
    const auto isTrimmed = [](char c) { return static_cast<std::uint8_t>(c) <= 0x20; };
    const auto first = std::find_if_not(text.begin(), text.end(), isTrimmed);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), isTrimmed).base();
    return first < last ? std::string(first, last) : std::string();
}

}  // namespace Qxmutil_ns
