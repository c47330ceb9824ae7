// The key-function tree: context from the key edit controller, the catalogue filtered for the
// carrier and key, the apply step through the master, sleeping around catalogue reloads.

#include "CtrlKeyFunctionTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Platform/Loop/MessageWindow.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/EditObjectDummy.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Keys/Key.h>
#include <QXMQVData/Keys/KeyCarrier.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVLogic/Keys/CtrlKeys.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using namespace Keyfunctions_ns;
using Platform::UString;

namespace {

/// The catalogue node an edit object is; null for anything else.
const TKFStructInfo* NodeOf(Bo_ns::IQXMEditObject* object)
{
    return dynamic_cast<const TKFStructInfo*>(object);
}

// The object the master works on. The first selected row wins over the master's context: its
// attached object is tried first, then its edit object. A selected row that is no block object
// gives null; the context is used only when nothing is selected.
Bo_ns::IBlockObject* SourceOfMaster(TQXMEditControllerBase& master)
{
    if (Bo_ns::TListObject* first = master.GetFirstSelectedLO()) {
        if (auto* block = first->GetObject<Bo_ns::IBlockObject>())
            return block;
        return dynamic_cast<Bo_ns::IBlockObject*>(first->GetEditObject());
    }
    return master.GetContext();
}

// Without a key the id is 0xFFFF, so callers can pass the result on without a null check of their
// own.
std::uint16_t FunctionIDOf(const Qvd_ns::IKey* key)
{
    return key ? key->GetFunctionID() : 0xFFFF;
}

}  // namespace

TCtrlKeyFunctionTree::TCtrlKeyFunctionTree(IQXMEC_Container* owner,
                                           const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
    , FData(std::make_unique<TCtrlKeyFunctionTreeData>())
    , FTreeName(u"KFTreeRoot")
{
    for (const std::uint32_t action :
         {ecaViewDrag, static_cast<std::uint32_t>(ActionSetKeyFunction),
          static_cast<std::uint32_t>(ActionLoadConfig)})
        FEnabledActions.Include(action);
    // Registration needs the window handle and comes last, when the tree's own members are ready
    // for the messages it lets in.
    SetDispatching(true);
}

TCtrlKeyFunctionTree::~TCtrlKeyFunctionTree()
{
    SetDispatching(false);
}

// Adds or removes the window as a receiver of the catalogue and key edit messages. Without an
// application or a window handle it does nothing, so both directions can be called
// unconditionally.
void TCtrlKeyFunctionTree::SetDispatching(bool on)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (!app || GetWindowHandle() == 0)
        return;
    // The edit event goes first on the way out: no key editor reaches a half-removed tree.
    if (on) {
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED,
                                         GetWindowHandle(), true, true);
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, GetWindowHandle(),
                                         true, true);
    } else {
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT, GetWindowHandle(),
                                         false, false);
        (void)app->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED,
                                         GetWindowHandle(), false, false);
    }
}

std::uint32_t TCtrlKeyFunctionTree::GetControllerTypeID() const
{
    return ControllerTypeID;
}

void TCtrlKeyFunctionTree::InitOptions()
{
    TEditControllerQVBOBase::InitOptions();
    FOptions.Include(ecoTreeMode);
}

void TCtrlKeyFunctionTree::InitActions()
{
    TEditControllerQVBOBase::InitActions();
    // One handler serves both actions and reads the id from the sender's tag, so each action's tag
    // has to carry its id. It passes no parameters.
    const auto run = [this](Platform::Ui::TAction* sender) {
        if (sender)
            (void)PerformAction(static_cast<TQXMEditControllerAction>(sender->GetTag()), nullptr);
    };
    (void)AddAction(ActionLoadConfig, u"ECA_KEYFUNCTIONS_LOAD_CFG", u"Reload Config", run, 0, u"");
    (void)AddAction(ActionSetKeyFunction, u"ECA_KEY_SET_KEYFUNCTION", u"Select", run, 0, u"");
}

// Only stores the value. The filter in FData takes it over at the next InitContext, so a caller
// that gets true still has to have the context set again for the tree to follow.
bool TCtrlKeyFunctionTree::SetListKindOverride(std::int32_t listKind)
{
    if (FListKindOverride == listKind)
        return false;
    FListKindOverride = listKind;
    return true;
}

std::int32_t TCtrlKeyFunctionTree::GetCarrierListKind() const
{
    return FCarrier ? FCarrier->GetKeyLogicMode() : 0;
}

