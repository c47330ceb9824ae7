#pragma once

#include <Platform/System/VersionResource.h>
#include <Platform/Text/UString.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Qxmutil_ns {

/// The string keys of a version resource, in the order reports list them.
std::span<const Platform::UStringView> VersionTextKeyNames();

/// A list of version strings. Each entry reads "<key>(L: 0x<lang> CP: 0x<cp>);<value>": the
/// part before the first ";" is the entry's name, the rest its value.
using TVersionStrings = std::vector<Platform::UString>;

/// The six version texts of a file and the translation its FileVersion was found under.
struct TFileVersionInfos
{
    Platform::UString FileVersion;
    Platform::UString ProductVersion;
    Platform::UString InternalName;
    Platform::UString ProductName;
    Platform::UString Comments;
    Platform::UString FileDescription;
    std::uint16_t Language = 0;
    std::uint16_t CodePage = 0;
};

/// What a TFileInfoProvider found out about a file. Times are date-time values: days since
/// 1899-12-30, in UTC.
struct TFileInfos
{
    TFileVersionInfos Version;
    Platform::UString FileName;
    Platform::UString Folder;  // with its trailing separator
    std::int64_t FileSize = -1;
    double CreationTime = 0;
    double LastWriteTime = 0;
};

/// Result codes of TFileInfoProvider and its operations.
enum TFileInfoStatus : std::int32_t
{
    fisReadFailed = 0,
    fisNoFile = 1,
    fisNoVersionData = 2,
    fisPartMissing = 3,
    fisOpenFailed = 4,
    fisCloseFailed = 5,
    fisSizeFailed = 6,
    fisTimesFailed = 7,
    fisDone = 8,
};

/// Reads the attributes and the version resource of one file, all at once in the
/// constructor; afterwards it only answers. A missing, unreadable or unversioned file is
/// reported through Status() and Flags(), never by an exception. A malformed version
/// resource counts as none.
class TFileInfoProvider
{
public:
    // Flag bits: what was found.
    static constexpr std::uint32_t flVersionData = 0x01;
    static constexpr std::uint32_t flFileVersion = 0x02;
    static constexpr std::uint32_t flProductVersion = 0x04;
    static constexpr std::uint32_t flInternalName = 0x08;
    static constexpr std::uint32_t flProductName = 0x10;
    static constexpr std::uint32_t flComments = 0x20;
    static constexpr std::uint32_t flFixedInfo = 0x40;
    static constexpr std::uint32_t flFileDescription = 0x80;

    explicit TFileInfoProvider(const Platform::UString& fileName);
    TFileInfoProvider(const TFileInfoProvider&) = delete;
    TFileInfoProvider& operator=(const TFileInfoProvider&) = delete;

    std::int32_t Status() const { return FStatus; }
    std::uint32_t Flags() const { return FFlags; }
    /// Bit 0 creation time, bit 1 last-write time read (always together).
    std::uint32_t TimeFlags() const { return FTimeFlags; }
    std::int64_t FileSize() const { return FFileSize; }

    /// Adds one entry per translation under which key is found; with clear the list is
    /// emptied first. Answers fisDone when something was added, fisNoVersionData without
    /// version data or translations, fisPartMissing when a translation's table is missing and
    /// the resource has no string table at all.
    std::int32_t ReadStringInfo(TVersionStrings& list, Platform::UStringView key, bool clear);
    /// The file version of the fixed record as 0xMMmmpprr.
    std::int32_t GetFileVersion(std::uint32_t& version) const;
    std::int32_t GetFileInfos(TFileInfos& infos) const;

private:
    void ReadTimes();
    void ReadVersionData();
    void WalkVersionResource();

    std::int32_t FStatus = fisNoFile;
    std::uint32_t FFlags = 0;
    std::uint32_t FTimeFlags = 0;
    Platform::UString FFileName;
    std::int64_t FFileSize = -1;
    double FCreationTime = 0;
    double FLastWriteTime = 0;
    std::vector<std::uint8_t> FVersionData;
    std::optional<Platform::TVersionBlock> FVersionRoot;
    TVersionStrings FFileVersions;
    TVersionStrings FProductVersions;
    TVersionStrings FInternalNames;
    TVersionStrings FProductNames;
    TVersionStrings FComments;
    TVersionStrings FFileDescriptions;
    Platform::TFixedFileInfo FFixedInfo;
    std::map<Platform::UString, std::map<Platform::UString, Platform::UString>> FStringTables;
    bool FWalked = false;
    bool FWalkResult = false;
};

/// The file version of a file as 0xMMmmpprr; 0 without version data or fixed record.
std::uint32_t GetFileVersionNumber(const Platform::UString& path);

/// "[INFO] Number of found strings: <n>" and one "[DATA] <key>: "<value>"" line per string
/// found under the twelve standard keys; empty with count 0 when the file has no version
/// data.
Platform::UString GetFileVersionText(const Platform::UString& path, int& count);

/// Writes a line break and the version text to the console; answers the count.
int PrintFileVersionInfo(const Platform::UString& path);

}  // namespace Qxmutil_ns
