#include "Ctrlglobalres.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemIDProvidingIntf.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Objects/QVClassIDs.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction GlobalResSupportedActions[] = {1, 3, 4, 5, 7, 50, 52, 53};

}  // namespace

void RenumberNewElement(Bo_ns::IQXMEditObject* element, std::uint32_t id)
{
    auto* block = dynamic_cast<Bo_ns::IBlockObject*>(element);
    if (!block || id == 0 || block->GetID() == id)
        return;
    auto* providing = dynamic_cast<Bo_ns::IItemIDProviding*>(element);
    Bo_ns::IItemIDProvider* provider = providing ? providing->GetItemIDProvider() : nullptr;
    if (provider)
        (void)provider->SetIDValue(id);
    else
        (void)block->SetID(id, 0);
}

bool ProjectHasDevice(Qvd_ns::IQVProject* project)
{
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    return devices && devices->Size() > 0;
}

TEditControllerGlobalRes::TEditControllerGlobalRes(IQXMEC_Container* owner,
                                                   const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : GlobalResSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerGlobalRes::~TEditControllerGlobalRes() = default;

std::uint32_t TEditControllerGlobalRes::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerGlobalRes::ResolveContext(Bo_ns::IBlockObject*& context,
                                              TQXMEditControllerBase* /*remote*/)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    Qvd_ns::IGlobalData* global = project ? project->GetGlobalData() : nullptr;
    auto* resources =
        global ? dynamic_cast<Bo_ns::IBlockObject*>(global->GetGlobalResources()) : nullptr;
    if (!resources)
        return false;
    context = resources;
    return true;
}

bool TEditControllerGlobalRes::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    auto* resources = dynamic_cast<Bo_ns::IBOBaseVector*>(GetContext());
    auto* node = dynamic_cast<Bo_ns::IBlockObject*>(resources);
    Bo_ns::IBlockObject* global = node ? node->GetParent() : nullptr;
    auto* project = global ? dynamic_cast<Qvd_ns::IQVProject*>(global->GetParent()) : nullptr;
    Qvd_ns::IQVObject* projectObject = project ? project->AsQVO() : nullptr;
    const std::uint32_t limit =
        projectObject ? projectObject->GetConst(u"RESOURCE.MAX_GLOBAL_RESOURCES", nullptr, 0) : 0;
    const bool changed = resources != FResources || project != FProject || limit != FMaxResources;
    FResources = resources;
    FProject = project;
    FMaxResources = limit;
    return changed;
}

// ---- Elements ------------------------------------------------------------------------------

UString TEditControllerGlobalRes::GetElementTypeName()
{
    return u"Global Resource";
}

UString TEditControllerGlobalRes::GetElementText(Bo_ns::IQXMEditObject* object,
                                                 std::int32_t column,
                                                 std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

std::uint32_t TEditControllerGlobalRes::GetNewElementID() const
{
    const Bo_ns::IIDSpace* ids = FResources ? FResources->GetIDSpace() : nullptr;
    return ids ? ids->GetHighestUniqueID(FirstResourceID, LastResourceID) : FirstResourceID;
}

bool TEditControllerGlobalRes::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                               TQXMEditCtrlDragObject* params,
                                               Bo_ns::IQXMEditObject* source)
{
    // Asked before the insert: the new resource is in the vector afterwards.
    const std::uint32_t id = GetNewElementID();
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    RenumberNewElement(newObject, id);
    return true;
}

bool TEditControllerGlobalRes::SetResourceText(std::uint32_t index, Platform::UStringView text)
{
    if (IsGUIUpdating())
        return false;
    if (FUndoManager)
        FUndoManager->BeginEditOperation();
    bool changed = false;
    if (Bo_ns::TObjectsList* selected = GetSelectedList()) {
        for (const Bo_ns::TListObject& entry : *selected) {
            auto* resource = dynamic_cast<Qvd_ns::IGlobalResource*>(entry.GetEditObject());
            if (resource && resource->SetStateText(index, text))
                changed = true;
        }
    }
    if (FUndoManager)
        FUndoManager->EndEditOperation(u"Set Global Resource Text");
    if (changed)
        UpdateObjectsList();
    return changed;
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerGlobalRes::InitActions()
{
    (void)AddAction(ecaAdd, u"ECA_ADD", u"Add", nullptr, 0, u"");
    AddRemoveAndClipboardActions(*this);
}

bool TEditControllerGlobalRes::HasClipboardContent(Bo_ns::IBlockObject* /*context*/)
{
    return ClipboardHoldsClass(*this, Qvd_ns::ClassID_TGlobalResource);
}

bool TEditControllerGlobalRes::HasRoomForResource() const
{
    return FResources && FResources->Size() < FMaxResources;
}

bool TEditControllerGlobalRes::IsActionEnabled(TQXMEditControllerAction& actionID,
                                               TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return HasRoomForResource() && ProjectHasDevice(FProject);
    case ecaDelete:
    case ecaCut:
    case ecaCopy:
        return GetSelectedCount() > 0;
    case ecaPaste:
        return HasRoomForResource() && CanPasteClipboard(GetContext()) && !HoldsOwnCut(*this);
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

}  // namespace Qvlogic_ns
