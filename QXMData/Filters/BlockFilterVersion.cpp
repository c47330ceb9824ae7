#include "BlockFilterVersion.h"

namespace Bo_ns {

namespace {

enum class TRecord : std::uint8_t
{
    recProjectData,
    recDeviceComm,
    recHWInfoDB,
    recSupportFiles,
    recCount
};

// Built on first use, so no record depends on the order in which units start.
TBlockFilterVersion& Record(TRecord record)
{
    static TBlockFilterVersion records[static_cast<int>(TRecord::recCount)];
    return records[static_cast<int>(record)];
}

void SetValues(TBlockFilterVersion& version,
               std::uint32_t dataVersion,
               std::uint32_t lowestSoftware,
               std::uint32_t lowestFirmware,
               std::uint32_t lowestFile)
{
    version.Values[bfvDataVersion] = dataVersion;
    version.Values[bfvLowestSoftwareVersion] = lowestSoftware;
    version.Values[bfvLowestFirmwareVersion] = lowestFirmware;
    version.Values[bfvLowestFileVersion] = lowestFile;
}

}  // namespace

TBlockFilterVersion& ProjectDataVersion()
{
    return Record(TRecord::recProjectData);
}

TBlockFilterVersion& DeviceCommVersion()
{
    return Record(TRecord::recDeviceComm);
}

TBlockFilterVersion& HWInfoDBVersion()
{
    return Record(TRecord::recHWInfoDB);
}

TBlockFilterVersion& SupportFilesVersion()
{
    return Record(TRecord::recSupportFiles);
}

void SetProjectDataVersion(std::uint32_t dataVersion)
{
    SetValues(ProjectDataVersion(), dataVersion, 0x08020000, 0x08016300, 0x07040000);
}

void SetHWInfoDBVersion()
{
    SetValues(HWInfoDBVersion(), 0x073F0000, 0x073F0000, 0, 0x02000000);
}

void SetSupportFilesVersion()
{
    SetValues(SupportFilesVersion(), 0x01000000, 0x01000000, 0, 0x01000000);
}

}  // namespace Bo_ns
