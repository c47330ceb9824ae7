/*
 * Shows the project as a tree that is filled one level per request, and turns a navigation request
 * into a change of the selected object. Navigate packs the target into action parameters and runs
 * ActionNavigate, DoOnAction routes that to NavigateTo, and GetNavigationObject hands the result
 * to whoever asks. A user's click takes the other path, through DoOnSelectChange, which stands
 * back while a navigation runs. A timer, switched on when InitContext finds a project, repaints
 * the device rows through RowOf, the lookup the single-row repaint uses too.
 */
#include "CtrlQVProjectTree.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionIds.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerMode.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <Platform/Loop/LoopTimer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ContainerInterfaces.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Core/TreeObject.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using Platform::UString;

void TASCtrlQVProjectTree::PerformSelect(TQXMEditControllerBase* controller,
                                         const TECIndexSet* indices,
                                         TQXMEditControllerAction& actionID)
{
    if (!controller || controller->GetSelectedCount() != 0)
        return;
    switch (controller->GetControllerMode()) {
    case TQXMControllerMode::cmEdit:
    case TQXMControllerMode::cmRestore:
    case TQXMControllerMode::cmWakeUp:
        TAutoSelectFirst::PerformSelect(controller, indices, actionID);
        return;
    // In the other modes, cmSleep among them, the selection stays empty and actionID keeps the
    // value it came with.
    default:
        return;
    }
}

TCtrlQVProjectTree::TCtrlQVProjectTree(IQXMEC_Container* owner,
                                       const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TCtrlQVProjectBase(owner, init)
    , FRefreshTimer(std::make_unique<Platform::TLoopTimer>())
    , FAutoSelect(std::make_unique<TASCtrlQVProjectTree>())
{
    FRefreshTimer->SetEnabled(false);
    FRefreshTimer->SetInterval(RefreshInterval);
    // The callback holds a bare this, so the destructor stops the timer before the members go.
    FRefreshTimer->OnTimer = [this] { RefreshDeviceRows(); };
    (void)SetAutoSelect(FAutoSelect.get());
    FEnabledActions.Include(ActionNavigate);
    FEnabledActions.Exclude(ecaEscapeKey);
    // The source pickers follow the device of the row the user selects here.
    SetNotifyAppOnFocus(true);
    // FDispatching keeps the answer, so the destructor takes back just a registration that was
    // made; without an application object it stays false.
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp())
        FDispatching = app->SetMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                                  GetWindowHandle(), true, false);
}

TCtrlQVProjectTree::~TCtrlQVProjectTree()
{
    if (Qxmutil_ns::IQXMApp* app = GetProcessQXMApp(); app && FDispatching)
        (void)app->SetMessageDispatching(Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED,
                                         GetWindowHandle(), false, false);
    FRefreshTimer->SetEnabled(false);
    // The framework must not reach the auto-selector once it is gone.
    (void)SetAutoSelect(nullptr);
}

std::uint32_t TCtrlQVProjectTree::GetControllerTypeID() const
{
    return ControllerTypeID;
}

void TCtrlQVProjectTree::InitOptions()
{
    TCtrlQVProjectBase::InitOptions();
    FOptions.Include(ecoTreeMode);
}

bool TCtrlQVProjectTree::InitContext(TQXMEditControllerBase* remote)
{
    const bool changed = TCtrlQVProjectBase::InitContext(remote);
    // Set on each call, so losing the project also stops the ticks.
    FRefreshTimer->SetEnabled(GetProject() != nullptr);
    return changed;
}

