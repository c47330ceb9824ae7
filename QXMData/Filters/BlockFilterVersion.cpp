#include "BlockFilterVersion.h"

namespace Bo_ns {

TBlockFilterVersion& ProjectDataVersion()
{
    static TBlockFilterVersion version;
    return version;
}

TBlockFilterVersion& DeviceCommVersion()
{
    static TBlockFilterVersion version;
    return version;
}

TBlockFilterVersion& HWInfoDBVersion()
{
    static TBlockFilterVersion version;
    return version;
}

TBlockFilterVersion& SupportFilesVersion()
{
    static TBlockFilterVersion version;
    return version;
}

void SetProjectDataVersion(std::uint32_t dataVersion)
{
    TBlockFilterVersion& version = ProjectDataVersion();
    version.Values[bfvDataVersion] = dataVersion;
    version.Values[bfvLowestSoftwareVersion] = 0x08020000;
    version.Values[bfvLowestFirmwareVersion] = 0x08016300;
    version.Values[bfvLowestFileVersion] = 0x07040000;
}

void SetHWInfoDBVersion()
{
    TBlockFilterVersion& version = HWInfoDBVersion();
    version.Values[bfvDataVersion] = 0x073F0000;
    version.Values[bfvLowestSoftwareVersion] = 0x073F0000;
    version.Values[bfvLowestFirmwareVersion] = 0;
    version.Values[bfvLowestFileVersion] = 0x02000000;
}

void SetSupportFilesVersion()
{
    TBlockFilterVersion& version = SupportFilesVersion();
    version.Values[bfvDataVersion] = 0x01000000;
    version.Values[bfvLowestSoftwareVersion] = 0x01000000;
    version.Values[bfvLowestFileVersion] = 0x01000000;
}

}  // namespace Bo_ns
