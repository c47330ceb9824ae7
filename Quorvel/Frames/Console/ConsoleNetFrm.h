#pragma once

#include <QXMQVData/Io/UnitItemIdent.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QSplitter;
class QTabBar;
class QToolBar;
class QToolButton;

namespace Bo_ns {
class IQXMEditObject;
class THWInfoDBLinkBO;
class TQXMEditCtrlBaseInit;
}  // namespace Bo_ns

namespace Qvd_ns {
class IBaseDevice;
class IConsoleNet;
class IIOUnit;
class IQVRedirector;
class TQXMUnitPainter;
}  // namespace Qvd_ns

namespace Qxm_ctrls {
class TQXMEditControllerBase;
class TQXMEditorContainer;
}  // namespace Qxm_ctrls

namespace Qxmthreads_ns {
class TQXMAsynchServiceBase;
}  // namespace Qxmthreads_ns

namespace Qvlogic_ns {
class TCtrlHWPartsTree;
class TEditControllerConsoleUnit;
class TEditControllerConsoles;
class TEditControllerEncoders;
class TEditControllerKeys;
struct TCtrlHWPartsTreeInit;
struct TQXMEditCtrlInitConsUnit;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

class TConsoleListCombo;
class TDisplayFrm;
class TPanelOptionsFrmNet;

/// The consoles of a device edited where they are drawn: one tab per console, the console's
/// modules in the hardware unit painter, the options, keys, encoders or display of the
/// clicked module on the right, the parts that can be added, and the context menu that
/// assigns modules to faders, starts the physical assignment and calibration of modules on
/// the connected device and manages the consoles. Main thread only.
class TConsoleNetFrm : public TBaseFrame
{
public:
    /// The tabs of ConsoleModTabs; none shown.
    static constexpr int TabProperties = 0;
    static constexpr int TabConsoleParts = 1;
    static constexpr int TabNone = -1;
    /// The painter's set-up.
    static constexpr std::uint32_t PainterBackground = 0x666666;
    static constexpr float PainterZoom = 2.0f;
    static constexpr float PainterScreenScale = 0.37795275f;
    static constexpr std::uint32_t SelectableTypes = 47;
    static constexpr std::uint32_t PainterModes = 0x10004;
    static constexpr std::uint32_t EnabledPainterModes = 0x10004 | 0xAB32;
    static constexpr std::uint32_t FlaggedCmd = 0x1000000;
    static constexpr std::uint32_t FlaggedBrush = 0xFF99CC66;
    static constexpr std::uint32_t FlaggedPen = 0xFF999966;
    static constexpr float ZoomStep = 0.1f;
    /// The device's answer to an assignment: id, identity, id and unit, big-endian.
    static constexpr std::uint32_t AssignModuleCmd = 0xFE000008u;
    static constexpr std::size_t AssignReplyBytes = 11;
    /// The "Control" entry's fader value.
    static constexpr std::uint8_t ControlModeFader = 255;

    explicit TConsoleNetFrm(QWidget* owner);
    ~TConsoleNetFrm() override;

    void InitFrame() override;
    void ExitFrame() override;
    /// Does nothing: the consoles controller follows the project tree.
    void SelectObject(Bo_ns::IBlockObject* object) override;
    void OnDeviceMessage(Qxmcslib_ns::IUDPMsgV6* message) override;

    /// Whether the bytes are the device's answer that the assignment of the device with the
    /// identity and id ended: at least 11 bytes, read byte by byte as big-endian fields.
    static bool IsAssignmentDone(std::span<const std::uint8_t> bytes,
                                 std::uint32_t identity,
                                 std::uint8_t deviceID);

