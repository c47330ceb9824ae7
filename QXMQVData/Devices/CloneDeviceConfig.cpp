#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockIOScope.h>
#include <QXMData/Filters/BlockFilter.h>
#include <QXMQVData/Devices/BaseDevice.h>
#include <QXMQVData/Devices/CloneDeviceConfig.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

TCloneDeviceConfig::TCloneDeviceConfig(Bo_ns::IBlockObject* parent)
    : TQVObject(parent, ChildID, false, 0)
{
    SetClassID(&ClassID_TCloneDeviceConfig, Bo_ns::TQXMVarParam());
}

TCloneDeviceConfig::~TCloneDeviceConfig() = default;

void TCloneDeviceConfig::DoIOObject(Bo_ns::TBlockFilter*& filter)
{
    const Bo_ns::TBlockIOScope values(*this, filter, Bo_ns::ValuesElemName, 1, 0);
    (void)filter->DoIO(u"Draft", FDraftNumber);
    (void)filter->DoIO(u"DraftChangeTime", FDraftChangeTime);
}

IBaseDevice* TCloneDeviceConfig::GetDraft() const
{
    IQVProject* project = FDraftNumber != 0 ? GetProject() : nullptr;
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    return devices ? dynamic_cast<IBaseDevice*>(devices->GetByID(FDraftNumber)) : nullptr;
}

}  // namespace Qvd_ns
