/*
 * Wires the main window's view and tool actions to their handlers, decides which actions are
 * enabled, and carries the commands out. After BindViewActions has run, a click arrives in the
 * matching Execute method, while TBMainActionListUpdate sets the state that ActionAllowed works
 * out. The device commands act on the device selected in the tree, whereas the action rules and
 * the fitting bars take the application's selected device. What has to be put back on the way out,
 * such as an open undo step or a changed project word, is held by small local structs whose
 * destructors also run after an exception.
 */
#include "QVMain.h"

#include <Components/Controls/Dialogs/AboutDlg.h>
#include <Components/Controls/Gauge/CGauge.h>
#include <HWDB/XMLParser/Fitting/HWFitter.h>
#include <Platform/System/ProcessInfo.h>
#include <Platform/System/Shell.h>
#include <Platform/Text/Format.h>
#include <Platform/Ui/ColorValues.h>
#include <Platform/Ui/MessagePresenter.h>
#include <PlatformQt/QtText.h>
#include <QXMClientComponent/QXMCommunicationClient.h>
#include <QXMData/Properties/PropertyManager.h>
#include <QXMData/Undo/UndoManager.h>
#include <QXMQVData/Devices/BaseDeviceIntf.h>
#include <QXMQVData/Dsp/FittingProcessor.h>
#include <QXMQVData/Manager/QVProjectManager.h>
#include <QXMQVData/Manager/QVProjectMessages.h>
#include <QXMQVData/Objects/QVObjectIntf.h>
#include <QXMQVData/Project/QVProjectIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/App/InstallerIntf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Process/ProcessTools.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/BuildInfo.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Frames/Device/DeviceCommonGroup.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Panes/HistoryFrm.h>
#include <Quorvel/Panes/ProcessingFrm.h>
#include <Quorvel/Panes/SearchFrm.h>
#include <Quorvel/Printing/ProjStatsForm.h>
#include <Quorvel/Tools/FrameTester.h>
#include <Quorvel/Viewers/FittingTreeFrm.h>
#include <Quorvel/Viewers/GLProto_u.h>
#include <Quorvel/Viewers/LogicForm.h>
#include <Quorvel/Viewers/LogicIDsViewForm.h>
#include <Quorvel/Viewers/XMLViewFrm.h>

#include <QLabel>
#include <QLineEdit>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace Quorvel_ns {

using Platform::UString;
using Platform::Ui::TAction;
using Qvd_ns::IBaseDevice;

namespace {

/// The gauge of a fitting that failed or could not place the processing, and of a load.
constexpr Platform::Ui::TColor FittingFailedColor = 0x7171FF;
constexpr Platform::Ui::TColor DSPLoadColor = 0xFFBE9B;
constexpr std::int32_t FittingIncomplete = 3;
constexpr std::int32_t FullGauge = 100;
/// What the project is written as while the XML view reads it.
constexpr std::uint16_t XMLViewIOWord = 5;
/// The communication server's item in the support-file container.
constexpr std::uint32_t CommServerItem = 1;
/// The maintenance tool's item, the flags of its log line and the message that brings a
/// running one forward.
constexpr std::uint32_t MaintenanceItem = 12;
constexpr std::uint32_t MaintenanceLogFlags = 0x103;
constexpr Platform::UINT MaintenanceMessage = 0x7EA;
/// A shell start's answer above this means started.
constexpr std::intptr_t ShellStartedAbove = 32;

// Accepts null, so callers can go on with && device->... without a test of their own.
bool IsFamily(const IBaseDevice* device)
{
    return device && device->DeviceKind() == IBaseDevice::KindFamily;
}

/// The devices whose DSP fitting the report shows.
bool HasFittingReport(const IBaseDevice* device)
{
    if (!device)
        return false;
    const std::int32_t kind = device->DeviceKind();
    return kind == 2 || kind == 3 || kind == IBaseDevice::KindFamily;
}

}  // namespace

