/*
 * Lists the DSP functions that fit a device, as a source for drags and double clicks.
 * ResolveContext turns a fader or redirector into its device, InitContext reads that device's
 * plug-in mask, and FillElementList filters the function table with the mask and the group filter.
 * The rows point straight at table records, which AsDSPFunction casts back for texts, icons and
 * checks. Decisions are passed to the callbacks OnCanUse, OnActivate and OnDrop, so the owner sets
 * these and the group filter before the list is of use.
 */
#include "Ctrldsppluginsavail.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Platform/Text/Format.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/DSPFunctionsInfo.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Mixers/Fader.h>
#include <QXMQVData/Mixers/VirtualMixer.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVRedirector.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Dspfunctions_ns::TDSPFunction;
using Platform::UString;

namespace {

/// A fader stands for the redirector of its mixer's faders.
Qvd_ns::IQVRedirector* RedirectorOf(Bo_ns::IBlockObject* object)
{
    // Anything but a fader is tried as a redirector itself. A fader without a mixer gives null,
    // which makes ResolveContext fail.
    auto* fader = dynamic_cast<Qvd_ns::IFader*>(object);
    if (!fader)
        return dynamic_cast<Qvd_ns::IQVRedirector*>(object);
    Qvd_ns::IVirtualMixerVirtualChild* child = fader->AsVirtualMixerChild();
    Qvd_ns::IVirtualMixer* mixer = child ? child->GetVirtualMixer() : nullptr;
    return mixer ? mixer->GetFaders() : nullptr;
}

/// The device of the first project object up from the object.
Qvd_ns::IBaseDevice* DeviceAbove(Bo_ns::IBlockObject* object)
{
    // The climb ends at the first project object, even if that one returns no device; parents
    // further up are not asked.
    for (Bo_ns::IBlockObject* node = object; node; node = node->GetParent()) {
        if (auto* qvObject = dynamic_cast<Qvd_ns::IQVObject*>(node))
            return qvObject->GetDevice();
    }
    return nullptr;
}

}  // namespace

TEditControllerDSPPluginsAvail::TEditControllerDSPPluginsAvail(
    IQXMEC_Container* owner, const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(ecaViewDrag);
}

TEditControllerDSPPluginsAvail::~TEditControllerDSPPluginsAvail() = default;

