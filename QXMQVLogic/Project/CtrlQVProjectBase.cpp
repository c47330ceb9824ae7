/*
 * Keeps a project controller in step with its project: its devices, the device menu and the
 * navigation state. One constant table drives registration, captions, undo and dispatch of the
 * device actions, and the add, duplicate and clone actions are gated by the device limit that
 * InitContext reads. The selection and its tree node are each held twice, as a list object for the
 * live pointer and as a UID that can be resolved again later. Clearing drops the list objects
 * alone, while restoring rebuilds them from the UIDs. Code that changes one form must therefore
 * decide what happens to the other.
 */
#include "CtrlQVProjectBase.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Ids/UID.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

#include <array>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

namespace {

/// One entry of the device menu: the action, its component name, its caption and, for the
/// add actions, the device kind the project manager adds.
struct TProjectAction
{
    TQXMEditControllerAction ID;
    const char16_t* Name;
    const char16_t* Caption;
    // Zero marks an entry that adds nothing by kind. The constructor, IsAddDeviceAction and
    // DoOnAction all test for it, so a new add action needs a nonzero value here.
    std::int32_t Kind;
};

// InitActions registers the entries in this order. The lookup compares IDs one by one, so the
// order need not follow the ID values.
constexpr std::array<TProjectAction, 9> ProjectActions{{
    {TCtrlQVProjectBase::ActionAddDummyDevice, u"ECA_ADD_DUMMYDEVICE", u"Add Third Party Device",
     6},
    {TCtrlQVProjectBase::ActionAddNetDevice, u"ECA_ADD_NET_DEVICE", u"Add K7/JF", 7},
    {TCtrlQVProjectBase::ActionAddK7HNDevice, u"ECA_ADD_K7HN_DEVICE", u"Add K7/HN", 10},
    {TCtrlQVProjectBase::ActionAddK7PVConfig, u"ECA_ADD_K7PV_CONFIG", u"Add K7/PV Config", 8},
    {TCtrlQVProjectBase::ActionAddK7ZJConfig, u"ECA_ADD_K7ZJ_CONFIG", u"Add K7/ZJ Config", 9},
    {TCtrlQVProjectBase::ActionAddVazeravire, u"ECA_ADD_VAZERAVIRE", u"Add Vazeravire", 13},
    {ecaDelete, u"ECA_DEVICE_DELETE", u"Delete Device", 0},
    {TCtrlQVProjectBase::ActionDuplicateDevice, u"ECA_COPYDEVICE", u"Duplicate Device", 0},
    {TCtrlQVProjectBase::ActionCloneDevice, u"ECA_ADDCLONEDEVICE", u"Clone ...", 0},
}};

// The result points into the constant table, so it stays valid. Null means the action has no
// entry, as for ecaRename.
const TProjectAction* FindProjectAction(TQXMEditControllerAction actionID)
{
    for (const TProjectAction& action : ProjectActions) {
        if (action.ID == actionID)
            return &action;
    }
    return nullptr;
}

bool IsAddDeviceAction(TQXMEditControllerAction actionID)
{
    // Being in the table is not enough: ecaDelete is found too, but its kind 0 makes the answer
    // false.
    const TProjectAction* action = FindProjectAction(actionID);
    return action && action->Kind != 0;
}

/// The object of the UID, or null for an empty or stale one.
Bo_ns::IBlockObject* ResolveUID(const Bo_ns::TUID& uid)
{
    return uid.Size() == 0 ? nullptr : Bo_ns::IBlockObject::GetObjectByUID(&uid);
}

}  // namespace

void TCtrlQVProjectBase::HoldObject(Bo_ns::TListObject& entry,
                                    Bo_ns::TUID& uid,
                                    Bo_ns::IBlockObject* object)
{
    // Both halves are emptied before the null check, so a null object leaves no old UID behind. A
    // caller that still needs the old UID must copy it first, as RestoreSelectedBO does.
    entry.ReleaseObject();
    uid.Clear();
    if (!object)
        return;
    entry.SetObject<Bo_ns::IBlockObject>(object, false);
    (void)object->GetUID(uid);
}

