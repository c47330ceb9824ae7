#include "QV5App.h"
#include "QV5AppData.h"
#include "QV5AppRootController.h"
#include "QV5ECContainer.h"

#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Container/EditClipboard.h>
#include <Components/QXMObjectEditor/Core/Controller/ActionStates.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMObjectEditor/Core/Controller/UpdateReason.h>
#include <Components/QXMObjectEditor/Core/Visualizer/Visualizer.h>
#include <QXMData/Core/BlockObject.h>
#include <QXMData/Ids/ItemRegister.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>

#include <initializer_list>
#include <vector>

namespace Quorvel_ns {

using Platform::WM_USER;
using Qxm_ctrls::TQXMControllerMode;
using Qxm_ctrls::TQXMEditControllerBase;

namespace {

// The codes of the project change control and its answers.
constexpr std::int32_t ChangeBegin = 1;
constexpr std::int32_t ChangeEnd = 3;
constexpr std::int32_t ChangeNotice5 = 5;
constexpr std::int32_t ChangeNotice6 = 6;
constexpr Platform::LRESULT ChangeDone = 50;
constexpr Platform::LRESULT ChangeUnhandled = 101;
constexpr char16_t KeptUIDWithoutSelection[] = u"UID_2";
constexpr char16_t ChangeFailedText[] =
    u"QXM_WM_QV5APP_PROJECT_CHANGE_CTRL code(%i) failed with return(%i)!";
constexpr char16_t NoCenterProcessingText[] =
    u"TQV5App::DoHandleMsg - NO Center processing for focused object(%s) from EC-\"%s\"";

// The actions the root controller and the application follow.
constexpr Qxm_ctrls::TQXMEditControllerAction ActionRemove = 4;
constexpr Qxm_ctrls::TQXMEditControllerAction ActionDelete = 7;
constexpr Qxm_ctrls::TQXMEditControllerAction ActionTreeSelect = 105;
constexpr Qxm_ctrls::TQXMEditControllerAction ActionReimport = 110;
constexpr Qxm_ctrls::TQXMEditControllerAction ActionTagGroups = 251;

/// The fitting notification {0, 4, -1}: the fitting's view follows a focused object.
struct TFittingNotice
{
    std::int32_t Sender = 0;
    std::int32_t Code = 4;
    std::int32_t Value = -1;
};

std::int32_t ChangeCodeOfState(std::int32_t state)
{
    switch (state) {
    case Qvd_ns::psClosing:
    case Qvd_ns::psActivating:
    case Qvd_ns::psChangeBegins:
        return ChangeBegin;
    case Qvd_ns::psClosed:
    case Qvd_ns::psActive:
    case Qvd_ns::psChangeEnds:
        return ChangeEnd;
    case Qvd_ns::psReadBegins:
        return ChangeNotice5;
    case Qvd_ns::psReadEnds:
        return ChangeNotice6;
    default:
        return 0;
    }
}

/// The announcements carry the controller's interface, as the factory sends them.
TQXMEditControllerBase* AnnouncedController(Platform::WPARAM wParam)
{
    auto* controller = reinterpret_cast<Qxm_ctrls::IQXMEditController*>(wParam);
    return controller ? controller->AsEditControllerBase() : nullptr;
}

const char16_t* TextAt(Platform::LPARAM lParam)
{
    const auto* text = reinterpret_cast<const char16_t*>(lParam);
    return text ? text : u"";
}

}  // namespace

bool TQV5App::DoHandleMsg(Platform::TMessage& message)
{
    const Platform::WPARAM wParam = message.WParam;
    const Platform::LPARAM lParam = message.LParam;
    switch (message.Msg) {
    case Qxm_ctrls::QXM_WM_APP_DRAG_OBJECT_STATE:
        HandleDragObjectState(reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(wParam));
        message.Result = 1;
        return true;
    case Qvd_ns::QXM_WM_APP_GET_APP_DATA:
        message.Result = reinterpret_cast<Platform::LRESULT>(FAppData.get());
        return true;
    case Qvd_ns::QXM_WM_APP_IS_DRAG_SOURCE:
        message.Result =
            FAppData && FAppData->DragSources.count(reinterpret_cast<const void*>(wParam)) ? 1 : 0;
        return true;
    case Qxmutil_ns::QXM_WM_APP_PROGRESS_MONITOR_CHANGED:
        // The progress monitors of the windows have not been built; none reports yet.
        message.Result = 0;
        return true;
    case Qxmutil_ns::QXM_WM_QV5APP_OBJECT_CHANGED:
        if (FAppData && FAppData->ProjectChangeNesting == 0)
            return false;
        message.Result = 1;
        return true;
    case Qxm_ctrls::QXM_WM_EC_FOCUSED_OBJECT:
        HandleFocusObject(message);
        return true;
    case Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SELECT:
    case Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW:
        if (FGUIClient.OnLogicSourcesPicker)
            FGUIClient.OnLogicSourcesPicker(
                wParam, lParam, message.Msg == Qvd_ns::QXM_WM_QV5APP_LOGIC_SOURCES_SHOW);
        return true;
    case Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SELECT:
    case Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW:
        if (FGUIClient.OnAudioSourcesPicker)
            FGUIClient.OnAudioSourcesPicker(
                wParam, lParam, message.Msg == Qvd_ns::QXM_WM_QV5APP_AUDIO_SOURCES_SHOW);
        return true;
    case Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SELECT:
    case Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW:
        if (FGUIClient.OnPotSourcesPicker)
            FGUIClient.OnPotSourcesPicker(wParam, lParam,
                                          message.Msg == Qvd_ns::QXM_WM_QV5APP_POT_SOURCES_SHOW);
        return true;
    case Qvd_ns::QXM_WM_QV5APP_REFRESH_PICKER:
        if (FGUIClient.OnPickerRefresh)
            FGUIClient.OnPickerRefresh(wParam, lParam);
        return true;
    case Qvd_ns::QXM_WM_QV5APP_OUTPUT_FCT_CHANGED:
        if (FAppData && FAppData->ProjectChangeNesting == 0)
            return false;
        message.Result = 0;
        return true;
    case Qxm_ctrls::QXM_WM_EC_CREATED:
        AdoptController(AnnouncedController(wParam));
        message.Result = DispatchMsg(message.Msg, wParam, 0) ? 1 : 0;
        return true;
    case Qxm_ctrls::QXM_WM_EC_DESTROYED:
        ForgetController(AnnouncedController(wParam));
        message.Result = DispatchMsg(message.Msg, wParam, 0) ? 1 : 0;
        return true;
    case Qxm_ctrls::QXM_WM_EC_SELECTION_CHANGED:
        if (FGUIClient.OnShowSelection)
            FGUIClient.OnShowSelection(0);
        return true;
    case Qvd_ns::QXM_WM_QV5APP_SHOW_PROGRESS:
        if (FGUIClient.OnProgressDisplay)
            FGUIClient.OnProgressDisplay(((wParam >> 16) & 0xFFFF) != 0, (wParam & 0xFFFF) != 0,
                                         TextAt(lParam));
        return true;
    case Qvd_ns::QXM_WM_QV5APP_OBJECTS_MODIFIED:
        if (FGUIClient.OnObjectsModified)
            FGUIClient.OnObjectsModified(wParam, lParam);
        message.Result = DispatchMsg(message.Msg, wParam, lParam) ? 1 : 0;
        return true;
    case Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL:
        message.Result = HandleProjectChange(static_cast<std::int32_t>(wParam));
        return true;
    default:
        // WM_USER+1 is the data module's; the rest are forwarded.
        return Qvd_ns::TQVAppBase::DoHandleMsg(message);
    }
}

void TQV5App::HandleDragObjectState(Qxm_ctrls::TQXMEditCtrlDragObject* params)
{
    if (!FAppData || !params)
        return;
    const void* source = params->GetController();
    if ((params->GetOptions() & Qxm_ctrls::dcoInAction) != 0) {
        ++FAppData->DragSources[source];
        FAppData->DragObjects.push_back(params);
        return;
    }
    const auto entry = FAppData->DragSources.find(source);
    if (entry != FAppData->DragSources.end() && --entry->second <= 0)
        FAppData->DragSources.erase(entry);
    if (!FAppData->DragObjects.empty())
        FAppData->DragObjects.pop_back();
}

void TQV5App::HandleFocusObject(Platform::TMessage& message)
{
    auto* controller = reinterpret_cast<TQXMEditControllerBase*>(message.WParam);
    auto* object = reinterpret_cast<Bo_ns::IBlockObject*>(message.LParam);
    if (FGUIClient.OnControllerSelection && FAppData) {
        if (object != FAppData->LastFocusedObject) {
            FAppData->LastFocusedObject = object;
            Bo_ns::IBlockObject* treeObject = GetTreeSelection(false);
            if (treeObject && treeObject != FAppData->LastTreeObject) {
                FAppData->LastTreeObject = treeObject;
                TFittingNotice notice;
                (void)DispatchMsg(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, 0,
                                  reinterpret_cast<Platform::LPARAM>(&notice));
            }
        }
        FLastFocusController = controller;
        const bool handled = FGUIClient.OnControllerSelection(controller, object, 0);
        if (object && !handled) {
            auto* named = dynamic_cast<Bo_ns::IQXMEditObject*>(object);
            Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelDebug,
                                   NoCenterProcessingText,
                                   named ? named->GetName() : Platform::UString(),
                                   controller ? controller->GetCaption() : Platform::UString());
        }
    }
    message.Result = DispatchMsg(message.Msg, message.WParam, message.LParam) ? 1 : 0;
}

