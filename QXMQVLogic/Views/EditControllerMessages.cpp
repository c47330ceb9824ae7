// The messages view's life: its registrations, the project it follows, its action and the
// move of ticked results to the project history.

#include "EditControllerMessages.h"

#include "MessageResults.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerBits.h>
#include <Components/QXMObjectEditor/Core/Controller/ControllerScopes.h>
#include <QXMData/Containers/BOBaseVector.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Core/ObjectsList.h>
#include <QXMData/Results/ResultInfo.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMUtil/App/QXMApp.h>

#include <cstring>

namespace Qvlogic_ns {

using namespace Qxm_ctrls;
using namespace MessageResults;
using Platform::UString;

namespace {

constexpr char16_t MoveToArchiveUndoText[] = u"ResultInfo moved to archive";

// Gives null for a null project and for one whose AsQVO() is null, so callers can pass
// GetActiveProject() straight in and treat null as "no context".
Bo_ns::IBlockObject* BlockObjectOfProject(Qvd_ns::IQVProject* project)
{
    Qvd_ns::IQVObject* object = project ? project->AsQVO() : nullptr;
    return object ? object->AsBO() : nullptr;
}

}  // namespace

TEditControllerMessages::TEditControllerMessages(IQXMEC_Container* owner,
                                                 const Bo_ns::TQXMEditCtrlBaseInit* init)
    : TEditControllerQVBOBase(owner, init)
{
    FEnabledActions.Include(MoveToArchiveAction);
    FUndoActions.Include(MoveToArchiveAction);
    // Registered for the controller's whole life, since this message is what brings a project in
    // or takes it away. The fitting and result messages follow the context instead, see
    // InitContext.
    SetDispatching(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, true, false);
}

TEditControllerMessages::~TEditControllerMessages()
{
    // Takes back the registrations of the constructor and of InitContext, so that the application
    // stops dispatching to a window handle whose controller is gone.
    SetDispatching(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL, false, false);
    SetDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, false, false);
    SetDispatching(Qvd_ns::QXM_WM_RESULTINFOS_CHANGED, false, false);
}

std::uint32_t TEditControllerMessages::GetControllerTypeID() const
{
    return ControllerTypeID;
}

// Does nothing without an application object or while the window handle is 0, so callers need no
// check of their own. The application's answer is dropped.
void TEditControllerMessages::SetDispatching(Platform::UINT message, bool on, bool addToHandled)
{
    Qxmutil_ns::IQXMApp* app = GetProcessQXMApp();
    if (app && GetWindowHandle() != 0)
        (void)app->SetMessageDispatching(message, GetWindowHandle(), on, addToHandled);
}

// The project now shown, null when the context is empty or something else. Ticking and counting
// work on this one, while MoveToArchive asks for the active project.
Qvd_ns::IQVProject* TEditControllerMessages::GetContextProject() const
{
    return dynamic_cast<Qvd_ns::IQVProject*>(FContext);
}

bool TEditControllerMessages::ResolveContext(Bo_ns::IBlockObject*& context,
                                             TQXMEditControllerBase* /*remote*/)
{
    // The out parameter is overwritten in either case: on false it holds null, not the caller's
    // old value.
    context = BlockObjectOfProject(GetActiveProject());
    return context != nullptr;
}

bool TEditControllerMessages::InitContext(TQXMEditControllerBase* remote)
{
    (void)TEditControllerQVBOBase::InitContext(remote);
    // Read after the base call, so that the registrations match the context as the base left it. A
    // null context switches both messages off again.
    const bool on = FContext != nullptr;
    SetDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, on, false);
    // The application takes the result notification as its own as well.
    SetDispatching(Qvd_ns::QXM_WM_RESULTINFOS_CHANGED, on, on);
    return true;
}

