/*
 * Handles what reaches the main form from outside: window messages, device broadcasts, selection
 * and controller events, and requests to the source pickers. WndProc offers a message to
 * AppOnMessage first, which consumes the link command, and switches over the rest. A link text
 * takes two steps: PostLinkMessage turns it into two numbers and posts them, and AppOnMessage acts
 * when they arrive. Several message parameters carry raw addresses, so sender and receiver have to
 * agree on the exact type behind them.
 */
#include "QVMain.h"

#include <Components/QXMObjectEditor/Core/Actions/ActionParams.h>
#include <Components/QXMObjectEditor/Core/Actions/EditCtrlDragObject.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/AudioFrm/QXMAudioFrm.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Components/QXMQVControls/PotFrm/QXMPotFrm.h>
#include <Platform/Text/Format.h>
#include <Platform/Text/StrToInt.h>
#include <PlatformQt/QtControlHandle.h>
#include <PlatformQt/QtText.h>
#include <QXMCSLib/UDPMsgV6.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Ids/AudioIDIntf.h>
#include <QXMQVData/Ids/LogicIDIntf.h>
#include <QXMQVData/Ids/PotID.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Factory/ControllerIds.h>
#include <QXMQVLogic/Logic/DraggedIDs.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMQVLogic/QVControls/PickerTarget.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Dialogs/ConfigDlg.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Panes/NavigatorFrm.h>
#include <Quorvel/Panes/SearchFrm.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/Viewers/SourceToolWindows.h>

#include <QLabel>

#include <algorithm>