// --- Project change control ---

Platform::LRESULT TQV5App::HandleProjectChange(std::int32_t code)
{
    if (code == ChangeNotice5 || code == ChangeNotice6)
        return ChangeDone;
    if (code == ChangeBegin) {
        const bool outermost = FAppData && FAppData->ProjectChangeNesting++ == 0;
        if (!outermost)
            return ChangeDone;
        BeginProjectChange();
    } else if (code == ChangeEnd) {
        if (FAppData && FAppData->ProjectChangeNesting > 0)
            --FAppData->ProjectChangeNesting;
        const bool outermost = FAppData && FAppData->ProjectChangeNesting == 0;
        if (!outermost)
            return ChangeDone;
        EndProjectChange();
    }
    Platform::LRESULT answer = ChangeUnhandled;
    if (FGUIClient.OnProjectChangeControl)
        answer = FGUIClient.OnProjectChangeControl(code);
    const bool forwarded = DispatchMsg(Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                       static_cast<Platform::WPARAM>(code), 0);
    if (forwarded && answer == ChangeUnhandled)
        answer = ChangeDone;
    return answer;
}

void TQV5App::BeginProjectChange()
{
    if (!FRestoreTreeSelection || !FTreeController)
        return;
    const std::int32_t index = FTreeController->GetSelectedIndex();
    const bool kept =
        index >= 0
        && FTreeController->GetElementUID(static_cast<std::uint32_t>(index), FAppData->KeptUID);
    if (!kept)
        (void)FAppData->KeptUID.FromText(KeptUIDWithoutSelection);
}