void TCtrlQVProjectTree::FillElementList(Bo_ns::TObjectsList* list,
                                         Bo_ns::TListObject* parent,
                                         std::int32_t level)
{
    Qvd_ns::IQVProject* project = GetProject();
    if (!list || !project)
        return;
    // The top level ignores parent and yields at most one row; a project without an edit object
    // leaves the list empty.
    if (level == 0) {
        Qvd_ns::IQVObject* object = project->AsQVO();
        if (Bo_ns::IQXMEditObject* edit = object ? object->AsEditObject() : nullptr)
            list->Add(Bo_ns::TListObject(edit));
        return;
    }
    // One level on request: the children of this node only, never what lies below them.
    Bo_ns::IQXMEditObject* node = parent ? parent->GetEditObject() : nullptr;
    // A node that is no tree object is a leaf: it gets neither the flag nor rows.
    auto* tree = dynamic_cast<Bo_ns::ITreeObject*>(node);
    if (!tree)
        return;
    (void)parent->SetFlags(Bo_ns::TListObject::lofHasChildren, true);
    const std::int32_t count = tree->GetTreeChildCount();
    for (std::int32_t index = 0; index < count; ++index) {
        // Children that are no edit objects are skipped, so the level can have fewer rows than
        // GetTreeChildCount says: 4 children with one of another kind give 3 rows.
        if (auto* child = dynamic_cast<Bo_ns::IQXMEditObject*>(tree->GetTreeChild(index)))
            list->Add(Bo_ns::TListObject(child));
    }
}

UString TCtrlQVProjectTree::GetElementTypeName()
{
    Bo_ns::IQXMEditObject* first = GetFirstSelected();
    return first ? first->GetLabel() : UString(u"Project DataObject");
}

bool TCtrlQVProjectTree::IsActionEnabled(TQXMEditControllerAction& actionID,
                                         TQXMEditCtrlDragObject* params)
{
    // Answered before the base is asked, so its rules cannot block a navigation.
    if (actionID == ActionNavigate)
        return true;
    return TCtrlQVProjectBase::IsActionEnabled(actionID, params);
}

UString TCtrlQVProjectTree::GetActionTypeText(TQXMEditControllerAction actionID)
{
    if (actionID == ActionNavigate)
        return u"Navigate Project by BO-context";
    return TCtrlQVProjectBase::GetActionTypeText(actionID);
}

void TCtrlQVProjectTree::DoOnSelectChange()
{
    // During a navigation NavigateTo sets the selected object itself; writing the row's object
    // here would replace the target. With no row selected, or one that is no block object, the
    // cast gives null and the selected object is set to null.
    if (!IsActionRunning(ActionNavigate) && !IsSettingSelection()) {
        Bo_ns::IQXMEditObject* first = GetFirstSelected();
        (void)SetSelectedBO(dynamic_cast<Bo_ns::IBlockObject*>(first));
    }
    TCtrlQVProjectBase::DoOnSelectChange();
}

bool TCtrlQVProjectTree::DoOnAction(TQXMEditControllerAction actionID,
                                    TQXMEditCtrlDragObject* params,
                                    bool& handled,
                                    bool& updateView)
{
    if (actionID == ActionNavigate) {
        // Set even when NavigateTo refuses the parameters, so the action counts as dealt with
        // here.
        handled = true;
        return NavigateTo(params);
    }
    return TCtrlQVProjectBase::DoOnAction(actionID, params, handled, updateView);
}

// --- Navigation ---

bool TCtrlQVProjectTree::NavigateTo(TQXMEditCtrlDragObject* params)
{
    // With none or several sources the target would be ambiguous; parameters and selection then
    // stay as they are.
    if (!params || params->GetSrcObjects().Count() != 1)
        return false;
    const Bo_ns::TListObject& source = params->GetSrcObjects().Front();
    // The entry may carry its object as a block object or just as an edit object, so both are
    // tried.
    Bo_ns::IBlockObject* object = source.GetObject<Bo_ns::IBlockObject>();
    if (!object)
        object = dynamic_cast<Bo_ns::IBlockObject*>(source.GetEditObject());
    if (!object || !Bo_ns::IBlockObject::IsBlockObject(object, "TCtrlQVProjectTree::NavigateTo"))
        return false;
    // The reference source points into this list and must not be used after the call; object was
    // read out before.
    params->ClearSrcObjects();
    (void)SetSelectedBO(object);
    // The application shows the object on the selection message, not on this result.
    return false;
}