void TEditControllerMessages::DoHandleECMsg(Platform::TMessage& message)
{
    switch (message.Msg) {
    case Qvd_ns::QXM_WM_RESULTINFOS_CHANGED:
        // Results came, went or changed: the whole list is rebuilt, and the message does not reach
        // the base.
        UpdateObjectsList();
        return;
    case Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL:
        switch (message.WParam) {
        case 1:
            // Dropping the context runs without asking for the active project, which may still be
            // set at this moment.
            SetContext(nullptr, true, nullptr);
            return;
        case 3:
            // The active project is taken up in cmEdit alone; in other modes the message changes
            // nothing here.
            if (GetControllerMode() == TQXMControllerMode::cmEdit)
                SetContext(BlockObjectOfProject(GetActiveProject()), true, nullptr);
            return;
        case 4:
            // A controller that is off is switched to cmEdit; one in another mode keeps its mode
            // and context and rebuilds its list.
            if (GetControllerMode() == TQXMControllerMode::cmOff)
                SetEditMode(TQXMControllerMode::cmEdit);
            else
                UpdateObjectsList();
            message.Result = 50;
            return;
        default:
            return;
        }
    case Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED: {
        // WParam carries an address here, so zero has to be ruled out before the copy below.
        if (message.WParam == 0)
            return;
        std::uint32_t record[2];
        // Copies the first eight bytes of the sender's record, which must stay readable during the
        // call. The copy makes no demand on the address's alignment.
        std::memcpy(record, reinterpret_cast<const void*>(message.WParam), sizeof record);
        const TQXMControllerMode mode = GetControllerMode();
        // A locked, hibernating or sleeping controller skips the rebuild, even when the record's
        // second word is the 4 that asks for it.
        const bool resting = IsGUILocked() || (GetState() & ecsHibernate) != 0
                             || mode == TQXMControllerMode::cmHibernate
                             || mode == TQXMControllerMode::cmSleep;
        if (record[1] == 4 && !resting)
            UpdateObjectsList();
        return;
    }
    default:
        TEditControllerQVBOBase::DoHandleECMsg(message);
    }
}

void TEditControllerMessages::InitActions()
{
    (void)AddAction(MoveToArchiveAction, u"ECA_MSGS_MOVE2ARCHIVE", u"Move to Archive", nullptr, 0,
                    u"");
}

UString TEditControllerMessages::GetActionTypeText(TQXMEditControllerAction actionID)
{
    if (actionID == MoveToArchiveAction)
        return u"Move message to archive";
    return TEditControllerQVBOBase::GetActionTypeText(actionID);
}

bool TEditControllerMessages::IsActionEnabled(TQXMEditControllerAction& actionID,
                                              TQXMEditCtrlDragObject* params)
{
    if (actionID != MoveToArchiveAction)
        return TEditControllerQVBOBase::IsActionEnabled(actionID, params);
    // With parameters their source objects decide, without them the rows now listed. One ticked
    // result is enough, so the search stops at the first.
    const Bo_ns::TObjectsList* rows = params ? &params->GetSrcObjects() : GetContextList();
    if (!rows)
        return false;
    for (const Bo_ns::TListObject& entry : *rows) {
        if (Bo_ns::IQXMResultInfo* result = ResultOfEntry(entry); result && IsTicked(*result))
            return true;
    }
    return false;
}

// Prepares and cleans up the list that MoveToArchive works on. Entering the action fills the
// parameters' source objects with the ticked rows: of five rows with two ticked, two entries go
// in. Without this step DoOnAction sees whatever the caller put there, and an empty list moves
// nothing.
void TEditControllerMessages::DoOnNotifyActionState(TQXMEditControllerBase* /*master*/,
                                                    TQXMEditControllerBase* /*sender*/,
                                                    TQXMEditControllerAction actionID,
                                                    TQXMECActionState state,
                                                    TQXMEditCtrlDragObject* params)
{
    if (actionID != MoveToArchiveAction || !params)
        return;
    if (state == eatActionEnter) {
        Bo_ns::TObjectsList& objects = params->GetSrcObjects();
        // Emptied before the rows are looked up, so that a missing list leaves no entries of the
        // caller's to be moved.
        objects.Clear();
        const Bo_ns::TObjectsList* rows = GetContextList();
        if (!rows)
            return;
        for (const Bo_ns::TListObject& entry : *rows) {
            Bo_ns::IQXMResultInfo* result = ResultOfEntry(entry);
            // Kept by block object, so that a result an undo destroyed meanwhile is noticed.
            if (result && IsTicked(*result))
                objects.Add(Bo_ns::TListObject(result->GetBlockObject(), entry.GetID(), u"", 0));
        }
    } else if (state == eatActionDone) {
        params->GetSrcObjects().Clear();
    }
}

