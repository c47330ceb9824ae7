/*
 * Collects a file's size, times and version resource and hands them out as a packed number, a
 * record of texts or a printable report. The provider's constructor reads in a fixed order and
 * stops when the file is missing or cannot be opened; flag bits then tell the getters which parts
 * they may use. Version texts travel as single strings holding key, language, code page and value,
 * which ReadStringInfo builds and small helpers take apart again, so both sides must change
 * together. The free functions each build a provider for one path and drop it afterwards.
 */
#include "VersionInfo.h"

#include <Platform/Diag/Console.h>
#include <Platform/Io/FileStream.h>
#include <Platform/Io/FileTimes.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace Qxmutil_ns {

using Platform::UString;
using Platform::UStringView;

namespace {

constexpr double UnixEpochDateTime = 25569.0;  // 1970-01-01 as days since 1899-12-30
constexpr double MicrosecondsPerDay = 86'400'000'000.0;

constexpr UStringView VersionTextKeys[] = {
    u"Comments",     u"CompanyName",    u"FileDescription", u"FileVersion",
    u"InternalName", u"LegalCopyright", u"LegalTrademarks", u"OriginalFilename",
    u"PrivateBuild", u"ProductName",    u"ProductVersion",  u"SpecialBuild",
};

}  // namespace

std::span<const UStringView> VersionTextKeyNames()
{
    return VersionTextKeys;
}

namespace {

// Turns microseconds since 1970 into days: 43,200,000,000, which is noon on the first day, gives
// 25569.5.
double UnixUsToDateTime(std::int64_t us)
{
    return UnixEpochDateTime + static_cast<double>(us) / MicrosecondsPerDay;
}

UString VersionEntryName(const UString& entry)
{
    // Without a semicolon find answers npos, and substr then returns the whole entry as its name.
    return entry.substr(0, entry.find(u';'));
}

UString VersionEntryValue(const UString& entry)
{
    // Splits at the first semicolon only, so a value with semicolons of its own survives:
    // "Comments(...);a;b" gives "a;b".
    const std::size_t separator = entry.find(u';');
    return separator == UString::npos ? UString() : entry.substr(separator + 1);
}

// The four hexadecimal digits after marker in an entry's name, or 0.
std::uint16_t VersionEntryNumber(const UString& name, UStringView marker)
{
    const std::size_t at = name.find(marker);
    if (at == UString::npos)
        return 0;
    // The "$" makes the conversion read hexadecimal. For "FileVersion(L: 0x0409 CP: 0x04E4)" and
    // the marker "L: 0x" the digits are "$0409", which is 1033; without the "$" they would count
    // as decimal 409.
    const UString digits = u"$" + name.substr(at + marker.size(), 4);
    return static_cast<std::uint16_t>(Platform::StrToIntDef(digits, 0));
}

}  // namespace

TFileInfoProvider::TFileInfoProvider(const UString& fileName)
    : FFileName(fileName)
{
    // A query that fails counts as a missing file here, since this overload answers false instead
    // of throwing.
    std::error_code error;
    if (!std::filesystem::exists(Platform::UStringToUtf8(fileName), error)) {
        FStatus = fisNoFile;
        return;
    }
    try {
        // Denies nothing to other programs, so a file they have open can still be measured. The
        // handle is closed at the end of the try block, before times and version data are read by
        // name.
        Platform::TFileStream file(fileName, Platform::fmOpenRead | Platform::fmShareDenyNone);
        FFileSize = file.GetSize();
    } catch (const Platform::EStreamError&) {
        FStatus = fisOpenFailed;
        return;
    }
    ReadTimes();
    // Done means that the file was opened and measured. Missing times or version data do not
    // change it; they show only in TimeFlags and Flags.
    FStatus = fisDone;
    ReadVersionData();
}

void TFileInfoProvider::ReadTimes()
{
    const auto times = Platform::GetFileTimes(FFileName);
    if (!times)
        return;
    // Both bits are set together, because the two times arrive in one call; without them the flags
    // and both times stay 0.
    FTimeFlags = 3;
    FCreationTime = UnixUsToDateTime(times->CreationUs);
    FLastWriteTime = UnixUsToDateTime(times->LastWriteUs);
}