std::int32_t TCtrlKeyFunctionTree::GetEffectiveListKind()
{
    // This getter writes: the first call with a key present turns the carrier's kind into the
    // override. With override 0 and carrier kind 1 it stores 1 and keeps returning 1 for later
    // carriers, until SetListKindOverride changes it or InitContext meets a carrier of kind 2.
    if (FListKindOverride == 0 && FKey)
        FListKindOverride = GetCarrierListKind();
    return FListKindOverride;
}

std::int32_t TCtrlKeyFunctionTree::GetKeyFunctionListKind() const
{
    if (!FKey)
        return 0;
    return GetKeyFunctionCarrierType(FunctionIDOf(FKey));
}

std::optional<std::uint32_t> TCtrlKeyFunctionTree::GetConfigModeFunctionCount()
{
    // The cast of a null key gives null, so this one chain also covers the case without a key, and
    // FKey can be used freely below.
    auto* object = dynamic_cast<Qvd_ns::IQVObject*>(FKey);
    Qvd_ns::IBaseDevice* device = object ? object->GetDevice() : nullptr;
    if (!device || !device->IsWizTypeOne())
        return std::nullopt;
    (void)FKey->LinkKeyFunctionList();
    // The count has to be read between linking and unlinking, while the key's list is resolved.
    const std::uint32_t count = FKey->GetLinkedFunctionCount();
    FKey->UnlinkKeyFunctionList();
    return count;
}

void TCtrlKeyFunctionTree::ForgetKeyLeftBy(TQXMEditControllerBase& master)
{
    // The start comes while the key controller takes its new keys, before this tree follows
    // its selection: a key it no longer lists is no longer the key being edited.
    auto* keys = dynamic_cast<TEditControllerKeys*>(&master);
    if (!FKey || !keys)
        return;
    // The number counts only when the carrier matches too, so an equal number in another carrier's
    // list does not keep the old key alive.
    const bool listed =
        keys->GetKeyCarrier() == FKey->GetKeyCarrier()
        && keys->GetKeyList().IndexOfId(static_cast<std::int32_t>(FKey->GetNumber())) >= 0;
    // FCarrier stays as it is, so ResolveContext falls back to the carrier once the key is gone.
    if (!listed)
        FKey = nullptr;
}

// For an object that is neither key nor carrier the context is left untouched. A key without a
// carrier does set it but still returns false, so callers must go by the result and not by the
// pointer.
bool TCtrlKeyFunctionTree::ContextOf(Bo_ns::IBlockObject* object, Bo_ns::IBlockObject*& context)
{
    if (auto* key = dynamic_cast<Qvd_ns::IKey*>(object)) {
        context = object;
        return key->GetKeyCarrier() != nullptr;
    }
    if (dynamic_cast<Qvd_ns::IKeyCarrier*>(object)) {
        context = object;
        return true;
    }
    return false;
}

bool TCtrlKeyFunctionTree::GetContextFromECSelect(TQXMEditControllerBase* remote,
                                                  Bo_ns::IBlockObject*& context)
{
    // A controller passed in takes precedence over the selected one.
    TQXMEditControllerBase* master = remote ? remote : GetECSelect();
    if (!master)
        return false;
    return ContextOf(SourceOfMaster(*master), context);
}

bool TCtrlKeyFunctionTree::ResolveContext(Bo_ns::IBlockObject*& context,
                                          TQXMEditControllerBase* remote)
{
    // A key or carrier already held decides the context, the key first; the remote controller and
    // the base class are asked only when the tree holds neither.
    if (FKey || FCarrier) {
        context = FKey ? dynamic_cast<Bo_ns::IBlockObject*>(FKey)
                       : dynamic_cast<Bo_ns::IBlockObject*>(FCarrier);
        return context != nullptr;
    }
    return TEditControllerQVBOBase::ResolveContext(context, remote);
}

// Takes the key or carrier out of FContext and derives from it what the other methods filter by:
// list kind, module code and root node. It returns whether key or carrier differ from those held
// before.
bool TCtrlKeyFunctionTree::InitContext(TQXMEditControllerBase* /*remote*/)
{
    auto* key = dynamic_cast<Qvd_ns::IKey*>(FContext);
    auto* carrier = dynamic_cast<Qvd_ns::IKeyCarrier*>(FContext);
    bool changed = key != FKey || carrier != FCarrier;
    FKey = key;
    FCarrier = carrier;
    // A key context leaves the carrier to be taken from the key, as list kind and module code come
    // from the carrier in both cases.
    if (changed && FKey)
        FCarrier = FKey->GetKeyCarrier();
    FData->ListKind = FCarrier ? FCarrier->GetKeyLogicMode() : 0;
    // Only the low 16 bits of the base are kept: 0x10203 would give 0x0203.
    FData->ModuleCode = FCarrier ? static_cast<std::uint16_t>(FCarrier->GetKeyIDBase()) : 0;
    // Reset first, so that without a carrier or a matching root the index stays -1 and
    // FillElementList adds no rows.
    FRootIndex = -1;
    if (!FCarrier)
        return changed;
    // This has to precede the override below. A carrier of kind 2 drops the override and keeps its
    // own kind, while a carrier of kind 1 with override 2 is filtered as 2.
    if (FData->ListKind == 2)
        FListKindOverride = 0;
    if (FListKindOverride != 0)
        FData->ListKind = FListKindOverride;
    const TKFStructInfo* root = nullptr;
    if (FindKeyFunctionRoot(FData->ListKind, FData->ModuleCode, root) && root)
        FRootIndex = root->OwnIndex;
    return changed;
}

