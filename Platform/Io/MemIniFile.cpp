#include "MemIniFile.h"

#include "AtomicFile.h"
#include "MemoryStream.h"

#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <sys/stat.h>

namespace Platform {

namespace {

constexpr char16_t IniSubSectionSeparator = u'\\';
constexpr char16_t IniCommentStart = u';';
constexpr UStringView IniLineEnd = u"\r\n";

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

}  // namespace

UString DecodeIniBytes(std::span<const std::uint8_t> bytes)
{
    if (StartsWithBytes(bytes, {0xEF, 0xBB, 0xBF}))
        return Utf8ToUString(AsChars(bytes.subspan(3)));
    if (StartsWithBytes(bytes, {0xFF, 0xFE}))
        return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWithBytes(bytes, {0xFE, 0xFF}))
        return DecodeUtf16(bytes.subspan(2), true);
    if (IsValidIniUtf8(bytes))
        return Utf8ToUString(AsChars(bytes));
    return Cp1252ToUString(AsChars(bytes));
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
    if (!FFileName.empty() && FileExists(FFileName))
        SetStrings(ReadIniFileLines(FFileName));
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::SetStrings(const std::vector<UString>& lines)
{
    FSections.clear();
    TSection* current = nullptr;
    for (const UString& line : lines) {
        const UString trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == IniCommentStart)
            continue;
        if (trimmed.front() == u'[') {
            const std::size_t close = trimmed.find(u']');
            const std::size_t length = close == UString::npos ? UString::npos : close - 1;
            current = &ProvideSection(UStringView(trimmed).substr(1, length));
            continue;
        }
        const std::size_t equals = trimmed.find(u'=');
        if (!current || equals == UString::npos)
            continue;
        UString name = Trim(UStringView(trimmed).substr(0, equals));
        if (name.empty())
            continue;
        UString match = UpperCase(name);
        const bool known = std::any_of(current->Keys.begin(), current->Keys.end(),
                                       [&match](const TKey& key) { return key.Match == match; });
        if (!known) {
            current->Keys.push_back(
                {std::move(name), std::move(match), Trim(UStringView(trimmed).substr(equals + 1))});
        }
    }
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
    TSection& target = ProvideSection(section);
    UString name = Trim(key);
    UString match = UpperCase(name);
    for (TKey& existing : target.Keys) {
        if (existing.Match == match) {
            existing.Value = UString(value);
            return;
        }
    }
    target.Keys.push_back({std::move(name), std::move(match), UString(value)});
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
    const UString match = UpperCase(Trim(section));
    const auto found = std::find_if(FSections.begin(), FSections.end(),
                                    [&match](const TSection& s) { return s.Match == match; });
    return found == FSections.end() ? nullptr : &*found;
}

const TMemIniFile::TKey* TMemIniFile::FindKey(UStringView section, UStringView key) const
{
    const TSection* found = FindSection(section);
    if (!found)
        return nullptr;
    const UString match = UpperCase(Trim(key));
    const auto at = std::find_if(found->Keys.begin(), found->Keys.end(),
                                 [&match](const TKey& k) { return k.Match == match; });
    return at == found->Keys.end() ? nullptr : &*at;
}

TMemIniFile::TSection& TMemIniFile::ProvideSection(UStringView section)
{
    UString name = Trim(section);
    UString match = UpperCase(name);
    for (TSection& existing : FSections) {
        if (existing.Match == match)
            return existing;
    }
    FSections.push_back({std::move(name), std::move(match), {}});
    return FSections.back();
}

}  // namespace Platform