    // Handlers.
    void ActionListUpdate();
    void AssignHWModuleExecute();
    void CancelAssignHWModuleExecute();
    void CalibrateActnExecute();
    void FaderPopupPopup(bool onPainter);
    void OnSetFaderClick(QAction* sender);
    void ConsoleModTabsChange();
    void ShowModLargActnExecute();
    void PrintKeyLabelsExecute();
    void PrintSingleModExecute();
    void LblOptionDialogClick();
    void ActZoomInExecute();
    void ActZoomOutExecute();
    void ActPanningOnOffExecute();
    /// The console as an HTML page in the export folder, without or with its TFT elements;
    /// the information message names the page (empty when it failed).
    void ToolButton8Click();
    void ToolButton9Click();
    /// Picks the module a drop added or moved, by its unit number.
    void SelectDroppedUnit(std::uint32_t number);
    /// The console-unit controller's selection changed.
    void CONC_OnSelectChanged();
    /// Shows what the selection of the kind edits on the right.
    void DoSelect(std::uint16_t kind);
    /// The options tab shown: 0, 1 or none.
    void ShowOptionsTab(int index);

    int GetOptionsTab() const { return FOptionsTab; }
    std::uint16_t GetSelectedKind() const { return FSelectedKind; }
    Bo_ns::IQXMEditObject* GetSelectedModule() const { return FSelectedModule; }
    Qvd_ns::IIOUnit* GetSelectedUnit() const;
    Qvd_ns::IBaseDevice* GetShownDevice() const { return FDevice; }
    Qvd_ns::IConsoleNet* GetShownConsole() const { return FConsole; }
    const std::vector<Qvd_ns::TUnitItemIdent>& GetBlinkList() const { return FBlinkList; }
    bool IsFrameDisabled() const { return FDisabled; }

    Qvd_ns::TQXMUnitPainter& GetPainter() { return *FPainter; }
    Qvlogic_ns::TEditControllerConsoles& GetConsolesController() { return *FConsoles; }
    Qvlogic_ns::TEditControllerConsoleUnit& GetConsoleUnitController() { return *FConsoleUnit; }
    Qvlogic_ns::TEditControllerKeys& GetKeysController() { return *FKeys; }
    Qvlogic_ns::TEditControllerEncoders& GetEncodersController() { return *FEncoders; }
    Qvlogic_ns::TCtrlHWPartsTree& GetPartsTreeController() { return *FPartsTree; }
    Qxm_ctrls::TQXMEditorContainer& GetEditors() { return *FEditors; }
    Bo_ns::THWInfoDBLinkBO& GetDatabaseLink() { return *FDatabaseLink; }
    Qxmthreads_ns::TQXMAsynchServiceBase& GetAsyncService() { return *FAsyncService; }
    TPanelOptionsFrmNet& GetPanelOptions() { return *FPanelOptions; }
    TDisplayFrm& GetDisplayFrame() { return *FDisplay; }

