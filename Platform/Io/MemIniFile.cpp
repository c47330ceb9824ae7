#include "MemIniFile.h"

#include "AtomicFile.h"
#include "MemoryStream.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <sys/stat.h>

namespace Platform {

namespace {

constexpr char16_t IniSubSectionSeparator = u'\\';
constexpr char16_t IniCommentStart = u';';
// The place of the section that lines before the first section line belong to: none.
constexpr std::size_t NoIniSection = static_cast<std::size_t>(-1);
constexpr UStringView IniLineEnd = u"\r\n";
constexpr UStringView IniSectionNameRefused =
    u"The INI section name \"%s\" cannot be written: it holds a line break or \"]\"";
constexpr UStringView IniKeyNameRefused =
    u"The INI key name \"%s\" of section \"%s\" cannot be written: it is empty, holds \"=\" "
    u"or a line break, or begins with \";\" or \"[\"";
constexpr UStringView IniValueRefused =
    u"The INI value of \"%s\" in section \"%s\" cannot be written: it holds a line break";

// A strict reading: overlong forms, surrogates and values above U+10FFFF are invalid, so a
// code page 1252 file that happens to contain such byte runs is not taken for UTF-8.
bool IsValidIniUtf8(std::span<const std::uint8_t> bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::uint8_t lead = bytes[i];
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        std::uint32_t value = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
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

bool IsLineBreakByte(std::uint8_t byte)
{
    return byte == '\r' || byte == '\n';
}

std::size_t FindLineBreak(std::span<const std::uint8_t> bytes, std::size_t from)
{
    const auto found = std::find_if(bytes.begin() + static_cast<std::ptrdiff_t>(from), bytes.end(),
                                    IsLineBreakByte);
    return static_cast<std::size_t>(found - bytes.begin());
}

// The encoding is chosen line by line: a file edited by several tools over the years may hold
// code page 1252 lines beside UTF-8 ones, and reading it all as code page 1252 would turn
// every UTF-8 line into mojibake that the next save then keeps for good.
void AppendIniLineText(UString& out, std::span<const std::uint8_t> line)
{
    if (std::all_of(line.begin(), line.end(), [](std::uint8_t byte) { return byte < 0x80; })) {
        out.append(line.begin(), line.end());
        return;
    }
    out += IsValidIniUtf8(line) ? Utf8ToUString(AsChars(line)) : Cp1252ToUString(AsChars(line));
}

std::size_t Utf8BomLength(std::span<const std::uint8_t> bytes)
{
    return StartsWithBytes(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
}

bool IsTrimmedIniUnit(char16_t unit)
{
    return unit <= 0x20;
}

// Trim without a copy: loading touches every line.
UStringView TrimIniView(UStringView text)
{
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && IsTrimmedIniUnit(text[first]))
        ++first;
    while (last > first && IsTrimmedIniUnit(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

bool IsSubSectionOf(UStringView sectionMatch, UStringView parentMatch)
{
    return sectionMatch.size() > parentMatch.size()
           && sectionMatch.substr(0, parentMatch.size()) == parentMatch
           && sectionMatch[parentMatch.size()] == IniSubSectionSeparator;
}

bool FileExists(const UString& fileName)
{
    struct stat info
    {};
    return ::stat(UStringToUtf8(fileName).c_str(), &info) == 0;
}

bool HasLineBreak(UStringView text)
{
    return text.find_first_of(IniLineEnd) != UStringView::npos;
}

// Each of these would read back as something else: a section name cut at "]", a key split at
// its "=", taken for a comment or a section, or dropped for want of a name, and a line break
// would start a line of its own that may even open a new section.
void RequireWritableIniNames(UStringView section, UStringView key, UStringView value)
{
    if (HasLineBreak(section) || section.find(u']') != UStringView::npos)
        throw EStreamError(Format(IniSectionNameRefused, section));
    const bool keyChangesTheLine = key.empty() || key.front() == IniCommentStart
                                   || key.front() == u'[' || key.find(u'=') != UStringView::npos
                                   || HasLineBreak(key);
    if (keyChangesTheLine)
        throw EStreamError(Format(IniKeyNameRefused, key, section));
    if (HasLineBreak(value))
        throw EStreamError(Format(IniValueRefused, key, section));
}

}  // namespace

UString DecodeIniBytes(std::span<const std::uint8_t> bytes)
{
    if (StartsWithBytes(bytes, {0xFF, 0xFE}))
        return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWithBytes(bytes, {0xFE, 0xFF}))
        return DecodeUtf16(bytes.subspan(2), true);
    UString text;
    text.reserve(bytes.size());
    std::size_t pos = Utf8BomLength(bytes);
    while (pos < bytes.size()) {
        const std::size_t end = FindLineBreak(bytes, pos);
        AppendIniLineText(text, bytes.subspan(pos, end - pos));
        if (end == bytes.size())
            break;
        text += static_cast<char16_t>(bytes[end]);
        pos = end + 1;
    }
    return text;
}

TIniLineReader::TIniLineReader(std::span<const std::uint8_t> bytes)
    : FBytes(bytes)
{
    const bool littleEndian = StartsWithBytes(bytes, {0xFF, 0xFE});
    if (littleEndian || StartsWithBytes(bytes, {0xFE, 0xFF})) {
        FUtf16 = true;
        FUtf16Text = DecodeUtf16(bytes.subspan(2), !littleEndian);
        return;
    }
    FPos = Utf8BomLength(bytes);
}

bool TIniLineReader::Next()
{
    if (FUtf16) {
        if (FUtf16Start >= FUtf16Text.size())
            return false;
        const UStringView text(FUtf16Text);
        const std::size_t end = std::min(text.find_first_of(IniLineEnd, FUtf16Start), text.size());
        FText.assign(text.substr(FUtf16Start, end - FUtf16Start));
        // A unit is two bytes, after the two of the BOM.
        FLineBytes = FBytes.subspan(2 + 2 * FUtf16Start, 2 * (end - FUtf16Start));
        FUtf16Start = end + 1;
        if (end < text.size() && text[end] == u'\r' && FUtf16Start < text.size()
            && text[FUtf16Start] == u'\n')
            ++FUtf16Start;
        ++FLineNumber;
        return true;
    }
    if (FPos >= FBytes.size())
        return false;
    const std::size_t end = FindLineBreak(FBytes, FPos);
    FLineBytes = FBytes.subspan(FPos, end - FPos);
    FText.clear();
    AppendIniLineText(FText, FLineBytes);
    FPos = end + 1;
    if (end < FBytes.size() && FBytes[end] == '\r' && FPos < FBytes.size() && FBytes[FPos] == '\n')
        ++FPos;
    ++FLineNumber;
    return true;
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
    std::vector<UString> lines;
    TIniLineReader reader(stream.Bytes());
    while (reader.Next())
        lines.push_back(reader.Text());
    return lines;
}

TMemIniFile::TMemIniFile(const UString& fileName)
    : FFileName(fileName)
{
    if (FFileName.empty() || !FileExists(FFileName))
        return;
    TMemoryStream stream;
    stream.LoadFromFile(FFileName);
    TIniLineReader reader(stream.Bytes());
    std::size_t current = NoIniSection;
    while (reader.Next())
        AddLine(reader.Text(), current);
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::SetStrings(const std::vector<UString>& lines)
{
    Clear();
    std::size_t current = NoIniSection;
    for (const UString& line : lines)
        AddLine(line, current);
}

void TMemIniFile::AddLine(UStringView line, std::size_t& current)
{
    const UStringView trimmed = TrimIniView(line);
    if (trimmed.empty() || trimmed.front() == IniCommentStart)
        return;
    if (trimmed.front() == u'[') {
        const std::size_t close = trimmed.find(u']');
        const std::size_t length = close == UStringView::npos ? UStringView::npos : close - 1;
        current = ProvideSection(trimmed.substr(1, length));
        return;
    }
    const std::size_t equals = trimmed.find(u'=');
    if (current >= FSections.size() || equals == UStringView::npos)
        return;
    const UStringView name = TrimIniView(trimmed.substr(0, equals));
    if (name.empty())
        return;
    TSection& section = FSections[current];
    // The first line of a name wins; later ones are dropped.
    if (section.KeyIndex.try_emplace(UpperCase(name), section.Keys.size()).second)
        section.Keys.push_back({UString(name), UString(TrimIniView(trimmed.substr(equals + 1)))});
}

std::vector<UString> TMemIniFile::GetStrings() const
{
    std::vector<UString> lines;
    for (const TSection& section : FSections) {
        if (!lines.empty())
            lines.emplace_back();
        lines.push_back(u"[" + section.Name + u"]");
        for (const TKey& key : section.Keys)
            lines.push_back(key.Name + u"=" + key.Value);
    }
    return lines;
}

void TMemIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
}

UString TMemIniFile::ReadString(UStringView section, UStringView key, UStringView fallback) const
{
    const TKey* found = FindKey(section, key);
    return found ? found->Value : UString(fallback);
}

std::int32_t
TMemIniFile::ReadInteger(UStringView section, UStringView key, std::int32_t fallback) const
{
    const TKey* found = FindKey(section, key);
    return found ? StrToIntDef(found->Value, fallback) : fallback;
}

bool TMemIniFile::ReadBool(UStringView section, UStringView key, bool fallback) const
{
    return ReadInteger(section, key, fallback ? 1 : 0) != 0;
}

void TMemIniFile::ReadSections(std::vector<UString>& list) const
{
    list.clear();
    for (const TSection& section : FSections)
        list.push_back(section.Name);
}

void TMemIniFile::ReadSections(UStringView section, std::vector<UString>& list) const
{
    const UString parent = UpperCase(Trim(section));
    if (parent.empty()) {
        ReadSections(list);
        return;
    }
    list.clear();
    for (const TSection& candidate : FSections) {
        if (IsSubSectionOf(candidate.Match, parent))
            list.push_back(candidate.Name);
    }
}

void TMemIniFile::ReadSection(UStringView section, std::vector<UString>& list) const
{
    list.clear();
    if (const TSection* found = FindSection(section)) {
        for (const TKey& key : found->Keys)
            list.push_back(key.Name);
    }
}

void TMemIniFile::ReadSectionValues(UStringView section, std::vector<UString>& list) const
{
    list.clear();
    if (const TSection* found = FindSection(section)) {
        for (const TKey& key : found->Keys)
            list.push_back(key.Name + u"=" + key.Value);
    }
}

bool TMemIniFile::SectionExists(UStringView section) const
{
    return FindSection(section) != nullptr;
}

bool TMemIniFile::ValueExists(UStringView section, UStringView key) const
{
    return FindKey(section, key) != nullptr;
}

void TMemIniFile::WriteString(UStringView section, UStringView key, UStringView value)
{
    const UStringView sectionName = TrimIniView(section);
    const UStringView name = TrimIniView(key);
    RequireWritableIniNames(sectionName, name, value);
    TSection& target = FSections[ProvideSection(sectionName)];
    const auto [at, added] = target.KeyIndex.try_emplace(UpperCase(name), target.Keys.size());
    if (!added) {
        target.Keys[at->second].Value = UString(value);
        return;
    }
    target.Keys.push_back({UString(name), UString(value)});
}

void TMemIniFile::UpdateFile() const
{
    if (FFileName.empty())
        return;
    UString text;
    for (const UString& line : GetStrings()) {
        text += line;
        text += IniLineEnd;
    }
    const std::string utf8 = UStringToUtf8(text);
    WriteFileAtomic(FFileName,
                    std::span(reinterpret_cast<const std::uint8_t*>(utf8.data()), utf8.size()));
}

const TMemIniFile::TSection* TMemIniFile::FindSection(UStringView section) const
{
    const auto found = FSectionIndex.find(UpperCase(TrimIniView(section)));
    return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const TMemIniFile::TKey* TMemIniFile::FindKey(UStringView section, UStringView key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    const auto at = found->KeyIndex.find(UpperCase(TrimIniView(key)));
    return at == found->KeyIndex.end() ? nullptr : &found->Keys[at->second];
}

std::size_t TMemIniFile::ProvideSection(UStringView section)
{
    const UStringView name = TrimIniView(section);
    UString match = UpperCase(name);
    const auto [at, added] = FSectionIndex.try_emplace(match, FSections.size());
    if (added)
        FSections.push_back({UString(name), std::move(match), {}, {}});
    return at->second;
}

}  // namespace Platform
