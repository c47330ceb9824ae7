/*
 * Keeps the main window's panes, tool windows, tab captions and status bar in step with the active
 * project. A project change comes in two halves: PreProjectChange takes the outgoing project away
 * from the windows while it still exists, ProjectChange hands them the new one, and
 * FInProjectChange is set in between. ProjectChange also binds OnUndoStep to the new project's
 * undo manager, and from then on its notices drive the undo action, the modified mark and the
 * controllers. Independently of that, the tool tabs show element counts that their panes report by
 * message; FToolTabs and FToolTabsRegistered hold that state. OnOptionsChanged carries the
 * settings into the timer, the backups, the renderer and the views.
 */
#include "QVMain.h"
#include "ToolWindows.h"

#include <Components/Controls/Progress/ProgressDlg.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <Components/QXMObjectEditor/Core/Controller/EditController.h>
#include <Components/QXMQVControls/LogicFrm/QXMLogicFrame.h>
#include <Platform/Text/Format.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Core/EditClipboardIntf.h>
#include <QXMData/HWInfo/HWInfoDBIntf.h>
#include <QXMData/Properties/PropertyData.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/ObjectTagManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMData/Undo/UndoStep.h>
#include <QXMInstaller/Services/QXMServiceOpenGL.h>
#include <QXMQVData/Keys/KeyFunctions.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Manager/QVAppBase.h>
#include <QXMQVData/Manager/QVProjectManagerIntf.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVData/ProjectData/DocuData.h>
#include <QXMQVLogic/Views/EditControllerSearch.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Panes/ClipBoardFrm.h>
#include <Quorvel/Panes/HistoryFrm.h>
#include <Quorvel/Panes/NavigatorFrm.h>
#include <Quorvel/Panes/SearchFrm.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Quorvel/Panes/TreeFrm.h>
#include <Quorvel/Printing/ProjStatsForm.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>
#include <Quorvel/Viewers/LogicForm.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>
#include <Quorvel/Viewers/SourcePickers.h>
#include <Quorvel/Viewers/ValidationForm.h>
#include <Quorvel/Viewers/XMLViewFrm.h>

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace Quorvel_ns {

namespace {

// The codes QV5App_OnProjectChangeControl understands; shutdown sends the first of them without
// ever sending the end.
constexpr std::int32_t ProjectChangeBegin = 1;
constexpr std::int32_t ProjectChangeCancel = 2;
constexpr std::int32_t ProjectChangeEnd = 3;
constexpr Platform::LRESULT ProjectChangeDone = 50;
constexpr Platform::LRESULT ProjectChangeCancelled = 103;
constexpr Platform::LRESULT ProjectChangeUnknown = 102;
constexpr int MinutesToMs = 60000;
// The highest count written as a number on a tab: 99 is still shown, 100 becomes the infinity
// sign.
constexpr std::uint32_t CountLimit = 99;
constexpr std::int32_t ProgressRange = 1000;
/// The undo manager's notice without a name of its own: a step began.
constexpr std::uint16_t UndoStepOpened = 0;

/// The integer setting of the name; the fallback when the settings lack it.
std::int32_t Setting(Qvd_ns::IQVConfig* config, Platform::UStringView name, std::int32_t fallback)
{
    Bo_ns::TQXMPropertyManager* properties = config ? config->GetConfigObject() : nullptr;
    Bo_ns::TQXMPropertyData value;
    // The order of the two tests matters: without a config the manager is null, and the short
    // circuit keeps the lookup from being called through it. The value is read only after the
    // lookup has reported success.
    if (!properties || !properties->GetPropertyValue(name, value))
        return fallback;
    return value.AsInt();
}

// Gives an empty string when there is no config or no property manager, so callers need no test of
// their own.
Platform::UString TextSetting(Qvd_ns::IQVConfig* config, Platform::UStringView name)
{
    Bo_ns::TQXMPropertyManager* properties = config ? config->GetConfigObject() : nullptr;
    return properties ? properties->GetPropertyText(name, nullptr, u"") : Platform::UString();
}

/// The process-wide history window the main window keeps in step with the active project.
THistoryFrm* HistoryWindow()
{
    // A cast of a null pointer stays null, so a missing window and one of another class look the
    // same to the caller, and one test covers both.
    return dynamic_cast<THistoryFrm*>(FindToolWindow(u"THistoryFrm"));
}

TLogicIDsViewFrm* LogicIDsWindow()
{
    return dynamic_cast<TLogicIDsViewFrm*>(FindToolWindow(u"TLogicIDsViewFrm"));
}

// A class name without a window is passed over, so callers may list windows that were never
// opened. Closing a widget hides it; it is deleted only if it has the delete-on-close attribute.
void CloseToolWindow(Platform::UStringView className)
{
    if (QWidget* window = FindToolWindow(className))
        window->close();
}

}  // namespace

// Follows the chain from project to documentation data, tag manager, group list and block object.
// A null at one link makes the links after it null too, so a project without documentation data
// gives null, which SetPaneContexts passes on as "no context".
Bo_ns::IBlockObject* TQVMainForm::DocumentationContext(Qvd_ns::IQVProject* project)
{
    // The tag controller lists the groups of the project's documentation data.
    Qvd_ns::IDocuData* documentation = project ? project->GetDocuData() : nullptr;
    Bo_ns::IObjectTagManager* tags = documentation ? documentation->GetTagManager() : nullptr;
    Bo_ns::IBOBaseVector* groups = tags ? tags->GetGroups() : nullptr;
    return groups ? groups->GetBlockObject() : nullptr;
}

// With always false, a pane whose context is already the wanted object is left alone.
// ProjectChange passes true, so the contexts are set again even if the pointers compare equal. A
// null project gives null for both panes.
void TQVMainForm::SetPaneContexts(Qvd_ns::IQVProject* project, bool always)
{
    Bo_ns::IBlockObject* root = project ? project->AsQVO()->AsBO() : nullptr;
    if (auto* search = dynamic_cast<TSearchFrm*>(SearchFrm.data())) {
        if (always || search->GetController()->GetContext() != root)
            search->SetContext(root);
    }
    if (auto* documentation = dynamic_cast<TTagEditFrm*>(DocumentationFrm.data())) {
        Bo_ns::IBlockObject* tags = DocumentationContext(project);
        if (always || documentation->GetController().GetContext() != tags)
            documentation->GetController().SetContext(tags, true, nullptr);
    }
}

// Runs in both halves of a project change, so a selection made before the change or between the
// halves does not stay.
void TQVMainForm::ClearPaneSelections()
{
    if (auto* navigator = dynamic_cast<TNavigatorFrm*>(NavigatorFrm.data()))
        (void)navigator->CenterObject(nullptr, 0);
    if (auto* documentation = dynamic_cast<TTagEditFrm*>(DocumentationFrm.data()))
        (void)documentation->SetObjects(nullptr, nullptr);
}

// Begin and end do their work and answer 50; cancel answers 103 and changes nothing in the window;
// other codes get 102. The fitting bars are updated last in both working cases, once the panes
// have let go of the old project or taken the new one.
Platform::LRESULT TQVMainForm::QV5App_OnProjectChangeControl(std::int32_t code)
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::QV5App_OnProjectChangeControl");
    switch (code) {
    case ProjectChangeBegin:
        PreProjectChange();
        profile.Checkpoint(u"PreProjectChange()");
        UpdateFittingBars(true);
        profile.Checkpoint(u"UpdateFittingBars(true)");
        return ProjectChangeDone;
    case ProjectChangeEnd:
        ProjectChange();
        profile.Checkpoint(u"ProjectChange()");
        UpdateFittingBars(true);
        profile.Checkpoint(u"UpdateFittingBars(true)");
        return ProjectChangeDone;
    case ProjectChangeCancel:
        return ProjectChangeCancelled;
    default:
        return ProjectChangeUnknown;
    }
}

