// The unit as a DSP module: the DSPs its part carries and what each of them can take.

#include "IOUnit.h"

#include <Platform/Text/Format.h>
#include <QXMQVData/Dsp/DSPResource.h>
#include <QXMQVData/Objects/QVObject.h>

namespace Qvd_ns {

namespace {

// The DSP limits of the part, one for each DSP number, in the order of the resource counters.
constexpr const char16_t* DSPLimitNames[Dspfunctions_ns::TDSPResource::CounterCount] = {
    u"RESOURCE.DSP%d_MAX_DMEM",  u"RESOURCE.DSP%d_MAX_PMEM",   u"RESOURCE.DSP%d_MAX_SDRAM",
    u"RESOURCE.DSP%d_MAX_TICKS", u"RESOURCE.DSP%d_MAX_COUNT",  u"RESOURCE.DSP%d_IGNORE",
    u"RESOURCE.DSP%d_MAX_CH_IN", u"RESOURCE.DSP%d_MAX_CH_OUT",
};
constexpr std::int32_t ChannelsInLimit = 6;
constexpr std::int32_t ChannelsOutLimit = 7;

}  // namespace

std::uint32_t TIOUnit::GetBlockID() const
{
    return GetID();
}

// A part that defines no DSPs carries none, rather than the not-defined marker's count.
std::int32_t TIOUnit::GetDSPCount() const
{
    const std::int32_t count = GetPartConst(u"RESOURCE.DSP_COUNT");
    return count == ConstNotDefined || count < 0 ? 0 : count;
}

std::int32_t TIOUnit::GetDSPLimit(std::int32_t limit, std::int32_t dsp) const
{
    const std::int32_t value = GetPartConst(Platform::Format(DSPLimitNames[limit], dsp));
    return value == ConstNotDefined ? 0 : value;
}

TDSPModuleChannels TIOUnit::GetDSPChannelLimits() const
{
    std::int32_t in = 0;
    std::int32_t out = 0;
    for (std::int32_t dsp = 1; dsp <= GetDSPCount(); ++dsp) {
        in += GetDSPLimit(ChannelsInLimit, dsp);
        out += GetDSPLimit(ChannelsOutLimit, dsp);
    }
    return {in, out};
}

void TIOUnit::FillDSPResources(IDSP& dsp)
{
    IQVObject* object = dsp.GetQVObject();
    const std::int32_t number = object ? static_cast<std::int32_t>(object->AsBO()->GetID()) + 1 : 1;
    Dspfunctions_ns::TDSPResource capacity;
    for (std::int32_t limit = 0; limit < Dspfunctions_ns::TDSPResource::CounterCount; ++limit)
        capacity.Set(limit, GetDSPLimit(limit, number));
    dsp.SetCapacity(capacity);
}

}  // namespace Qvd_ns
