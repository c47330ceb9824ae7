#include "Ctrlmxsnaps.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Properties/QXMPropertyManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Mixers/MixerSnapshot.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Objects/QVObjectVec.h>
#include <QXMQVLogic/Base/ElementTexts.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction MxSnapSupportedActions[] = {52, 201, 226};

/// The display text of the snapshot's property; empty for anything else.
UString MxSnapPropertyText(Bo_ns::IQXMEditObject* object, const char16_t* name)
{
    auto* snapshot = dynamic_cast<Qvd_ns::IMixerSnapshot*>(object);
    Qvd_ns::IQVObject* qvObject = snapshot ? snapshot->AsQVO() : nullptr;
    Bo_ns::TQXMPropertyManager* properties = qvObject ? qvObject->AsPropertyManager() : nullptr;
    return properties ? properties->GetPropertyText(name, nullptr, u"") : UString();
}

}  // namespace

TEditControllerMxSnap::TEditControllerMxSnap(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : MxSnapSupportedActions)
        FEnabledActions.Include(action);
    FUndoActions.Include(SetAuthGroupAction);
    FUndoActions.Include(SetLoadableToAction);
}

TEditControllerMxSnap::~TEditControllerMxSnap() = default;

std::uint32_t TEditControllerMxSnap::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

bool TEditControllerMxSnap::ResolveContext(Bo_ns::IBlockObject*& context,
                                           TQXMEditControllerBase* remote)
{
    if (!TEditControllerQVBOBase::ResolveContext(context, remote) || !context)
        return false;
    auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(context);
    if (!device) {
        auto* snapshot = dynamic_cast<Qvd_ns::IMixerSnapshot*>(context);
        Qvd_ns::IQVObject* snapshotObject = snapshot ? snapshot->AsQVO() : nullptr;
        device = snapshotObject ? snapshotObject->GetDevice() : nullptr;
    }
    if (!device)
        return false;
    context = device->GetMixerSnapshots().AsVector();
    return true;
}

bool TEditControllerMxSnap::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* snapshots = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    const bool changed = snapshots != FSnapshots;
    FSnapshots = snapshots;
    return changed;
}

UString TEditControllerMxSnap::GetElementTypeName()
{
    return u"Mx Snapshot";
}

UString TEditControllerMxSnap::GetElementText(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& /*index*/)
{
    switch (column) {
    case 2:
        return MxSnapPropertyText(object, u"AuthGroup");
    case 3:
        return MxSnapPropertyText(object, u"LoadableTo");
    default:
        return NumberedLabelText(*this, object, column);
    }
}

bool TEditControllerMxSnap::DoOnAction(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params,
                                       bool& handled,
                                       bool& updateView)
{
    const char16_t* property = actionID == SetAuthGroupAction    ? u"AuthGroup"
                               : actionID == SetLoadableToAction ? u"LoadableTo"
                                                                 : nullptr;
    if (!property)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    const bool changed = AssignProperty(params, actionID, property);
    updateView = changed;
    return changed;
}

}  // namespace Qvlogic_ns
