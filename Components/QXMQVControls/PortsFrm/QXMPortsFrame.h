#pragma once

#include <Platform/Text/UString.h>

#include <QWidget>

#include <cstdint>
#include <memory>

class QPushButton;

namespace Bo_ns {
class TQXMEditCtrlBaseInit;
}  // namespace Bo_ns

namespace Controls {
class TRadioGroup;
}  // namespace Controls

namespace Qxm_ctrls {
class IQXMEC_Container;
}  // namespace Qxm_ctrls

namespace Qvd_ns {
class IAudioID;
}  // namespace Qvd_ns

namespace Qvlogic_ns {
class TCtrlPortNodeData;
class TEditControllerDeviceLinkPortsTree;
class TQVCtrlFactory;
}  // namespace Qvlogic_ns

namespace Vtfilterablestringtree {
class TVTFilterableStringTree;
}  // namespace Vtfilterablestringtree

namespace Qxmportsframe {

/// What the frame keeps of a pick: the controller's record (on the tree), the port kind and
/// the direction of the current step, and the controller.
struct TQXMPortsFrmData
{
    TQXMPortsFrmData();
    ~TQXMPortsFrmData();

    std::unique_ptr<Bo_ns::TQXMEditCtrlBaseInit> Init;
    std::int32_t PortKind;
    std::uint32_t Direction = 0;
    /// Made and freed through the frame's own container; not owned here.
    Qvlogic_ns::TEditControllerDeviceLinkPortsTree* Controller = nullptr;
};

/// The frame of the "Select link source" window: the devices' ports in a tree for the step
/// of a device-link pick (2 the source output, 4 the destination input), the Select and
/// Cancel buttons and, for the destination, the link direction. Select ends the host dialog
/// with 1, Cancel with 2.
class TQXMPortsFrm : public QWidget
{
public:
    static constexpr int FrameWidth = 242;
    static constexpr int FrameHeight = 562;
    static constexpr int MinimumHeight = 300;
    static constexpr int ResultSelect = 1;
    static constexpr int ResultCancel = 2;
    static constexpr std::uint32_t ChooseSource = 2;
    static constexpr std::uint32_t ChooseDestination = 4;

    explicit TQXMPortsFrm(QWidget* parent = nullptr);
    ~TQXMPortsFrm() override;

    /// Sets the frame up for a step; direction 0 switches the tree off. The host window's
    /// caption names the step.
    void Setup(std::uint32_t direction,
               std::uint32_t excludedDevice,
               bool force,
               Qvd_ns::IAudioID* linkSource,
               std::int32_t portKind);
    /// The link direction below the tree, the buttons below it.
    void ShowOptions(bool show);
    /// The first selected node; null without one.
    Qvlogic_ns::TCtrlPortNodeData* SelectedPort() const;
    bool Bidirectional() const;
    void SetBidirectional(bool on);
    /// The rule of the Select button and the link direction.
    void UpdateButtons();
    /// How the last showing ended (ResultSelect, ResultCancel), 0 until one ended; a host
    /// that is no dialog reads it once its window hid.
    int ModalResult() const { return FModalResult; }
    void ResetModalResult() { FModalResult = 0; }

    const TQXMPortsFrmData& Data() const { return *FData; }
    Qvlogic_ns::TEditControllerDeviceLinkPortsTree* Controller() const { return FData->Controller; }

    // The form.
    Vtfilterablestringtree::TVTFilterableStringTree* VST = nullptr;
    QWidget* PanelButtons = nullptr;
    QPushButton* Select = nullptr;
    QPushButton* Cancel = nullptr;
    QWidget* PanelOptions = nullptr;
    Controls::TRadioGroup* LinkDirection = nullptr;

    // The handlers of the form.
    void SelectClick();
    void CancelClick();
    void VSTDblClick();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateForm();
    void PlaceButtons();
    /// The dialog the frame lives in ends with the result; without one its window hides.
    void EndHost(int result);

    std::unique_ptr<TQXMPortsFrmData> FData;
    std::unique_ptr<Qvlogic_ns::TQVCtrlFactory> FFactory;
    Qxm_ctrls::IQXMEC_Container* FContainer = nullptr;
    int FModalResult = 0;
};

}  // namespace Qxmportsframe
