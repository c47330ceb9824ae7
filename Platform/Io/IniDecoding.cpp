// The decoding of INI bytes into text, line by line, and the splitting of text into lines.

#include "IniDecoding.h"

#include "MemIniFile.h"
#include "MemoryStream.h"

#include <Platform/Text/Format.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace Platform {

namespace {

using IniDetail::FindAsciiLineEnd;

// The bytes as UTF-16 into out (a unit per byte at most), checked as they are decoded; false
// at the first invalid sequence. A strict reading: overlong forms, surrogates and values above
// U+10FFFF are invalid, so a code page 1252 file that happens to contain such byte runs is not
// taken for UTF-8.
bool DecodeIniUtf8(std::span<const std::uint8_t> bytes, char16_t*& out)
{
    constexpr std::uint64_t Highs = 0x8080808080808080;
    std::size_t i = 0;
    while (i < bytes.size()) {
        // Most bytes of a line that is not ASCII still are: eight of them at a time.
        if (std::uint64_t word = 0; i + sizeof(word) <= bytes.size()) {
            std::memcpy(&word, bytes.data() + i, sizeof(word));
            if ((word & Highs) == 0) {
                for (std::size_t k = 0; k < sizeof(word); ++k)
                    out[k] = bytes[i + k];
                out += sizeof(word);
                i += sizeof(word);
                continue;
            }
        }
        const std::uint8_t lead = bytes[i];
        if (lead < 0x80) {
            *out++ = lead;
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        std::uint32_t value = 0;
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            minimum = 0x80;
            value = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            minimum = 0x800;
            value = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            minimum = 0x10000;
            value = lead & 0x07;
        } else {
            return false;
        }
        if (bytes.size() - i < length)
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80)
                return false;
            value = value << 6 | (bytes[i + k] & 0x3F);
        }
        if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
            return false;
        i += length;
        if (value < 0x10000) {
            *out++ = static_cast<char16_t>(value);
        } else {
            *out++ = static_cast<char16_t>(0xD800 + ((value - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((value - 0x10000) & 0x3FF));
        }
    }
    return true;
}

UString DecodeUtf16(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    UString text;
    text.reserve(bytes.size() / 2);
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const std::uint8_t first = bytes[i];
        const std::uint8_t second = bytes[i + 1];
        text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    }
    return text;
}

std::string_view AsChars(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

bool StartsWithBytes(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> bom)
{
    return bytes.size() >= bom.size() && std::equal(bom.begin(), bom.end(), bytes.begin());
}

std::size_t Utf8BomLength(std::span<const std::uint8_t> bytes)
{
    return StartsWithBytes(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
}

bool IsUtf16Ini(std::span<const std::uint8_t> bytes)
{
    return StartsWithBytes(bytes, {0xFF, 0xFE}) || StartsWithBytes(bytes, {0xFE, 0xFF});
}

}  // namespace

UStringView TrimIniView(UStringView text)
{
    const auto trimmed = [](char16_t unit) { return unit <= 0x20; };
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && trimmed(text[first]))
        ++first;
    while (last > first && trimmed(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

std::optional<std::span<const std::uint8_t>> IniLineBytes(std::span<const std::uint8_t> bytes)
{
    if (IsUtf16Ini(bytes))
        return std::nullopt;
    return bytes.subspan(Utf8BomLength(bytes));
}

std::size_t FindIniLineEnd(std::span<const std::uint8_t> bytes, std::size_t from)
{
    bool ascii = false;
    return FindAsciiLineEnd(bytes, from, ascii);
}

// The encoding is chosen line by line: a file edited by several tools over the years may hold
// code page 1252 lines beside UTF-8 ones, and reading it all as code page 1252 would turn
// every UTF-8 line into mojibake that the next save then keeps for good.
void DecodeIniLine(std::span<const std::uint8_t> line, UString& text)
{
    UString scratch;
    text.resize(line.size());
    text.resize(
        static_cast<std::size_t>(DecodeIniLineInto(line, text.data(), scratch) - text.data()));
}

char16_t* DecodeIniLineInto(std::span<const std::uint8_t> line, char16_t* out, UString& scratch)
{
    char16_t* end = out;
    if (DecodeIniUtf8(line, end))
        return end;
    Cp1252ToUString(AsChars(line), scratch);
    return std::copy(scratch.begin(), scratch.end(), out);
}

UString DecodeIniBytes(std::span<const std::uint8_t> bytes)
{
    if (StartsWithBytes(bytes, {0xFF, 0xFE}))
        return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWithBytes(bytes, {0xFE, 0xFF}))
        return DecodeUtf16(bytes.subspan(2), true);
    const std::span<const std::uint8_t> lines = bytes.subspan(Utf8BomLength(bytes));
    UString text;
    text.reserve(lines.size());
    UString line;
    std::size_t pos = 0;
    while (pos < lines.size()) {
        const std::size_t end = FindIniLineEnd(lines, pos);
        DecodeIniLine(lines.subspan(pos, end - pos), line);
        text += line;
        if (end == lines.size())
            break;
        text += static_cast<char16_t>(lines[end]);
        pos = end + 1;
    }
    return text;
}

std::vector<UString> SplitIniLines(UStringView text)
{
    std::vector<UString> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find_first_of(u"\r\n", start);
        if (end == UStringView::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
        if (text[end] == u'\r' && start < text.size() && text[start] == u'\n')
            ++start;
    }
    return lines;
}

std::vector<UString> ReadIniFileLines(const UString& fileName)
{
    TMemoryStream stream;
    stream.LoadFromFile(fileName);
    return SplitIniLines(DecodeIniBytes(stream.Bytes()));
}

}  // namespace Platform