// A false result does not prove that nothing was selected, since NavigateTo returns false even
// after it has set the object. Callers that need to know read the selection.
bool TCtrlQVProjectTree::Navigate(Bo_ns::IBlockObject* object)
{
    // Selecting an object can lead to another navigation request; refusing it here keeps the
    // action from nesting.
    if (IsActionRunning(ActionNavigate))
        return false;
    TQXMEditCtrlDragObject* params =
        CreateActionParams(ActionNavigate, Platform::Ui::TControlHandle(), false, true);
    if (!params)
        return false;
    params->AddSrcBlockObject(object, false);
    // The navigator flag is off just for the action and gets its former value back on both ways
    // out: a flag that was true is true again whether PerformAction returns or throws.
    const bool navigator = GetNavigatorFlag();
    SetNavigatorFlag(false);
    bool result = false;
    try {
        result = PerformAction(ActionNavigate, params);
    } catch (...) {
        SetNavigatorFlag(navigator);
        throw;
    }
    SetNavigatorFlag(navigator);
    return result;
}

Bo_ns::IBlockObject* TCtrlQVProjectTree::GetNavigationObject(std::uint32_t actionID,
                                                             bool onlyWhileRunning,
                                                             bool treeNode)
{
    if (actionID != static_cast<std::uint32_t>(ActionNavigate))
        return nullptr;
    // With onlyWhileRunning a caller sees the target of a navigation in progress; without it the
    // current selection is answered at any time.
    if (onlyWhileRunning && !IsActionRunning(ActionNavigate))
        return nullptr;
    return GetSelectedBO(treeNode);
}

// --- Rows ---

void TCtrlQVProjectTree::RebuildKeepSelection()
{
    // Taken before the rebuild replaces the rows, and used after it, so the object itself must
    // outlive the rebuild. Of several selected rows just the first comes back.
    auto* first = dynamic_cast<Bo_ns::IBlockObject*>(GetFirstSelected());
    UpdateObjectsList();
    if (first)
        SelectObjectLocked(first);
}

std::int32_t TCtrlQVProjectTree::RowOf(Qvd_ns::IQVObject* object)
{
    if (!object)
        return -1;
    // The tree lists objects as themselves, so the element map finds them without a walk.
    const std::int32_t row = IndexOfElement(dynamic_cast<Bo_ns::IQXMEditObject*>(object->AsBO()));
    if (row >= 0)
        return row;
    std::int32_t index = -1;
    // The slower search covers objects the map does not know by this address; index counts only
    // when the search succeeds.
    return FindListObjectByQVObject(object, &index, nullptr) ? index : -1;
}

void TCtrlQVProjectTree::InvalidateObjectRow(Qvd_ns::IQVObject* object)
{
    // The test must come before the cast: -1 as an unsigned value would be row 4294967295.
    if (const std::int32_t row = RowOf(object); row >= 0)
        InvalidateObjects(TECIndexSet{static_cast<std::uint32_t>(row)});
}

void TCtrlQVProjectTree::RefreshDeviceRows()
{
    Qvd_ns::IQVProject* project = GetProject();
    Bo_ns::IBOBaseVector* devices = project ? project->GetAllDevices() : nullptr;
    if (!devices)
        return;
    // Rows are gathered first so that one call repaints them together. Devices that are not listed
    // add nothing: results of -1, 4 and 7 give the set 4 and 7.
    TECIndexSet rows;
    for (std::uint32_t position = 0; position < devices->Size(); ++position) {
        const std::int32_t row =
            RowOf(dynamic_cast<Qvd_ns::IQVObject*>(devices->GetByIndex(position)));
        if (row >= 0)
            rows.insert(static_cast<std::uint32_t>(row));
    }
    if (!rows.empty())
        InvalidateObjects(rows);
}

}  // namespace Qvlogic_ns
