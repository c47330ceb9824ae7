#include "Encoding.h"

#include <array>

namespace Platform {

namespace {

constexpr std::array<std::uint8_t, 3> Utf8Preamble = {0xEF, 0xBB, 0xBF};
constexpr std::array<std::uint8_t, 2> Utf16LEPreamble = {0xFF, 0xFE};
constexpr std::array<std::uint8_t, 2> Utf16BEPreamble = {0xFE, 0xFF};

std::string EncodingUtf16Bytes(UStringView text, bool bigEndian)
{
    std::string bytes;
    bytes.reserve(text.size() * 2);
    for (const char16_t unit : text) {
        const auto low = static_cast<char>(unit & 0xFF);
        const auto high = static_cast<char>(unit >> 8);
        bytes += bigEndian ? high : low;
        bytes += bigEndian ? low : high;
    }
    return bytes;
}

UString EncodingUtf16Text(std::string_view bytes, bool bigEndian)
{
    UString text;
    text.reserve(bytes.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<std::uint8_t>(bytes[i]);
        const auto second = static_cast<std::uint8_t>(bytes[i + 1]);
        text += bigEndian ? static_cast<char16_t>(first << 8 | second)
                          : static_cast<char16_t>(second << 8 | first);
    }
    if (bytes.size() % 2 != 0)
        text += u'\uFFFD';
    return text;
}

}  // namespace

const TEncoding& TEncoding::UTF8()
{
    static const TEncoding encoding(TKind::ekUtf8);
    return encoding;
}

const TEncoding& TEncoding::Unicode()
{
    static const TEncoding encoding(TKind::ekUtf16LE);
    return encoding;
}

const TEncoding& TEncoding::BigEndianUnicode()
{
    static const TEncoding encoding(TKind::ekUtf16BE);
    return encoding;
}

const TEncoding& TEncoding::Default()
{
    static const TEncoding encoding(TKind::ekCp1252);
    return encoding;
}

std::span<const std::uint8_t> TEncoding::GetPreamble() const
{
    switch (FKind) {
    case TKind::ekUtf8:
        return Utf8Preamble;
    case TKind::ekUtf16LE:
        return Utf16LEPreamble;
    case TKind::ekUtf16BE:
        return Utf16BEPreamble;
    case TKind::ekCp1252:
        break;
    }
    return {};
}

std::string TEncoding::GetBytes(UStringView text) const
{
    switch (FKind) {
    case TKind::ekUtf8:
        return UStringToUtf8(text);
    case TKind::ekUtf16LE:
        return EncodingUtf16Bytes(text, false);
    case TKind::ekUtf16BE:
        return EncodingUtf16Bytes(text, true);
    case TKind::ekCp1252:
        break;
    }
    return UStringToCp1252(text);
}

UString TEncoding::GetString(std::string_view bytes) const
{
    switch (FKind) {
    case TKind::ekUtf8:
        return Utf8ToUString(bytes);
    case TKind::ekUtf16LE:
        return EncodingUtf16Text(bytes, false);
    case TKind::ekUtf16BE:
        return EncodingUtf16Text(bytes, true);
    case TKind::ekCp1252:
        break;
    }
    return Cp1252ToUString(bytes);
}

}  // namespace Platform
