#include "MemIniFile.h"

#include "AtomicFile.h"
#include "MemoryStream.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <cstring>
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

std::size_t Utf8BomLength(std::span<const std::uint8_t> bytes)
{
    return StartsWithBytes(bytes, {0xEF, 0xBB, 0xBF}) ? 3 : 0;
}

// Whether one of the eight bytes of the word is the byte.
bool HasByte(std::uint64_t word, std::uint8_t byte)
{
    constexpr std::uint64_t Ones = 0x0101010101010101;
    constexpr std::uint64_t Highs = 0x8080808080808080;
    const std::uint64_t x = word ^ (Ones * byte);
    return ((x - Ones) & ~x & Highs) != 0;
}

bool IsUtf16Ini(std::span<const std::uint8_t> bytes)
{
    return StartsWithBytes(bytes, {0xFF, 0xFE}) || StartsWithBytes(bytes, {0xFE, 0xFF});
}

// The first byte of the line that is no blank or control character: "[" makes a section line.
std::uint8_t FirstIniLineByte(std::span<const std::uint8_t> line)
{
    const auto found =
        std::find_if(line.begin(), line.end(), [](std::uint8_t byte) { return byte > 0x20; });
    return found == line.end() ? 0 : *found;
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
    // Eight bytes at a time while none of them is a line break: loading a file is mostly
    // this search. (A memchr for LF would search to the end of a file of CR line ends at
    // every line.)
    std::size_t end = from;
    for (; end + sizeof(std::uint64_t) <= bytes.size(); end += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + end, sizeof(word));
        if (HasByte(word, '\n') || HasByte(word, '\r'))
            break;
    }
    while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
        ++end;
    return end;
}