void TQVMainForm::BindViewActions()
{
    // Each name must belong to an existing action, since the answer of FindAction is used
    // directly. Actions start enabled here; of those bound below, FittingReportActn has a rule in
    // ActionAllowed and actnStartWizardMode an update handler of its own.
    const auto bind = [this](const char16_t* name, void (TQVMainForm::*handler)()) {
        TAction* action = FindAction(name);
        action->SetEnabled(true);
        action->OnExecute = [this, handler](TAction*) { (this->*handler)(); };
    };
    bind(u"actnStartWizardMode", &TQVMainForm::actnStartWizardModeExecute);
    FindAction(u"actnStartWizardMode")->OnUpdate = [this](TAction* action) {
        actnStartWizardModeUpdate(action);
    };
    bind(u"ShowXML", &TQVMainForm::ShowXMLExecute);
    bind(u"LogicWatches", &TQVMainForm::LogicWatchesExecute);
    bind(u"GLProtoAction", &TQVMainForm::GLProtoActionExecute);
    bind(u"ShowLogicIDs", &TQVMainForm::ShowLogicIDsExecute);
    bind(u"ActnStats", &TQVMainForm::ActnStatsExecute);
    bind(u"HelpAbout", &TQVMainForm::HelpAboutExecute);
    bind(u"ViewMaintenance", &TQVMainForm::ViewMaintenanceExecute);
    bind(u"FileExportDoubleLogics", &TQVMainForm::FileExportDoubleLogicsExecute);
    bind(u"ActnShowHistory", &TQVMainForm::ActnShowHistoryExecute);
    bind(u"ActnSearch", &TQVMainForm::ActnSearchExecute);
    bind(u"FittingReportActn", &TQVMainForm::FittingReportActnExecute);
    bind(u"CompressLogicSpace", &TQVMainForm::CompressLogicSpaceExecute);
    bind(u"ActnGraphViz", &TQVMainForm::ActnGraphVizExecute);
    bind(u"ActnUndo", &TQVMainForm::ActnUndoExecute);
    // The journal only keeps its place in the menu.
    bind(u"ActnUndoHistory", &TQVMainForm::ActnUndoHistoryExecute);
    bind(u"ShowLogicSources", &TQVMainForm::ShowLogicSourcesExecute);
    bind(u"ShowAudioSources", &TQVMainForm::ShowAudioSourcesExecute);
    bind(u"ShowPotSources", &TQVMainForm::ShowPotSourcesExecute);
    bind(u"ShowKeyFunctions", &TQVMainForm::ShowKeyFunctionsExecute);
    // Serves the whole list and finds rules by action name, so a renamed action loses its rule
    // without an error.
    TBMainActionList.OnUpdate = [this](TAction* action, bool& handled) {
        TBMainActionListUpdate(action, handled);
    };
}

// The return value tells whether a rule exists for the name, not whether the action may run. That
// answer goes into enabled, which stays untouched without a rule. A missing manager counts as
// unrestricted, a missing client as not transferring.
bool TQVMainForm::ActionAllowed(Platform::UStringView name, bool& enabled) const
{
    Qvd_ns::TQVProjectManager* manager = ProjectManager();
    const bool noSave = manager && manager->IsRestricted();
    IBaseDevice* device = FQV5App ? FQV5App->GetSelectedObjectDevice() : nullptr;
    const Qxmcc_ns::TQXMCommunicationClient* client = TransferClient();
    const bool transferring = client && client->GetTransferActive();
    const bool family = IsFamily(device);
    // Sending needs a finished hardware fitting, an unrestricted project and no transfer under
    // way. For a family device with a finished fitting, a running transfer turns off
    // TransferLoadToDevice and FileExportDevice, while ExportIDsActn stays on.
    const bool loadable = device && device->GetHWFittingState() == IBaseDevice::FittingDone
                          && !noSave && !transferring;
    const bool tft = device && device->GetTFTScheme() != nullptr;
    struct TRule
    {
        const char16_t* Name;
        bool Enabled;
    };
    // The size has to equal the number of rows: a spare element would carry a null Name into the
    // comparison below.
    const std::array<TRule, 13> rules = {{
        {u"FileNew", !noSave},
        {u"FileOpen", !noSave},
        {u"FileSave", !noSave},
        {u"FileSaveAs", !noSave},
        {u"FileSaveCopyAs", !noSave},
        {u"TransferLoadToDevice", loadable},
        {u"TransferLoadFromDevice", !noSave && family},
        {u"ExportIDsActn", family},
        {u"FileExportDevice", loadable && family},
        {u"FileReplaceDevice", family},
        {u"FileTFTExport", !noSave && tft},
        {u"FileTFTImport", !noSave && tft},
        {u"FittingReportActn", HasFittingReport(device)},
    }};
    for (const TRule& rule : rules) {
        if (name == rule.Name) {
            enabled = rule.Enabled;
            return true;
        }
    }
    return false;
}