bool TEditControllerMessages::DoOnAction(TQXMEditControllerAction actionID,
                                         TQXMEditCtrlDragObject* params,
                                         bool& handled,
                                         bool& updateView)
{
    if (actionID != MoveToArchiveAction)
        return TEditControllerQVBOBase::DoOnAction(actionID, params, handled, updateView);
    const bool moved = MoveToArchive(params);
    updateView = moved;
    // Handled even when nothing moved; the return value and updateView tell whether something did.
    handled = true;
    return moved;
}

bool TEditControllerMessages::MoveToArchive(TQXMEditCtrlDragObject* params)
{
    Qvd_ns::IQVProject* project = GetActiveProject();
    if (!project || !params || params->GetSrcObjects().Empty())
        return false;
    bool moved = false;
    // The lambda writes moved by reference and the value is returned right after, so RunLocked has
    // to run it before returning.
    RunLocked(*this, [this, project, params, &moved] {
        // The controller's own lists and selection let go of the rows first, because the loop
        // deletes objects they show.
        ClearObjectLists();
        (void)ClearSelection(true);
        Bo_ns::TBOBaseVector* results = ResultListOf(project);
        Bo_ns::IUndoManager* undo = project->GetUndoManager();
        // The list's first image restores every result the move deletes from it.
        bool saved = false;
        for (Bo_ns::TListObject& entry : params->GetSrcObjects()) {
            Bo_ns::IQXMResultInfo* result = ResultOfEntry(entry);
            // Entries that no longer yield a result are passed over and leave no history line.
            if (!result)
                continue;
            // The text is built while the result still exists; it may be deleted further down.
            UString line = result->GetMessageText(&TEditControllerMessages::FormatMessageLine);
            project->AddHistoryMessage(line, false);
            moved = true;
            Bo_ns::IBlockObject* element = result->GetBlockObject();
            // A result outside the project's list keeps its history line but is not deleted.
            // Without a result list this holds for the whole loop.
            if (!results || results->GetIndexOf(element) < 0)
                continue;
            // Saved once, just before the first deletion. With three results, the first not in the
            // list, there are three history lines, one saved image at the second result and two
            // deletions. If nothing is deleted, no image is saved.
            if (undo && !saved) {
                undo->SaveObject(results, MoveToArchiveUndoText, u"", u"");
                saved = true;
            }
            // The entry gives up its object before the deletion, so that it does not outlive what
            // it refers to.
            entry.ReleaseObject();
            results->DeleteElem(element);
        }
        UpdateObjectsList();
    });
    return moved;
}

bool TEditControllerMessages::SetAllArchiveFlags(bool on)
{
    const std::int32_t before = FTickedCount;
    if (Qvd_ns::IQVProject* project = GetContextProject()) {
        RunLocked(*this, [this, project, on] {
            std::int32_t count = 0;
            if (Bo_ns::TBOBaseVector* results = ResultListOf(project)) {
                for (std::uint32_t index = 0; index < results->Size(); ++index) {
                    auto* result = dynamic_cast<Bo_ns::IQXMResultInfo*>(results->GetByIndex(index));
                    if (!result)
                        continue;
                    // The property must exist before a value is set; results without the flag get
                    // it here.
                    EnsureProperty(*result, ArchiveFlag);
                    (void)result->GetPropertyManager()->SetPropValue(
                        ArchiveFlag, static_cast<unsigned char>(on ? 1 : 0));
                    ++count;
                }
            }
            // Counts the results reached, not those whose flag differed. With four results and one
            // ticked, ticking gives 4 and unticking 0.
            FTickedCount = on ? count : 0;
        });
    }
    const bool changed = FTickedCount != before;
    // Told after the lock has ended, and only if the count moved: ticking four results that are
    // ticked already stays at 4 and raises no event.
    if (changed && FOnMultiSelect)
        FOnMultiSelect(this, *GetSelectedList());
    return changed;
}

std::int32_t TEditControllerMessages::GetMessageCount(bool ticked)
{
    // The ticked count is the stored one, whereas the total below is counted afresh on each call.
    if (ticked)
        return FTickedCount;
    Bo_ns::TBOBaseVector* results = ResultListOf(GetContextProject());
    if (!results)
        return 0;
    std::int32_t count = 0;
    for (std::uint32_t index = 0; index < results->Size(); ++index) {
        // Elements of another type are left out, so the total can be less than Size().
        if (dynamic_cast<Bo_ns::IQXMResultInfo*>(results->GetByIndex(index)))
            ++count;
    }
    return count;
}

}  // namespace Qvlogic_ns
