#pragma once

#include <cstdint>

namespace Bo_ns {

// Names of the values of a file header, in the order the header holds them.
constexpr const char16_t* HeaderFileID = u"FileID";
constexpr const char16_t* HeaderFileVersion = u"FileVersion";
constexpr const char16_t* HeaderWriteTime = u"WriteTime";
constexpr const char16_t* HeaderLowestSoftwareVersion = u"LowestSoftwareVersion";
constexpr const char16_t* HeaderLowestFirmwareVersion = u"LowestFirmwareVersion";

// Positions in TBlockFilterVersion::Values.
constexpr int bfvDataVersion = 0;            // written as "FileVersion"
constexpr int bfvLowestSoftwareVersion = 1;  // written as "LowestSoftwareVersion"
constexpr int bfvLowestFirmwareVersion = 2;  // written as "LowestFirmwareVersion"
constexpr int bfvLowestFileVersion = 3;      // a file's FileVersion must not be below it
constexpr int bfvFileVersionRead = 4;        // "FileVersion" of the file being read
constexpr int bfvSoftwareVersionRead = 5;    // "LowestSoftwareVersion" of the file being read
constexpr int bfvFirmwareVersionRead = 6;    // "LowestFirmwareVersion" of the file being read
constexpr int bfvValueCount = 7;

/// The version values a filter carries through a walk, and whether it reports progress.
/// Filters copy it whole; the progress byte only travels with the record.
struct TBlockFilterVersion
{
    std::uint32_t Values[bfvValueCount] = {};
    bool Progress = false;
};

// The records handed to the filters of each kind of data. All values are 0 until the data's
// owner sets them while it starts; the filters copy the record when they are made, so a
// record set later reaches only the filters made after.

/// Project files, copies and exports; set when the project manager is created.
TBlockFilterVersion& ProjectDataVersion();
/// The communication client's message and file transfers; nothing sets values.
TBlockFilterVersion& DeviceCommVersion();
/// The hardware database's stream and data sets.
TBlockFilterVersion& HWInfoDBVersion();
/// The support files carried in the program; set when the installer is created.
TBlockFilterVersion& SupportFilesVersion();

/// The project manager's part: its data version and the lowest versions of its files.
void SetProjectDataVersion(std::uint32_t dataVersion);
/// The hardware database's part: it writes 0x073F0000 and reads files from 0x02000000 on.
void SetHWInfoDBVersion();
/// The installer's part.
void SetSupportFilesVersion();

}  // namespace Bo_ns