    // The form, in the make-up's names.
    QWidget* pnlEdit = nullptr;
    QWidget* PanelLeft = nullptr;
    QSplitter* SplitterRight = nullptr;
    QWidget* PanelRight = nullptr;
    QGroupBox* GroupBoxConsoleLayout = nullptr;
    QTabBar* ConsViewTC = nullptr;
    QWidget* PanelConsoleLayout = nullptr;
    QWidget* PanelToolsBars = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QToolButton* ToolButton9 = nullptr;
    QToolBar* ToolBar2 = nullptr;
    QWidget* PanelCmdBtns = nullptr;
    QPushButton* BtnAddConsole = nullptr;
    QPushButton* BtnRemoveConsole = nullptr;
    QTabBar* ConsoleModTabs = nullptr;
    QWidget* PanelOptions = nullptr;
    /// The text PanelOptions shows when nothing can be edited.
    QLabel* PanelOptionsText = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST_HWPARTS = nullptr;
    QWidget* PanelConsoleCfg = nullptr;
    QLabel* LblOptionDialog = nullptr;
    QWidget* PanelConsoleCfgTop = nullptr;
    QComboBox* cbConsoleType = nullptr;
    QComboBox* cbConsoleSize = nullptr;
    QMenu* ConsolePopup = nullptr;
    QMenu* ModuleMode = nullptr;
    QAction* AssignphysModule2 = nullptr;
    QAction* CancelphysModuleAssignment2 = nullptr;
    QAction* Calibrate2 = nullptr;
    QAction* Printmodulelayout1 = nullptr;
    QAction* Printkeylabels2 = nullptr;
    QAction* Delete2 = nullptr;
    QAction* CutModules = nullptr;
    QAction* CopyModuls = nullptr;
    QAction* PasteModuls = nullptr;
    QAction* AddConsole1 = nullptr;
    QAction* Rename1 = nullptr;
    QMenu* Move1 = nullptr;
    QAction* RemoveConsole1 = nullptr;
    QAction* Use1 = nullptr;
    QAction* Release1 = nullptr;
    QAction* ShowControllerassignment1 = nullptr;
    // The action list.
    QAction* AssignHWModule = nullptr;
    QAction* CancelAssignHWModule = nullptr;
    QAction* CalibrateActn = nullptr;
    QAction* PrintSingleMod = nullptr;
    QAction* PrintKeyLabels = nullptr;
    QAction* SetControlActn = nullptr;
    QAction* SetFaderActn = nullptr;
    QAction* ShowModLargActn = nullptr;
    QAction* ActPanningOnOff = nullptr;
    QAction* ActZoomIn = nullptr;
    QAction* ActZoomOut = nullptr;
    QMenu* PopupMenuHWParts = nullptr;
    QAction* optShowAll = nullptr;
    QAction* optFilterCompat = nullptr;
    QAction* optShowDescr = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateForm();
    void CreateMenus();
    void SetUpPainter();
    void BindControls();
    void HookControllers();
    /// The console-unit controller's context changed: a console was chosen or none.
    void ConsoleUnitContextChanged();
    /// After an add or a remove the consoles controller has picked a console without telling
    /// its followers: they are told now, so the painter shows the console the bar marks.
    void FollowPickedConsole(Qxm_ctrls::TQXMEditControllerAction action);
    /// Fits and centres the painter's view unless it keeps a zoom of its own.
    void FitUnlessZoomed();
    /// The blink list and the controller unit of the selected module; none without one.
    Qvd_ns::IIOUnit* CollectAssignment();
    /// The device's identity value for the device broadcasts.
    std::uint32_t DeviceIdentity() const;
    std::uint8_t DeviceNumber() const;
    void ShowOptionsText(const QString& text);
    void RunPrintout(std::int32_t kind);
    void PainterDblClick();
    void ExportConsolePage(bool includeTFTElements);

    Qvd_ns::TQXMUnitPainter* FPainter = nullptr;
    std::unique_ptr<Qxmthreads_ns::TQXMAsynchServiceBase> FAsyncService;
    std::unique_ptr<Qvlogic_ns::TEditControllerEncoders> FEncoders;
    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> FConsolesInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerConsoles> FConsoles;
    std::unique_ptr<TConsoleListCombo> FTypeCombo;
    std::unique_ptr<TConsoleListCombo> FSizeCombo;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitConsUnit> FConsoleUnitInit;
    std::unique_ptr<Qvlogic_ns::TEditControllerConsoleUnit> FConsoleUnit;
    std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTreeInit> FPartsTreeInit;
    std::unique_ptr<Qvlogic_ns::TCtrlHWPartsTree> FPartsTree;
    std::unique_ptr<Qvlogic_ns::TEditControllerKeys> FKeys;
    std::unique_ptr<Qxm_ctrls::TQXMEditorContainer> FEditors;
    /// The parts tree's root.
    std::unique_ptr<Bo_ns::THWInfoDBLinkBO> FDatabaseLink;
    TPanelOptionsFrmNet* FPanelOptions = nullptr;
    TDisplayFrm* FDisplay = nullptr;

    Qvd_ns::IConsoleNet* FConsole = nullptr;
    Qvd_ns::IBaseDevice* FDevice = nullptr;
    Qvd_ns::IQVRedirector* FRedirector = nullptr;
    Bo_ns::IQXMEditObject* FSelectedModule = nullptr;
    Qvd_ns::TBUnitItemIdent FSelectedIdent;
    std::uint16_t FSelectedKind = 0;
    int FOptionsTab = TabNone;
    bool FDisabled = true;
    /// The double-click zoom: whether zoomed into a module, and the module zoomed last.
    int FZoomState = -1;
    std::int64_t FZoomedGroup = -1;
    std::vector<Qvd_ns::TUnitItemIdent> FBlinkList;
    std::int32_t FInvalidFormatter = 0;
    std::int32_t FOtherControllerFormatter = 0;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TConsoleNetFrm;

}  // namespace Quorvel_ns