namespace Quorvel_ns {

namespace {

/// The project tree's navigation action: its object is the tree's current object.
constexpr std::uint32_t NavigatedObjectAction = 106;
constexpr std::uint32_t ConfigDialogLink = 1;
/// The fitting notice's code that changes what the bars show.
constexpr std::int32_t FittingChangedCode = 4;
/// The device broadcasts a shown frame follows: the device's state, its levels and its
/// configuration changed.
constexpr std::uint32_t DeviceBroadcastIDs[] = {0xFE000003, 0xFE000004, 0xFE000008};
// OnControllerAction compares with these numbers. 105 counts only from the device edit controller,
// while 7 is taken from any sender.
constexpr Qxm_ctrls::TQXMEditControllerAction FreeViewsAction = 105;
constexpr Qxm_ctrls::TQXMEditControllerAction ProjectObjectsAction = 7;
constexpr Qxm_ctrls::TQXMECActionState ActionEnded = 2;
constexpr Qxm_ctrls::TQXMECActionState ActionUndone = 6;

/// The record the application's fitting notice points to.
struct TFittingNotice
{
    // WndProc casts a raw message parameter to this type, so the order and size of the fields have
    // to match the record the sender fills.
    const void* Sender;
    std::int32_t Code;
    std::int32_t Value;
};

// The parameter is the address of a zero-terminated UTF-16 text; zero gives an empty string
// instead of a read through null.
Platform::UString TextOf(Platform::WPARAM value)
{
    const auto* text = reinterpret_cast<const char16_t*>(value);
    return text ? Platform::UString(text) : Platform::UString();
}

// A field that is missing or does not parse counts as 0, so "x,5" means link 0 with option 5. The
// reset discards whatever a failed parse left in value.
std::int32_t LinkField(const std::vector<Platform::UStringView>& fields, std::size_t index)
{
    std::int32_t value = 0;
    if (index < fields.size() && !Platform::TryStrToInt(fields[index], value))
        value = 0;
    return value;
}

}  // namespace

// Result carries the answer back to the sender; a branch that does not set it leaves it as it
// came. The status update is passed on to DefWindowProc after it has been handled, as are messages
// the switch does not know.
void TQVMainForm::WndProc(Platform::TMessage& message)
{
    if (AppOnMessage(message))
        return;
    switch (message.Msg) {
    case Qvd_ns::QXM_WM_QVMAIN_UPDATE_STATUS:
        UpdateStatus();
        Platform::DefWindowProc(message);
        break;
    case Qvd_ns::QXM_WM_QVMAIN_EDIT_DIARY:
        EditProjectDiary();
        break;
    case Qvd_ns::QXM_WM_QVMAIN_CONNECT_DEVICE:
        message.Result = ConnectToDevice(TextOf(message.WParam)) ? 1 : 0;
        break;
    case Qvd_ns::QXM_WM_QVMAIN_MSG_LINK:
        if (message.WParam)
            PostLinkMessage(GetMessageHandle(), TextOf(message.WParam));
        break;
    case Qvd_ns::QXM_WM_QVMAIN_SHOW_NAVIGATED:
        if (Qvd_ns::IQXMAppNavigate* navigator = FQV5App ? FQV5App->GetNavigator() : nullptr) {
            Bo_ns::IBlockObject* object =
                navigator->GetNavigationObject(NavigatedObjectAction, false, false);
            UpdateFittingBars(true);
            (void)ShowFrame(object);
        }
        break;
    case Qvd_ns::QXM_WM_QVMAIN_PROJECT_CHANGE:
        // The reply is itself one of the request codes: Done for a begin or end that was carried
        // out, Refused for a request not listed here.
        switch (message.WParam) {
        case Qvd_ns::ProjectChangeRequestBegin:
            BeginProjectChange();
            message.Result = Qvd_ns::ProjectChangeRequestDone;
            break;
        case Qvd_ns::ProjectChangeRequestClearImages: {
            // The images go only while no view of the active data set holds one.
            Bo_ns::IHWInfoDB* database = FQV5App ? FQV5App->GetHWInfoDB() : nullptr;
            // No image is cleared at this point; the reply only tells the sender whether the data
            // set is ready. Without an application or a database the answer is a refusal.
            message.Result = database && database->IsActiveDataSetReady()
                                 ? Qvd_ns::ProjectChangeRequestDone
                                 : Qvd_ns::ProjectChangeRequestRefused;
            break;
        }
        case Qvd_ns::ProjectChangeRequestEnd:
            EndProjectChange();
            message.Result = Qvd_ns::ProjectChangeRequestDone;
            break;
        default:
            message.Result = Qvd_ns::ProjectChangeRequestRefused;
            break;
        }
        break;
    case Qvd_ns::QXM_WM_QVMAIN_REIMPORT_HWDB:
        // A result of 1 means that the dialog was found and its action called, not that the import
        // succeeded, since the value of Execute is dropped.
        message.Result = 0;
        if (auto* dialog = dynamic_cast<TConfigDlg*>(FindToolWindow(u"TConfigDlg"))) {
            (void)dialog->GetReImportAction().Execute();
            message.Result = 1;
        }
        break;
    case Qvd_ns::QXM_WM_QVMAIN_FRAME_CAPTION:
        // The address in wparam is only compared, not followed. A caption message from a frame
        // that is not the active one leaves the label as it is.
        if (ActiveFrame && reinterpret_cast<TBaseFrame*>(message.WParam) == ActiveFrame)
            DeviceTopicLabel->setText(PlatformQt::ToQString(ActiveFrame->GetCaption()));
        break;
    case Qxm_ctrls::QXM_WM_EC_DATA_CHANGED:
        UpdateToolTabCaptions();
        break;
    case Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED: {
        // The application hands the record in lparam; senders that keep to wparam are heard too.
        const auto* notice = reinterpret_cast<const TFittingNotice*>(
            message.WParam ? message.WParam : static_cast<Platform::WPARAM>(message.LParam));
        // With zero in both parameters the notice is null and is ignored, as is any code other
        // than 4.
        if (notice && notice->Code == FittingChangedCode)
            UpdateFittingBars(true);
        break;
    }
    default:
        Platform::DefWindowProc(message);
        break;
    }
}

// True tells WndProc to stop. Link 1 opens the configuration dialog with the option as its
// argument. Any other link, say 7 with option 2, is reported as "Unable to process LinkID(7),
// Option(2)" if there is a formatter.
bool TQVMainForm::AppOnMessage(Platform::TMessage& message)
{
    if (message.Msg != Qvd_ns::QXM_WM_QVMAIN_LINK_COMMAND)
        return false;
    // Posted, so the message dialog with the link has closed before a dialog opens here.
    const auto link = static_cast<std::uint32_t>(message.WParam);
    const auto option = static_cast<std::uint32_t>(message.LParam);
    if (link == ConfigDialogLink) {
        OpenConfigDialog(static_cast<int>(option));
    } else if (Qxminfo_ns::InfoFormatter) {
        (void)Qxminfo_ns::InfoFormatter->ShowMessageText(
            0, Platform::Format(u"Unable to process LinkID(%u), Option(%u)", link, option), u"");
    }
    message.Result = 0;
    return true;
}

// The log entry is written first and does not depend on InfoFormatter, so the cause is recorded
// even when no dialog can be shown. An exception that yields no message is logged as "Unknown
// exception".
void TQVMainForm::AppEventsException(std::exception_ptr exception)
{
    // The dialog's text names no cause; the log keeps it for whoever reads the report.
    Qxminfo_ns::LogMessage(Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError,
                           u"TQVMainForm::AppEventsException - %s",
                           Qxmutil_ns::ExceptionMessage(exception).value_or(u"Unknown exception"));
    if (Qxminfo_ns::InfoFormatter)
        (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_INTERNAL_ERROR, u"");
}

// The first field is the link and the second the option: "1,5" opens the configuration dialog with
// option 5 once the post arrives. Further fields are split off but not used.
void TQVMainForm::PostLinkMessage(Platform::HWND window, Platform::UStringView text)
{
    std::vector<Platform::UStringView> fields;
    std::size_t start = 0;
    // The test is <= so that a closing comma still yields its empty field: for "1," start becomes
    // 2, which equals the size. An empty text gives one empty field.
    while (start <= text.size()) {
        const std::size_t comma = text.find(u',', start);
        const std::size_t end = comma == Platform::UStringView::npos ? text.size() : comma;
        fields.push_back(text.substr(start, end - start));
        if (comma == Platform::UStringView::npos)
            break;
        start = comma + 1;
    }
    const std::int32_t link = LinkField(fields, 0);
    // Both numbers are widened through uint32 without sign extension. An option of -1 travels as
    // 4294967295, and the cast to int in AppOnMessage makes it -1 again.
    const std::int32_t option = LinkField(fields, 1);
    (void)Platform::PostMessage(window, Qvd_ns::QXM_WM_QVMAIN_LINK_COMMAND,
                                static_cast<Platform::WPARAM>(static_cast<std::uint32_t>(link)),
                                static_cast<Platform::LPARAM>(static_cast<std::uint32_t>(option)));
}

// SendMessage returns after the application has handled the message, so the Done that WndProc
// answers comes after that. EndProjectChange is the counterpart and sends 3 instead of 1; without
// an application neither does anything.
void TQVMainForm::BeginProjectChange()
{
    if (FQV5App)
        (void)Platform::SendMessage(FQV5App->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    1, 0);
}

void TQVMainForm::EndProjectChange()
{
    if (FQV5App)
        (void)Platform::SendMessage(FQV5App->GetHandle(), Qvd_ns::QXM_WM_QV5APP_PROJECT_CHANGE_CTRL,
                                    3, 0);
}

// The id is tested first, which spares the search through FFrames for other broadcasts. That
// search compares addresses only, so ActiveFrame is not touched until it is known to be in the
// map.
void TQVMainForm::OnDeviceBroadcast(const void*, Qxmcslib_ns::IUDPMsgV6* message)
{
    if (!message || !ActiveFrame)
        return;
    const std::uint32_t id = message->GetUDPID();
    if (std::find(std::begin(DeviceBroadcastIDs), std::end(DeviceBroadcastIDs), id)
        == std::end(DeviceBroadcastIDs))
        return;
    // A frame freed by a project change may still be the one last shown.
    const bool known = std::any_of(FFrames.begin(), FFrames.end(), [this](const auto& entry) {
        return entry.second == ActiveFrame;
    });
    if (known)
        ActiveFrame->OnDeviceMessage(message);
}

// The parameter is not read; the application is asked for the tree selection at the time of the
// call.
void TQVMainForm::ShowSelectedObject(Platform::WPARAM)
{
    if (FQV5App)
        (void)ShowFrame(FQV5App->GetTreeSelection(false));
}

// Both panes are told, but the return value comes from the navigator alone. If that pane is absent
// or of another type, the cast gives null and the answer is false.
bool TQVMainForm::OnSelectionChanged(Qxm_ctrls::TQXMEditControllerBase* controller,
                                     Bo_ns::IBlockObject* object,
                                     std::int32_t flags)
{
    bool handled = false;
    if (auto* navigator = dynamic_cast<TNavigatorFrm*>(NavigatorFrm.data()))
        handled = navigator->CenterObject(object, flags);
    if (auto* documentation = dynamic_cast<TTagEditFrm*>(DocumentationFrm.data()))
        (void)documentation->SetObjects(controller, object);
    return handled;
}

// wParam holds the controller and lParam the drag object. If either is null, or there is no
// application, the fitting test is skipped, but UpdateStatus still runs.
void TQVMainForm::QV5App_OnObjectsModified(Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::QV5App_OnObjectsModified");
    auto* controller = reinterpret_cast<Qxm_ctrls::IQXMEditController*>(wParam);
    auto* params = reinterpret_cast<Qxm_ctrls::TQXMEditCtrlDragObject*>(lParam);
    if (controller && params && FQV5App) {
        // The controller type goes into the upper 16 bits and the action into the lower: type 3
        // with action 106 gives 0x0003006A. The mask keeps a negative action ID from overwriting
        // the type.
        const std::uint32_t key = (controller->GetControllerTypeID() << 16)
                                  | (static_cast<std::uint32_t>(params->GetActionID()) & 0xFFFF);
        const bool fitting = FQV5App->IsDSPUpdateFittingAction(
            key, params->GetParamStr(Qxm_ctrls::ParamPropertyName));
        profile.Checkpoint(u"Success = QV5App->IsDSPUpdateFittingAction(QXM_ACTION_UID("
                           u"EC->GetControllerTypeID(), Params->ActionInfo.ActionID), Params)");
        if (fitting)
            UpdateFittingBars(true);
    }
    UpdateStatus();
    profile.Checkpoint(u"UpdateStatus()");
}

namespace {

// The sender has to store the address of the QObject itself, because reinterpret_cast does not
// adjust a pointer to another base class.
QObject* PickerLink(Platform::WPARAM wParam)
{
    return reinterpret_cast<QObject*>(wParam);
}

// The cast by way of void* is right only if lParam was made from a TId pointer; the address of
// another interface of the same object would be misread.
template <class TId>
TId* PickerValue(Platform::LPARAM lParam)
{
    return static_cast<TId*>(reinterpret_cast<void*>(lParam));
}

// The window is looked up at each request; the result is null while there is none or it has
// another type.
Qxmpotfrm::TQXMPotFrm* PotPicker()
{
    auto* window = dynamic_cast<TQXMPotSourceFrm*>(FindToolWindow(u"TQXMPotSourceFrm"));
    return window ? window->PotFrm : nullptr;
}

// The link edits ask with their link control and the value they show; a request without
// either lets the picker's destination go. True when the picker took a destination.
template <class TValue, class TFrame>
bool SetUpSourcePicker(TFrame* frame, Platform::WPARAM wParam, Platform::LPARAM lParam)
{
    if (!frame)
        return false;
    // A request with neither part detaches the picker and returns false, so the callers do not
    // open its window. With only one part the picker is still set up, and a null value then means
    // a null device as well.
    if (!wParam && !lParam) {
        frame->Detach();
        return false;
    }
    // Both settings are read again at each request and applied before SetupForDevice, so the setup
    // runs with the current ones.
    frame->SetAutoSelectNext(TSourceToolWindow::Setting(u"AutoSelectNext"));
    frame->SetHideUnlabeled(TSourceToolWindow::Setting(u"HideUnlabeled"));
    auto* value = PickerValue<TValue>(lParam);
    (void)frame->SetupForDevice(value ? value->GetOwnerDevice() : nullptr,
                                {PlatformQt::ToControlHandle(PickerLink(wParam))}, value);
    return true;
}

}  // namespace

// The setup stands left of && and so runs even when show is false. The window opens only if a
// destination was taken.
void TQVMainForm::SelectInLogicSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show)
{
    if (SetUpSourcePicker<Qvd_ns::ILogicID>(SourcePickers().Logic, wParam, lParam) && show)
        ShowToolWindow(u"TQXMLogicSources");
}

