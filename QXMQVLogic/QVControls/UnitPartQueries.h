#pragma once

#include <cstdint>

namespace Bo_ns {
class IHWInfoDB;
class TObjectsList;
}  // namespace Bo_ns

namespace Hwinfo_ns {
class IHWPartInfo;
}  // namespace Hwinfo_ns

namespace Qvlogic_ns {

/// The item status a part without one counts as, on both sides of a comparison.
constexpr std::int32_t UndefinedItemStatusAs = 3;

/// The function-block bits of the part in the mode: the mode's active blocks when the part has
/// that mode, else the part's default bits.
std::uint32_t
PartModeBits(Bo_ns::IHWInfoDB& database, Hwinfo_ns::IHWPartInfo* part, std::uint32_t modeID);
/// The part's "RESOURCE.ITEMSTATUS" for the bits; 0x7FFFFFFF when it names none.
std::int32_t
PartItemStatus(Bo_ns::IHWInfoDB& database, std::uint32_t typeID, std::uint32_t modeBits);
/// Appends the part's interfaces for the bits that carry "RESOURCE.MOUNT".
void ListMountInterfaces(Bo_ns::IHWInfoDB& database,
                         Hwinfo_ns::IHWPartInfo* part,
                         std::uint32_t modeBits,
                         Bo_ns::TObjectsList& list);

}  // namespace Qvlogic_ns
