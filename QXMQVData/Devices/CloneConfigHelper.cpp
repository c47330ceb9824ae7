#include <QXMData/Class/VarParam.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Properties/AccessDescriptor.h>
#include <QXMData/Properties/PresentationDescriptor.h>
#include <QXMData/Properties/PropertyInfo.h>
#include <QXMData/Properties/StandardDescriptors.h>
#include <QXMData/Properties/StorageDescriptor.h>
#include <QXMData/Properties/TypeDescriptor.h>
#include <QXMQVData/Devices/CloneConfigHelper.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Project/QVProjectIntf.h>

namespace Qvd_ns {

using namespace Bo_ns;

TCloneConfigHelper::TCloneConfigHelper(IBlockObject* parent)
    : TQVXMLObject(parent, 0, false, 0, u"CloneDevHelper")
{
    SetClassID(&ClassID_TCloneConfigHelper, TQXMVarParam());
    const std::uint32_t maximum = MaximumNumberOfDevices(*this);
    const ttyp countType(Platform::VT_UI4, 1u, 1u, maximum);
    TQXMPropertyInfoTypesEx count(u"NumberOfDevices", countType, tstorProperty(), taccReadWrite(),
                                  tpresDefault());
    (void)TQXMPropertyManager::AddProperty(count, FixedGroupName);
    IQXMPropertyManager* source = nullptr;
    const ttyp draftType(u"QV5_DEVICES_DRAFT", this, source);
    if (draftType.GetTypeCode() == Platform::VT_EMPTY)
        return;
    TQXMPropertyInfoTypesEx draft(u"Draft", draftType, tstorProperty(), taccReadWrite(),
                                  tpresDefault());
    (void)TQXMPropertyManager::AddProperty(draft, FixedGroupName);
}

TCloneConfigHelper::~TCloneConfigHelper() = default;

std::uint32_t TCloneConfigHelper::MaximumNumberOfDevices(TQVObject& object)
{
    IQVProject* project = object.GetProject();
    if (!project)
        return 0;
    const std::int32_t limit = object.GetConst(u"MAX_PROJECT_DEVS", project->AsQVO()->AsCO(), 0);
    IBOBaseVector* devices = project->GetAllDevices();
    const std::uint32_t held = devices ? devices->Size() : 0;
    // A project already over the limit takes no more, as one at the limit does.
    if (limit <= 0 || held >= static_cast<std::uint32_t>(limit))
        return 0;
    return static_cast<std::uint32_t>(limit) - held;
}

}  // namespace Qvd_ns