std::size_t NextIniLineStart(std::span<const std::uint8_t> bytes, std::size_t end)
{
    if (end >= bytes.size())
        return bytes.size();
    if (bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
        return end + 2;
    return end + 1;
}

// The encoding is chosen line by line: a file edited by several tools over the years may hold
// code page 1252 lines beside UTF-8 ones, and reading it all as code page 1252 would turn
// every UTF-8 line into mojibake that the next save then keeps for good.
void DecodeIniLine(std::span<const std::uint8_t> line, UString& text)
{
    if (std::all_of(line.begin(), line.end(), [](std::uint8_t byte) { return byte < 0x80; })) {
        text.assign(line.begin(), line.end());
        return;
    }
    text = IsValidIniUtf8(line) ? Utf8ToUString(AsChars(line)) : Cp1252ToUString(AsChars(line));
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

TMemIniFile::TMemIniFile(const UString& fileName)
    : FFileName(fileName)
{
    if (FFileName.empty() || !FileExists(FFileName))
        return;
    FFile = std::make_unique<TMemoryStream>();
    FFile->LoadFromFile(FFileName);
    LoadBytes(FFile->Bytes());
    if (FUnreadSections == 0) {
        FBytes = {};
        FFile.reset();
    }
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::LoadBytes(std::span<const std::uint8_t> bytes)
{
    const std::optional<std::span<const std::uint8_t>> lines = IniLineBytes(bytes);
    if (!lines) {
        SetStrings(SplitIniLines(DecodeIniBytes(bytes)));
        return;
    }
    // Only the section lines are read now; each section's own lines wait for its first use.
    FBytes = *lines;
    TSection* current = nullptr;
    UString text;
    std::size_t pos = 0;
    while (pos < FBytes.size()) {
        const std::size_t end = FindIniLineEnd(FBytes, pos);
        const std::size_t next = NextIniLineStart(FBytes, end);
        const std::span<const std::uint8_t> line = FBytes.subspan(pos, end - pos);
        if (FirstIniLineByte(line) == '[') {
            DecodeIniLine(line, text);
            const UStringView trimmed = TrimIniView(text);
            const std::size_t close = trimmed.find(u']');
            const std::size_t length = close == UStringView::npos ? UStringView::npos : close - 1;
            current = &FSections[ProvideSection(trimmed.substr(1, length))];
            if (current->Unread.empty())
                ++FUnreadSections;
            current->Unread.push_back({next, next});
        } else if (current) {
            current->Unread.back().End = next;
        }
        pos = next;
    }
}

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
    if (!trimmed.empty() && trimmed.front() == u'[') {
        const std::size_t close = trimmed.find(u']');
        const std::size_t length = close == UStringView::npos ? UStringView::npos : close - 1;
        current = ProvideSection(trimmed.substr(1, length));
        return;
    }
    if (current < FSections.size())
        AddKeyLine(FSections[current], line);
}

void TMemIniFile::AddKeyLine(const TSection& section, UStringView line)
{
    const UStringView trimmed = TrimIniView(line);
    if (trimmed.empty() || trimmed.front() == IniCommentStart)
        return;
    const std::size_t equals = trimmed.find(u'=');
    if (equals == UStringView::npos)
        return;
    const UStringView name = TrimIniView(trimmed.substr(0, equals));
    if (name.empty())
        return;
    // The first line of a name wins; later ones are dropped.
    if (section.KeyIndex.try_emplace(UpperCase(name), section.Keys.size()).second)
        section.Keys.push_back({UString(name), UString(TrimIniView(trimmed.substr(equals + 1)))});
}

const TMemIniFile::TSection& TMemIniFile::Loaded(const TSection& section) const
{
    const std::lock_guard lock(FLoadLock);
    if (section.Unread.empty())
        return section;
    UString text;
    for (const TBlock& block : section.Unread) {
        std::size_t pos = block.Begin;
        while (pos < block.End) {
            const std::size_t end = FindIniLineEnd(FBytes, pos);
            DecodeIniLine(FBytes.subspan(pos, end - pos), text);
            AddKeyLine(section, text);
            pos = NextIniLineStart(FBytes, end);
        }
    }
    section.Unread.clear();
    section.Unread.shrink_to_fit();
    if (--FUnreadSections == 0) {
        FBytes = {};
        FFile.reset();
    }
    return section;
}

void TMemIniFile::LoadAll() const
{
    for (const TSection& section : FSections)
        Loaded(section);
}

std::vector<UString> TMemIniFile::GetStrings() const
{
    LoadAll();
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
    FBytes = {};
    FFile.reset();
    FUnreadSections = 0;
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
        list.emplace_back(section.Name);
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
            list.emplace_back(candidate.Name);
    }
}

void TMemIniFile::ReadSection(UStringView section, std::vector<UString>& list) const
{
    list.clear();
    if (const TSection* found = FindSection(section)) {
        for (const TKey& key : Loaded(*found).Keys)
            list.emplace_back(key.Name);
    }
}

void TMemIniFile::ReadSectionValues(UStringView section, std::vector<UString>& list) const
{
    list.clear();
    if (const TSection* found = FindSection(section)) {
        for (const TKey& key : Loaded(*found).Keys)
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
    const TSection& target = Loaded(FSections[ProvideSection(sectionName)]);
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
    const auto found = FSectionIndex.find(UStringView(UpperCase(TrimIniView(section))));
    return found == FSectionIndex.end() ? nullptr : &FSections[found->second];
}

const TMemIniFile::TKey* TMemIniFile::FindKey(UStringView section, UStringView key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    const TSection& loaded = Loaded(*found);
    const auto at = loaded.KeyIndex.find(UStringView(UpperCase(TrimIniView(key))));
    return at == loaded.KeyIndex.end() ? nullptr : &loaded.Keys[at->second];
}

std::size_t TMemIniFile::ProvideSection(UStringView section)
{
    const UStringView name = TrimIniView(section);
    UString match = UpperCase(name);
    const auto [at, added] = FSectionIndex.try_emplace(match, FSections.size());
    if (added)
        FSections.push_back({UString(name), std::move(match), {}, {}, {}});
    return at->second;
}

}  // namespace Platform
