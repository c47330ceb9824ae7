#pragma once

#include <Components/Controls/VirtualTree/VirtualStringTree.h>
#include <Platform/Loop/MessageWindow.h>
#include <Platform/Text/UString.h>
#include <QXMQVLogic/QVControls/AudioPickerIntf.h>
#include <QXMQVLogic/QVControls/AudioSourceRules.h>

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;

namespace Qxm_ctrls {
class IQXMEditController;
class TQXMEditCtrlDragObject;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IAudioID;
class TAudioID;
}  // namespace Qvd_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}

namespace Qxmaudiofrm {

class TQXMAudioLink;

/// A control that takes the frame's drop directly, without drag handlers of its own.
class IQXMControlDropTarget
{
public:
    virtual ~IQXMControlDropTarget() = default;
    virtual void
    DragDrop(QObject* source, Platform::Ui::TDragControlObject* dragObject, QPoint position) = 0;
};

/// The "Audio Sources" picker: the audio sources of one device, or of all devices, under
/// fixed categories, filtered by what the destination accepts; the picked source is handed
/// to the destination as a drop. One instance lives in the host tool window.
class TQXMAudioFrm : public QWidget, public Qvlogic_ns::IQXMAudioPicker
{
public:
    // The setup flags.
    static constexpr std::uint32_t SetUp = 0x2;
    static constexpr std::uint32_t PanelOffered = 0x800;
    static constexpr std::uint32_t AllDevicesListed = 0x1000;

    /// Without a catalog the frame reads the active project.
    explicit TQXMAudioFrm(QWidget* parent = nullptr,
                          std::unique_ptr<Qvlogic_ns::IAudioSourceCatalog> catalog = nullptr);
    ~TQXMAudioFrm() override;

    // The picker.
    void SetupFor(std::uint32_t deviceNumber,
                  const Qvlogic_ns::TPickerTarget& destination,
                  bool force,
                  Qvd_ns::IAudioID* currentValue) override;
    void ShowHostForm() override;
    bool ReleaseDestination(const Qvlogic_ns::TPickerRelease* pair) override;

    /// SetupFor with the device's number (0 for none), force off; true.
    bool SetupForDevice(Qvd_ns::IBaseDevice* device,
                        const Qvlogic_ns::TPickerTarget& destination,
                        Qvd_ns::IAudioID* currentValue);
    /// SetupFor again with everything as it is, forced; a controller destination is passed
    /// as its action parameters with "DropProperty".
    void Refresh();
    /// Forgets project, device and destination and empties the tree; the setup flags stay.
    void Reset();
    /// Forgets the destination and the current value and rebuilds the tree; the device and
    /// the setup flags stay.
    void Detach();
    /// The tree is rebuilt at the next SetupFor.
    void MarkStale() { FStale = true; }
    void SetHideUnlabeled(bool on);
    void UpdateTreeContent();
    /// Binds the frame to a destination: a link edit learns the frame, a controller's drag
    /// object makes its controller the destination.
    void SetDestination(const Qvlogic_ns::TPickerTarget& destination);
    /// Selects the first visible node of the value (the phase bit ignored); whether found.
    bool FocusAudioID(std::uint32_t value);
    /// The visibility pass from the node (null: the root); whether any child is shown.
    bool UpdateVisibility(Virtualtrees::PVirtualNode node);

    /// Set by the host form from its setting "AutoSelectNext".
    void SetAutoSelectNext(bool on) { FAutoSelectNext = on; }

    // State, for the host form and tests.
    std::uint32_t SetupFlags() const { return FSetupFlags; }
    std::uint32_t DeviceNumber() const { return FDeviceNumber; }
    bool IsStale() const { return FStale; }
    bool IsHideUnlabeled() const { return FHideUnlabeled; }
    const Platform::UString& Caption() const { return FCaption; }
    Qvd_ns::IAudioID* CurrentValue() const { return FCurrentValue; }
    QObject* DestinationObject() const { return FDestinationObject; }
    Qxm_ctrls::IQXMEditController* DestinationController() const { return FDestController; }
    const Platform::UString& DestinationProperty() const { return FDestProperty; }
    Platform::HWND Handle() const { return FMessageWindow.Handle(); }
    Qvlogic_ns::TAudioSourceRules& Rules() { return FRules; }
    /// The record of a node; null for none.
    Qvlogic_ns::TASNodeData* NodeData(Virtualtrees::PVirtualNode node);
    /// A link that goes away stops being the destination.
    void ForgetLink(TQXMAudioLink* link);

    // The form.
    Vtfilterablestringtree::TVTFilterableStringTree* VST = nullptr;
    QWidget* ShowAllPanel = nullptr;
    QCheckBox* ShowAllDevsBox = nullptr;
    QWidget* PanelButtons = nullptr;
    QPushButton* Assign = nullptr;
    QPushButton* Close = nullptr;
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
    void SelectNextSource();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateForm();
    void WireTree();
    void RebuildTree();
    void PlaceButtons();
    void WndMethod(Platform::TMessage& message);
    void RegisterMessages(bool on);
    Virtualtrees::PVirtualNode FirstSelected() const;
    Qvd_ns::IAudioID* Unassigned() const;
    /// Fills the frame's drag object with the selected source; false for a category.
    bool FillDragObject();
    Qxm_ctrls::TQXMEditCtrlDragObject& DragObject();
    void DropOnDestination();

    void VSTInitNode(Virtualtrees::PVirtualNode parent,
                     Virtualtrees::PVirtualNode node,
                     std::uint32_t& states);
    void VSTInitChildren(Virtualtrees::PVirtualNode node, std::uint32_t& count);
    void VSTFreeNode(Virtualtrees::PVirtualNode node);
    Platform::UString VSTGetText(Virtualtrees::PVirtualNode node);

    Platform::UString FCaption;
    std::unique_ptr<Qvlogic_ns::IAudioSourceCatalog> FCatalog;
    Qvlogic_ns::TAudioSourceRules FRules;
    QPointer<QObject> FDestinationObject;
    bool FAutoSelectNext = false;
    bool FFollowDestination = true;
    bool FHideUnlabeled = false;
    std::uint32_t FDeviceNumber = 0;
    Qvd_ns::IAudioID* FCurrentValue = nullptr;
    std::uint32_t FSetupFlags = 0;
    bool FSettingUp = false;
    bool FStale = true;
    Qxm_ctrls::IQXMEditController* FDestController = nullptr;
    Platform::UString FDestProperty;
    std::unique_ptr<Qxm_ctrls::TQXMEditCtrlDragObject> FDragObject;
    /// The unassigned id of another device a shown object asked for; the current value.
    std::unique_ptr<Qvd_ns::TAudioID> FShownDeviceID;
    Platform::TMessageWindow FMessageWindow;
};

}  // namespace Qxmaudiofrm
