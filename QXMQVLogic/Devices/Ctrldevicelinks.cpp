// The device-link table: its context, its cells and how a prepared link is added.

#include "Ctrldevicelinks.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Text/Format.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Containers/BOVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Devices/DeviceLink.h>
#include <QXMQVData/Devices/DeviceLinks.h>
#include <QXMQVData/Ids/AudioID.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

// Yields null as soon as the project or its global data is missing, so callers can pass the result
// of GetActiveProject() unchecked and need only one null test.
Qvd_ns::IDeviceLinks* LinksOfProject(Qvd_ns::IQVProject* project)
{
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    return global ? global->GetDeviceLinks() : nullptr;
}

}  // namespace

TEditControllerDeviceLinks::TEditControllerDeviceLinks(IQXMEC_Container* owner,
                                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    // The actions are entered here so that the base counts them as supported; whether one can run
    // at a given moment is decided in IsActionEnabled.
    FEnabledActions.Include(ecaAdd);
    FEnabledActions.Include(ecaDelete);
}

TEditControllerDeviceLinks::~TEditControllerDeviceLinks() = default;

std::uint32_t TEditControllerDeviceLinks::GetControllerTypeID() const
{
    return ControllerTypeID;
}

UString TEditControllerDeviceLinks::GetElementTypeName()
{
    return u"Device Link";
}

bool TEditControllerDeviceLinks::ResolveContext(Bo_ns::IBlockObject*& context,
                                                TQXMEditControllerBase* /*remote*/)
{
    // Without an active project the cast of null gives a null context, and the answer is still
    // true. An empty context is thus a valid result here, and InitContext then clears both stored
    // pointers.
    context = dynamic_cast<Bo_ns::IBlockObject*>(LinksOfProject(GetActiveProject()));
    return true;
}

bool TEditControllerDeviceLinks::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* links = dynamic_cast<Qvd_ns::IDeviceLinks*>(FContext);
    // The answer tells whether the links object differs from the stored one. With the same object
    // nothing is touched, FProject included.
    if (links == FDeviceLinks)
        return false;
    FDeviceLinks = links;
    // The project is kept only together with links, so FProject is null whenever FDeviceLinks is.
    FProject = links ? GetActiveProject() : nullptr;
    return true;
}

bool TEditControllerDeviceLinks::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                 TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
    case ecaDeleteKey:
        return true;
    case ecaDelete:
        return GetSelectedCount() > 0;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

UString TEditControllerDeviceLinks::DeviceLabel(std::uint32_t deviceNumber) const
{
    // Each step may come back null, for instance when the project has no device of that number;
    // the cell is then blank rather than an error text.
    Qvd_ns::IBaseDevice* device = FProject ? FProject->GetDevice(deviceNumber) : nullptr;
    Qvd_ns::IQVObject* object = device ? device->AsQVO() : nullptr;
    return object ? object->AsEditObject()->GetLabel() : UString();
}

UString TEditControllerDeviceLinks::GetElementText(Bo_ns::IQXMEditObject* object,
                                                   std::int32_t column,
                                                   std::int32_t& /*index*/)
{
    auto* link = dynamic_cast<Qvd_ns::TDeviceLink*>(object);
    // Columns run from 0 to 6. The range test comes first because the tests below sort columns
    // only by comparison, so a column 7 would otherwise be shown as a target unit.
    if (!FDeviceLinks || !link || column < 0 || column > 6)
        return NoDataText;
    if (column == 0)
        return Platform::Format(u"%d", IndexOfElement(object) + 1);
    if (column == 2 || column == 5)
        return UString();
    // Columns 1 and 3 read the source end, 4 and 6 the target end. Column 6, for example, is not
    // below 4, so it takes the target, misses the device test below and ends as the target's unit
    // text.
    Qvd_ns::TAudioID* end = link->GetEnd(column < 4 ? Qvd_ns::TDeviceLink::SourceName
                                                    : Qvd_ns::TDeviceLink::TargetName);
    if (!end)
        return UString();
    if (column == 1 || column == 4)
        return DeviceLabel(end->GetDeviceID());
    return end->GetProviderUnitText();
}

void TEditControllerDeviceLinks::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_DEVLNK_ADD", u"Add ...", nullptr, 0, u"");
    (void)AddAction(ecaDelete, u"ECA_DEVLNK_DEL", u"Remove", nullptr, 0, u"");
}

bool TEditControllerDeviceLinks::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                 TQXMEditCtrlDragObject* params,
                                                 Bo_ns::IQXMEditObject* /*source*/)
{
    // IsActionEnabled takes the action by non-const reference, so it needs a variable and not the
    // constant itself.
    TQXMEditControllerAction add = ecaAdd;
    if (!params || !FDeviceLinks || !IsActionEnabled(add, params))
        return false;
    // The link is looked up under LinkParamName, the name the caller must have used to store it; a
    // missing parameter or one of another type ends the add before the links are touched.
    auto* given =
        dynamic_cast<Qvd_ns::TDeviceLink*>(params->GetParam<Bo_ns::IQXMClass*>(LinkParamName));
    if (!given)
        return false;
    const bool added = FDeviceLinks->AddLink(given);
    Bo_ns::IBaseObjectVector* links = FDeviceLinks->AsBaseObjectVector();
    Bo_ns::TBOBaseVector* vector = links ? links->GetBaseVector() : nullptr;
    const std::uint32_t count = vector ? vector->Size() : 0;
    // The count is tested first because it is unsigned: with an empty vector, count - 1 would wrap
    // to the largest value instead of giving a usable index.
    newObject =
        count > 0 ? dynamic_cast<Bo_ns::IQXMEditObject*>(vector->GetByIndex(count - 1)) : nullptr;
    return added;
}

}  // namespace Qvlogic_ns
