#include "IOUnit.h"

namespace Qvd_ns {

std::uint32_t TIOUnit::GetBlockID() const
{
    return GetID();
}

// The part's DSP figures are read with the unit's levels and routing; until then the unit
// offers the fitting no DSP, so the fitting places nothing on it.
std::int32_t TIOUnit::GetDSPCount() const
{
    return 0;
}

TDSPModuleChannels TIOUnit::GetDSPChannelLimits() const
{
    return {0, 0};
}

void TIOUnit::FillDSPResources(IDSP& /*dsp*/)
{}

}  // namespace Qvd_ns