// Adds the direct children of one node. At the top level that node is the root, which gets no row
// itself; below it the parent row's id is the node's catalogue index. Rows must therefore keep the
// child index as their id, or the next level would open the wrong node.
void TCtrlKeyFunctionTree::FillElementList(Bo_ns::TObjectsList* list,
                                           Bo_ns::TListObject* parent,
                                           std::int32_t level)
{
    if (!list)
        return;
    const TKFStructInfo* node = nullptr;
    if (level <= 0 || !parent)
        node = FRootIndex >= 0 ? &GetKeyFunctionStructInfo(FRootIndex) : nullptr;
    else
        node = &GetKeyFunctionStructInfo(parent->GetID());
    if (!node || !IsValidKeyFunctionStructInfo(*node))
        return;
    for (const std::uint32_t child : node->Children) {
        const TKFStructInfo& each = GetKeyFunctionStructInfo(static_cast<std::int32_t>(child));
        // The catalogue's nodes live as long as the catalogue; the list never owns them.
        list->Add(Bo_ns::TListObject(
            static_cast<Bo_ns::IQXMEditObject*>(const_cast<TKFStructInfo*>(&each)),
            static_cast<std::int32_t>(child), each.GetLabel(), 0));
    }
}

// Goes by the node's kind alone, so a group can be expanded even when none of its functions is
// visible.
bool TCtrlKeyFunctionTree::CanExpandElement(Bo_ns::IQXMEditObject* object)
{
    const TKFStructInfo* node = NodeOf(object);
    return node && node->Kind == kfkGroup;
}

// With a key, the key itself decides whether it can take the function, and list kind and module
// code are not consulted. With only a carrier, both type checks must pass, and a module code of 0
// hides every function.
bool TCtrlKeyFunctionTree::IsFunctionVisible(const TKFStructInfo& node) const
{
    if (FKey) {
        const TKFInfo& info = GetKeyFunctionInfo(static_cast<std::uint32_t>(node.InfoIndex), true);
        return IsValidKeyFunctionInfo(info) && FKey->CanAssignFunction(info.ID);
    }
    return FData->ModuleCode != 0 && IsKeyCarrierTypeAccepted(FData->ListKind, node)
           && IsPartTypeAccepted(FData->ModuleCode, node);
}

bool TCtrlKeyFunctionTree::IsElementVisible(Bo_ns::IQXMEditObject* object)
{
    const TKFStructInfo* node = NodeOf(object);
    if (!node)
        return TEditControllerQVBOBase::IsElementVisible(object);
    if (node->Kind == kfkGroup)
        return true;
    // A member the database names without a provider stays in the catalogue with no kind:
    // nothing can be assigned from it, so it is no row of the picker.
    return node->Kind == kfkFunction && IsFunctionVisible(*node);
}

// A catalogue node gives its own label, a dummy object its text. Anything else, null included,
// shows the fixed text for an invalid object.
UString TCtrlKeyFunctionTree::GetElementText(Bo_ns::IQXMEditObject* object,
                                             std::int32_t /*column*/,
                                             std::int32_t& /*index*/)
{
    if (const TKFStructInfo* node = NodeOf(object))
        return node->GetLabel();
    if (auto* info = dynamic_cast<Bo_ns::TQXMEditObjectDummy*>(object))
        return info->GetLabel();
    return UString(InvalidInfoText);
}

void TCtrlKeyFunctionTree::AddInfoRows(Bo_ns::TObjectsList* list, TECIndexSet& infoRows)
{
    if (!list || GetControllerMode() == TQXMControllerMode::cmOff)
        return;
    // The two rows appear when there is no context, and also when there is one but the list came
    // out empty.
    if (FContext && list->Count() > 0)
        return;
    AddInfoRow(list, infoRows, UString(NoFunctionsText));
    AddInfoRow(list, infoRows, UString(SelectKeyText));
}

