#include "UnitPartQueries.h"

#include <HWDB/XMLParser/Parts/HWPartInfoIntf.h>
#include <HWDB/XMLParser/Parts/HWPartMode.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/HWInfo/ResourceValue.h>
#include <QXMQVData/Io/IOUnit.h>

namespace Qvlogic_ns {

std::uint32_t
PartModeBits(Bo_ns::IHWInfoDB& database, Hwinfo_ns::IHWPartInfo* part, std::uint32_t modeID)
{
    if (!part)
        return 0;
    if (auto* mode = dynamic_cast<Hwinfo_ns::THWPartMode*>(database.GetPartMode(part, modeID)))
        return mode->GetActiveFctBlockBits();
    return part->GetDefaultFctBlockBits();
}

std::int32_t
PartItemStatus(Bo_ns::IHWInfoDB& database, std::uint32_t typeID, std::uint32_t modeBits)
{
    const Bo_ns::TResourceValue status =
        database.GetPartValue(typeID, modeBits, u"RESOURCE.ITEMSTATUS");
    return status.Value;
}

void ListMountInterfaces(Bo_ns::IHWInfoDB& database,
                         Hwinfo_ns::IHWPartInfo* part,
                         std::uint32_t modeBits,
                         Bo_ns::TObjectsList& list)
{
    if (part)
        (void)database.ListInterfaces(part, modeBits, Qvd_ns::TIOUnit::MountResource, list,
                                      nullptr);
}

}  // namespace Qvlogic_ns