void TFileInfoProvider::ReadVersionData()
{
    auto data = Platform::GetFileVersionInfo(FFileName);
    if (!data)
        return;
    FVersionRoot = Platform::ParseVersionResource(*data);
    if (!FVersionRoot)
        return;
    // The bytes are moved only after parsing, which still reads them through data.
    FVersionData = std::move(*data);
    // From here on this bit implies that FVersionRoot holds a tree.
    FFlags |= flVersionData;
    // Ties each list to its key and flag. GetFileInfos has a matching table, so a further text
    // needs a row in both.
    const struct
    {
        TVersionStrings* List;
        UStringView Key;
        std::uint32_t Flag;
    } lists[] = {
        {&FFileVersions, u"FileVersion", flFileVersion},
        {&FProductVersions, u"ProductVersion", flProductVersion},
        {&FInternalNames, u"InternalName", flInternalName},
        {&FProductNames, u"ProductName", flProductName},
        {&FComments, u"Comments", flComments},
        {&FFileDescriptions, u"FileDescription", flFileDescription},
    };
    for (const auto& list : lists) {
        if (ReadStringInfo(*list.List, list.Key, true) == fisDone)
            FFlags |= list.Flag;
    }
    if (const auto fixed = Platform::FixedFileInfo(*FVersionRoot)) {
        FFixedInfo = *fixed;
        FFlags |= flFixedInfo;
    }
}

// Copies the string tables into FStringTables on first need. The caller must have checked that
// FVersionRoot is set, as ReadStringInfo does.
void TFileInfoProvider::WalkVersionResource()
{
    if (FWalked)
        return;
    // Set before the walk, so a resource without string tables is not searched again for each
    // translation.
    FWalked = true;
    // The resource was checked when it was parsed, so the walk itself cannot fail.
    for (const Platform::TVersionBlock& child : FVersionRoot->Children) {
        if (child.Key != u"StringFileInfo")
            continue;
        for (const Platform::TVersionBlock& table : child.Children) {
            // The subscript creates the entry even for a table without values, so an empty
            // FStringTables means that there was no table at all. A key repeated within a table
            // keeps its last value.
            auto& values = FStringTables[table.Key];
            for (const Platform::TVersionBlock& value : table.Children)
                values[value.Key] = Platform::VersionBlockText(value);
        }
    }
    FWalkResult = true;
}

std::int32_t TFileInfoProvider::ReadStringInfo(TVersionStrings& list, UStringView key, bool clear)
{
    if (!FVersionRoot)
        return fisNoVersionData;
    if (clear)
        list.clear();
    const Platform::TVersionBlock* translations =
        Platform::VerQueryValue(*FVersionRoot, u"\\VarFileInfo\\Translation");
    if (!translations)
        return fisNoVersionData;
    // Remains the answer when string tables exist but none yields a text for the key.
    std::int32_t result = fisReadFailed;
    const std::vector<std::uint8_t>& table = translations->Value;
    // Each translation takes four bytes; an incomplete rest is ignored, so ten bytes give two
    // translations.
    for (std::size_t i = 0; i + 4 <= table.size(); i += 4) {
        // Low byte first: 09 04 E4 04 reads as language 0x0409 and code page 0x04E4, which looks
        // under "\StringFileInfo\040904e4".
        const auto language = static_cast<std::uint16_t>(table[i] | table[i + 1] << 8);
        const auto codePage = static_cast<std::uint16_t>(table[i + 2] | table[i + 3] << 8);
        const UString path =
            Platform::Format(u"\\StringFileInfo\\%04x%04x\\%s", language, codePage, key);
        if (const Platform::TVersionBlock* value = Platform::VerQueryValue(*FVersionRoot, path)) {
            const UString text = Platform::VersionBlockText(*value);
            // An empty text adds no entry, and since its table does exist the search through other
            // tables is skipped for this translation.
            if (!text.empty()) {
                list.push_back(Platform::Format(u"%s(L: 0x%04X CP: 0x%04X);%s", key, language,
                                                codePage, text));
                result = fisDone;
            }
            continue;
        }
        // The translation names a table the resource lacks: look through the tables it has.
        WalkVersionResource();
        if (FStringTables.empty()) {
            result = fisPartMissing;
            continue;
        }
        // The map is sorted by table name, so the first table in that order having the key
        // supplies the one entry for this translation.
        for (const auto& [name, values] : FStringTables) {
            const auto found = values.find(UString(key));
            if (found == values.end())
                continue;
            // The numbers come from the table's own name, not from the translation: "040904E4"
            // gives 0409 and 04E4. A name under four characters is used whole, which keeps the
            // subtraction from wrapping.
            list.push_back(Platform::Format(u"%s(L: 0x%s CP: 0x%s);%s", key, name.substr(0, 4),
                                            name.substr(name.size() < 4 ? 0 : name.size() - 4),
                                            found->second));
            result = fisDone;
            break;
        }
    }
    return result;
}

