#pragma once

#include <Components/QXMObjectEditor/Core/Controller/ActionSet.h>
#include <Components/QXMObjectEditor/Core/Controller/ECForward.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <Platform/Ui/Action.h>
#include <Platform/Ui/FileDialogs.h>
#include <QXMData/Filters/Walks/AnalyseFilter.h>
#include <QXMQVData/Manager/QV5AppIntf.h>
#include <Quorvel/Main/FrameRegistry.h>

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>

class QDialog;
class QGroupBox;
class QLabel;
class QMenu;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;

namespace Aboutdlg {
class TAboutDlg;
}  // namespace Aboutdlg

namespace PlatformQt {
class TQtActionBinder;
}  // namespace PlatformQt

namespace Progressdlg {
class TProgressDlg;
}  // namespace Progressdlg

namespace Qvd_ns {
class IQVProject;
class TQVFrameClass;
class TQVProjectManager;
}  // namespace Qvd_ns

namespace Rivavuvsplitter {
class TExtSplitter;
class TRivavuvSplitter;
}  // namespace Rivavuvsplitter

namespace Bo_ns {
class IBlockObject;
class TBlockFilter;
struct TFilterProgress;
class IUndoManager;
class TQXMStartup;
}  // namespace Bo_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
}  // namespace Qxm_ctrls

namespace Qxmcslib_ns {
class IUDPMsgV6;
}  // namespace Qxmcslib_ns

