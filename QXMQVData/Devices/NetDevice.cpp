#include <QXMData/Class/VarParam.h>
#include <QXMQVData/Devices/NetDevice.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TNetDevice::TNetDevice(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TBaseDevice(parent, id)
{
    SetClassID(&ClassID_TNetDevice, Bo_ns::TQXMVarParam());
}

TNetDevice::~TNetDevice() = default;

std::unique_ptr<Bo_ns::IQXMClass> TNetDevice::Create(Bo_ns::IBlockObject* parent,
                                                     Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TNetDevice>(parent, 0);
}

}  // namespace Qvd_ns