void TQVMainForm::DevicesChange()
{
    // The frame is told that it is about to be left, but its answer is not used: a refusal does
    // not stop the change.
    if (ActiveFrame)
        (void)ActiveFrame->CanLeave();
    if (Qvd_ns::IQVProject* project = ActiveProject()) {
        // The record lives to the end of this block and so spans the ShowFrame call.
        Qxmutil_ns::TQXMExceptionStruct record(
            "Quorvel/QVMain", "TQVMainForm::DevicesChange", 1411,
            "ShowFrame(&FQV5App->AsQVBase().GetActiveProject()->AsQVO().AsBO())");
        (void)ShowFrame(project->AsQVO()->AsBO());
    }
    // The views go only after the window has moved on to the project's own frame.
    FreeViews(true);
    DeinitNoneControllerGUIControls();
}

// The steps here only let go; ProjectChange fills the same places again. Each pane or tool window
// is looked up and tested first, since it may not exist. A new window that keeps a pointer into
// the project needs a step here as well as one in ProjectChange.
void TQVMainForm::PreProjectChange()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::PreProjectChange");
    // Set before the first step, so that code reached from the steps below already sees the change
    // in progress.
    FInProjectChange = true;
    FreeViews(false);
    profile.Checkpoint(u"FreeViews(false)");
    DeinitNoneControllerGUIControls();
    profile.Checkpoint(u"DeinitNoneControllerGUIControls()");
    // The catalogue resolved its members in the project that goes.
    Keyfunctions_ns::ClearKeyFunctionsConfig();
    profile.Checkpoint(u"ClearKeyFunctionsConfig()");
    // The clipboard is emptied, not just detached, so that nothing copied from the old project is
    // left to paste into the next one.
    if (FQV5App) {
        if (Bo_ns::IQXMEditClipboard* clipboard = FQV5App->GetEditClipboard())
            clipboard->Clear();
    }
    profile.Checkpoint(u"QV5App->GetClipBoard().Clear()");
    if (THistoryFrm* history = HistoryWindow())
        history->SetProject(nullptr);
    profile.Checkpoint(u"HistoryFrm->SetProject(NULL)");
    if (LogicFrm)
        LogicFrm->close();
    profile.Checkpoint(u"this->LogicFrm->Close()");
    // For the search and documentation panes this amounts to SetPaneContexts(nullptr, true), done
    // one pane at a time with a checkpoint after each.
    if (auto* search = dynamic_cast<TSearchFrm*>(SearchFrm.data()))
        search->SetContext(nullptr);
    profile.Checkpoint(u"SearchFrm->SetContext(NULL)");
    if (auto* documentation = dynamic_cast<TTagEditFrm*>(DocumentationFrm.data()))
        documentation->GetController().SetContext(nullptr, true, nullptr);
    profile.Checkpoint(u"TagEditFrm->EditController.SetContext(NULL, true)");
    ClearPaneSelections();
    // No frame is shown between the announcement and the end of the change, and the tree
    // keeps no pointer into the project that goes.
    if (auto* tree = dynamic_cast<TTreeFrm*>(TreeFrame.data()))
        tree->SetProject(true);
    profile.Checkpoint(u"TreeFrame->ProjectChange(true)");
    if (auto* clipboard = dynamic_cast<TClipBoardFrm*>(ClipBoardFrm.data()))
        clipboard->ProjectChanged(nullptr);
    if (ValidationForm)
        ValidationForm->SetProject(nullptr);
    // The view's object goes with the project; a refresh meanwhile shows nothing.
    if (XMLViewFrm)
        XMLViewFrm->Object = nullptr;
    if (TLogicIDsViewFrm* ids = LogicIDsWindow()) {
        // The pointer is dropped before the window closes, so whatever runs during the close finds
        // null and not the outgoing project. The statistics window below follows the same order.
        ids->Project = nullptr;
        ids->close();
    }
    if (auto* stats = dynamic_cast<TTickStatsFrm*>(FindToolWindow(u"TTickStatsFrm"))) {
        stats->SetProject(nullptr);
        stats->close();
    }
    // This one checkpoint stands for all steps since the tree's: the clipboard pane, the
    // validation form, the XML view, the ID view and the statistics window.
    profile.Checkpoint(u"ValidationForm->SetProject(NULL)");
    DeviceTopicLabel->clear();
    ActnHWDBClearImgCacheExecute();
    profile.Checkpoint(u"ActnHWDBClearImgCacheExecute(NULL)");
}

