#include "TFTExportData.h"

namespace Qvd_ns {

TTFTExportData::TTFTExportData(IBaseDevice* device)
    : FDevice(device)
{}

bool TTFTExportData::Export(ITFTImportExportControl& /*control*/)
{
    return true;
}

void TTFTExportData::CopyFrom(const TTFTExportData& /*source*/)
{}

std::int32_t TTFTExportData::Import(ITFTImportExportControl& /*control*/)
{
    return FDevice ? ImportDone : ImportNoDevice;
}

}  // namespace Qvd_ns