void TQVMainForm::SelectInAudioSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show)
{
    if (SetUpSourcePicker<Qvd_ns::IAudioID>(SourcePickers().Audio, wParam, lParam) && show)
        ShowToolWindow(u"TQXMAudioSources");
}

// Unlike the logic and audio requests, one without link and value does not lead to a Detach: Setup
// is called with the nulls, and show still opens the window.
void TQVMainForm::SelectInPotSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show)
{
    Qxmpotfrm::TQXMPotFrm* frame = PotPicker();
    if (!frame)
        return;
    frame->Setup({PlatformQt::ToControlHandle(PickerLink(wParam))},
                 PickerValue<Qvd_ns::IPotID>(lParam));
    if (show)
        ShowToolWindow(u"TQXMPotSourceFrm");
}

// object is the address of a TPickerRelease and kind selects the picker that is to let it go. Null
// is turned away first, because the pot branch dereferences the address. An unknown kind or an
// absent picker changes nothing.
void TQVMainForm::RefreshPicker(Platform::WPARAM object, Platform::LPARAM kind)
{
    const auto* pair = reinterpret_cast<const Qvlogic_ns::TPickerRelease*>(object);
    if (!pair)
        return;
    switch (kind) {
    case Qvlogic_ns::AudioPickerKind:
        if (Qxmaudiofrm::TQXMAudioFrm* frame = SourcePickers().Audio)
            (void)frame->ReleaseDestination(pair);
        break;
    case Qvlogic_ns::LogicPickerKind:
        if (Qxmlogicfrm::TQXMLogicFrame* frame = SourcePickers().Logic)
            (void)frame->ReleaseDestination(pair);
        break;
    case Qvlogic_ns::PotPickerKind:
        if (Qxmpotfrm::TQXMPotFrm* frame = PotPicker())
            (void)frame->Release(*pair);
        break;
    default:
        break;
    }
}