// Preselects the key's current function. Without a key or a root the base class decides.
bool TCtrlKeyFunctionTree::RestoreAutoSelection(TECIndexSet& indices)
{
    if (!FKey || FRootIndex < 0)
        return TEditControllerQVBOBase::RestoreAutoSelection(indices);
    const std::int32_t node = GetKeyFunctionPosition(FRootIndex, FunctionIDOf(FKey));
    // A negative position means there is no row to select, and the base class is not asked either.
    if (node < 0)
        return false;
    // The catalogue keeps each subtree depth-first, so this is the row in the filled tree.
    indices.insert(static_cast<std::uint32_t>(node - FRootIndex - 1));
    // With the root at index 10 and the function at 14 the row is 14 - 10 - 1 = 3; the extra 1 is
    // for the root, which is not in the list.
    return true;
}

bool TCtrlKeyFunctionTree::IsActionEnabled(TQXMEditControllerAction& actionID,
                                           TQXMEditCtrlDragObject* params)
{
    switch (actionID) {
    case ecaViewDrag: {
        // Asked without parameters, dragging is allowed in general. With parameters one group or
        // foreign object among the sources refuses the whole drag, while an empty source list
        // passes.
        if (!params)
            return true;
        for (const Bo_ns::TListObject& source : params->GetSrcObjects()) {
            const TKFStructInfo* node = NodeOf(source.GetEditObject());
            if (!node || node->Kind != kfkFunction)
                return false;
        }
        return true;
    }
    case ActionSetKeyFunction: {
        TQXMEditControllerBase* master = GetECSelect();
        // IsActionEnabled takes the id by reference, so the constant needs a variable of its own.
        // The master decides here, and without one the action is disabled.
        TQXMEditControllerAction id = ActionSetKeyFunction;
        return master && master->IsActionEnabled(id, nullptr);
    }
    case ActionLoadConfig: {
        auto* app = dynamic_cast<Qxmutil_ns::TQXMAppBase*>(GetProcessQXMApp());
        return app && app->GetUserLevel() >= 0;
    }
    default:
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    }
}

// Puts each function node's provider into its source element, for the drag as well as for
// ApplySelection, so the receiver need not know catalogue nodes. Sources that are no nodes stay
// unchanged.
void TCtrlKeyFunctionTree::SetSourceProviders(TQXMEditCtrlDragObject& params)
{
    for (Bo_ns::TListObject& source : params.GetSrcObjects()) {
        if (const TKFStructInfo* node = NodeOf(source.GetEditObject()))
            source.SetObject<Bo_ns::IItemIDProvider>(node->Provider, false);
    }
}

// The tree changes no key itself. It gathers the chosen functions as sources and the master's
// selected rows as hits, then has the master perform the action. It leaves quietly when the master
// is missing, refuses, or has nothing selected.
void TCtrlKeyFunctionTree::ApplySelection()
{
    TQXMEditControllerBase* master = GetECSelect();
    TQXMEditControllerAction id = ActionSetKeyFunction;
    if (!master || !master->IsActionEnabled(id, nullptr))
        return;
    Bo_ns::TListObject* first = master->GetFirstSelectedLO();
    if (!first || !first->GetEditObject())
        return;
    TQXMEditCtrlDragObject* params =
        CreateActionParams(ActionSetKeyFunction, Platform::Ui::TControlHandle(), true, true);
    if (!params)
        return;
    // Each hit is added with the information whether the master's list owns its objects.
    const bool owned = master->GetOptions()->Contains(ecoOwnListObjects);
    for (const Bo_ns::TListObject& selected : *master->GetSelectedList())
        params->AddHitObject(selected.GetEditObject(), owned, -1, &selected);
    TQXMEditControllerAction drag = ecaViewDrag;
    // The drag rule is reused to make sure that only functions are applied, never a group.
    if (!IsActionEnabled(drag, params)) {
        (void)ReleaseActionParams(params);
        return;
    }
    SetSourceProviders(*params);
    (void)master->PerformAction(ActionSetKeyFunction, params);
}

void TCtrlKeyFunctionTree::DoDblClick(std::int32_t /*index*/, std::int32_t /*column*/)
{
    ApplySelection();
}

bool TCtrlKeyFunctionTree::DoOnAction(TQXMEditControllerAction actionID,
                                      TQXMEditCtrlDragObject* params,
                                      bool& handled,
                                      bool& updateView)
{
    switch (actionID) {
    case ActionLoadConfig:
        (void)LoadKeyFunctionsConfig(true);
        break;
    case ActionSetKeyFunction:
        ApplySelection();
        break;
    default:
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    }
    // Both own actions count as handled and refresh the view, even when ApplySelection returned
    // early or the load result was ignored.
    handled = true;
    updateView = true;
    return true;
}