// Also works when no project is active: the name in the title may be empty, the windows are given
// null, and the undo action reads "not available".
void TQVMainForm::ProjectChange()
{
    Qxminfo_ns::TFunctionProf profile(u"TQVMainForm::ProjectChange");
    // Cleared before the windows get the new project, so their reactions to it run as they do
    // outside a change.
    FInProjectChange = false;
    Qvd_ns::IQVProjectManager* manager = FQV5App ? FQV5App->GetProjManager() : nullptr;
    const Platform::UString name = manager ? manager->GetProjectName() : Platform::UString();
    setWindowTitle(PlatformQt::ToQString(
        Platform::Format(u"%s - %s", Platform::UString(Qxmutil_ns::ProgramTitle), name)));
    InitNoneControllerGUIControls();
    Qvd_ns::IQVProject* project = ActiveProject();
    if (THistoryFrm* history = HistoryWindow())
        history->SetProject(project);
    // The logic view takes the project's logic-monitor data while its set list is idle.
    if (auto* logic = dynamic_cast<TLogicFrm*>(LogicFrm.data()))
        logic->ProjectChanged();
    if (ValidationForm)
        ValidationForm->SetProject(project);
    // Only the pointer is set. The window was closed in the first half and is not opened again
    // here; the same goes for the statistics window.
    if (TLogicIDsViewFrm* ids = LogicIDsWindow())
        ids->Project = project;
    if (auto* stats = dynamic_cast<TTickStatsFrm*>(FindToolWindow(u"TTickStatsFrm")))
        stats->SetProject(project);
    SetPaneContexts(project, true);
    // PreProjectChange has freed the views already; this second pass takes those that came up
    // between the two halves.
    FreeViews(false);
    if (auto* clipboard = dynamic_cast<TClipBoardFrm*>(ClipBoardFrm.data()))
        clipboard->ProjectChanged(project);
    // The flag is true when there is no project, the same value PreProjectChange passes while the
    // old one goes.
    if (auto* tree = dynamic_cast<TTreeFrm*>(TreeFrame.data()))
        tree->SetProject(project == nullptr);
    ClearPaneSelections();
    // The callback sits on the project's own undo manager, so it has to be bound anew after each
    // change. It points to this window, which must therefore outlive the notices.
    Bo_ns::IUndoManager* undo = project ? project->GetUndoManager() : nullptr;
    if (undo)
        undo->SetCallback(Bo_ns::TUndoNotify::Bind<TQVMainForm, &TQVMainForm::OnUndoStep>(this));
    // Until the new project's history tells, the action offers what that history holds: the
    // design caption, enabled, would offer a step that is not there.
    ShowUndoStep(undo, u"");
    UpdateStatus();
}