std::int32_t TFileInfoProvider::GetFileVersion(std::uint32_t& version) const
{
    if ((FFlags & flVersionData) == 0)
        return fisNoVersionData;
    if ((FFlags & flFixedInfo) == 0)
        return fisPartMissing;
    const std::uint32_t ms = FFixedInfo.FileVersionMS;
    const std::uint32_t ls = FFixedInfo.FileVersionLS;
    version =
        ((ms >> 16) & 0xFF) << 24 | (ms & 0xFF) << 16 | ((ls >> 16) & 0xFF) << 8 | (ls & 0xFF);
    return fisDone;
}

std::int32_t TFileInfoProvider::GetFileInfos(TFileInfos& infos) const
{
    infos.FileName = Platform::ExtractFileName(FFileName);
    infos.Folder = Platform::ExtractFilePath(FFileName);
    infos.FileSize = FFileSize;
    infos.CreationTime = FCreationTime;
    infos.LastWriteTime = FLastWriteTime;
    const struct
    {
        const TVersionStrings* List;
        UString* Text;
        std::uint32_t Flag;
    } texts[] = {
        {&FFileVersions, &infos.Version.FileVersion, flFileVersion},
        {&FProductVersions, &infos.Version.ProductVersion, flProductVersion},
        {&FInternalNames, &infos.Version.InternalName, flInternalName},
        {&FProductNames, &infos.Version.ProductName, flProductName},
        {&FComments, &infos.Version.Comments, flComments},
        {&FFileDescriptions, &infos.Version.FileDescription, flFileDescription},
    };
    for (const auto& text : texts) {
        // Takes the first translation's text. A text that was not found leaves the caller's field
        // as it was, so a reused record keeps its former value there.
        if ((FFlags & text.Flag) != 0 && !text.List->empty())
            *text.Text = VersionEntryValue(text.List->front());
    }
    infos.Version.Language = 0;
    infos.Version.CodePage = 0;
    // Language and code page describe the FileVersion entry alone; the other texts may come from
    // another translation.
    if ((FFlags & flFileVersion) != 0 && !FFileVersions.empty()) {
        const UString name = VersionEntryName(FFileVersions.front());
        infos.Version.Language = VersionEntryNumber(name, u"L: 0x");
        infos.Version.CodePage = VersionEntryNumber(name, u"CP: 0x");
    }
    return fisDone;
}

std::uint32_t GetFileVersionNumber(const UString& path)
{
    const TFileInfoProvider provider(path);
    std::uint32_t version = 0;
    // Zero stands for every failure, so it cannot be told apart from a real version 0.0.0.0.
    if (provider.GetFileVersion(version) != fisDone)
        return 0;
    return version;
}

UString GetFileVersionText(const UString& path, int& count)
{
    // Cleared first, so the early return below leaves a valid count.
    count = 0;
    TFileInfoProvider provider(path);
    if (provider.Flags() == 0)
        return {};
    // Passing false for clear lets the entries of successive keys gather in this one list, in key
    // order.
    TVersionStrings entries;
    for (const UStringView key : VersionTextKeys)
        (void)provider.ReadStringInfo(entries, key, false);
    count = static_cast<int>(entries.size());
    UString text = Platform::Format(u"[INFO] Number of found strings: %i", count);
    // The widest key without its "(L: ..." part sets the column: with "FileDescription" at 15
    // characters, "Comments" gets seven spaces of padding.
    std::size_t width = 0;
    for (const UString& entry : entries)
        width = std::max(width, VersionEntryName(entry).find(u'('));
    for (const UString& entry : entries) {
        const UString name = VersionEntryName(entry);
        text += Platform::Format(u"\n[DATA] %-*s: ", static_cast<int>(width),
                                 name.substr(0, name.find(u'(')));
        text += Platform::Format(u"\"%s\"", VersionEntryValue(entry));
    }
    return text;
}

int PrintFileVersionInfo(const UString& path)
{
    int count = 0;
    const UString text = GetFileVersionText(path, count);
    Platform::Console::Write(u"\n" + text);
    return count;
}

}  // namespace Qxmutil_ns
