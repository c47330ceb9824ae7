#include "Ctrlchsnaps.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMQVData/Audio/SnapshotType.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction ChSnapSupportedActions[] = {1, 3, 4, 7, 50, 52, 53, 201};

/// The global data's type vector as the controller's context; null without one.
Bo_ns::IBlockObject* SnapshotTypesOf(Qvd_ns::IGlobalData* global)
{
    return global ? dynamic_cast<Bo_ns::IBlockObject*>(global->GetSnapshotTypes()) : nullptr;
}

}  // namespace

TEditControllerChSnap::TEditControllerChSnap(IQXMEC_Container* owner,
                                             const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : ChSnapSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerChSnap::~TEditControllerChSnap() = default;

std::uint32_t TEditControllerChSnap::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

void TEditControllerChSnap::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FUndoActions.Include(SetAuthGroupAction);
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerChSnap::ResolveContext(Bo_ns::IBlockObject*& context,
                                           TQXMEditControllerBase* remote)
{
    // What the project tree answers is looked at whether or not the base took it.
    (void)TEditControllerQVBOBase::ResolveContext(context, remote);
    Qvd_ns::IGlobalData* global = dynamic_cast<Qvd_ns::IGlobalData*>(context);
    if (!global) {
        auto* device = dynamic_cast<Qvd_ns::IBaseDevice*>(context);
        Qvd_ns::IQVObject* deviceObject = device ? device->AsQVO() : nullptr;
        Qvd_ns::IQVProject* project = deviceObject ? deviceObject->GetProject() : nullptr;
        global = project ? project->GetGlobalData() : nullptr;
    }
    Bo_ns::IBlockObject* types = SnapshotTypesOf(global);
    if (!types)
        return false;
    context = types;
    return true;
}

bool TEditControllerChSnap::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* types = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(types);
    auto* global = node ? dynamic_cast<Qvd_ns::IGlobalData*>(node->GetParent()) : nullptr;
    Qvd_ns::IQVObject* globalObject = global ? global->AsQVO() : nullptr;
    const std::uint32_t limit =
        globalObject ? globalObject->GetConst(u"RESOURCE.MAX_CHANNEL_SETUP_TYPES", nullptr, 0) : 0;
    const bool changed = types != FTypes || global != FGlobalData || limit != FMaxTypes;
    FTypes = types;
    FGlobalData = global;
    FMaxTypes = limit;
    return changed;
}

// ---- Elements ------------------------------------------------------------------------------

UString TEditControllerChSnap::GetElementTypeName()
{
    return u"Ch Snapshot Type";
}

UString TEditControllerChSnap::GetElementText(Bo_ns::IQXMEditObject* object,
                                              std::int32_t column,
                                              std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

std::uint32_t TEditControllerChSnap::GetNewElementID() const
{
    const Bo_ns::IIDSpace* ids = FTypes ? FTypes->GetIDSpace() : nullptr;
    return ids ? ids->GetLowestUniqueID(FirstTypeID + 1) : FirstTypeID + 1;
}

bool TEditControllerChSnap::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                            TQXMEditCtrlDragObject* params,
                                            Bo_ns::IQXMEditObject* source)
{
    // Asked before the insert: the new type is in the vector afterwards.
    const std::uint32_t id = GetNewElementID();
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    RenumberNewType(newObject, id);
    return true;
}

void TEditControllerChSnap::RenumberNewType(Bo_ns::IQXMEditObject* element, std::uint32_t id)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
    if (!block || block->GetID() == id)
        return;
    // The type's id is its provider's: moved there, the references follow.
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(element);
    Bo_ns::IItemIDProvider* provider = providing ? providing->GetItemIDProvider() : nullptr;
    if (provider)
        (void)provider->SetIDValue(id);
    else
        (void)block->SetID(id, 0);
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerChSnap::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    AddRemoveAndClipboardActions(*this);
}

bool TEditControllerChSnap::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TSnapshotType);
}

bool TEditControllerChSnap::HasRoomForType() const
{
    return FTypes && FTypes->Size() < FMaxTypes;
}

bool TEditControllerChSnap::IsActionEnabled(TQXMEditControllerAction& actionID,
                                            TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoomForType();
    case ecaCopy:
    case SetAuthGroupAction:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return HasRoomForType() && CanPasteClipboard(GetContext()) && !HoldsOwnCut(*this);
    case ecaCut:
    case ecaDelete: {
        // A cut removes the types once they are pasted: the first type stays from both.
        Bo_ns::TObjectsList* selected = GetSelectedList();
        if (!selected || selected->Empty())
            return false;
        for (const Bo_ns::TListObject& entry : *selected) {
            auto* block = dynamic_cast<Bo_ns::IBlockObject*>(entry.GetEditObject());
            if (block && block->GetID() == FirstTypeID)
                return false;
        }
        return true;
    }
    case ecaDeleteKey:
    case ecaMultiSelect:
        return true;
    case ecaReorder:
        return GetControllerMode() == TQXMControllerMode::cmEdit;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

bool TEditControllerChSnap::DoOnAction(TQXMEditControllerAction actionID,
                                       TQXMEditCtrlDragObject* params,
                                       bool& handled,
                                       bool& updateView)
{
    if (actionID != SetAuthGroupAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    handled = true;
    const bool changed = AssignProperty(params, actionID, u"AuthGroup");
    updateView = changed;
    return changed;
}

}  // namespace Qvlogic_ns
