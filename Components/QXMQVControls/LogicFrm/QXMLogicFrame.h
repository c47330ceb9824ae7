#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Components/Threads/AsynchServiceBase.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <QXMQVLogic/QVControls/LogicPickerIntf.h>
#include <QXMQVLogic/QVControls/LogicTreeSettings.h>

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QGroupBox;
class QMenu;
class QPushButton;
class QRadioButton;

namespace Bo_ns {
class IBlockObject;
}

namespace Qxm_ctrls {
class IQXMEditController;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IBaseDevice;
class ILogicID;
class TLogicID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class ILogicSourceCatalog;
struct TLSNode;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxmlogicfrm {

class TQXMLogicLink;
class TQXMLogicTreeBuilder;

/// The "Logic Sources" picker: the logic sources of one device, or of all devices, built in
/// the background and filtered by what the destination accepts; the picked source goes to the
/// destination as a drop, with the flank type the user chose. One instance lives in the host
/// tool window.
class TQXMLogicFrame : public QWidget, public Qvlogic_ns::IQXMLogicPicker
{
public:
    /// The start delay of a build: bursts of setups give one build.
    static constexpr std::int32_t BuildDelayMs = 200;
    /// The modal result of Close.
    static constexpr int CloseModalResult = 11;

    /// Without a catalog the frame reads the active project.
    explicit TQXMLogicFrame(QWidget* parent = nullptr,
                            std::unique_ptr<Qvlogic_ns::ILogicSourceCatalog> catalog = nullptr);
    ~TQXMLogicFrame() override;

    // The picker.
    void SetupFor(std::uint32_t deviceNumber,
                  const Qvlogic_ns::TPickerTarget& destination,
                  bool force,
                  Qvd_ns::ILogicID* currentValue) override;
    void ShowHostForm() override;
    bool ReleaseDestination(const Qvlogic_ns::TPickerRelease* pair) override;

    /// SetupFor with the device's number (0 for none), force off; true.
    bool SetupForDevice(Qvd_ns::IBaseDevice* device,
                        const Qvlogic_ns::TPickerTarget& destination,
                        Qvd_ns::ILogicID* currentValue);
    /// SetupFor again with everything as it is, forced.
    void Refresh();
    /// Cancels the build and starts it again.
    void Rebuild();
    /// Restarts the build without changing the value to focus.
    void RebuildKeepingFocus();
    /// Forgets project, device and destination; the frame is not set up any more.
    void Reset();
    /// Forgets the destination, the current value and the object copied for it, and builds
    /// the tree again; the device and the setup stay.
    void Detach();
    /// Takes effect at the next build.
    void SetHideUnlabeled(bool on);
    int GetFlankType() const;
    void SetFlankType(int flank);
    void SetDestination(const Qvlogic_ns::TPickerTarget& destination);
    /// Set by the host form from its setting "AutoSelectNext".
    void SetAutoSelectNext(bool on) { FAutoSelectNext = on; }
    /// A link that goes away stops being the destination.
    void ForgetLink(TQXMLogicLink* link);

    // State, for the builder, the host form and tests.
    Qvlogic_ns::TLogicTreeSettings& Settings() { return FSettings; }
    Qvlogic_ns::ILogicSourceCatalog& Catalog() { return *FCatalog; }
    TQXMLogicTreeBuilder& Builder() { return *FBuilder; }
    Qxmthreads_ns::TQXMAsynchServiceBase& Service() { return FService; }
    std::uint32_t SetupFlags() const { return FSettings.SetupFlags; }
    std::uint32_t DeviceNumber() const { return FSettings.DeviceNumber; }
    Qvd_ns::ILogicID* CurrentValue() const { return FSettings.CurrentValue; }
    QObject* DestinationObject() const { return FDestinationObject; }
    Qxm_ctrls::IQXMEditController* DestinationController() const { return FDestController; }
    const Platform::UString& DestinationProperty() const { return FDestProperty; }
    Platform::HWND Handle() const { return FMessageWindow.Handle(); }
    bool IsContentUpdate() const { return FContentUpdate; }
    void SetContentUpdate(bool on) { FContentUpdate = on; }
    /// The host form is shown (builds run only then).
    bool IsHostVisible() const;
    /// The record of a tree node; null for none.
    Qvlogic_ns::TLSNode* NodeOf(Virtualtrees::PVirtualNode node) const;
    Virtualtrees::PVirtualNode FirstSelected() const;
    /// The frame's drag object, made on first use.
    Qxm_ctrls::TQXMEditCtrlDragObject& DragObject();
    /// Ends a drag of the frame: the drag object lets its sources go.
    void EndDragging();
    /// The caption of the control the frame sits in.
    void SetParentCaption(const Platform::UString& caption);
    /// The panels after a build: check box, "Show All Devices" and flank panels.
    void UpdatePanels();

    // The form.
    Vtfilterablestringtree::TVTFilterableStringTree* VST = nullptr;
    QWidget* PanelButtons = nullptr;
    QPushButton* Assign = nullptr;
    QPushButton* Close = nullptr;
    QWidget* PanelFlankType = nullptr;
    QGroupBox* GroupBoxFlank = nullptr;
    QRadioButton* FT_On = nullptr;
    QRadioButton* FT_Off = nullptr;
    QRadioButton* FT_Activate = nullptr;
    QRadioButton* FT_Deactivate = nullptr;
    QWidget* ShowAllDevsPanel = nullptr;
    QCheckBox* ShowAllDevsBox = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* mnuFollowDestination = nullptr;

    // The handlers of the form.
    void AssignClick();
    void CloseClick();
    void ShowAllDevsBoxClick();
    void mnuFollowDestinationClick();
    void VSTChange(Virtualtrees::TVirtualStringTree* sender, Virtualtrees::PVirtualNode node);
    void VSTDblClick(Virtualtrees::TVirtualStringTree* sender);
    void VSTStartDrag(Virtualtrees::TVirtualStringTree* sender,
                      Platform::Ui::TDragControlObject*& dragObject);
    void VSTEndDrag(Platform::Ui::TControlHandle target);
    void SelectNextSource();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateForm();
    void WireTree();
    void PlaceControls();
    void WndMethod(Platform::TMessage& message);
    void RegisterMessages(bool on);
    void FollowObject(Qxm_ctrls::IQXMEditController* controller, Bo_ns::IBlockObject* object);
    Qvd_ns::ILogicID* Unassigned() const;
    /// The text of the value's destination pattern, with the all-devices flag of the frame.
    Platform::UString DestinationKey(Qvd_ns::ILogicID& value);
    /// The selected source with the chosen flank; null for a category.
    Qvd_ns::TLogicID* SelectedSource();
    bool FillDragObject();
    void DropOnDestination();

    Qvlogic_ns::TLogicTreeSettings FSettings;
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject> FDragObject;
    std::unique_ptr<Qvlogic_ns::ILogicSourceCatalog> FCatalog;
    Qxmthreads_ns::TQXMAsynchServiceBase FService;
    std::unique_ptr<TQXMLogicTreeBuilder> FBuilder;
    QPointer<QObject> FDestinationObject;
    bool FAutoSelectNext = false;
    bool FFollowDestination = true;
    std::array<QRadioButton*, 4> FFlankButtons{};
    Qxm_ctrls::IQXMEditController* FDestController = nullptr;
    Platform::UString FDestProperty;
    bool FContentUpdate = false;
    /// The copy of a followed object's value: the current value while it is one.
    std::unique_ptr<Qvd_ns::TLogicID> FFollowedValue;
    Platform::TMessageWindow FMessageWindow;
};

}  // namespace Qxmlogicfrm