namespace Qxmcc_ns {
class TQXMCommunicationClient;
}  // namespace Qxmcc_ns

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Quorvel_ns {

class TBaseFrame;
class TUnitListFrm;
class TConfigDlg;
class TPrintoutDlg;
class TQV5App;
class TGLProtoForm;
class TValidationForm;
class TXMLViewFrm;
struct TDeviceIdentity;

/// One page of the tool-window page control: the page, the caption it had before counts were
/// added to it, and the window of the pane on it (0 while the pane takes no part in counting).
struct TToolTabInfo
{
    QPointer<QWidget> Page;
    Platform::UString Caption;
    Platform::HWND Handle = 0;
};

/// The tool-window pages by page index.
using TQVMainFormData = std::map<int, TToolTabInfo>;

/// The program's one main window. It makes the editor's application object, hands it to the
/// start-up object and takes the application's calls; its shut-down announces the project
/// change, frees the windows and closes the project before the application stops. Main
/// thread only.
class TQVMainForm : public QMainWindow, public Qvd_ns::IQVMainForm
{
public:
    /// The start-up object takes the application object once it is made, so the application
    /// ends in the landed order with the framework and the trace log.
    explicit TQVMainForm(Bo_ns::TQXMStartup& startup);
    ~TQVMainForm() override;

    /// Makes the application object when the process has none, connects it to this window,
    /// chooses the hardware database's sources and starts its components. Without an
    /// application object the rest is skipped and the user is told.
    void StartQuorvel();
    /// The window's part of the program's end; runs once, later calls do nothing.
    void ShutdownQuorvel();

    Platform::HWND GetMessageHandle() const override;

    /// Null before StartQuorvel and after the shut-down, or when the object could not be made.
    TQV5App* GetQV5App() const { return FQV5App; }
    /// Null outside the time between StartQuorvel and the shut-down.
    TQVMainFormData* GetToolTabs() const { return FToolTabs.get(); }

    // The application's calls; their work comes with the panes and tool windows.
    void QV5APP_HandleStartup();
    void OnDeviceBroadcast(const void* sender, Qxmcslib_ns::IUDPMsgV6* message);
    void DCCProgress(const void* sender, int bytes, int bytesSum, int bytesTotal);
    void DevicesChange();
    void ShowSelectedObject(Platform::WPARAM value);
    bool OnSelectionChanged(Qxm_ctrls::TQXMEditControllerBase* controller,
                            Bo_ns::IBlockObject* object,
                            std::int32_t flags);
    void OnProgress(bool show, bool withRange, const Platform::UString& text);
    Platform::LRESULT QV5App_OnProjectChangeControl(std::int32_t code);
    void QV5App_OnObjectsModified(Platform::WPARAM wParam, Platform::LPARAM lParam);
    void SelectInLogicSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show);
    void SelectInAudioSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show);
    void SelectInPotSources(Platform::WPARAM wParam, Platform::LPARAM lParam, bool show);
    void RefreshPicker(Platform::WPARAM object, Platform::LPARAM kind);
    void OnControllerAction(Qxm_ctrls::TQXMEditControllerBase* sender,
                            Qxm_ctrls::TQXMECActionState state,
                            Qxm_ctrls::TQXMEditControllerAction actionID);
    /// Applies the settings to the window (sender null: at start).
    void OnOptionsChanged(QObject* sender);

    // Frame display.
    /// Shows the editor frame of the object (or of its nearest parent with one); false when
    /// the shown frame refused to be left, nothing changed then.
    bool ShowFrame(Bo_ns::IBlockObject* object);
    /// The switch itself: a null class hides the shown frame and shows none.
    void ShowFrame(const Qvd_ns::TQVFrameClass* frameClass, Bo_ns::IBlockObject* object);
    /// The one frame registered for the class id outside the editor area, made on first use;
    /// null without a registered frame class.
    TBaseFrame* GetFrame(const Platform::TGUID& classID);
    /// Frees the frames of the editor area: all, or with keepActive all but the shown one.
    void FreeViews(bool keepActive);
    void PreProjectChange();
    void ProjectChange();
    void DeinitNoneControllerGUIControls();
    void InitNoneControllerGUIControls();
    void UpdateStatus();
    void ShowProgress(const Platform::UString& text, bool withRange);
    void HideProgress();
    /// Registers the window for the element counts and asks each page's pane (true), or ends
    /// it and puts the plain captions back (false).
    void RegisterToolTabs(bool on);
    void UpdateToolTabCaptions();
    /// The configuration dialog on the page, modal; its settings are applied after OK.
    void OpenConfigDialog(int page);
    /// Posts the link command of a message's link text ("id, option") to the window; fields
    /// that are missing or no number count as 0.
    static void PostLinkMessage(Platform::HWND window, Platform::UStringView text);
    /// The link command: link 1 opens the configuration dialog on the option's page, every
    /// other link tells the user it is unknown. True when the message was one.
    bool AppOnMessage(Platform::TMessage& message);
    /// An exception that reached the application's dispatch: the user is told of an internal
    /// error and advised to save under a new name; its text goes to the log.
    void AppEventsException(std::exception_ptr exception);
    /// A project change of the window's own, through the application's window.
    void BeginProjectChange();
    void EndProjectChange();
    /// The bars of the shown device's fitting follow its data; they come with the device views,
    /// until then only the refreshes are counted.
    void UpdateFittingBars(bool force);
    std::uint32_t GetFittingBarsUpdates() const { return FFittingBarsUpdates; }

    /// The special frame's class; null while it is not built.
    const Qvd_ns::TQVFrameClass* GetSpecialFrameClass(TSpecialFrame kind) const;
    void SetSpecialFrameClass(TSpecialFrame kind, const Qvd_ns::TQVFrameClass* frameClass);

    // What the window shows, for the panes that are placed into it and for tests.
    TBaseFrame* GetActiveFrame() const { return ActiveFrame; }
    Platform::Ui::TActionList& GetActionList() { return TBMainActionList; }
    /// The action of the name; null for none.
    Platform::Ui::TAction* FindAction(Platform::UStringView name) const;
    QMenu* FindMenu(Platform::UStringView title) const;
    QWidget* GetPanel(Platform::UStringView name) const;
    QTabWidget* GetToolPages() const { return ToolWndPageCtrl; }
    QLabel* GetTopicLabel() const { return DeviceTopicLabel; }
    QToolBar* GetToolBar() const { return ToolBar; }
    /// The text of the status panel (0 to 2).
    QString GetStatusText(int panel) const;
    QTimer* GetAutoSaveTimer() const { return AutoSave; }
    Progressdlg::TProgressDlg* GetProgressDlg() const { return ProgressDlg.get(); }
    /// The coverage window; null before "Test coverage" first ran.
    TValidationForm* GetValidationForm() const;
    /// The window's print dialog; null before its first use.
    TPrintoutDlg* GetPrintoutDlg() const;
    Platform::Ui::TOpenDialog& GetOpenDialog() { return *OpenDialog1; }
    Platform::Ui::TOpenDialog& GetSaveDialog() { return *SaveDialog1; }
    const Bo_ns::TResultAnaFilter& GetSaveResult() const { return FResultAf; }
    Bo_ns::TAnalyseFilter* GetSaveFilter() const { return FAf.get(); }
    /// Frames made by the frame switch so far in this process.
    static std::uint32_t CreatedFrameCount();

    // The project file actions (QVMainFile.cpp).
    void FileNewExecute();
    /// Kind 7 for the XML action, else 30.
    void FileOpenExecute(Platform::Ui::TAction* sender);
    /// An empty name asks the user.
    void DoFileOpen(std::uint32_t kind, const Platform::UString& fileName);
    /// True when the project was written.
    bool DoFileSave(std::uint32_t kind, bool saveAs, bool copy = false);
    bool DoFileSaveAs();
    void FileSaveExecute();
    void FileSaveAsExecute();
    void FileSaveCopyAsExecute();
    void FileSaveXMLAsExecute();
    void ExportwithResources1Click();
    void AutoSaveTimer();
    /// True when the caller may go on: saved, discarded or nothing to save.
    bool CheckModified();
    bool FormCloseQuery();
    void PrepareFileDialog(Platform::Ui::TOpenDialog& dialog,
                           std::uint32_t kind,
                           const Platform::UString& fileName);
    /// The recently-used entries after the LRUList item, with their closing separator.
    void UpdateRecentFilesMenu();
    /// The entry's hint is the path it opens.
    void LRUListClick(QAction* item);
    void LoadProgress(Bo_ns::TBlockFilter* sender, std::int64_t position, std::int64_t maximum);
    // The transfer of the selected device's configuration (QVMainTransfer.cpp).
    void TransferLoadToDeviceExecute();
    void TransferLoadFromDeviceExecute();
    /// The user picks the device in the client's dialog under the caption; true once the
    /// connection is open.
    bool ConnectToDevice(const Platform::UString& caption);
    bool ReadDeviceIdentity(Qvd_ns::IBaseDevice* device, TDeviceIdentity& identity);
    /// Mode 0 before sending, 1 before reading; false stops the transfer.
    bool CheckTransferConditions(Qvd_ns::IBaseDevice* device,
                                 std::int32_t mode,
                                 TDeviceIdentity& identity);

    // The device exports (QVMainExports.cpp); each works on the device above the tree's
    // selection and does nothing without one.
    void FileExportDeviceExecute();
    void FileReplaceDeviceExecute();
    void FileTFTExportExecute();
    /// Adds the views of a TFT export file to the device, in one change with the references
    /// resolved again.
    void FileTFTImportExecute();
    /// By the chosen filter: the id names, or the extended export of the global logics.
    void ExportIDsActnExecute();
    void FileExportPVConfigExecute();
    void FileExportZJConfigExecute();
    void FileExportVazeravireExecute();

    // The views and expert actions (QVMainViews.cpp).
    /// The action list's update: the actions of the enabling table follow the project's and
    /// the selected device's cheap states; the others are left to themselves.
    void TBMainActionListUpdate(Platform::Ui::TAction* action, bool& handled);
    void actnStartWizardModeUpdate(Platform::Ui::TAction* action);
    void actnStartWizardModeExecute();
    void ShowXMLExecute();
    /// The logic view: made on first use, then only shown again.
    void LogicWatchesExecute();
    /// The global logic monitor: made on first use, then only shown again.
    void GLProtoActionExecute();
    TGLProtoForm* GetGLProtoForm() const;
    /// Shows the ID view the program made at its start.
    void ShowLogicIDsExecute();
    /// The project statistics window, made once, with a fresh table of the active project.
    void ActnStatsExecute();
    /// Shows the DSP fitting report of the tree selection's device (kinds 2, 3 and 7).
    void FittingReportActnExecute();
    void ActnSearchExecute();
    void CompressLogicSpaceExecute();
    void ActnGraphVizExecute();
    /// The project's history window, modal, inside one undo step "Edit project diary".
    void EditProjectDiary();
    void ActnShowHistoryExecute();
    /// The about box with the build's date and time, the carried communication server's
    /// version (-1 without one) and the program's revision.
    void HelpAboutExecute();
    /// Starts the carried maintenance tool, or asks the running one to come forward.
    void ViewMaintenanceExecute();
    /// The selected device's list of non-unique logic ids, opened as a document.
    void FileExportDoubleLogicsExecute();
    /// "Revision " and 'A' plus the version word's lowest byte; empty for version 0.
    static Platform::UString RevisionText(std::uint32_t version);
    void ActnUndoExecute();
    void ActnUndoHistoryExecute();
    /// Runs the frame tester over the shown frame; nothing without one.
    void StarteTests1Click();
    /// Show their picker's window, restored when minimised; nothing before it exists.
    void ShowLogicSourcesExecute();
    void ShowAudioSourcesExecute();
    void ShowPotSourcesExecute();
    /// Shows the key-function picker's window.
    void ShowKeyFunctionsExecute();
    void FormActivate();
    /// The XML view; null before "&XML View" first ran.
    TXMLViewFrm* GetXMLViewFrm() const;
    /// The unit list, made at start without owner and shown by whoever asks for a unit.
    TUnitListFrm* GetUnitListFrm() const;

    /// The separator after the recently-used entries; null while there are none.
    QAction* GetRecentSeparator() const { return FRecentSeparator; }

    /// Called with the application's start call, inside its start; lets a test see what
    /// the user sees while the start runs.
    std::function<void()> OnStartupHook;
    /// Shows the diary in place of the modal run, so that a test sees the window.
    std::function<void(QDialog& window)> OnShowDiary;
    /// Takes the about box's texts in place of the modal box (date, time, revision, the
    /// server's version).
    std::function<void(
        const Platform::UString&, const Platform::UString&, const Platform::UString&, std::int32_t)>
        OnShowAbout;