void TQV5App::EndProjectChange()
{
    InstallItemRegisterCallback();
    if (!FTreeController)
        return;
    FTreeController->UpdateObjectsList();
    if (FRestoreTreeSelection)
        (void)FTreeController->SelectElementByUID(FAppData->KeptUID);
}

void TQV5App::InstallItemRegisterCallback()
{
    if (Bo_ns::TItemRegister* items = Qvd_ns::TQVAppBase::GetItemRegister())
        items->SetChangeCallback(
            Bo_ns::TItemRegisterChangeEvent::Bind<TQV5App, &TQV5App::OnItemRegisterChange>(this));
}

void TQV5App::OnProjectManagerState(Qvd_ns::IQVProjectManager* /*manager*/, std::int32_t state)
{
    const std::int32_t code = ChangeCodeOfState(state);
    if (code == 0)
        return;
    const Platform::LRESULT answer =
        Platform::SendMessage(GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                              static_cast<Platform::WPARAM>(code), 0);
    if (answer != ChangeDone)
        Qxminfo_ns::LogMessage(Qxminfo_ns::LogMessageGenerator | Qxminfo_ns::LogLevelError,
                               ChangeFailedText, code, static_cast<std::int32_t>(answer));
}

// --- Adoption ---

void TQV5App::AdoptController(TQXMEditControllerBase* controller)
{
    if (!controller)
        return;
    if (FTreeController) {
        (void)Platform::SendMessage(TreeWindow(), Qxm_ctrls::QXM_WM_EC_CREATED,
                                    AnnouncementParam(controller), 0);
    } else if (controller->GetControllerTypeID() == Qvlogic_ns::ECID_CtrlQVProjectTree) {
        FTreeController = controller;
        for (TQXMEditControllerBase* adopted : FAdopted)
            (void)Platform::SendMessage(TreeWindow(), Qxm_ctrls::QXM_WM_EC_CREATED,
                                        AnnouncementParam(adopted), 0);
        if (FRootController) {
            Qxm_ctrls::TQXMECActionSet actions = FTreeRefreshActions;
            actions.Include(ActionTreeSelect);
            FRootController->LinkToMaster(
                controller, true, Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction, actions);
        }
    }
    FAdopted.insert(controller);
    LinkRootToController(controller);
}

