#include "LogicProviderID.h"

#include "FreeRangeSearch.h"

namespace Qvd_ns {

bool FindFreeLogicRange(std::uint16_t& start,
                        std::uint16_t count,
                        std::uint32_t capacity,
                        const TLogicProviderIDs& allocated,
                        const TReservedAddresses* reserved)
{
    return FindFreeRangeIn(start, count, capacity, allocated, reserved,
                           [](const ILogicProviderID& range, std::uint32_t& first) {
                               first = range.GetBaseAddr();
                               return first < ShiftedAddressStart;
                           });
}

}  // namespace Qvd_ns