// An action without a rule keeps its state, and handled stays as it came in.
void TQVMainForm::TBMainActionListUpdate(TAction* action, bool& handled)
{
    bool enabled = false;
    if (!action || !ActionAllowed(action->GetName(), enabled))
        return;
    action->SetEnabled(enabled);
    handled = true;
}

void TQVMainForm::actnStartWizardModeUpdate(TAction* action)
{
    IBaseDevice* device = TreeSelectedDevice();
    action->SetEnabled(IsFamily(device) && device->GetWizType() != 0);
}

// Repeats the update handler's test, since the selection can change between the last update and
// the click. Setting type 0 gives the device the value for which that handler switches the action
// off.
void TQVMainForm::actnStartWizardModeExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    if (!IsFamily(device) || device->GetWizType() == 0)
        return;
    BeginProjectChange();
    // Ends the project change on each way out, so BeginProjectChange keeps its counterpart even if
    // SetWizType throws.
    struct TEnd
    {
        TQVMainForm& Form;
        ~TEnd() { Form.EndProjectChange(); }
    } end{*this};
    (void)device->SetWizType(0);
}

// An incomplete fitting fills the gauge in the failed colour and shows the fitter's first message.
// Other unfinished states keep the gauge's value and the text as they are. A finished one clears
// the text, and goes on to the report window and the DSP load if refresh is set and the device is
// a family.
void TQVMainForm::UpdateFittingBars(bool refresh)
{
    ++FFittingBarsUpdates;
    IBaseDevice* device = FQV5App ? FQV5App->GetSelectedObjectDevice() : nullptr;
    // Set before the pane is looked up, so the resource panel follows the device even when the
    // processing pane is missing. IsFamily comes first because it also rules out a null device.
    if (PanelResources)
        PanelResources->setVisible(IsFamily(device) && device->GetWizType() != 1);
    auto* pane = dynamic_cast<TProcessingFrm*>(ProcessingFrm.data());
    if (!pane)
        return;
    pane->DSPBar->SetBackColor(Platform::Ui::clBtnFace);
    if (!device)
        return;
    const std::int32_t state = device->GetHWFittingState();
    if (state == FittingIncomplete) {
        pane->DSPBar->SetProgress(FullGauge);
        pane->DSPBar->SetForeColor(FittingFailedColor);
        Hwinfo_ns::IHWFitter* fitter = device->GetCurrentFitter();
        const UString message = fitter ? fitter->GetFirstMessage() : UString();
        pane->lblFittingErr->setText(
            PlatformQt::ToQString(UString(u"Hardware design incomplete\n") + message));
        return;
    }
    if (state != IBaseDevice::FittingDone)
        return;
    pane->lblFittingErr->clear();
    if (!refresh || !IsFamily(device))
        return;
    // A hidden report is skipped, as FittingReportActnExecute gives it a device when it is opened
    // again.
    auto* report = dynamic_cast<TFittingForm*>(FindToolWindow(u"TFittingForm"));
    if (report && report->isVisible())
        report->GetFrame()->SetObject(device);
    auto* dsp = dynamic_cast<Qvd_ns::IFittingProcessor*>(device->GetDSPFitter());
    if (dsp && dsp->IsFittingValid()) {
        // Cut, not rounded: a load of 99.6 shows 99, so a full gauge in the load colour takes at
        // least 100.
        pane->DSPBar->SetProgress(static_cast<std::int32_t>(std::trunc(dsp->GetLoad())));
        pane->DSPBar->SetForeColor(DSPLoadColor);
    } else {
        pane->DSPBar->SetProgress(FullGauge);
        pane->DSPBar->SetForeColor(FittingFailedColor);
    }
}

