#pragma once

#include <Platform/Text/UString.h>
#include <QXMQVData/Io/UnitItemIdent.h>
#include <QXMQVLogic/QVControls/EditCtrlInitRecords.h>
#include <Quorvel/Frames/BaseFrame.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>

class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;

namespace Bo_ns {
class TObjectsList;
}  // namespace Bo_ns
class QStackedWidget;
class QToolButton;

namespace Qvd_ns {
class IBaseDevice;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TCtrlIOUnitBrowseData;
class TQXMEditCtrlIOUnitBrowse;
class TQXMEditCtrlIOUnitSignals;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Quorvel_ns {

class TIOOptionsFrm;
class TPortOptionsFrm;
class TUnitOptionsFrm;

/// The audio and logic I/O of a device: its units with their ports, the signals of the
/// selected unit, and below them the options of the selected unit, port or signal. The same
/// frame serves the frame registry, the hardware definition and the wizard pages, each in its
/// own frame mode; everything it changes goes through the two controllers' actions.
///
/// Main thread only.
class TIOConfigFrm : public TBaseFrame
{
public:
    // The frame modes.
    static constexpr std::int32_t ModeNone = 0;
    static constexpr std::int32_t ModeDevice = 1;
    static constexpr std::int32_t ModeOneUnit = 2;
    static constexpr std::int32_t ModeOnePort = 3;
    static constexpr std::int32_t ModeWizard = 4;
    static constexpr std::int32_t ModeUnitPorts = 5;
    static constexpr std::int32_t ModeUnitList = 6;
    // The display kinds of the options area.
    static constexpr std::int32_t KindNone = 0;
    static constexpr std::int32_t KindUnit = 2;
    static constexpr std::int32_t KindPort = 3;
    static constexpr std::int32_t KindSignal = 4;
    // The filter bits of the tool buttons.
    static constexpr std::uint32_t FilterBase = 0x4000;
    static constexpr std::uint32_t FilterInputs = 0x40000000;
    static constexpr std::uint32_t FilterOutputs = 0x80000000;
    static constexpr std::uint32_t FilterAudio = 0x1;
    static constexpr std::uint32_t FilterLogic = 0x22;
    static constexpr std::uint32_t FilterPorts = 0x400;
    static constexpr std::uint32_t FilterUsedOnly = 0x8000;

    /// The registered frame; an embedded one names its stored view state itself.
    explicit TIOConfigFrm(QWidget* owner, Platform::UStringView name = u"TIOConfigFrm2");
    ~TIOConfigFrm() override;

    Platform::UString GetFrameName() override;
    void InitFrame() override;
    void ExitFrame() override;
    /// A hosting popup window enables its OK button.
    void GetEnabledModalResults(std::set<int>& results) override;

    /// The frame mode of a list of units.
    virtual void ShowUnitList();
    /// One unit, or one port when the identity names one, of the device.
    void ShowUnit(Qvd_ns::IBaseDevice* device, const Qvd_ns::TBUnitItemIdent& ident);
    /// The wizard's view of the units with their signals.
    void RefreshWizard();
    void SetFrameMode(std::int32_t mode);
    std::int32_t GetFrameMode() const { return FFrameMode; }
    std::int32_t GetDisplayKind() const { return FDisplayKind; }
    std::uint32_t GetItemFilter() const { return FItemFilter; }
    const Qvd_ns::TBUnitItemIdent& GetItemIdent() const { return *FItemIdent; }
    Qvd_ns::IBaseDevice* GetItemDevice() const { return FItemDevice; }

    Qvlogic_ns::TQXMEditCtrlIOUnitBrowse& GetBrowser() { return *FBrowser; }
    Qvlogic_ns::TQXMEditCtrlIOUnitSignals& GetSignals() { return *FSignals; }
    TIOOptionsFrm& GetSignalOptions() { return *FSignalOptions; }
    TUnitOptionsFrm& GetUnitOptions() { return *FUnitOptions; }
    TPortOptionsFrm& GetPortOptions() { return *FPortOptions; }
    /// The sub-frame the options area shows; null while it shows its caption.
    QWidget* CurrentOptions() const;