void TCtrlKeyFunctionTree::DoOnNotifyActionState(TQXMEditControllerBase* master,
                                                 TQXMEditControllerBase* sender,
                                                 TQXMEditControllerAction actionID,
                                                 TQXMECActionState state,
                                                 TQXMEditCtrlDragObject* params)
{
    // ApplySelection builds parameters of its own and does not read these, so the sources of the
    // tree's own action are emptied before the base class sees the notification.
    if (sender == this && actionID == ActionSetKeyFunction && state == eatActionBegin && params)
        params->ClearSrcObjects();
    TEditControllerQVBOBase::DoOnNotifyActionState(master, sender, actionID, state, params);
}

void TCtrlKeyFunctionTree::DoDragStart(TQXMEditCtrlDragObject* dragObject)
{
    // The base class goes first, so the providers are set on the sources as it leaves them.
    TEditControllerQVBOBase::DoDragStart(dragObject);
    if (dragObject)
        SetSourceProviders(*dragObject);
}

// True only when the reported state would change the tree's sleep: a success while it is awake, or
// a stop while it is asleep. A second success while asleep gives false.
bool TCtrlKeyFunctionTree::IsSleepToggleAction(std::uint32_t controllerTypeID,
                                               TQXMEditControllerAction actionID,
                                               TQXMECActionState state) const
{
    if (controllerTypeID != IOUnitControllerID && controllerTypeID != ConsoleUnitControllerID)
        return false;
    if (actionID != ActionSetUnitMode && actionID != ActionSetIOUnitType)
        return false;
    const bool asleep = GetControllerMode() == TQXMControllerMode::cmSleep;
    if (state == eatActionSucceded)
        return !asleep;
    if (state == eatActionStopped)
        return asleep;
    return false;
}

bool TCtrlKeyFunctionTree::DoCheckHibernate(TQXMEditControllerAction actionID,
                                            TQXMECActionState state,
                                            TQXMEditCtrlDragObject* params)
{
    // The rule looks at the controller the action started from, so an action without parameters or
    // origin never toggles the sleep.
    TQXMEditControllerBase* origin = params ? params->ActionInfo().OriginController : nullptr;
    return origin && IsSleepToggleAction(origin->GetControllerTypeID(), actionID, state);
}

void TCtrlKeyFunctionTree::DoHandleECMsg(Platform::TMessage& message)
{
    if (message.Msg == Qvd_ns::QXM_WM_QV5APP_KEYFUNCTIONS_CHANGED) {
        // Loads and clears reported while the tree sets its context or updates its list neither
        // put it to sleep nor wake it, so that work is not interrupted halfway. Removal of the
        // catalogue is not held back by this.
        const bool busy = (GetState() & (ecsSetContext | ecsUpdateObjectsList)) != 0;
        switch (static_cast<std::int32_t>(message.WParam)) {
        case kfcLoadBegins:
        case kfcClearBegins:
            if (!busy)
                Hibernate();
            break;
        case kfcLoadFinished:
        case 3:
        case kfcClearFinished:
            if (!busy)
                WakeUp(nullptr);
            break;
        case kfcRemoved:
            SetEditMode(TQXMControllerMode::cmOff);
            break;
        default:
            break;
        }
        return;
    }
    if (message.Msg == Qvd_ns::QXM_WM_QV5APP_KEY_EC_EDIT_EVENT) {
        // The message carries the controller as a bare pointer, which must still be alive when it
        // is handled here.
        auto* controller = reinterpret_cast<TQXMEditControllerBase*>(message.LParam);
        if (message.WParam == eke_KeyEdit_Start && controller) {
            // The new master is set before the mode changes and before the old key is checked, so
            // whatever asks for the master during these steps gets the new one.
            SetECSelect(controller);
            SetEditMode(TQXMControllerMode::cmEdit);
            ForgetKeyLeftBy(*controller);
            // Called last, so the handler already finds the new master, edit mode and a current
            // key that has been checked.
            if (FOnKeyEditStarted)
                FOnKeyEditStarted(this);
        } else if (message.WParam == eke_KeyEdit_Stop && controller
                   && controller == GetECSelect()) {
            // Only the current master's stop counts: if A starts, then B, a late stop from A
            // leaves B in place. Key and carrier are kept.
            SetECSelect(nullptr);
        }
        return;
    }
    TEditControllerQVBOBase::DoHandleECMsg(message);
}

}  // namespace Qvlogic_ns