// Action 105 frees the views only when it has ended; in other states it falls through to the next
// test, which drops it because it is not 7. For action 7 an end empties the panes, while an undo
// gives the search its context back and leaves the navigator and documentation as they are.
void TQVMainForm::OnControllerAction(Qxm_ctrls::TQXMEditControllerBase* sender,
                                     Qxm_ctrls::TQXMECActionState state,
                                     Qxm_ctrls::TQXMEditControllerAction actionID)
{
    if (actionID == FreeViewsAction && state == ActionEnded && sender
        && sender->GetControllerTypeID() == Qvlogic_ns::ECID_EditControllerDevice) {
        FreeViews(false);
        return;
    }
    if (actionID != ProjectObjectsAction)
        return;
    auto* search = dynamic_cast<TSearchFrm*>(SearchFrm.data());
    if (state == ActionEnded) {
        DeinitNoneControllerGUIControls();
        if (auto* navigator = dynamic_cast<TNavigatorFrm*>(NavigatorFrm.data()))
            (void)navigator->CenterObject(nullptr, 0);
        if (auto* documentation = dynamic_cast<TTagEditFrm*>(DocumentationFrm.data()))
            (void)documentation->SetObjects(nullptr, nullptr);
        if (search)
            search->SetContext(nullptr);
    } else if (state == ActionUndone && search) {
        Qvd_ns::IQVProject* project = ActiveProject();
        // The search gets the active project as its context again, or null if none is active.
        search->SetContext(project ? project->AsQVO()->AsBO() : nullptr);
    }
}

}  // namespace Quorvel_ns