std::uint32_t TEditControllerDSPPluginsAvail::GetControllerTypeID() const
{
    // Starts from the class constant, which the handler may replace by returning true.
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

const TDSPFunction* TEditControllerDSPPluginsAvail::AsDSPFunction(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<const TDSPFunction*>(object);
}

UString TEditControllerDSPPluginsAvail::FunctionLabel(const TDSPFunction* function)
{
    if (!function)
        return u"(unknown)";
    UString label = function->GetLabel();
    // A bit test, so a group of 0x06 is marked because it contains 0x04, while 0x02 or 0x08 is
    // not.
    if ((function->GroupID & EnhancedGroup) != 0)
        label += u"(*)";
    return label;
}

std::uint32_t TEditControllerDSPPluginsAvail::PluginMaskOf(Qvd_ns::IBaseDevice* device)
{
    // A device whose fitter is not an IFittingProcessor counts like no device and gives mask 0.
    auto* fitter =
        device ? dynamic_cast<Qvd_ns::IFittingProcessor*>(device->GetDSPFitter()) : nullptr;
    return fitter ? static_cast<std::uint32_t>(fitter->GetPluginMask()) : 0;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerDSPPluginsAvail::ResolveContext(Bo_ns::IBlockObject*& context,
                                                    TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    Qvd_ns::IQVRedirector* redirector = RedirectorOf(context);
    // The device is searched from the redirector's target, not from the redirector, so the list
    // follows the data the redirector currently stands for.
    Qvd_ns::IBaseDevice* device = redirector ? DeviceAbove(redirector->GetTarget()) : nullptr;
    if (!device)
        return false;
    // Replaces the context with the device's block object; InitContext depends on this when it
    // casts the context to IBaseDevice.
    context = device->AsQVO()->AsBO();
    return true;
}

bool TEditControllerDSPPluginsAvail::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(GetContext());
    const std::uint32_t mask = PluginMaskOf(device);
    // The mask is compared as well as the device, because the same device can come back with
    // another plug-in mask and then needs a new list.
    const bool changed = device != FDevice || mask != FMask;
    FDevice = device;
    FMask = mask;
    return changed;
}

void TEditControllerDSPPluginsAvail::FillElementList(Bo_ns::TObjectsList* list,
                                                     Bo_ns::TListObject* /*parent*/,
                                                     std::int32_t level)
{
    // The list is flat, so requests for deeper levels add nothing.
    if (!list || !FDevice || level != 0)
        return;
    // The table's records are read-only; the list only points at them.
    for (const auto& [key, record] : Dspfunctions_ns::TDSPFunctionsInfo::GetFunctions()) {
        // The filter is read at fill time and SetGroupFilter merely stores it, so a new filter
        // shows up with the next fill. Filter 0x06 lets in groups with bit 0x02 or 0x04.
        if (!Dspfunctions_ns::TDSPFunctionsInfo::IsCounted(record, GroupFilter, FMask))
            continue;
        auto* object = static_cast<Bo_ns::IQXMEditObject*>(const_cast<TDSPFunction*>(&record));
        list->Add(
            Bo_ns::TListObject(object, static_cast<std::int32_t>(key), u"", record.FunctionID));
    }
}

// ---- Texts ---------------------------------------------------------------------------------

UString TEditControllerDSPPluginsAvail::GetElementTypeName()
{
    return u"DSPPlugin";
}

UString TEditControllerDSPPluginsAvail::GetElementText(Bo_ns::IQXMEditObject* object,
                                                       std::int32_t column,
                                                       std::int32_t& /*index*/)
{
    // An object that is no DSP function still gets texts: "(unknown)" in column 0 and 0 ticks in
    // column 1.
    const TDSPFunction* function = AsDSPFunction(object);
    switch (column) {
    case 0:
        return FunctionLabel(function);
    case 1:
        return Platform::Format(u"%d", function ? function->Resource.GetTicks() : 0);
    default:
        return UString();
    }
}

std::int32_t TEditControllerDSPPluginsAvail::GetElementImageIndex(Bo_ns::IQXMEditObject* object,
                                                                  std::int32_t column,
                                                                  std::int32_t& /*flags*/)
{
    const TDSPFunction* function = AsDSPFunction(object);
    // The condition groups as (column == 0 && function), so other columns and foreign objects get
    // -1, no icon.
    return column == 0 && function ? function->Icon : -1;
}

// ---- Use, activation, drops ----------------------------------------------------------------

bool TEditControllerDSPPluginsAvail::CanUseElement(Bo_ns::IQXMEditObject* object)
{
    // Without a handler everything is usable, even an object that is no function; with one, the
    // handler sees null in that case.
    bool result = true;
    if (OnCanUse)
        OnCanUse(AsDSPFunction(object), result);
    return result;
}

bool TEditControllerDSPPluginsAvail::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                     TQXMEditCtrlDragObject* params)
{
    if (actionID != ecaViewDrag)
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    // Only the first dragged element is checked, and an empty drag is refused.
    Bo_ns::TObjectsList* sources = params ? &params->GetSrcObjects() : nullptr;
    return sources && sources->Count() > 0 && CanUseElement((*sources)[0].GetEditObject());
}

void TEditControllerDSPPluginsAvail::DoDblClick(std::int32_t index, std::int32_t /*column*/)
{
    if (!OnActivate)
        return;
    Bo_ns::TListObject* element = GetListObjectAt(index, nullptr);
    // The owner's check is asked again here, so a function it rejects cannot be activated by
    // double click either.
    if (element && CanUseElement(element->GetEditObject()))
        OnActivate(element);
}

bool TEditControllerDSPPluginsAvail::DoDragOver(TQXMEditCtrlDragObject* dragObject)
{
    if (!dragObject)
        return false;
    // Rows dragged out of this list are not accepted back; other drags are, and the owner sorts
    // out their meaning in OnDrop.
    dragObject->SetAccept(!IsDragFromOwnView(dragObject));
    return true;
}

void TEditControllerDSPPluginsAvail::DoDragDrop(TQXMEditCtrlDragObject* dragObject)
{
    RunLocked(*this, [&] {
        if (!OnDrop || !dragObject)
            return;
        // A drop here is handed over as a delete. Source and hit objects are cleared first, so the
        // handler gets no pointers to list entries and must know from its own state what was
        // dragged.
        dragObject->SetActionID(ecaDelete);
        dragObject->ClearSrcObjects();
        dragObject->ClearHitObjects();
        OnDrop(dragObject);
    });
}

}  // namespace Qvlogic_ns
