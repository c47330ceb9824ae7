#include "Pot.h"

#include <QXMData/Class/VarParam.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Ids/PotProviderID.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TPot::TPot(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TQVObject(parent, id, false, 0)
{
    SetClassID(&ClassID_TPot, Bo_ns::TQXMVarParam());
}

TPot::~TPot() = default;

std::unique_ptr<Bo_ns::IQXMClass> TPot::Create(Bo_ns::IBlockObject* parent,
                                               Bo_ns::TQXMClassInfo** /*classInfo*/)
{
    return std::make_unique<TPot>(parent, 0);
}

IPotProviderID* TPot::GetPotProvider()
{
    IBaseDevice* device = GetDevice();
    IAllocProvider* space = device ? device->AsAllocProvider() : nullptr;
    if (!space)
        return nullptr;
    for (IPotProviderID* range : space->GetRegisteredPotProviders()) {
        if (range && range->GetAddrRef() == GetID())
            return range;
    }
    return nullptr;
}

}  // namespace Qvd_ns
