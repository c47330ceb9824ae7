#include "Constants.h"

#include <Platform/Base/Exception.h>
#include <Platform/Io/FileSystem.h>
#include <Platform/Io/MemIniFile.h>
#include <Platform/Io/MemoryStream.h>
#include <Platform/Text/CaseMapping.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Qvd_ns {

namespace {

constexpr char16_t ConstsFileName[] = u"Consts.ini";
constexpr char16_t DefaultSectionName[] = u"Default";
constexpr std::uint32_t ConstsLookupLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelAll;
constexpr std::uint32_t ConstsFileLogFlags =
    Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError;

bool IsDigitText(Platform::UStringView text, bool hex)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [hex](char16_t unit) {
        return hex ? Platform::HexDigitValue(unit).has_value() : unit >= u'0' && unit <= u'9';
    });
}

// "0x" needs a digit behind it; otherwise only a signed decimal counts ("$10" reads 0 here).
// A value that is no 32-bit number, text behind the number included, reads 0.
std::uint32_t ReadConstValue(Platform::UStringView value)
{
    const bool hex =
        value.size() >= 3 && value[0] == u'0' && (value[1] == u'x' || value[1] == u'X');
    const bool signedText = !value.empty() && (value.front() == u'+' || value.front() == u'-');
    const bool wellFormed = hex ? IsDigitText(value.substr(2), true)
                                : IsDigitText(value.substr(signedText ? 1 : 0), false);
    std::int32_t number = 0;
    if (!wellFormed || !Platform::TryStrToInt(value, number))
        return 0;
    return static_cast<std::uint32_t>(number);
}

bool IsSectionLine(Platform::UStringView line)
{
    return line.size() >= 2 && line.front() == u'[' && line.back() == u']';
}

// One section as the file gives it: its name as first written and the first value of each
// key. Later sections of the same name add nothing.
struct TReadSection
{
    Platform::UString Name;
    TConstants::TSection Keys;
};

struct TReadFile
{
    std::vector<TReadSection> Sections;
    // Indexes into Sections in the order the section lines stand, repeats included.
    std::vector<std::size_t> Listing;
};

TReadFile ReadSections(Platform::UStringView text)
{
    TReadFile file;
    std::map<Platform::UString, std::size_t> byUpperName;
    TReadSection* current = nullptr;
    for (const Platform::UString& line : Platform::SplitIniLines(text)) {
        const Platform::UStringView trimmed = Platform::TrimIniView(line);
        if (trimmed.empty() || trimmed.front() == u';')
            continue;
        if (IsSectionLine(trimmed)) {
            const Platform::UStringView name =
                Platform::TrimIniView(trimmed.substr(1, trimmed.size() - 2));
            const auto [place, added] =
                byUpperName.try_emplace(Platform::UpperCase(name), file.Sections.size());
            if (added)
                file.Sections.push_back({Platform::UString(name), {}});
            file.Listing.push_back(place->second);
            current = added ? &file.Sections.back() : nullptr;
            continue;
        }
        const std::size_t equals = trimmed.find(u'=');
        if (!current || equals == Platform::UStringView::npos)
            continue;
        const Platform::UStringView key = Platform::TrimIniView(trimmed.substr(0, equals));
        const Platform::UStringView value = Platform::TrimIniView(trimmed.substr(equals + 1));
        current->Keys.try_emplace(Platform::UpperCase(key), ReadConstValue(value));
    }
    return file;
}

std::optional<Platform::UString> ReadConstsFile()
{
    const Platform::UString fileName(ConstsFileName);
    if (!Platform::PathExists(fileName))
        return std::nullopt;
    try {
        Platform::TMemoryStream stream;
        stream.LoadFromFile(fileName);
        return Platform::DecodeIniBytes(stream.Bytes());
    } catch (const Platform::Exception& error) {
        Qxminfo_ns::LogMessage(ConstsFileLogFlags,
                               u"Constants: \"%s\" not read, the built-in table is used: %s",
                               fileName, error.Message());
        return std::nullopt;
    }
}

}  // namespace

TConstants::TConstants()
{
    LoadConstants();
}

TConstants& TConstants::Instance()
{
    static TConstants constants;
    return constants;
}

void TConstants::LoadConstants()
{
    Clear();
    if (const std::optional<Platform::UString> text = ReadConstsFile()) {
        LoadConstantsText(*text);
        return;
    }
    LoadConstantsText(Platform::Cp1252ToUString(ConstsDefaultText));
}

// [Default] is copied into every listed section at the moment its own line is reached, so of
// a section's value and the copy, the one written last holds. Keeping each section's own keys
// and only noting whether a copy of [Default] came after it gives the same answers without
// a copy of [Default] per section, which a file of many sections would make huge.
void TConstants::LoadConstantsText(Platform::UStringView text)
{
    Clear();
    const TReadFile file = ReadSections(text);
    std::vector<std::size_t> lastListing(file.Sections.size(), 0);
    std::optional<std::size_t> lastDefault;
    for (std::size_t position = 0; position < file.Listing.size(); ++position) {
        const TReadSection& section = file.Sections[file.Listing[position]];
        lastListing[file.Listing[position]] = position;
        if (section.Name == DefaultSectionName)
            lastDefault = position;
    }
    for (std::size_t index = 0; index < file.Sections.size(); ++index) {
        const TReadSection& section = file.Sections[index];
        FSections.try_emplace(section.Name, section.Keys);
        if (lastDefault && lastListing[index] < *lastDefault)
            FDefaultWritesLast.insert(section.Name);
    }
}

void TConstants::Clear()
{
    FSections.clear();
    FDefaultWritesLast.clear();
}

bool TConstants::HasKey(const TSection& section, Platform::UStringView key)
{
    return section.find(key) != section.end();
}

std::optional<std::uint32_t> TConstants::FindValue(Platform::UStringView section,
                                                   Platform::UStringView key) const
{
    const auto defaults = FSections.find(DefaultSectionName);
    const TSection::const_iterator copied =
        defaults == FSections.end() ? TSection::const_iterator() : defaults->second.find(key);
    const bool hasCopy = defaults != FSections.end() && copied != defaults->second.end();
    const auto own = FSections.find(section);
    if (own == FSections.end())
        return std::nullopt;
    const auto value = own->second.find(key);
    const bool hasOwn = value != own->second.end();
    if (hasCopy && (!hasOwn || FDefaultWritesLast.contains(own->first)))
        return copied->second;
    if (hasOwn)
        return value->second;
    return std::nullopt;
}

std::int32_t TConstants::GetConst(Platform::UStringView name, const IQVObject* object) const
{
    const std::size_t dot = name.find(u'.');
    const Platform::UStringView key =
        dot == Platform::UStringView::npos ? name : name.substr(dot + 1);
    Platform::UString section(DefaultSectionName);
    std::uint32_t value = FindValue(section, key).value_or(0);
    // A device's own constants are those of its section, as those of the objects inside it.
    const auto* device = dynamic_cast<const IBaseDevice*>(object);
    if (!device && object)
        device = object->GetDevice();
    if (device) {
        section = Platform::Format(u"%d", device->GetControllerPartNumber());
        if (const std::optional<std::uint32_t> typed = FindValue(section, key))
            value = *typed;
    }
    const auto result = static_cast<std::int32_t>(value);
    Qxminfo_ns::LogMessage(ConstsLookupLogFlags, u"GetConst: <%s.%s> source=INI value=%d", section,
                           key, result);
    return result;
}

}  // namespace Qvd_ns
