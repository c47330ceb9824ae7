#include "Ctrlglobalressub.h"

#include "Ctrlglobalres.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Platform/Ui/Action.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/ItemIDProvider.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Devices/AllocProvider.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/IdTypes/IDSchemes.h>
#include <QXMQVData/Logic/Logic.h>
#include <QXMQVData/Manager/ManagerScopes.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/GlobalData.h>
#include <QXMQVData/ProjectData/GlobalResource.h>
#include <QXMQVData/ProjectData/Subscriber.h>
#include <QXMQVLogic/Base/ElementTexts.h>
#include <QXMQVLogic/Base/ListEditActions.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

constexpr TQXMEditControllerAction GlobalResSubSupportedActions[] = {1, 7, 50, 52, 53};

/// Whether the device's logic container can still give one address.
bool HasFreeLogicAddress(Qvd_ns::IBaseDevice* device)
{
    Qvd_ns::ILogic* logic = device ? device->GetLogic() : nullptr;
    Qvd_ns::IQVObject* logicObject = logic ? logic->AsQVO() : nullptr;
    Qvd_ns::IAllocProvider* addresses = logicObject ? logicObject->GetAllocProvider() : nullptr;
    return addresses && addresses->CanAllocateLogicRanges(1, 1);
}

}  // namespace

TEditControllerGlobalResSub::TEditControllerGlobalResSub(IQXMEC_Container* owner,
                                                         const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    for (TQXMEditControllerAction action : GlobalResSubSupportedActions)
        FEnabledActions.Include(action);
}

TEditControllerGlobalResSub::~TEditControllerGlobalResSub() = default;

std::uint32_t TEditControllerGlobalResSub::GetControllerTypeID() const
{
    std::uint32_t typeID = ControllerTypeID;
    if (FOnGetControllerTypeID && FOnGetControllerTypeID(this, typeID))
        return typeID;
    return ControllerTypeID;
}

// ---- Context -------------------------------------------------------------------------------

bool TEditControllerGlobalResSub::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                         Bo_ns::IBlockObject*& context)
{
    if (!TEditControllerQVBOBase::GetContextFromECSelect(remote, context))
        return false;
    // Nothing selected in the master: no resource, so no subscribers, rather than the last.
    if (!context)
        return true;
    auto* resource = dynamic_cast<Qvd_ns::IGlobalResource*>(context);
    if (!resource)
        return false;
    context = dynamic_cast<Bo_ns::IBlockObject*>(resource->GetSubscribers());
    return true;
}

bool TEditControllerGlobalResSub::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    Bo_ns::IBlockObject* context = GetContext();
    auto* resource =
        context ? dynamic_cast<Qvd_ns::IGlobalResource*>(context->GetParent()) : nullptr;
    Qvd_ns::IQVProject* project = resource ? resource->AsQVO()->GetProject() : nullptr;
    Qvd_ns::IQVObject* projectObject = project ? project->AsQVO() : nullptr;
    const std::uint32_t limit =
        projectObject
            ? projectObject->GetConst(u"RESOURCE.MAX_GLOBAL_RESOURCE_SubscriberS", nullptr, 0)
            : 0;
    const bool changed = resource != FResource || project != FProject || limit != FMaxSubscribers;
    FResource = resource;
    FProject = project;
    FMaxSubscribers = limit;
    const std::uint32_t count = context ? CountSubscribers() : 0;
    const bool countChanged = count != FProjectSubscribers;
    FProjectSubscribers = count;
    return changed || countChanged;
}

std::uint32_t TEditControllerGlobalResSub::CountSubscribers() const
{
    Bo_ns::IItemRegister* items = FProject ? FProject->AsIR() : nullptr;
    const Bo_ns::TObjectIDSchema* schema = Qvd_ns::GetIDScheme(Qvd_ns::TSubscriber::SchemeNumber);
    if (!items || !schema)
        return 0;
    Bo_ns::TObjectsList listed;
    (void)items->ListProviders(schema, &listed);
    // The register also lists the schema's "(None)" entry, which is no subscriber.
    std::uint32_t count = 0;
    for (const Bo_ns::TListObject& entry : listed) {
        auto* provider = dynamic_cast<Bo_ns::IItemIDProvider*>(entry.GetObject<Bo_ns::IQXMClass>());
        Bo_ns::IBlockObject* owner = provider ? provider->GetOwner() : nullptr;
        if (dynamic_cast<Qvd_ns::ISubscriber*>(owner))
            ++count;
    }
    return count;
}

// ---- Elements ------------------------------------------------------------------------------

UString TEditControllerGlobalResSub::GetElementTypeName()
{
    return u"Resource Subscriber";
}

UString TEditControllerGlobalResSub::GetElementText(Bo_ns::IQXMEditObject* object,
                                                    std::int32_t column,
                                                    std::int32_t& /*index*/)
{
    return NumberedLabelText(*this, object, column);
}

std::uint32_t TEditControllerGlobalResSub::GetNewElementID() const
{
    Qvd_ns::IGlobalData* global = FProject ? FProject->GetGlobalData() : nullptr;
    return global ? global->GetFreeSubscriberID(FirstSubscriberID, LastSubscriberID) : 0;
}

bool TEditControllerGlobalResSub::DoCreateElement(Bo_ns::IQXMEditObject*& newObject,
                                                  TQXMEditCtrlDragObject* params,
                                                  Bo_ns::IQXMEditObject* source)
{
    // Asked before the insert: the new subscriber counts afterwards.
    const std::uint32_t id = GetNewElementID();
    if (!TEditControllerQVBOBase::DoCreateElement(newObject, params, source))
        return false;
    RenumberNewElement(newObject, id);
    return true;
}

// ---- Actions -------------------------------------------------------------------------------

void TEditControllerGlobalResSub::InitActions()
{
    (void)AddAction(
        ecaAdd, u"ECA_ADD", u"Add", [this](Platform::Ui::TAction*) { AddSubscriber(); }, 0, u"");
    AddRemoveAndClipboardActions(*this);
}

bool TEditControllerGlobalResSub::CanAddSubscriber() const
{
    // The limit is the project's: a count of this resource alone would let every resource
    // fill it again.
    return FResource && FProjectSubscribers < FMaxSubscribers && ProjectHasDevice(FProject)
           && FResource->AsQVO()->GetItemIDValue(u"Master") != 0;
}

bool TEditControllerGlobalResSub::IsActionEnabled(TQXMEditControllerAction& actionID,
                                                  TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaAdd:
        return CanAddSubscriber();
    case ecaDelete:
        return GetSelectedCount() > 0;
    case ecaDeleteKey:
    case ecaMultiSelect:
    case ecaReorder:
        return true;
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

void TEditControllerGlobalResSub::AddSubscriber()
{
    Qvd_ns::IBaseDevice* master = FResource ? FResource->GetMasterDevice() : nullptr;
    if (!master)
        return;
    if (!HasFreeLogicAddress(master)) {
        (void)Qvd_ns::ShowMessage(Qvd_ns::QV_MSG_NO_LOGIC_ADDRESSES, u"O");
        return;
    }
    (void)PerformAction(ecaAdd, nullptr);
}

}  // namespace Qvlogic_ns