void TQVMainForm::FittingReportActnExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    auto* form = dynamic_cast<TFittingForm*>(FindToolWindow(u"TFittingForm"));
    if (!form || !HasFittingReport(device))
        return;
    form->show();
    form->raise();
    form->GetFrame()->SetObject(device);
}

// The window is made once and reused, so its object is set anew on each call. Without an active
// project it gets null, and no word is changed.
void TQVMainForm::ShowXMLExecute()
{
    if (!XMLViewFrm)
        XMLViewFrm = new TXMLViewFrm(nullptr);
    Qvd_ns::IQVProject* project = ActiveProject();
    XMLViewFrm->Object = project ? project->AsQVO()->AsBO() : nullptr;
    std::uint16_t* word = project ? &project->GetIOWord() : nullptr;
    const std::uint16_t before = word ? *word : 0;
    if (word)
        *word = XMLViewIOWord;
    // Writes through a pointer into the project's word, so the project must still exist when the
    // method ends. The refresh below has to run before that, while the view's value is in place;
    // if it throws, the old value still comes back.
    struct TRestore
    {
        std::uint16_t* Word;
        std::uint16_t Value;
        ~TRestore()
        {
            if (Word)
                *Word = Value;
        }
    } restore{word, before};
    XMLViewFrm->show();
    XMLViewFrm->RefreshXMLExecute();
    if (XMLViewFrm->isMinimized())
        XMLViewFrm->showNormal();
}

void TQVMainForm::LogicWatchesExecute()
{
    if (!LogicFrm) {
        LogicFrm = new TLogicFrm(this);
        // Kept with the tool windows, so it goes in their order at the end.
        SetToolWindow(u"TLogicFrm", LogicFrm);
    }
    LogicFrm->show();
    LogicFrm->raise();
}

// Unlike the logic window, this form is not entered with SetToolWindow; it is reached through its
// member and GetGLProtoForm.
void TQVMainForm::GLProtoActionExecute()
{
    if (!GLProtoForm)
        GLProtoForm = new TGLProtoForm(this);
    GLProtoForm->show();
    GLProtoForm->raise();
}

// Lookup and registration must use the same name, or a click would not find the window and would
// make another. The project is set each time because the active one may have changed since.
void TQVMainForm::ActnStatsExecute()
{
    auto* stats = dynamic_cast<TTickStatsFrm*>(FindToolWindow(u"TTickStatsFrm"));
    if (!stats) {
        stats = new TTickStatsFrm(this);
        SetToolWindow(u"TTickStatsFrm", stats);
    }
    stats->SetProject(ActiveProject());
    stats->show();
    stats->raise();
}

// Does not create the window: if none is known under this name, the command does nothing. The
// refresh runs on each call, also when the window is already open.
void TQVMainForm::ShowLogicIDsExecute()
{
    auto* ids = dynamic_cast<TLogicIDsViewFrm*>(FindToolWindow(u"TLogicIDsViewFrm"));
    if (!ids)
        return;
    ids->show();
    ids->RefreshActnExecute(-1);
    if (ids->isMinimized())
        ids->showNormal();
}

// The form is made on demand, so callers have to expect null.
TGLProtoForm* TQVMainForm::GetGLProtoForm() const
{
    return GLProtoForm;
}

TXMLViewFrm* TQVMainForm::GetXMLViewFrm() const
{
    return XMLViewFrm;
}

// The page holding the search pane is brought forward first. The order matters for the focus: a Qt
// widget on a hidden page does not count as visible, and the edit field would be passed over.
void TQVMainForm::ActnSearchExecute()
{
    auto* search = dynamic_cast<TSearchFrm*>(SearchFrm.data());
    if (!search)
        return;
    if (ToolWndPageCtrl) {
        const int page = ToolWndPageCtrl->indexOf(search->parentWidget());
        if (page >= 0)
            ToolWndPageCtrl->setCurrentIndex(page);
    }
    search->show();
    if (search->Edit1 && search->Edit1->isVisible())
        search->Edit1->setFocus();
}