// The notices fall into three groups. A step that opened, completed, was undone or cleared
// refreshes the undo action and the navigator; a failed undo shows a message; the start of an undo
// or rollback detaches the windows before the data changes beneath them. Afterwards the
// controllers are told, with the manager's pointer and the kind as the two message parameters.
void TQVMainForm::OnUndoStep(Bo_ns::IUndoManager* manager,
                             Platform::UStringView text,
                             std::uint16_t kind)
{
    switch (kind) {
    case UndoStepOpened:
    case Bo_ns::unStepCompleted:
    case Bo_ns::unUndoFinished:
    case Bo_ns::unCleared: {
        // Counterpart of the detaching at unUndoBegins. The failed case makes the same call, so
        // the pair is completed whichever way the undo ends.
        if (kind == Bo_ns::unUndoFinished)
            InitNoneControllerGUIControls();
        // Of the notices handled here, only a completed step marks the project as modified;
        // opening, undoing and clearing do not.
        if (kind == Bo_ns::unStepCompleted && FQV5App && FQV5App->GetProjManager()) {
            FQV5App->GetProjManager()->SetModified();
            // Not every edit reports its objects to the application (adding a device through
            // the project manager does not), so the status follows the step itself.
            UpdateStatus();
        }
        ShowUndoStep(manager, text);
        if (auto* navigator = dynamic_cast<TNavigatorFrm*>(NavigatorFrm.data()))
            navigator->Refresh();
        break;
    }
    case Bo_ns::unUndoFailed:
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageText(
                0x20020000,
                Platform::Format(u"Undo operation failed for:\n%s", Platform::UString(text)), u"O");
        InitNoneControllerGUIControls();
        break;
    // The logic frame and the fitting report may show objects that the undo is about to change or
    // remove, so they must let go before it starts.
    case Bo_ns::unUndoBegins:
    case Bo_ns::unRollbackBegins:
        DeinitNoneControllerGUIControls();
        break;
    // Kinds without a case of their own change nothing in this window, but they still reach the
    // controllers below.
    default:
        break;
    }
    // The tree and the controllers that follow the project hear of every step but the opening.
    if (kind != UndoStepOpened && FQV5App)
        FQV5App->NotifyControllers(reinterpret_cast<Platform::WPARAM>(manager), kind);
}