// The four holders are created here and never replaced, which is why the other methods dereference
// them without a null check.
TCtrlQVProjectBase::TCtrlQVProjectBase(IQXMEC_Container* owner,
                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FSelectedLO(std::make_unique<Bo_ns::TListObject>(UString()))
    , FTreeNodeLO(std::make_unique<Bo_ns::TListObject>(UString()))
    , FSelectedUID(std::make_unique<Bo_ns::TUID>())
    , FTreeNodeUID(std::make_unique<Bo_ns::TUID>())
{
    for (const TQXMEditControllerAction actionID :
         {ecaDelete, ActionDuplicateDevice, ActionCloneDevice, ActionAddVazeravire})
        FEnabledActions.Include(actionID);
    // Every add is one undo step: the step marks the project modified and names the add in
    // the undo caption.
    for (const TQXMEditControllerAction actionID : {ActionDuplicateDevice, ActionCloneDevice})
        FUndoActions.Include(actionID);
    // The six entries with a kind join the two copying actions above. Delete is not included here,
    // because DoDeleteElement opens its own edit operation.
    for (const TProjectAction& action : ProjectActions) {
        if (action.Kind != 0)
            FUndoActions.Include(action.ID);
    }
}

// Defined here because the header only forward-declares TUID, and unique_ptr needs the complete
// type to delete it.
TCtrlQVProjectBase::~TCtrlQVProjectBase() = default;

std::uint32_t TCtrlQVProjectBase::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// --- Context ---

bool TCtrlQVProjectBase::InitContext(TQXMEditControllerBase* /*remote*/)
{
    // A null context or one of another type gives a null project. The limit then stays 0, which
    // disables every add.
    auto* project = dynamic_cast<Qvd_ns::IQVProject*>(FContext);
    std::int32_t maxDevices = 0;
    if (Qvd_ns::IQVObject* object = project ? project->AsQVO() : nullptr)
        maxDevices = object->GetConst(u"MAX_PROJECT_DEVS", nullptr, 0);
    // Must be compared before the fields are overwritten. A new limit alone counts as a change:
    // the same project going from 8 to 16 devices also clears the held selection.
    const bool changed = project != FProject || maxDevices != FMaxDevices;
    FProject = project;
    FMaxDevices = maxDevices;
    // A wake-up restores what was selected before the sleep.
    if (changed && GetControllerMode() != TQXMControllerMode::cmWakeUp)
        ClearSelectedBO();
    return changed;
}

bool TCtrlQVProjectBase::DoWakeUp(TQXMEditControllerBase* master)
{
    // Runs before the base wakes, so the entries already hold their objects if GetSelectedBO or
    // GetDefaultSelectObject is asked meanwhile.
    RestoreSelectedBO();
    const bool woken = TEditControllerQVBOBase::DoWakeUp(master);
    // What was asked for while asleep is the first selection after waking.
    if (Bo_ns::IBlockObject* remembered = GetSelectedBO(false)) {
        // SetSelectedBO returns early for the object the entry already holds. Emptying the entry
        // first makes it search for the node and select it again.
        FSelectedLO->ReleaseObject();
        (void)SetSelectedBO(remembered);
    }
    return woken;
}

void TCtrlQVProjectBase::FillElementList(Bo_ns::TObjectsList* list,
                                         Bo_ns::TListObject* /*parent*/,
                                         std::int32_t /*level*/)
{
    Bo_ns::IBOBaseVector* devices = FProject ? FProject->GetAllDevices() : nullptr;
    // Without a list or a project nothing is added. Existing entries of the list are not removed
    // here either.
    if (!list || !devices)
        return;
    // A device without an edit-object interface is skipped, so the list can be shorter than
    // GetDeviceCount, which counts the whole vector.
    for (std::uint32_t index = 0; index < devices->Size(); ++index) {
        if (auto* object = dynamic_cast<Bo_ns::IQXMEditObject*>(devices->GetByIndex(index)))
            list->Add(Bo_ns::TListObject(object));
    }
}

std::int32_t TCtrlQVProjectBase::GetDeviceCount() const
{
    Bo_ns::IBOBaseVector* devices = FProject ? FProject->GetAllDevices() : nullptr;
    return devices ? static_cast<std::int32_t>(devices->Size()) : 0;
}

// --- Texts and actions ---

UString TCtrlQVProjectBase::GetElementTypeName()
{
    return FProject ? UString(u"Device") : UString(u"No Project Conext");
}

UString TCtrlQVProjectBase::GetActionTypeText(TQXMEditControllerAction actionID)
{
    const TProjectAction* action = FindProjectAction(actionID);
    // Duplicate and clone take their text from the base; their table captions serve the
    // registration in InitActions.
    if (action && actionID != ActionDuplicateDevice && actionID != ActionCloneDevice)
        return action->Caption;
    return TEditControllerQVBOBase::GetActionTypeText(actionID);
}

void TCtrlQVProjectBase::InitActions()
{
    TEditControllerQVBOBase::InitActions();
    for (const TProjectAction& action : ProjectActions)
        (void)AddAction(action.ID, action.Name, action.Caption, nullptr, 0, UString());
}

bool TCtrlQVProjectBase::IsActionEnabled(TQXMEditControllerAction& actionID,
                                         TQXMEditCtrlDragObject* params)
{
    // Strictly below: with a limit of 8, seven devices leave room for one more and eight leave
    // none.
    const bool belowLimit = FProject && GetDeviceCount() < FMaxDevices;
    // Deleting needs a selected device but no room in the project, so the limit plays no part.
    if (actionID == ecaDelete)
        return GetFirstSelectedDevice() != nullptr;
    if (IsAddDeviceAction(actionID))
        return belowLimit;
    if (actionID == ActionDuplicateDevice || actionID == ActionCloneDevice) {
        Qvd_ns::IBaseDevice* device = GetFirstSelectedDevice();
        // Both copying actions need room and a selected device of the family kind; other kinds can
        // be deleted but not copied.
        return belowLimit && device && device->DeviceKind() == Qvd_ns::IBaseDevice::KindFamily;
    }
    if (actionID == ecaRename)
        return true;
    return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
}

bool TCtrlQVProjectBase::DoOnAction(TQXMEditControllerAction actionID,
                                    TQXMEditCtrlDragObject* params,
                                    bool& handled,
                                    bool& updateView)
{
    // The kind, not the action ID, travels on: ActionAddK7PVConfig arrives in AddDeviceOfKind as
    // 8. An entry of kind 0, such as ecaDelete, passes on to the checks below and finally to the
    // base.
    if (const TProjectAction* action = FindProjectAction(actionID); action && action->Kind != 0) {
        // Set before the attempt, so a failed add still counts as handled and only the return
        // value reports the failure.
        handled = true;
        return AddDeviceOfKind(action->Kind, params);
    }
    if (actionID == ActionDuplicateDevice) {
        handled = true;
        return DuplicateDevice(params);
    }
    if (actionID == ActionCloneDevice) {
        handled = true;
        return CloneDevice(params);
    }
    return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
}

// --- The navigation state ---

Bo_ns::IQXMEditObject* TCtrlQVProjectBase::GetDefaultSelectObject()
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app || app->IsStopped())
        return nullptr;
    // The live entry wins. The UID is the fallback when the entry is empty, as after
    // ClearSelectedBO or a selection that SelectElementByUID only remembered.
    Bo_ns::IBlockObject* object = GetSelectedBO(false);
    if (!object)
        object = ResolveUID(*FSelectedUID);
    return dynamic_cast<Bo_ns::IQXMEditObject*>(object);
}