// The question comes first because CompressLogicIDs does its work before the closing message,
// which merely reports it. Without a formatter nobody can be asked, and nothing is changed.
void TQVMainForm::CompressLogicSpaceExecute()
{
    if (!Qxminfo_ns::InfoFormatter)
        return;
    if (Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_EXPERIMENTAL_FUNCTION, u"YN")
        != Platform::Ui::MessageAnswerYes)
        return;
    IBaseDevice* device = TreeSelectedDevice();
    UString text;
    if (!device) {
        text = u"no device selected!";
    } else {
        // The sign picks the text: 4 reports four moved addresses, a negative value says that an
        // address could not be moved, and 0 says that nothing changed.
        const std::int32_t moved = device->CompressLogicIDs(true);
        if (moved > 0)
            text = Platform::Format(u"Moved %d logic base address(es) in device %s", moved,
                                    DeviceName(*device));
        else if (moved < 0)
            text = Platform::Format(u"At least one Logic base addr is invalid and could not be "
                                    u"moved. Maybe more space is needed in device %s",
                                    DeviceName(*device));
        else
            text = u"No Data was changed.";
    }
    (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_INFO_TEXT, u"", text);
}

void TQVMainForm::ActnGraphVizExecute()
{
    LeaveQuery();
    IBaseDevice* device = TreeSelectedDevice();
    Hwinfo_ns::IHWFitter* fitter = device ? device->GetCurrentFitter() : nullptr;
    if (fitter)
        fitter->WriteDeviceTreeGraph(true, 0);
}

// One undo operation spans the whole dialog, so what is edited in it is closed under a single
// name. Without a project there is no undo manager, and the window opens without a step.
void TQVMainForm::EditProjectDiary()
{
    Qvd_ns::IQVProject* project = ActiveProject();
    Bo_ns::IUndoManager* undo = project ? project->GetUndoManager() : nullptr;
    auto window = std::make_unique<THistoryFrm>(this);
    window->SetProject(project);
    if (undo)
        undo->BeginEditOperation();
    // The step closes also when the window throws, before the window goes.
    struct TClose
    {
        Bo_ns::IUndoManager* Undo;
        ~TClose()
        {
            if (Undo)
                Undo->EndEditOperation(u"Edit project diary");
        }
    } close{undo};
    // A set OnShowDiary takes the place of the modal dialog. The window is destroyed when this
    // method returns, so the callback must not keep the reference.
    if (OnShowDiary)
        OnShowDiary(*window);
    else
        (void)window->exec();
}

void TQVMainForm::ActnShowHistoryExecute()
{
    EditProjectDiary();
}

// The low byte counts up from A, with 0 to 25 covering A to Z: 0x05020003 gives Revision D, and
// 0x05020000 gives Revision A. A version of 0 as a whole gives an empty text.
UString TQVMainForm::RevisionText(std::uint32_t version)
{
    if (version == 0)
        return UString();
    return UString(u"Revision ") + static_cast<char16_t>(u'A' + (version & 0xFFu));
}

void TQVMainForm::HelpAboutExecute()
{
    // The build's time text is "yyyy-mm-dd hh:nn:ss": the box takes date and time apart.
    const UString stamp(BuildTimeText);
    // With the space at index 10, the date is the first ten characters and the time starts at
    // index 11. Without a space, substr takes the whole text as the date and the time stays empty.
    const std::size_t space = stamp.find(u' ');
    const UString date = stamp.substr(0, space);
    const UString time = space == UString::npos ? UString() : stamp.substr(space + 1);
    // Stays -1 if the installer is missing or cannot name a version, which keeps that case apart
    // from a version of 0.
    std::int32_t serverVersion = -1;
    Qxmutil_ns::IQXMInstaller* installer = FQV5App ? FQV5App->GetInstaller() : nullptr;
    std::uint32_t version = 0;
    if (installer && installer->GetItemVersion(CommServerItem, version))
        serverVersion = static_cast<std::int32_t>(version);
    const UString revision = RevisionText(FQV5App ? FQV5App->GetVersion() : 0);
    if (OnShowAbout) {
        OnShowAbout(date, time, revision, serverVersion);
        return;
    }
    if (AboutDlg)
        (void)AboutDlg->Execute(date, time, revision, serverVersion, 0, this);
}

