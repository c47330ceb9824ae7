/*
 * Builds the main window, brings up the editor's application object behind it and tears the window
 * down again. The constructor prepares the message window, the action binder, the dialogs and the
 * visible parts, and then publishes the window through a global pointer. StartQuorvel needs that
 * finished window: it finds or makes the application object, installs the window's callbacks in
 * its GUI client, picks the hardware data sources and starts it, and only then loads and applies
 * the settings. The window keeps a plain pointer to the application object, which an object made
 * here outlives its creation by being handed to the start-up object. The destructor undoes the
 * global registrations as well as freeing the frames.
 */
#include "QVMain.h"

#include <Components/Controls/Dialogs/AboutDlg.h>
#include <Components/Controls/Progress/ProgressDlg.h>
#include <Components/Controls/Splitter/RivavuvSplitter.h>
#include <Components/QXMObjectEditor/Core/Controller/ECMessages.h>
#include <HWDB/XMLParser/Database/HWInfoDB.h>
#include <HWDB/XMLParser/Database/QXMServiceHWDB.h>
#include <Platform/Threads/SpinLock.h>
#include <PlatformQt/ActionBinder.h>
#include <PlatformQt/QtText.h>
#include <QXMData/Class/Startup.h>
#include <QXMQVData/Manager/QV5AppMessages.h>
#include <QXMQVData/Project/QVConfigIntf.h>
#include <QXMQVLogic/Messages/QVLogicMessages.h>
#include <QXMUtil/App/ProgramInfo.h>
#include <QXMUtil/App/QXMApp.h>
#include <QXMUtil/Diag/ExceptionStruct.h>
#include <QXMUtil/Log/FunctionProf.h>
#include <QXMUtil/Log/InfoFormatter.h>
#include <QXMUtil/Log/LogFlags.h>
#include <Quorvel/App/QV5App.h>
#include <Quorvel/Dialogs/ConfigDlg.h>
#include <Quorvel/Frames/BaseFrame.h>
#include <Quorvel/Main/ToolWindows.h>
#include <Quorvel/Panes/NavigatorFrm.h>
#include <Quorvel/Panes/TagEditFrm.h>
#include <Quorvel/Panes/UnitListFrm.h>
#include <Quorvel/Viewers/ValidationForm.h>
#include <Quorvel/Viewers/XMLViewFrm.h>

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <exception>