// The manager's last step decides between the two states. If that step's text is "Add device", the
// action reads "Undo: Add device" and is enabled; with no step, or no manager, it reads "Undo:
// (not available)" and is disabled.
void TQVMainForm::ShowUndoStep(Bo_ns::IUndoManager* manager, Platform::UStringView text)
{
    Platform::Ui::TAction* undo = FindAction(u"ActnUndo");
    if (Bo_ns::IUndoStep* step = manager ? manager->GetLastStep() : nullptr) {
        // The notice's own text names the event; the caption names what would be undone.
        auto* recorded = dynamic_cast<Bo_ns::TUndoStep*>(step);
        undo->SetShortCut(static_cast<Platform::Ui::TShortCut>(Platform::Ui::scCtrl | u'Z'));
        // A step that is not a TUndoStep has no Text to read, so the caller's text stands in.
        undo->SetCaption(Platform::UString(u"Undo: ")
                         + (recorded ? recorded->Text : Platform::UString(text)));
        undo->SetEnabled(true);
    } else {
        undo->SetCaption(u"Undo: (not available)");
        undo->SetEnabled(false);
    }
}

// Each window is looked after only when it exists. The ID view's and the statistics window's
// project need their windows' own operations; they join here with those windows.
void TQVMainForm::DeinitNoneControllerGUIControls()
{
    if (Qxmlogicfrm::TQXMLogicFrame* logic = SourcePickers().Logic)
        logic->Detach();
    // The report's frame gives up its object first; the loop below then closes the window around
    // it.
    if (auto* report = dynamic_cast<TFittingForm*>(FindToolWindow(u"TFittingForm")))
        report->GetFrame()->SetObject(nullptr);
    for (const char16_t* className : {u"TQXMAudioSources", u"TQXMPotSourceFrm", u"TFittingForm"})
        CloseToolWindow(className);
}

// Despite the pairing with DeinitNoneControllerGUIControls, this reopens nothing: it closes the
// source windows so that none stays open with contents from before the change. It adds
// TQXMLogicSources, which the other method only detaches, and leaves out TFittingForm, which the
// other method closes.
void TQVMainForm::InitNoneControllerGUIControls()
{
    for (const char16_t* className :
         {u"TQXMLogicSources", u"TQXMAudioSources", u"TQXMPotSourceFrm"})
        CloseToolWindow(className);
}

void TQVMainForm::UpdateStatus()
{
    Qvd_ns::IQVProjectManager* manager = FQV5App ? FQV5App->GetProjManager() : nullptr;
    StatusPanels[0]->setText(manager && manager->IsModified() ? QStringLiteral("Project modified")
                                                              : QString());
    Bo_ns::IHWInfoDB* database = FQV5App ? FQV5App->GetHWInfoDB() : nullptr;
    bool newer = false;
    if (database) {
        const std::uint32_t newest = database->GetNewestDataSet();
        // Zero stands for no known data set and gives no notice. Otherwise a mere difference
        // counts: newest 12 with active 10 shows the text, 12 with 12 leaves the panel empty.
        newer = newest != 0 && newest != database->GetActiveDataSetID();
    }
    StatusPanels[1]->setText(newer ? QStringLiteral("Updated hardware info available") : QString());
}

// Without a progress dialog nothing happens at all, and the transfer actions stay as they are.
// Otherwise both are disabled, so that no second transfer is started from them while one is shown.
void TQVMainForm::ShowProgress(const Platform::UString& text, bool withRange)
{
    if (!ProgressDlg)
        return;
    ProgressDlg->Start(text, false, false, false, false, 0);
    ProgressDlg->Progress(withRange ? ProgressRange : 0, 0);
    for (const char16_t* name : {u"TransferLoadToDevice", u"TransferLoadFromDevice"}) {
        if (Platform::Ui::TAction* action = FindAction(name))
            action->SetEnabled(false);
    }
}

