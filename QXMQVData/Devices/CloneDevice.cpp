#include <QXMData/Class/VarParam.h>
#include <QXMQVData/Devices/CloneDevice.h>
#include <QXMQVData/Objects/QVClassIDs.h>

namespace Qvd_ns {

TCloneDevice::TCloneDevice(Bo_ns::IBlockObject* parent, std::uint32_t id)
    : TBaseDevice(parent, id)
{
    SetClassID(&ClassID_TCloneDevice, Bo_ns::TQXMVarParam());
}

TCloneDevice::~TCloneDevice() = default;

std::unique_ptr<Bo_ns::IQXMClass> TCloneDevice::Create(Bo_ns::IBlockObject* parent,
                                                       Bo_ns::TQXMClassInfo** /*info*/)
{
    return std::make_unique<TCloneDevice>(parent, 0);
}

}  // namespace Qvd_ns