// Starts the maintenance tool, or asks the running ones to come forward. Nothing happens unless
// the installer can name the tool's path, because both the search for instances and the start
// depend on it.
void TQVMainForm::ViewMaintenanceExecute()
{
    Qxmutil_ns::IQXMInstaller* installer = FQV5App ? FQV5App->GetInstaller() : nullptr;
    UString path;
    if (!installer || !installer->GetInstallPath(MaintenanceItem, path))
        return;
    std::vector<Qxmutil_ns::TQXMRunningInstance> running;
    const int count = Qxmutil_ns::TQXMProcessInfo::CountRunningInstances(
        Platform::ExtractFileName(path), &running, false);
    // A negative count is handled like 0, so both lead to a start.
    if (count <= 0) {
        (void)installer->Install(MaintenanceItem);
        // By its absolute path, never through a shell.
        if (Platform::ShellExecute(GetMessageHandle(), u"open", path, u"", u"",
                                   Platform::SW_SHOWNORMAL)
                <= ShellStartedAbove
            && Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(
                Qvlogic_ns::QV5_MSG_ERROR_TEXT, u"",
                UString(u"Could not start the QXM Maintenance tool!"));
        return;
    }
    // With two instances running, both get the message and no third one is started.
    for (const Qxmutil_ns::TQXMRunningInstance& instance : running) {
        // No process may hand the foreground to another here; the tool is asked to come
        // forward all the same.
        Qxminfo_ns::LogMessage(MaintenanceLogFlags,
                               u"BringQXMMTN to top : AllowSetForegroundWindow() result:%s",
                               UString(u"not supported on this platform"));
        (void)Qxmutil_ns::TQXMProcessInfo::PostMessageToProcess(
            instance.ProcessId, Platform::UStringView(u"TMtnAppForm"), MaintenanceMessage, 1, 0);
    }
}

// The text that DeduplicateLogicIDs fills in is what gets opened. If it answers false, there is
// nothing to show and the command ends without a message.
void TQVMainForm::FileExportDoubleLogicsExecute()
{
    IBaseDevice* device = TreeSelectedDevice();
    if (!device)
        return;
    LeaveQuery();
    UString report;
    if (!device->DeduplicateLogicIDs(false, report))
        return;
    // The list goes to the desktop's opener as one argument.
    (void)Platform::ShellExecute(GetMessageHandle(), u"open", report, u"", u"",
                                 Platform::SW_SHOWNORMAL);
}

void TQVMainForm::ActnUndoExecute()
{
    // The caption offers the project's newest step: that step is taken back. The manager tells
    // the window and the controllers of the frames, which sleep through it and find their
    // objects again afterwards, so nothing shown keeps an object the undo read back anew.
    Qvd_ns::IQVProject* project = ActiveProject();
    // The tests below depend on their order: without a manager neither question can be put to it,
    // and a null last step means there is nothing to take back.
    Bo_ns::IUndoManager* undo = project ? project->GetUndoManager() : nullptr;
    // An edit still open (its action waiting in a dialog or a long run) is not taken apart.
    if (!undo || !undo->IsIdle() || !undo->GetLastStep())
        return;
    undo->Undo();
}

// Needs no body, but has to exist because BindViewActions takes its address.
void TQVMainForm::ActnUndoHistoryExecute()
{}

// The tester works on the frame that is active at the click and is gone once the run ends.
void TQVMainForm::StarteTests1Click()
{
    if (!ActiveFrame)
        return;
    TFrameTester tester(ActiveFrame);
    tester.Run();
}

// This command and the next three differ just in the window name. The compiler cannot check these
// texts, so they have to match the names ShowToolWindow knows.
void TQVMainForm::ShowLogicSourcesExecute()
{
    ShowToolWindow(u"TQXMLogicSources");
}

void TQVMainForm::ShowAudioSourcesExecute()
{
    ShowToolWindow(u"TQXMAudioSources");
}

void TQVMainForm::ShowPotSourcesExecute()
{
    ShowToolWindow(u"TQXMPotSourceFrm");
}

void TQVMainForm::ShowKeyFunctionsExecute()
{
    ShowToolWindow(u"TQXMFctForm");
}

void TQVMainForm::FormActivate()
{}

}  // namespace Quorvel_ns