private:
    /// Whether this call made the application object.
    bool CreateQV5App();
    void InstallCallbacks();
    /// False while the application keeps the id closed to windows.
    bool ListenToFittingChanges();
    void SelectHardwareSources();
    void LoadSettings();
    void SaveFormPlacement();
    /// Frees the windows this window owns other than itself and the application's main form.
    void FreeOwnedWindows();
    void WndProc(Platform::TMessage& message);

    // The window's parts (QVMainLayout.cpp, QVMainActions.cpp).
    void CreateActions();
    Platform::Ui::TAction* AddAction(const char16_t* name,
                                     const char16_t* caption,
                                     const char16_t* hint = u"",
                                     Platform::Ui::TShortCut shortCut = 0);
    void CreateLayout();
    void CreateToolBar();
    void CreateMenus();
    void CreateStatusBar();
    /// A menu item of the action; with a caption of its own it keeps that caption.
    QAction*
    AddMenuItem(QMenu* menu, const char16_t* actionName, const char16_t* caption = nullptr);
    QAction* AddSeparator(QMenu* menu, const char16_t* name = nullptr);
    QWidget* AddPanel(QWidget* parent, const char16_t* name);
    void ToolPageChanged(int index);

    // The start-up handler's panes, each in its place (QVMainStartup.cpp).
    void CreateTreePane(QWidget* panel);
    void CreateProcessingPane(QWidget* panel);
    void CreateNavigatorPane(QWidget* page);
    void CreateDocumentationPane(QWidget* page);
    void CreateClipboardPane(QWidget* panel);
    void CreateSearchPane(QWidget* page);
    void CreateMessagesPane(QWidget* page);
    void ApplyQXMMode();
    void LogScreens();
    void CreateUnitList();

    // The project file actions' helpers (QVMainFile.cpp).
    void BindFileActions();
    void BindExportActions();
    void BindViewActions();
    /// Whether the enabling table covers the action, and then its state.
    bool ActionAllowed(Platform::UStringView name, bool& enabled) const;
    /// The device as a new wizard configuration: ZJ (its "WizMode" set first) or PV.
    void ExportWizardConfig(bool zj);
    /// The device's "Name".
    static Platform::UString DeviceName(Qvd_ns::IBaseDevice& device);
    Qvd_ns::TQVProjectManager* ProjectManager() const;
    void LeaveQuery();
    /// Whether the user opens the recovery file, newer than the project file, instead.
    bool AskForRecoveryFile(const Platform::UString& fileName,
                            const Platform::UString& recoveryName);
    void SendProjectChange(std::int32_t code);
    void SetClientPolling(bool on);
    Bo_ns::TFilterProgress LoadProgressCallback();
    bool IsUnofficialDatabase() const;
    void AnalyseBeforeSave();
    void RefreshProjectFrame();
    Qxmcc_ns::TQXMCommunicationClient* TransferClient() const;
    /// A result other than 0 is a message id, shown with the client's error text.
    void ShowTransferResult(std::uint32_t result);
    /// Marks the file work running for its life; Refused when some already ran before it.
    class TFileWorkScope
    {
    public:
        explicit TFileWorkScope(bool& running)
            : FRunning(running)
            , FRefused(running)
        {
            FRunning = true;
        }
        ~TFileWorkScope()
        {
            if (!FRefused)
                FRunning = false;
        }
        TFileWorkScope(const TFileWorkScope&) = delete;
        TFileWorkScope& operator=(const TFileWorkScope&) = delete;
        bool Refused() const { return FRefused; }

    private:
        bool& FRunning;
        bool FRefused;
    };
    /// One pass of the main thread's messages with the pump counter raised; a failure is
    /// logged, never passed on.
    void PumpOnce();

    // Frame display (QVMainFrames.cpp).
    const Qvd_ns::TQVFrameClass* FindFrameClass(Bo_ns::IBlockObject* object, bool& stop);
    void ShowDockArea(Bo_ns::IBlockObject* object);
    /// The frame or pane fills the panel.
    void PlaceFrame(QWidget* frame, QWidget* panel);
    void FreeFrame(TBaseFrame* frame);
    Qvd_ns::IQVProject* ActiveProject() const;
    /// What the documentation pane's controller lists for the project; none without one.
    static Bo_ns::IBlockObject* DocumentationContext(Qvd_ns::IQVProject* project);
    /// The search pane searches the project, the documentation pane lists its tags; none for
    /// none. Unless always, a pane whose context is that already is left as it is, so a frame
    /// switch keeps the hits' selection.
    void SetPaneContexts(Qvd_ns::IQVProject* project, bool always);
    /// The navigator and the documentation pane are told that nothing is selected.
    void ClearPaneSelections();

    // The handlers that exist so far (QVMainActions.cpp).
    void OptionsConfigurationExecute();
    void Action1Execute();
    /// Shows the window's print dialog, made at its first use.
    void FilePrintExecute();
    void FileExitExecute();
    /// Frees the hardware database's unused cached images inside a project change; tells the
    /// user when some are still in use.
    void ActnHWDBClearImgCacheExecute();

    // Form events.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    /// The undo key reaches the undo item even from a text field with nothing of its own to
    /// take back.
    bool eventFilter(QObject* watched, QEvent* event) override;
    /// The project's undo notices: the undo action's caption and state.
    void OnUndoStep(Bo_ns::IUndoManager* manager, Platform::UStringView text, std::uint16_t kind);
    /// The undo action offers the manager's newest step, or nothing without one.
    void ShowUndoStep(Bo_ns::IUndoManager* manager, Platform::UStringView text);

    Bo_ns::TQXMStartup& FStartup;
    TQV5App* FQV5App = nullptr;
    std::unique_ptr<TQVMainFormData> FToolTabs;
    std::unique_ptr<Platform::TMessageWindow> FMessageWindow;
    bool FShutDown = false;

    // The form's components.
    Platform::Ui::TActionList TBMainActionList;
    std::map<Platform::UString, Platform::Ui::TAction*, std::less<>> FActionsByName;
    std::unique_ptr<PlatformQt::TQtActionBinder> FOwnBinder;
    QToolBar* ToolBar = nullptr;
    QToolButton* tbGraphViz = nullptr;
    std::array<QLabel*, 3> StatusPanels{};
    std::map<Platform::UString, QMenu*, std::less<>> FMenus;
    QAction* PVZJExportIDs = nullptr;
    QAction* LRUList = nullptr;
    QAction* FRecentSeparator = nullptr;
    /// The transfer progress's position; it only moves forward.
    int FTransferPosition = 0;
    /// Set while an open, save or transfer runs: a click that its progress pump serves starts
    /// no second one.
    bool FFileWorkRunning = false;
    /// The save-as an open of a recovery file asks for runs inside that open.
    bool FSaveAfterOpen = false;
    QAction* StarteTests1 = nullptr;
    QAction* FUndoItem = nullptr;
    std::map<Platform::UString, QWidget*, std::less<>> FPanels;
    QWidget* PanelMain = nullptr;
    QWidget* PanelLeft = nullptr;
    QGroupBox* ProjectGroup = nullptr;
    QWidget* PanelTree = nullptr;
    QWidget* PanelResources = nullptr;
    QWidget* PanelRightBase = nullptr;
    QWidget* Panel1 = nullptr;
    QWidget* PanelRight = nullptr;
    QWidget* Panel2 = nullptr;
    QLabel* DeviceTopicLabel = nullptr;
    QWidget* pnFrameTools = nullptr;
    Rivavuvsplitter::TExtSplitter* DockSplitter = nullptr;
    QWidget* DockPanel = nullptr;
    QTabWidget* ToolWndPageCtrl = nullptr;
    QWidget* Panel3 = nullptr;
    std::unique_ptr<Platform::Ui::TOpenDialog> OpenDialog1;
    std::unique_ptr<Platform::Ui::TSaveDialog> SaveDialog1;
    QTimer* AutoSave = nullptr;
    std::unique_ptr<Progressdlg::TProgressDlg> ProgressDlg;
    std::unique_ptr<Aboutdlg::TAboutDlg> AboutDlg;

    // The private state.
    TBaseFrame* ActiveFrame = nullptr;
    /// The logic view; made by the "Watches" action once it is built.
    QPointer<QWidget> LogicFrm;
    QPointer<QWidget> TreeFrame;
    QPointer<QWidget> ProcessingFrm;
    std::map<const Qvd_ns::TQVFrameClass*, TBaseFrame*> FFrames;
    /// The platform needs no graphics start; the marker says the start-up ran.
    std::uintptr_t FGdiplusToken = 0;
    std::unique_ptr<Bo_ns::TAnalyseFilter> FAf;
    Bo_ns::TResultAnaFilter FResultAf{};
    std::unique_ptr<Rivavuvsplitter::TRivavuvSplitter> FRivavuvSplitter;
    QPointer<QWidget> SearchFrm;
    QPointer<QWidget> NavigatorFrm;
    QPointer<QWidget> DocumentationFrm;
    QPointer<QWidget> ClipBoardFrm;
    std::map<const Qvd_ns::TQVFrameClass*, TBaseFrame*> FPaneFrames;

    std::array<const Qvd_ns::TQVFrameClass*, static_cast<std::size_t>(TSpecialFrame::Count)>
        FSpecialFrames{};
    QPointer<TValidationForm> ValidationForm;
    QPointer<TPrintoutDlg> PrintoutDlg;
    QPointer<TXMLViewFrm> XMLViewFrm;
    QPointer<TUnitListFrm> UnitListFrm;
    QPointer<TGLProtoForm> GLProtoForm;
    std::uint32_t FFittingBarsUpdates = 0;
    int FToolPageIndex = -1;
    /// From a project change's begin to its end.
    bool FInProjectChange = false;
    bool FToolTabsRegistered = false;
    bool FPlaced = false;
    /// The context of the connections to the menus and pages; it goes before the actions and
    /// the tables those connections use.
    QObject FActionContext;
};

/// The program's main window while it exists (set by its constructor, cleared by its
/// destructor).
extern TQVMainForm* QVMainForm;

/// The start wrapper: StartQuorvel of the main window, when there is one.
void StartQuorvel();

/// The program's end after the event loop: the main window's shut-down, then every other
/// window of the application, the main form last kept.
void ShutdownQuorvel();

}  // namespace Quorvel_ns