Bo_ns::IBlockObject* TCtrlQVProjectBase::GetSelectedBO(bool treeNode) const
{
    const Bo_ns::TListObject& entry = treeNode ? *FTreeNodeLO : *FSelectedLO;
    Bo_ns::IBlockObject* object = entry.GetObject<Bo_ns::IBlockObject>();
    if (!object || !Bo_ns::IBlockObject::IsBlockObject(object, "TCtrlQVProjectBase::GetSelectedBO"))
        return nullptr;
    return object;
}

void TCtrlQVProjectBase::ClearSelectedBO()
{
    // The UIDs are left alone on purpose of later lookups: RestoreSelectedBO can still resolve
    // them.
    FSelectedLO->ReleaseObject();
    FTreeNodeLO->ReleaseObject();
}

void TCtrlQVProjectBase::RestoreSelectedBO()
{
    // Copies are needed because HoldObject clears the member UIDs before it fills them again.
    const Bo_ns::TUID selected(*FSelectedUID);
    const Bo_ns::TUID node(*FTreeNodeUID);
    HoldObject(*FSelectedLO, *FSelectedUID, ResolveUID(selected));
    HoldObject(*FTreeNodeLO, *FTreeNodeUID, ResolveUID(node));
    // A UID whose object is gone stays, so a later restore still finds it once it is back.
    if (FSelectedUID->Size() == 0)
        FSelectedUID->CopyIDs(selected);
    if (FTreeNodeUID->Size() == 0)
        FTreeNodeUID->CopyIDs(node);
}

bool TCtrlQVProjectBase::SelectElementByUID(const Bo_ns::TUID& uid)
{
    // An unknown UID changes nothing, so the previous selection survives the failed request.
    Bo_ns::IBlockObject* object = ResolveUID(uid);
    if (!object)
        return false;
    // Selecting at once needs edit mode and a context. False can then also mean that the object
    // was selected already.
    if (GetControllerMode() == TQXMControllerMode::cmEdit && FContext)
        return SetSelectedBO(object);
    // Otherwise the request is only remembered. The old entries must go, or GetDefaultSelectObject
    // would prefer them to the new UID. The node UID belongs to the old selection; SetSelectedBO
    // finds the new node on waking.
    ClearSelectedBO();
    FSelectedUID->Clear();
    FTreeNodeUID->Clear();
    FSelectedUID->CopyIDs(uid);
    return true;
}

}  // namespace Qvlogic_ns