// Unlike ShowProgress, this does not stop at a missing dialog: the actions must come back even if
// the dialog went away in the meantime.
void TQVMainForm::HideProgress()
{
    if (ProgressDlg)
        ProgressDlg->Stop();
    // Until the action list updates itself, the end of the progress gives the transfers back.
    for (const char16_t* name : {u"TransferLoadToDevice", u"TransferLoadFromDevice"}) {
        if (Platform::Ui::TAction* action = FindAction(name))
            action->SetEnabled(true);
    }
}

void TQVMainForm::OnProgress(bool show, bool withRange, const Platform::UString& text)
{
    if (show)
        ShowProgress(text, withRange);
    else
        HideProgress();
}

// Switches the counting on the tool tabs on or off. It collects each page's pane, so the panes
// must already sit in their pages when it is switched on, and must still exist when it is switched
// off. After the loop, a non-zero Handle marks a pane that accepted the notification; the other
// methods rely on that meaning.
void TQVMainForm::RegisterToolTabs(bool on)
{
    if (!FQV5App || !FToolTabs)
        return;
    (void)FQV5App->SetMessageDispatching(Qxm_ctrls::QXM_WM_EC_DATA_CHANGED, GetMessageHandle(), on,
                                         false);
    // Set before the loop, because the messages sent there can set off a count: when switching
    // off, such a count must no longer reach the captions.
    FToolTabsRegistered = on;
    for (int index = 0; index < ToolWndPageCtrl->count(); ++index) {
        QWidget* page = ToolWndPageCtrl->widget(index);
        // The first pass creates the entry; later passes find it again with the caption it kept.
        TToolTabInfo& info = (*FToolTabs)[index];
        info.Page = page;
        auto* pane = page ? page->findChild<TBaseFrame*>() : nullptr;
        info.Handle = pane ? pane->Handle() : 0;
        // The page's own caption, taken once: a count shown when the counts start again is no
        // part of it. Each page starts from it; the counts come back with the update below.
        if (on && info.Caption.empty())
            info.Caption = PlatformQt::FromQString(ToolWndPageCtrl->tabText(index));
        ToolWndPageCtrl->setTabText(index, PlatformQt::ToQString(info.Caption));
        if (!info.Handle)
            continue;
        const Platform::LRESULT answer =
            Platform::SendMessage(info.Handle, Qxm_ctrls::QXM_WM_EC_SET_DATA_NOTIFY, on ? 1 : 0, 0);
        // An answer of zero means the pane takes no part in the counting. A pane that does is
        // activated even if its page is hidden, since its count has to stay current; this is why
        // ToolPageChanged does not deactivate such panes.
        if (answer == 0)
            info.Handle = 0;
        else if (on)
            (void)Platform::SendMessage(info.Handle, Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED, 0, 0);
    }
    if (on)
        UpdateToolTabCaptions();
}

void TQVMainForm::UpdateToolTabCaptions()
{
    // A count that arrives after the counts stopped leaves the page's own caption.
    if (!FToolTabs || !FToolTabsRegistered)
        return;
    for (auto& [index, info] : *FToolTabs) {
        if (!info.Handle)
            continue;
        // The pane fills in this local through the pointer in the message, so the message has to
        // be handled before SendMessage returns.
        Qvd_ns::TQVPaneQuery query;
        const Platform::LRESULT answer =
            Platform::SendMessage(info.Handle, Qvd_ns::QXM_WM_QVMAIN_PANE_QUERY,
                                  reinterpret_cast<Platform::WPARAM>(&query), 0);
        if (answer != 0 && query.Controller) {
            const auto count = static_cast<std::uint32_t>(
                query.Controller->GetElementCount(nullptr, false, false));
            ToolWndPageCtrl->setTabToolTip(index, PlatformQt::ToQString(query.Text));
            // With the caption "Search", 7 elements give "Search (7)", while 100 or more give
            // "Search" with the infinity sign in the brackets. The text is always built from the
            // stored caption, so counts do not pile up.
            const Platform::UString caption =
                count > CountLimit ? Platform::Format(u"%s (\u221E)", info.Caption)
                                   : Platform::Format(u"%s (%u)", info.Caption, count);
            ToolWndPageCtrl->setTabText(index, PlatformQt::ToQString(caption));
        } else {
            // A pane that no longer answers, or has no controller, loses its count and its handle.
            // Later updates skip it until RegisterToolTabs collects the handles again.
            ToolWndPageCtrl->setTabText(index, PlatformQt::ToQString(info.Caption));
            info.Handle = 0;
        }
    }
}