void TQV5App::LinkRootToController(TQXMEditControllerBase* controller)
{
    if (!FRootController || controller == FRootController.get())
        return;
    const std::uint32_t typeID = controller->GetControllerTypeID();
    if (typeID == Qvlogic_ns::ECID_EditControllerObjGroups)
        FRootController->LinkToMaster(controller, true, Qxm_ctrls::surDoneAction,
                                      {ActionTagGroups});
    if (controller->HasActionTag(ActionDelete) || controller->HasActionTag(ActionRemove))
        FRootController->LinkToMaster(controller, true,
                                      Qxm_ctrls::surBeginAction | Qxm_ctrls::surDoneAction,
                                      {ActionDelete, ActionRemove});
    if (typeID == Qvlogic_ns::ECID_CtrlKeyFunctionTree)
        FRootController->LinkToMaster(controller, true, Qxm_ctrls::surBeginAction,
                                      {ActionReimport});
}

void TQV5App::ForgetController(TQXMEditControllerBase* controller)
{
    if (!controller)
        return;
    FAdopted.erase(controller);
    if (controller == FTreeController)
        FTreeController = nullptr;
}

// --- The root controller's action states ---

void TQV5App::OnRootActionState(TQXMEditControllerBase* sender,
                                Qxm_ctrls::TQXMECActionState state,
                                Qxm_ctrls::TQXMEditControllerAction actionID)
{
    using Qxm_ctrls::eatActionDone;
    using Qxm_ctrls::eatActionEnter;
    if (!sender)
        return;
    const std::uint32_t typeID = sender->GetControllerTypeID();
    if (actionID == ActionDelete && (state == eatActionEnter || state == eatActionDone)) {
        const std::vector<TQXMEditControllerBase*> adopted(FAdopted.begin(), FAdopted.end());
        for (TQXMEditControllerBase* controller : adopted) {
            if (controller == sender || FAdopted.count(controller) == 0)
                continue;
            TQXMEditControllerBase::ForwardActionState(controller, sender, sender, actionID, state,
                                                       nullptr);
        }
    }
    if (actionID == ActionTagGroups && state == eatActionDone) {
        for (TQXMEditControllerBase* controller : FAdopted) {
            if (controller != sender
                && controller->GetControllerMode() == TQXMControllerMode::cmEdit
                && controller->GetVisualizer())
                controller->RefreshObjectGUI(false);
        }
    }
    if (typeID == Qvlogic_ns::ECID_CtrlQVProjectTree && state == eatActionEnter
        && FTreeRefreshActions.Contains(actionID) && FGUIClient.OnDevicesChange) {
        FGUIClient.OnDevicesChange();
        return;
    }
    if (typeID == Qvlogic_ns::ECID_CtrlKeyFunctionTree && actionID == ActionReimport
        && state == eatActionEnter) {
        if (FMainForm)
            (void)Platform::SendMessage(FMainForm->GetMessageHandle(),
                                        Qvd_ns::QXM_WM_QVMAIN_REIMPORT_HWDB, 0, 0);
        return;
    }
    if (typeID == Qvlogic_ns::ECID_EditControllerOutputFct && actionID == ActionRemove
        && (state == eatActionEnter || state == eatActionDone))
        (void)Platform::SendMessage(GetHandle(), Qvd_ns::QXM_WM_QV5APP_OUTPUT_FCT_CHANGED,
                                    static_cast<Platform::WPARAM>(state), 0);
    if (FGUIClient.OnControllerAction)
        FGUIClient.OnControllerAction(sender, state, actionID);
}

}  // namespace Quorvel_ns