    /// The six filter buttons share it.
    void sbFInClick();
    void LblOptionDialogClick();
    /// "Add..." drops the parts menu down below its button.
    void AddActnExecute();
    void PopupAddPopup();
    /// The tree's popup: the parts to add and, under "Change Type", those the selected unit's
    /// part may be exchanged for.
    void PopupMenu1Popup();

    QWidget* ToolBar1 = nullptr;
    QToolButton* sbFIn = nullptr;
    QToolButton* sbFOut = nullptr;
    QToolButton* sbFAudio = nullptr;
    QToolButton* sbFLogic = nullptr;
    QToolButton* sbFAllPorts = nullptr;
    QToolButton* sbFUsedOnly = nullptr;
    QWidget* Panel2 = nullptr;
    QWidget* Panel3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST_CTRL_UNITB = nullptr;
    QWidget* PanelButtons = nullptr;
    QLabel* LblOptionDialog = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* btnAdd = nullptr;
    QWidget* Splitter1 = nullptr;
    QWidget* Panel4 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    Vtfilterablestringtree::TVTFilterableStringTree* VST_CTRL_SIGNALS = nullptr;
    QWidget* Splitter2 = nullptr;
    QStackedWidget* PanelItemOptions = nullptr;
    QLabel* NoOptionsLabel = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QMenu* PopupAdd = nullptr;
    QMenu* AddMenu = nullptr;
    QMenu* ChangeMenu = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuChange = nullptr;
    QAction* mnuDelete = nullptr;

private:
    void BuildForm();
    void UpdateCaption();
    /// The display kind of the unit browser's selection.
    void BrowserSelectionChanged();
    void SetDisplayKind(std::int32_t kind);
    void SetFilter(std::uint32_t filter);
    /// The buttons down as the stored bits say.
    void ShowFilterButtons();
    bool ResolveRoot(Bo_ns::IBlockObject*& context);
    /// Selects the element the mode locates after each new context.
    void Locate();
    /// The element that stands for the object selected in the project tree: a unit, or the
    /// port of an audio channel or a logic; false for any other object.
    bool TreeElementIdent(Qvlogic_ns::TCtrlIOUnitBrowseData& element);
    /// Selects the browser's element that is the same as the given one, when it lists one.
    void SelectIdent(const Qvlogic_ns::TCtrlIOUnitBrowseData& element);
    void SetPanel3Width(int width);
    /// After a connect made in the unit tree the selection moves on when the settings ask.
    void BrowserActionState(Qxm_ctrls::TQXMEditControllerBase* sender,
                            Qxm_ctrls::TQXMEditCtrlDragObject* params,
                            Qxm_ctrls::TQXMECActionState state,
                            Qxm_ctrls::TQXMEditControllerAction actionID);

    Platform::UString FFrameName;
    std::int32_t FFrameMode = -1;
    std::uint32_t FItemFilter = 0;
    std::int32_t FDisplayKind = -1;
    TIOOptionsFrm* FSignalOptions = nullptr;
    TUnitOptionsFrm* FUnitOptions = nullptr;
    TPortOptionsFrm* FPortOptions = nullptr;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitIOUnitBrowse> FBrowserInit;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlInitIOUnitBase> FSignalsInit;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlIOUnitBrowse> FBrowser;
    std::unique_ptr<Qvlogic_ns::TQXMEditCtrlIOUnitSignals> FSignals;
    std::unique_ptr<Qvd_ns::TBUnitItemIdent> FItemIdent;
    Qvd_ns::IBaseDevice* FItemDevice = nullptr;
};
extern const Qvd_ns::TQVFrameClass FrameClass_TIOConfigFrm;

/// The item-status filter of the program's settings ("ItemFilter"); none without them.
std::optional<std::uint32_t> SettingsItemFilter();
/// Whether the link to the product filter shows: some of its four boxes are clear.
bool ShowsMoreModulesLink();

/// The browser's parts menu (limited to the types when given) as the menu's entries: each
/// enabled when the database knows the part and showing the part's item status when it has
/// one; a click adds a unit of the part, or with change makes it the selected unit's type.
void BuildPartsMenu(QMenu* menu,
                    Qvlogic_ns::TQXMEditCtrlIOUnitBrowse& browser,
                    bool change,
                    const Bo_ns::TObjectsList* types);

}  // namespace Quorvel_ns
