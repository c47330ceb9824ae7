/*
 * Rates a module's channel counters against their limits and finds the block id of the object
 * carrying the module.
 */
#include "DSPModule.h"

#include <QXMData/Core/BlockObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>

namespace Qvd_ns {

double TDSPModuleChannels::GetLoad(TDSPModuleChannels limits) const
{
    double load = 1.0;
    for (std::int32_t index = 0; index < FUsed; ++index) {
        const std::int32_t limit = limits.Get(index);
        // 8 of 32 inputs and 4 of 16 outputs give 1.0 + 0.25 + 0.25 = 1.5.
        load += limit == 0 ? 1.0 : static_cast<double>(Get(index)) / static_cast<double>(limit);
    }
    return load;
}

double TDSPModuleChannels::GetWeightedRest(TDSPModuleChannels used, TDSPModuleChannels limits) const
{
    double rest = 0.0;
    for (std::int32_t index = 0; index < FUsed; ++index) {
        const std::int32_t limit = limits.Get(index);
        if (used.Get(index) > limit)
            return 0.0;
        if (limit == 0)
            continue;
        const double own = static_cast<double>(Get(index));
        // Own 16, used 4 and limit 32 add 12 * 0.5 = 6.
        rest += (own - static_cast<double>(used.Get(index))) * (own / static_cast<double>(limit));
    }
    return rest;
}

std::uint32_t TDSPModule::GetModuleID() const
{
    // A cross cast, which succeeds only if the complete object is also an IQVObject.
    const auto* object = dynamic_cast<const IQVObject*>(this);
    const Bo_ns::IBlockObject* node = object ? object->AsBO() : nullptr;
    return node ? node->GetID() : 0;
}

}  // namespace Qvd_ns