namespace Quorvel_ns {

// Does not own the window. It is set at the end of the constructor, so other code never finds a
// half-built window through it.
TQVMainForm* QVMainForm = nullptr;

namespace {

constexpr char16_t StartQuorvelScope[] = u"TQVMainForm::StartQuorvel";
constexpr int MainFormWidth = 1100;
constexpr int MainFormHeight = 750;

/// Held while the application object is made, so a second caller waits and then finds it.
Platform::TSpinLock& QV5AppCreationLock()
{
    // A function-local static is constructed once, on the first call, even when several threads
    // arrive together, so all callers share the same lock.
    static Platform::TSpinLock lock;
    return lock;
}

}  // namespace

TQVMainForm::TQVMainForm(Bo_ns::TQXMStartup& startup)
    : FStartup(startup)
{
    // The stored placement and view states are filed under the form's name.
    setObjectName(QStringLiteral("QVMainForm"));
    // Copies the classes into the window's own table, which SetSpecialFrameClass can change per
    // window. The copy checks no length: the source may hold at most TSpecialFrame::Count entries.
    // DeviceFrm is 0 and DummyDeviceFrm is 7, so Count is 8 and the array has slots 0 to 7.
    std::copy(SpecialFrameClasses().begin(), SpecialFrameClasses().end(), FSpecialFrames.begin());
    setWindowTitle(PlatformQt::ToQString(Qxmutil_ns::ProgramTitle));
    resize(MainFormWidth, MainFormHeight);
    // The handle of this window is what ListenToFittingChanges registers with the application, so
    // it has to exist before StartQuorvel runs.
    FMessageWindow = std::make_unique<Platform::TMessageWindow>(
        [this](Platform::TMessage& message) { WndProc(message); });
    // The menus and buttons show their actions through the toolkit's binder; a program that
    // installed none gets the window's own.
    if (!Platform::Ui::GetActionBinder()) {
        // The registry receives only a raw pointer; the window keeps ownership, and the destructor
        // must withdraw the pointer before this member is freed.
        FOwnBinder = std::make_unique<PlatformQt::TQtActionBinder>();
        Platform::Ui::SetActionBinder(FOwnBinder.get());
    }
    OpenDialog1 = Platform::Ui::GetFileDialogs().CreateOpenDialog();
    SaveDialog1 = Platform::Ui::GetFileDialogs().CreateSaveDialog();
    SaveDialog1->DefaultExt = u"*.qpf";
    SaveDialog1->Filter = u"QXM Project File (*.qpf)|*.qpf|All Files (*.*)|*.*";
    // The timer belongs to the window through its Qt parent, so the destructor does not delete it.
    AutoSave = new QTimer(this);
    AutoSave->setObjectName(QStringLiteral("AutoSave"));
    ProgressDlg = std::make_unique<Progressdlg::TProgressDlg>(this);
    AboutDlg = std::make_unique<Aboutdlg::TAboutDlg>();
    // The actions come first because the menu items refer to them by name.
    CreateActions();
    CreateLayout();
    CreateToolBar();
    CreateMenus();
    CreateStatusBar();
    QVMainForm = this;
}

TQVMainForm::~TQVMainForm()
{
    QCoreApplication::instance()->removeEventFilter(this);
    // Frames taken out of the window have no parent to free them.
    for (auto* table : {&FFrames, &FPaneFrames}) {
        // Deleting a frame that still has a parent also removes it from that parent, so Qt's later
        // clean-up of the children does not free it a second time.
        for (auto& [frameClass, frame] : *table)
            delete frame;
        table->clear();
    }
    ActiveFrame = nullptr;
    // The binder is withdrawn only while it is still this window's own. One installed by someone
    // else in the meantime stays in place.
    if (FOwnBinder && Platform::Ui::GetActionBinder() == FOwnBinder.get())
        Platform::Ui::SetActionBinder(nullptr);
    if (QVMainForm == this)
        QVMainForm = nullptr;
}

Platform::HWND TQVMainForm::GetMessageHandle() const
{
    // Yields 0 while the constructor has not yet made the message window.
    return FMessageWindow ? FMessageWindow->Handle() : 0;
}

void TQVMainForm::StartQuorvel()
{
    Qxminfo_ns::TFunctionProf profile(StartQuorvelScope);
    // A repeated call keeps the existing page table and its entries.
    if (!FToolTabs)
        FToolTabs = std::make_unique<TQVMainFormData>();
    const bool created = CreateQV5App();
    profile.Checkpoint(u"TQV5App::Start()");
    // The lookup is repeated here because CreateQV5App returns false both when an object already
    // existed and when making one failed. With an existing object the cast finds it and the start
    // goes on; after a failure it gives null. An application object of another type also ends up
    // as null.
    FQV5App = dynamic_cast<TQV5App*>(Qvd_ns::GetQV5App());
    if (!FQV5App) {
        // Nothing of the editor works without its application object; the program ends
        // after the user was told.
        if (Qxminfo_ns::InfoFormatter)
            (void)Qxminfo_ns::InfoFormatter->ShowMessageByID(Qvlogic_ns::QV5_MSG_INTERNAL_ERROR,
                                                             u"O");
        return;
    }
    (void)FQV5App->SetMainForm(this);
    // Must come before the start, since the application calls OnStartup while it is starting and
    // the panes are made from that call.
    InstallCallbacks();
    // For an application that already runs this first attempt can succeed; the result decides
    // whether it is repeated after the start.
    const bool listening = ListenToFittingChanges();
    SelectHardwareSources();
    // Only an object made by this call passes into the start-up object's ownership; FQV5App stays
    // behind as a plain pointer. An object that was there before keeps its owner and is merely
    // started again if it was stopped.
    if (created)
        (void)FStartup.StartApp(std::unique_ptr<Qxmutil_ns::TQXMAppBase>(FQV5App));
    else if (FQV5App->IsStopped())
        (void)FQV5App->Startup();
    // A new application opens the id to windows only in its start.
    if (!listening)
        (void)ListenToFittingChanges();
    profile.Checkpoint(u"FQV5App->StartUp()");
    LoadSettings();
    profile.Checkpoint(u"FQV5App->GetConfig().Load()");
    OnOptionsChanged(nullptr);
    profile.Checkpoint(u"OnOptionsChanged(NULL)");
}

bool TQVMainForm::CreateQV5App()
{
    // A quick answer without the lock for the usual case that an application object is already
    // there.
    if (GetProcessQXMApp() || Qvd_ns::GetQV5App())
        return false;
    const Platform::TSpinLockScope scope(QV5AppCreationLock());
    // Checked again under the lock: another caller may have made the object between the first
    // check and getting the lock, and a second one must not be made.
    if (TQV5App::Instance())
        return false;
    try {
        return TQV5App::Create() != nullptr;
    } catch (...) {
        // The exception ends here and goes to the log, with a fixed text when it carries no
        // message. The caller notices the failure by the missing object and tells the user.
        Qxminfo_ns::LogMessage(
            Qxminfo_ns::LogGeneral | Qxminfo_ns::LogLevelError, u"TQV5App::Start() failed: %s",
            Qxmutil_ns::ExceptionMessage(std::current_exception()).value_or(u"unknown exception"));
        return false;
    }
}

void TQVMainForm::InstallCallbacks()
{
    // The closures capture the bare window pointer, so the client must not call them after the
    // window is destroyed. Most only forward to the method that does the work; the controller
    // selection and the project change control also hand its result back to the application.
    TQV5AppGUIClient& client = FQV5App->GetGUIClient();
    client.OnStartup = [this] { QV5APP_HandleStartup(); };
    client.OnDeviceBroadcast = [this](const void* sender, Qxmcslib_ns::IUDPMsgV6* message) {
        OnDeviceBroadcast(sender, message);
    };
    client.OnTransferProgress = [this](const void* sender, int bytes, int bytesSum,
                                       int bytesTotal) {
        DCCProgress(sender, bytes, bytesSum, bytesTotal);
    };
    client.OnDevicesChange = [this] { DevicesChange(); };
    client.OnShowSelection = [this](Platform::WPARAM value) { ShowSelectedObject(value); };
    client.OnControllerSelection = [this](Qxm_ctrls::TQXMEditControllerBase* controller,
                                          Bo_ns::IBlockObject* object, std::int32_t flags) {
        return OnSelectionChanged(controller, object, flags);
    };
    client.OnProgressDisplay = [this](bool show, bool withRange, const Platform::UString& text) {
        OnProgress(show, withRange, text);
    };
    client.OnProjectChangeControl = [this](std::int32_t code) {
        return QV5App_OnProjectChangeControl(code);
    };
    client.OnObjectsModified = [this](Platform::WPARAM wParam, Platform::LPARAM lParam) {
        QV5App_OnObjectsModified(wParam, lParam);
    };
    client.OnLogicSourcesPicker = [this](Platform::WPARAM wParam, Platform::LPARAM lParam,
                                         bool show) { SelectInLogicSources(wParam, lParam, show); };
    client.OnAudioSourcesPicker = [this](Platform::WPARAM wParam, Platform::LPARAM lParam,
                                         bool show) { SelectInAudioSources(wParam, lParam, show); };
    client.OnPotSourcesPicker = [this](Platform::WPARAM wParam, Platform::LPARAM lParam,
                                       bool show) { SelectInPotSources(wParam, lParam, show); };
    client.OnPickerRefresh = [this](Platform::WPARAM object, Platform::LPARAM kind) {
        RefreshPicker(object, kind);
    };
    client.OnControllerAction = [this](Qxm_ctrls::TQXMEditControllerBase* sender,
                                       Qxm_ctrls::TQXMECActionState state,
                                       Qxm_ctrls::TQXMEditControllerAction actionID) {
        OnControllerAction(sender, state, actionID);
    };
}

bool TQVMainForm::ListenToFittingChanges()
{
    return FQV5App->SetMessageDispatching(Qvd_ns::QXM_WM_QV5APP_FITTING_CHANGED, GetMessageHandle(),
                                          true, false);
}

void TQVMainForm::SelectHardwareSources()
{
    // The XML sources first, then the compiled-in data and the external file.
    const Platform::TGUID& classID = Hwinfo_ns::ClassID_TQXMServiceHWDB;
    Qxmutil_ns::IQXMAppService* service = FQV5App->GetService(classID, false);
    auto* hwdb = dynamic_cast<Hwinfo_ns::IQXMServiceHWDB*>(service);
    // Without this service the sources stay as they are and the start continues.
    if (!hwdb)
        return;
    hwdb->SetSource(Hwinfo_ns::hsrcXML, true);
    hwdb->SetSource(Hwinfo_ns::hsrcCompiledIn, true);
    hwdb->SetSource(Hwinfo_ns::hsrcExternalFile, true);
    (void)FQV5App->ReleaseService(service, classID);
}

void TQVMainForm::LoadSettings()
{
    // The application read them during its start; the window reads them once more and applies
    // them when the start is through. Without settings it keeps its defaults.
    if (Qvd_ns::IQVConfig* config = FQV5App->GetConfig())
        config->Load();
}

void StartQuorvel()
{
    // Does nothing before the window is constructed or after it is destroyed.
    if (QVMainForm)
        QVMainForm->StartQuorvel();
}

}  // namespace Quorvel_ns