void TQVMainForm::ToolPageChanged(int index)
{
    // The page left hears of it first, then the page shown.
    const auto paneHandle = [this](int page) -> Platform::HWND {
        // QTabWidget gives null for an index out of range, so the -1 it reports when it has no
        // current page leads to handle 0 and no message.
        QWidget* widget = ToolWndPageCtrl->widget(page);
        auto* pane = widget ? widget->findChild<TBaseFrame*>() : nullptr;
        return pane ? pane->Handle() : 0;
    };
    if (FToolPageIndex >= 0 && FToolTabs) {
        const auto left = FToolTabs->find(FToolPageIndex);
        // A counted pane stays active behind another page; only the others are told that they were
        // left.
        const bool counted = left != FToolTabs->end() && left->second.Handle != 0;
        if (!counted) {
            if (const Platform::HWND handle = paneHandle(FToolPageIndex))
                (void)Platform::SendMessage(handle, Qvd_ns::QXM_WM_QVMAIN_PANE_DEACTIVATED, 0, 0);
        }
    }
    // Stored before the new pane is told, so that a further page change set off by that message
    // starts from the right page.
    FToolPageIndex = index;
    if (const Platform::HWND handle = paneHandle(index))
        (void)Platform::SendMessage(handle, Qvd_ns::QXM_WM_QVMAIN_PANE_ACTIVATED, 0, 0);
}

// The sender is null for the call at start-up and set for later changes; only the render service
// treats the two differently.
void TQVMainForm::OnOptionsChanged(QObject* sender)
{
    if (!FQV5App)
        return;
    Qvd_ns::IQVConfig* config = FQV5App->GetConfig();
    // The setting is in minutes and the timer in milliseconds: the fallback of 5 gives 300000.
    // Automatic saving itself is off unless the setting says otherwise.
    AutoSave->setInterval(Setting(config, u"AutoSaveInterval", 5) * MinutesToMs);
    if (Setting(config, u"AutoSave", 0) != 0)
        AutoSave->start();
    else
        AutoSave->stop();
    if (Qvd_ns::IQVProjectManager* manager = FQV5App->GetProjManager()) {
        (void)manager->SetBackupCount(
            static_cast<std::uint32_t>(Setting(config, u"BackupLevels", 0)));
        manager->SetBackupDir(TextSetting(config, u"BackupDir"));
    }
    UpdateRecentFilesMenu();
    // The audio- and logic-sources pickers take "HideUnlabeled" here once they are built.
    // At start the render service is not started for the setting: it takes the setting
    // itself when it starts.
    Qxmutil_ns::IQXMAppService* service =
        FQV5App->GetService(Qxmsvc_ogl::ClassID_TQXMServiceOpenGL, sender != nullptr);
    if (auto* render = dynamic_cast<Qxmsvc_ogl::IQXMServiceOpenGL*>(service)) {
        // The first argument of SetOptions names the bit to change, the second gives its new
        // value: the flag itself for software rendering, 0 to clear it.
        const bool software = Setting(config, u"RenderSoftware", 0) != 0;
        (void)render->SetOptions(Qxmsvc_ogl::OGL_OPTION_SOFTWARE,
                                 software ? Qxmsvc_ogl::OGL_OPTION_SOFTWARE : 0);
    }
    // Released through the pointer that was obtained, outside the cast above, so a service of
    // another class is given back too.
    if (service)
        (void)FQV5App->ReleaseService(service, Qxmsvc_ogl::ClassID_TQXMServiceOpenGL);
    // The search boxes and the search controller follow the settings.
    if (auto* search = dynamic_cast<TSearchFrm*>(SearchFrm.data()))
        search->ApplyOptions();
    // The open views are dropped and the frame for the current tree selection is shown again, so
    // that what is on screen is built with the new settings.
    FreeViews(false);
    (void)ShowFrame(FQV5App->GetTreeSelection(false));
}

}  // namespace Quorvel_ns
