#include "LogicProviderID.h"

#include "FreeRangeSearch.h"

#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TQXMLogicProviderIDDef::TQXMLogicProviderIDDef(std::uint32_t deviceLevel,
                                               std::uint8_t kind,
                                               std::uint16_t count,
                                               std::uint8_t registers)
    : TBaseQXMDataTypeDef(&ClassID_TLogicProviderID, PropertyType)
    , FDeviceLevel(deviceLevel)
    , FKind(kind)
    , FCount(count)
    , FRegisters(registers)
{}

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
